/*
 * Lists the waiting missions one per page and carries out the start, abandon or restart that the
 * player confirmed. Page reports from the arrows widget select a mission in the mission pane, and
 * the title follows that selection. A request is only marked by setRequest(); a later update()
 * reads the answer of the "Confirm" state and acts on it. After a yes the list is rebuilt, and the
 * menus are then popped back towards the map.
 */
#include "Game/Menus/ServiceMissionsState.h"

#include "Game/Menus/MapMenuState.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetMission.h"
#include "Game/Menus/WidgetTitle.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionRecord.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "lumora/os/Printer.h"

namespace missionlist
{
constexpr int kSoundNo = 93;
constexpr int kSoundYes = 96;

//! Switching through two other tabs and back rebuilds the list.
void rebuildList(MenuManager& manager)
{
	manager.switchMenu("ServiceWeaponShop", false);
	manager.switchMenu("ServiceCarRental", false);
	manager.switchMenu("ServiceMissions", false);
}

WidgetMission* pane()
{
	return dynamic_cast<WidgetMission*>(MenuManager::getInstance().getWidget(ServiceMissionsState::kPaneWidget));
}

WidgetArrows* arrows()
{
	return dynamic_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(MenuManager::kArrowsWidget));
}

const MissionRecord* recordOf(const Script* script)
{
	// peekInstance() may give null when there is no story; the script then simply counts as having
	// no record.
	StoryManager* story = StoryManager::peekInstance();
	if (story == nullptr || script == nullptr)
		return nullptr;
	return story->getMissionManager().getMission(script->findMissionId());
}
} // namespace missionlist

// Indexed by request number, so the order has to follow the EMR_ values.
const char* const MissionRequestNames[EMR_COUNT] = {"start", "abandon", "abandon-then-start", "restart"};

int ServiceMissionsState::collectMissions(std::vector<Script*>& withRecord)
{
	withRecord.clear();
	std::vector<Script*> waiting;
	const int count = ScriptManager::getInstance()->collectWaitingMissionScripts(waiting, false);
	for (Script* script : waiting)
		if (missionlist::recordOf(script) != nullptr)
			withRecord.push_back(script);
	// The count covers all waiting scripts, not just those kept: 3 waiting with 2 records returns
	// 3 and fills in 2.
	return count;
}

void ServiceMissionsState::onPush()
{
	WidgetArrows* pages = missionlist::arrows();
	if (pages == nullptr)
		return;
	pages->setOwner(this);
	pages->resetPage();
	// Calls the handler directly as if the arrows had reported, so the pane and title are brought
	// up to date without a press.
	onWidgetEvent(pages, 1);
}

void ServiceMissionsState::onActivate()
{
	ServiceMenuState::onActivate();
	std::vector<Script*> missions;
	int pageCount = 0;
	// With nothing waiting, the pane shows the first script of the second collection, or else the
	// current mission script, and the page count stays 0.
	if (collectMissions(missions) == 0)
	{
		ScriptManager* scripts = ScriptManager::getInstance();
		std::vector<Script*> running;
		scripts->collectWaitingMissionScripts(running, true);
		Script* first = !running.empty() ? running.front() : scripts->getMissionScript();
		if (WidgetMission* details = missionlist::pane())
		{
			details->setSelectedMission(first);
			details->setCurrentMission(first);
		}
	}
	else
		pageCount = static_cast<int>(missions.size());
	if (WidgetArrows* pages = missionlist::arrows())
	{
		pages->setOwner(this);
		// Not forced: back from "Confirm" the list stays on the mission the question was about.
		pages->setPageCount(pageCount, 0, false);
	}
	// An unchanged page count reports nothing, and the title would keep the last list's mission.
	if (WidgetMission* details = missionlist::pane())
		details->refresh();
	showTitle();
}

bool ServiceMissionsState::onWidgetEvent(MenuWidget* widget, int code)
{
	// The panel's tabs and back button are dealt with first; reports from the arrows come back as
	// false and continue below.
	if (ServiceMenuState::onWidgetEvent(widget, code))
		return true;
	WidgetArrows* pages = missionlist::arrows();
	if (widget == nullptr || widget != pages)
		return false;
	// Codes other than 1 and 2, such as the 0 for a change of owner, must not touch the selection.
	if (code != 1 && code != 2)
		return true;
	std::vector<Script*> missions;
	// Collected afresh for each report, because scripts may have started or ended since. The range
	// test below then keeps the old selection if the page no longer exists.
	collectMissions(missions);
	WidgetMission* details = missionlist::pane();
	const int page = pages->getPage();
	if (details != nullptr && page >= 0 && page < static_cast<int>(missions.size()))
		details->setSelectedMission(missions[static_cast<std::size_t>(page)]);
	if (details != nullptr)
		details->refresh();
	showTitle();
	return true;
}

void ServiceMissionsState::showTitle()
{
	auto* title = dynamic_cast<WidgetTitle*>(MenuManager::getInstance().getWidget(kTitleWidget));
	if (title == nullptr)
		return;
	const WidgetMission* details = missionlist::pane();
	const MissionRecord* record = details != nullptr ? missionlist::recordOf(details->getSelectedMission()) : nullptr;
	// A record can only come from a non-null pane, so details needs no second test here.
	title->setTextId(record != nullptr && details->hasMission() ? record->titleText : kNoMissionTitle);
	title->refresh();
}

void ServiceMissionsState::setRequest(int request)
{
	if (request < 0 || request >= EMR_COUNT)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ServiceMissionsState: no mission request %d", request);
		return;
	}
	// At most one request is pending: a later one replaces the earlier, while an invalid number
	// leaves it untouched.
	clearRequests();
	pending[request] = 1;
}

void ServiceMissionsState::clearRequests()
{
	for (std::uint8_t& flag : pending)
		flag = 0;
}

void ServiceMissionsState::update(int milliseconds)
{
	ServiceMenuState::update(milliseconds);
	MenuManager& manager = MenuManager::getInstance();
	for (int request = 0; request < EMR_COUNT; ++request)
	{
		if (pending[request] == 0)
			continue;
		// Dropped before act() runs, so a request is carried out once and one set from inside
		// act() is not wiped afterwards.
		pending[request] = 0;
		const MenuState* confirm = manager.getState("Confirm");
		// A missing "Confirm" state counts as a no.
		act(request, confirm != nullptr && confirm->getAnswer());
	}
}

void ServiceMissionsState::act(int request, bool yes)
{
	MenuManager& manager = MenuManager::getInstance();
	auto* pane = dynamic_cast<WidgetMission*>(manager.getWidget(6));
	if (!yes || pane == nullptr)
	{
		manager.playUISound(missionlist::kSoundNo);
		// Declining a plain start leaves the list as it is; declining the other requests rebuilds
		// it.
		if (request != EMR_START)
			missionlist::rebuildList(manager);
		return;
	}
	manager.playUISound(missionlist::kSoundYes);
	switch (request)
	{
	case EMR_START: pane->startSelectedMission(); break;
	case EMR_ABANDON: pane->abortMission(); break;
	case EMR_ABANDON_THEN_START:
		// The running mission has to be given up before the selected one is started.
		pane->abortMission();
		pane->startSelectedMission();
		break;
	// Restart is the one request left, since update() passes no number outside the range.
	default:
	{
		MissionManager& missions = StoryManager::getInstance()->getMissionManager();
		Script* chosen = pane->getSelectedMission();
		const int chosenId = chosen != nullptr ? chosen->findMissionId() : -1;
		// Aborts only when the chosen mission is the one running. An id of -1 means no mission was
		// found and skips both this and the checkpoint.
		if (chosenId != -1 && missions.getRunningMissionId() == chosenId)
			pane->abortMission();
		// The checkpoint must belong to the chosen mission: with 12 chosen, a checkpoint of 12 is
		// restored, while one of 9 is ignored and 12 starts from the beginning.
		if (chosenId != -1 && Persistence::hasCheckpoint() && Persistence::getCheckpointMissionId() == chosenId)
		{
			Persistence::restoreCheckpoint();
			// Restoring bypasses startSelectedMission(), so the pane is told its current mission
			// here.
			pane->setCurrentMission(chosen);
		}
		else
			pane->startSelectedMission();
		break;
	}
	}
	// Comes before the pops, since it works by switching tabs while this menu is still open.
	missionlist::rebuildList(manager);
	manager.popMenusUntil("Map", true, true);
	manager.popToTutorial();
	// Abandoning starts nothing, so it skips the action close and the blackout. The started flag
	// is set only if the mission script is in its chapter startup.
	if (request == EMR_ABANDON)
	{
		ScriptManager* scripts = ScriptManager::getInstance();
		if (scripts->isScriptInChapterStartup(scripts->getMissionScript()))
			manager.missionStartedFromMenu = true;
		return;
	}
	manager.missionStartedFromMenu = true;
	MapMenuState::markActionClose();
	GS3DStuff::StartBlackout();
}
