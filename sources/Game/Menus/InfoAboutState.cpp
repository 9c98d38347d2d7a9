/*
 * Runs a two-page tab of scrolling lines whose links open only after a question. onActivate makes
 * this state the owner of the arrows and the about widget, so their events arrive in
 * onWidgetEvent. A link press there merely asks; update polls for the answer and opens the link.
 * The movie's "UpdateAbout" command moves the lines on through OnFSCommand.
 */
#include "Game/Menus/InfoAboutState.h"

#include <cstring>

#include "Core/PlatformBridge.h"
#include "Data/Text/Language.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetAbout.h"
#include "Game/Menus/WidgetArrows.h"

namespace infoaboutstate
{
constexpr int kAboutWidget = 14;
constexpr const char* kKoreanChart = "KoreanChart";
constexpr int kSoundOk = 96;
constexpr int kSoundNo = 93;

void showChart(bool visible)
{
	MenuFX* movie = MenuManager::getInstance().getMenuFX();
	if (movie != nullptr && movie->GetRoot() != nullptr)
		movie->SetVisible(kKoreanChart, visible);
}
} // namespace infoaboutstate

void InfoAboutState::onActivate()
{
	InfoMenuState::onActivate();
	MenuManager& manager = MenuManager::getInstance();
	// Only Korean players see the rating chart, whatever the movie shows at first.
	infoaboutstate::showChart(manager.getCurrentLanguage() == ELANG_KOREAN);
	if (auto* arrows = dynamic_cast<WidgetArrows*>(manager.getWidget(MenuManager::kArrowsWidget)))
	{
		arrows->resetPage();
		arrows->setPageCount(kPageCount, 0, true);
		arrows->setOwner(this);
	}
	if (MenuWidget* about = manager.getWidget(infoaboutstate::kAboutWidget))
		about->setOwner(this);
}

void InfoAboutState::onDeactivate()
{
	// Hidden whatever the language is; onActivate decides afresh at the next opening.
	infoaboutstate::showChart(false);
	InfoMenuState::onDeactivate();
}

bool InfoAboutState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	MenuWidget* about = manager.getWidget(infoaboutstate::kAboutWidget);
	if (widget != nullptr && widget == manager.getWidget(MenuManager::kArrowsWidget))
	{
		if (code == 1 && about != nullptr)
			about->refresh();
		return true;
	}
	if (widget != nullptr && widget == about)
	{
		if (code == 1)
		{
			askBeforeLeaving(linkQuestion);
		}
		return true;
	}
	return InfoMenuState::onWidgetEvent(widget, code);
}

void InfoAboutState::update(int milliseconds)
{
	// The base call handles shareQuestion, a separate object from linkQuestion, so the two answers
	// cannot be mixed up.
	InfoMenuState::update(milliseconds);
	bool yes = false;
	if (!linkQuestion.takeAnswer(yes))
		return;
	MenuManager& manager = MenuManager::getInstance();
	if (!yes)
	{
		manager.playUISound(infoaboutstate::kSoundNo);
		return;
	}
	auto* about = dynamic_cast<WidgetAbout*>(manager.getWidget(infoaboutstate::kAboutWidget));
	// The selection is read when the answer arrives, not when the question was asked. If no link
	// is selected by then, nothing opens, though the OK sound still plays.
	if (about != nullptr && about->getSelectedLink() != nullptr)
		OpenURL(about->getSelectedLink());
	manager.playUISound(infoaboutstate::kSoundOk);
}

void InfoAboutState::OnFSCommand(const char* command, const char* arguments)
{
	InfoMenuState::OnFSCommand(command, arguments);
	if (command == nullptr || std::strcmp(command, "UpdateAbout") != 0)
		return;
	// advance gets true for the first "UpdateAbout" command and false afterwards; the flag is
	// cleared even when the widget is not found.
	if (auto* about = dynamic_cast<WidgetAbout*>(MenuManager::getInstance().getWidget(infoaboutstate::kAboutWidget)))
		about->advance(fsCommandPending);
	fsCommandPending = false;
}
