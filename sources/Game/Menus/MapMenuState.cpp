/*
 * Runs the pause menu over the map: it fills the objective widget on opening, sends button presses
 * to other menus and lets the map view follow the touches. Quitting takes two stages:
 * onWidgetEvent sets quitPending and pushes Confirm, then update reads the answer and either quits
 * or plays the refusal sound. inputBlock, set in onActivate and run down in update, makes OnEvent
 * drop input just after opening. The status bar and map-open flags are globals kept in step with
 * these calls.
 */
#include "Game/Menus/MapMenuState.h"

#include "Core/AppGlobals.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/PlatformBridge.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetObjective.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"

namespace mapmenustate
{
constexpr int kQuestionInMission = 4133;
constexpr int kQuestion = 4132;
constexpr int kSoundNo = 93;
constexpr int kSoundYes = 96;
constexpr int kButtonQuit = 3;
constexpr int kObjectiveWidget = 2;
constexpr int kNoMissionText = 4191;
constexpr int kObjectiveOverrideText = 12624;

//! The resume path shows the bar again while the flag says the menus want it.
void showStatusBar()
{
	ShowStatusBar(gScreenOrientation == kScreenTurned270);
	gStatusBarShown = true;
}

void hideStatusBar()
{
	HideStatusBar();
	gStatusBarShown = false;
}
} // namespace mapmenustate

bool MapMenuState::isMissionRunning()
{
	StoryManager* story = StoryManager::peekInstance();
	return story != nullptr && story->getMissionManager().getState() == EMS_RUNNING;
}

int MapMenuState::getObjectiveTextForMap()
{
	if (ScriptManager::getInstance()->objectiveOverride)
		return mapmenustate::kObjectiveOverrideText;
	StoryManager* story = StoryManager::peekInstance();
	// Text id 0 counts as an objective; only a negative id, also used when there is no story
	// manager, falls back to 4191.
	const int shown = story != nullptr ? story->getMissionManager().getObjectiveText() : -1;
	return shown >= 0 ? shown : mapmenustate::kNoMissionText;
}

void MapMenuState::markActionClose()
{
	MenuManager::getInstance().mapAction = 1;
}

const PanelMenuState::SFamily& MapMenuState::getFamily() const
{
	static const SFamily s_family = {{4146, 4147, 4148, 4111}, 4187, 4140, "Show4", {nullptr, nullptr, nullptr, nullptr}, 1};
	return s_family;
}

void MapMenuState::onActivate()
{
	PanelMenuState::onActivate();
	MenuManager& manager = MenuManager::getInstance();
	inputBlock = kInputBlockMs;
	if (auto* objective = dynamic_cast<WidgetObjective*>(manager.getWidget(mapmenustate::kObjectiveWidget)))
	{
		objective->setObjectiveText(getObjectiveTextForMap());
		objective->refresh();
	}
	manager.initMapView();
	if (auto* panel = dynamic_cast<WidgetIGMenu*>(manager.getWidget(kPanelWidget)))
		panel->select(WidgetIGMenu::kNoButton, false);
	mapmenustate::showStatusBar();
	gMapMenuOpen = true;
}

void MapMenuState::onDeactivate()
{
	PanelMenuState::onDeactivate();
	MiniMapArrow::instance().visible = true;
	gMapMenuOpen = false;
}

void MapMenuState::OnEvent(RenderFX::Event& event)
{
	if (inputBlock > 0)
	{
		event.handled = true;
		return;
	}
	PanelMenuState::OnEvent(event);
}

bool MapMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	// Only code 2 from the panel widget is treated here; the panel class handles everything else.
	if (widget == nullptr || widget != manager.getWidget(kPanelWidget) || code != 2)
		return PanelMenuState::onWidgetEvent(widget, code);
	if (manager.isSwipeInProgress())
		return true;
	const int chosen = static_cast<WidgetIGMenu*>(widget)->getChosenButton();
	if (chosen < 0 || chosen >= kTabCount)
		return true;
	if (chosen != mapmenustate::kButtonQuit)
		mapmenustate::hideStatusBar();
	// Indexed by buttons 0 to 2; quit is button 3, has no entry and must not reach the lookup.
	static const char* const s_targets[] = {"ServiceMissions", "OptionVolumes", "InfoAchievements"};
	if (chosen != mapmenustate::kButtonQuit)
	{
		manager.pushMenu(s_targets[chosen], false);
		return true;
	}
	// The next update takes this flag to mean that Confirm has been answered, so update must not
	// run while the question is still open.
	quitPending = true;
	if (MenuState* confirm = manager.getState("Confirm"))
		confirm->setDialogText(isMissionRunning() ? mapmenustate::kQuestionInMission : mapmenustate::kQuestion);
	manager.pushMenu("Confirm", false);
	return true;
}

void MapMenuState::update(int milliseconds)
{
	mapmenustate::showStatusBar();
	onUpdate();
	// The value may drop below zero, since OnEvent tests for more than 0: with 33 ms frames, 250
	// becomes -14 after eight updates.
	inputBlock -= milliseconds;
	MenuManager& manager = MenuManager::getInstance();
	if (quitPending)
	{
		// Cleared before acting, so one answer is used only once.
		quitPending = false;
		const MenuState* confirm = manager.getState("Confirm");
		// A missing Confirm state counts as a no.
		if (confirm != nullptr && confirm->getAnswer())
			quitToMainMenu();
		else
			manager.playUISound(mapmenustate::kSoundNo);
		return;
	}
	// The view moves only when the manager counts no handled events, so a press taken by a button
	// does not also drag the map.
	if (manager.getHandledEventCount() == 0)
		manager.updateMapView(milliseconds);
}
