/*
 * Shows the selected mission's details and sends a press on start or abort through a confirmation.
 * refresh() picks the mission id and the start button's text from the checkpoint, the current
 * mission and the fail count, then fills the fields from the mission's record. onEvent() does not
 * touch the mission itself: it stores a request in the mission list state and opens the confirm
 * menu. startSelectedMission() and abortMission() do the work as separate calls, and
 * currentMission, set by the one and cleared by the other, is what later presses and refreshes
 * compare with.
 */
#include "Game/Menus/WidgetMission.h"

#include <cstring>

#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/ServiceMissionsState.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionRecord.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSMap.h"
#include "Game/Story/StoryManager.h"
#include "lumora/os/Printer.h"

namespace missionpane
{
const char* text(int id)
{
	return MenuManager::getInstance().getString(id);
}

void setText(const char* path, int id)
{
	MenuManager::getInstance().setFieldText(path, text(id), true, false);
}

//! Places the player (or the vehicle the player sits in) at the object.
void movePlayerTo(LevelObject* object)
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "WidgetMission: no player to move to the mission's start");
		return;
	}
	LevelObject* moved = player->getCurrentVehicle() != nullptr ? player->getCurrentVehicle() : player->getCharacter();
	// Only the position is taken over; no rotation is copied from the object.
	moved->setPosition(object->getPosition());
}
} // namespace missionpane

// Searches the head of the script only. Variables commands are skipped, and so are start points
// whose object is not found; any other command, a null one included, ends the search with null.
// Variables, a start point with no object and then one with an object therefore give the second
// start point's object.
LevelObject* WidgetMission::findStartObject(const Script* script)
{
	if (script == nullptr)
		return nullptr;
	for (int i = 0; i < script->getCommandCount(); ++i)
	{
		ScriptCommand* command = script->getCommandAt(i);
		const int opcode = command != nullptr ? command->getOpcode() : -1;
		if (opcode == kVariablesOpcode)
			continue;
		if (opcode != kStartPointOpcode)
			return nullptr;
		// The opcode check above is what this static_cast rests on, so no other opcode may reach
		// it.
		const char* name = static_cast<MissionStartPointCommand*>(command)->getStartPointName();
		if (LevelObject* object = ScriptManager::findObjectByName(name))
			return object;
	}
	return nullptr;
}

void WidgetMission::refresh()
{
	if (clip == nullptr)
		return;
	movie->SetVisible("widgetMission.txtMessage", false);
	// Without a story manager this stays null: nothing counts as running and no record is looked
	// up.
	MissionManager* missions = StoryManager::peekInstance() != nullptr ? &StoryManager::peekInstance()->getMissionManager() : nullptr;
	const bool running = missions != nullptr && missions->getState() == EMS_RUNNING;
	const bool failedOrRunning = running || (missions != nullptr && missions->getFailCount() > 0);

	int missionId = -1;
	int startText = -1;
	bool chosen = false;
	// The first match wins. A checkpoint of the selected mission gives the continue text;
	// otherwise the current mission, if one is running or the fail count is above 0, gives the
	// restart text; any other selected mission gives the start text. With nothing selected
	// startText stays -1, which stops the record lookup below.
	if (Persistence::hasCheckpoint() && selectedMission != nullptr && Persistence::getCheckpoint().script == selectedMission)
	{
		missionId = Persistence::getCheckpointMissionId();
		startText = kContinueText;
		chosen = true;
	}
	else if (selectedMission != nullptr && selectedMission == currentMission && failedOrRunning)
		startText = kRestartText;
	else if (selectedMission != nullptr)
		startText = kStartText;
	// Only the checkpoint brings its own mission id; in the other cases the script is asked for
	// it.
	if (!chosen && selectedMission != nullptr)
		missionId = selectedMission->findMissionId();
	const MissionRecord* record = missions != nullptr && startText != -1 ? missions->getMission(missionId) : nullptr;

	int objective = kNoMissionText;
	int location = kNoMissionText;
	int type = kNoMissionText;
	int reward = 0;
	const char* contact = "";
	if (record != nullptr)
	{
		movie->SetEnabled("widgetMission.btnStartMission", true);
		objective = record->objectiveText;
		location = record->locationText;
		type = record->typeText;
		reward = record->cashReward;
		contact = record->npcIcon != nullptr ? record->npcIcon : "";
	}
	// This follows the objective text and not the record: a record whose objective is
	// kNoMissionText leaves it false.
	missionShown = objective != kNoMissionText;
	const bool withMission = record != nullptr;
	// Abort depends on a mission running, not on the selection, so it can be visible while the
	// start button is hidden.
	movie->SetVisible("widgetMission.btnAbortMission", running);
	movie->SetVisible("widgetMission.btnStartMission", withMission);
	movie->SetVisible("widgetMission.iconNPC", withMission);
	movie->SetVisible("widgetMission.txtObjective", withMission);
	if (!withMission)
		return;
	MenuManager& manager = MenuManager::getInstance();
	missionpane::setText("widgetMission.btnStartMission.text", startText);
	missionpane::setText("widgetMission.btnAbortMission.text", kAbortText);
	missionpane::setText("widgetMission.txtObjective", objective);
	static const char* const kShownFields[] = {"widgetMission.txtLocationTitle", "widgetMission.txtLocationValue",
		"widgetMission.txtTypeTitle", "widgetMission.txtTypeValue", "widgetMission.txtCashRewardTitle",
		"widgetMission.txtCashRewardValue"};
	const int shownIds[] = {kLocationTitle, location, kTypeTitle, type, kRewardTitle};
	// The first five fields pair by index with shownIds, so both arrays must keep the same order.
	// The sixth holds the reward, a number and not a string id, and is written after the loop.
	for (int i = 0; i < 5; ++i)
	{
		missionpane::setText(kShownFields[i], shownIds[i]);
		movie->SetVisible(kShownFields[i], true);
	}
	manager.setFieldText(kShownFields[5], manager.formatNumber(reward), true, false);
	movie->SetVisible(kShownFields[5], true);
	const bool nobody = std::strcmp(contact, "Nobody") == 0;
	manager.setFieldText("widgetMission.iconNPC.question", nobody ? "?" : "", false, false);
	// An empty contact, which also stands for a record without an icon, names no frame, so the
	// icon stays where it is.
	if (contact[0] != '\0')
		movie->GotoFrame("widgetMission.iconNPC", contact, false);
}

void WidgetMission::askConfirm(int request)
{
	MenuManager& manager = MenuManager::getInstance();
	auto* list = dynamic_cast<ServiceMissionsState*>(manager.getState("ServiceMissions"));
	if (list == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "WidgetMission: no mission list to hold the request");
		return;
	}
	// The request is stored before the confirm menu opens, so it is in place when the question is
	// answered. Without the list state the menu is not opened at all.
	list->setRequest(request);
	if (MenuState* confirm = manager.getState("Confirm"))
		confirm->setDialogText(kQuestion);
	manager.pushMenu("Confirm", false);
}

void WidgetMission::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr)
		return;
	const bool start = std::strcmp(event.targetName, "btnStartMission") == 0;
	const bool abort = std::strcmp(event.targetName, "btnAbortMission") == 0;
	if (!start && !abort)
		return;
	// A release that comes during a page swipe is no press, so it is left unhandled.
	if (MenuManager::getInstance().isSwipeInProgress())
		return;
	// The order decides the request. Abort comes first, and a stored checkpoint comes before the
	// comparison with currentMission: with a checkpoint and the current mission selected, the
	// request is EMR_RESTART and not EMR_ABANDON_THEN_START.
	if (abort)
		askConfirm(EMR_ABANDON);
	else if (Persistence::hasCheckpoint())
		askConfirm(EMR_RESTART);
	else if (selectedMission != nullptr && selectedMission == currentMission)
		askConfirm(EMR_ABANDON_THEN_START);
	else
		askConfirm(EMR_START);
	event.handled = true;
}

void WidgetMission::startSelectedMission()
{
	// Set before the search, so the mission counts as current even when its script gives no start
	// object. In that case the player is not moved, the fade setting is not changed and the
	// mission manager is not cleared.
	currentMission = selectedMission;
	LevelObject* start = findStartObject(selectedMission);
	if (start == nullptr)
		return;
	missionpane::movePlayerTo(start);
	GSMap::SetSkipFade(true);
	if (StoryManager* story = StoryManager::peekInstance())
		story->getMissionManager().clear();
}

void WidgetMission::abortMission()
{
	StoryManager* story = StoryManager::getInstance();
	MissionManager& missions = story->getMissionManager();
	// An abort counts as a failure: a count of 0 goes to 1 before the story restarts.
	missions.setFailCount(missions.getFailCount() + 1);
	story->restartFromMenu();
	// With no current mission, refresh() offers the same mission with the start text instead of
	// the restart text, unless a checkpoint for it exists.
	currentMission = nullptr;
}
