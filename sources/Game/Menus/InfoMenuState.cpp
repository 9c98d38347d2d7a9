/*
 * Gives the info tabs their common family and a share button that asks before requesting a link.
 * onWidgetEvent only puts the question and update acts on the answer, so a derived state that
 * overrides update has to call this one.
 */
#include "Game/Menus/InfoMenuState.h"

#include "Core/PlatformBridge.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Story/StoryManager.h"

namespace infomenustate
{
constexpr int kQuestionInMission = 4133;
constexpr int kQuestion = 4132;
constexpr int kSoundOk = 96;
constexpr int kSoundNo = 93;
} // namespace infomenustate

const PanelMenuState::SFamily& InfoMenuState::getFamily() const
{
	// The names stand in getTabIndex order: InfoAchievements is 0, InfoHelp 2 and InfoAbout 3.
	// Being static, the family outlives the returned reference.
	static const SFamily s_family = {{4200, 4201, 4202, 4116}, 4156, 4140, "Show5", {"InfoAchievements", "InfoStatistics", "InfoHelp", "InfoAbout"}, 0};
	return s_family;
}

bool InfoMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	// The comparison with the panel widget comes first because the static_cast is valid only for
	// that widget.
	const bool shareButton = widget != nullptr && widget == manager.getWidget(kPanelWidget) && code == 2
		&& static_cast<WidgetIGMenu*>(widget)->getChosenButton() == kShareButton;
	if (!shareButton || manager.isSwipeInProgress())
		return PanelMenuState::onWidgetEvent(widget, code);
	manager.clearFocus();
	// In the front end there is no world to talk about yet.
	if (!isInGame())
		return true;
	askBeforeLeaving(shareQuestion);
	return true;
}

void InfoMenuState::update(int milliseconds)
{
	PanelMenuState::update(milliseconds);
	bool yes = false;
	if (!shareQuestion.takeAnswer(yes))
		return;
	MenuManager& manager = MenuManager::getInstance();
	if (!yes)
	{
		manager.playUISound(infomenustate::kSoundNo);
		return;
	}
	manager.playUISound(infomenustate::kSoundOk);
	RequestShareLink(manager.getCurrentLanguage());
}

void InfoMenuState::askBeforeLeaving(DialogQuestion& question)
{
	// A null story manager counts as no mission running, which selects the plain question.
	StoryManager* story = StoryManager::peekInstance();
	const bool inMission = story != nullptr && story->getMissionManager().getState() == EMS_RUNNING;
	question.ask(inMission ? infomenustate::kQuestionInMission : infomenustate::kQuestion);
}
