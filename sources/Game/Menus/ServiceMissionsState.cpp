#include "Game/Menus/ServiceMissionsState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetMission.h"
#include "Game/Persistence/Persistence.h"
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
} // namespace missionlist

const char* const MissionRequestNames[EMR_COUNT] = {"start", "abandon", "abandon-then-start", "restart"};

void ServiceMissionsState::setRequest(int request)
{
	if (request < 0 || request >= EMR_COUNT)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ServiceMissionsState: no mission request %d", request);
		return;
	}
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
		pending[request] = 0;
		const MenuState* confirm = manager.getState("Confirm");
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
		pane->abortMission();
		pane->startSelectedMission();
		break;
	default:
	{
		MissionManager& missions = StoryManager::getInstance()->getMissionManager();
		Script* chosen = pane->getSelectedMission();
		const int chosenId = chosen != nullptr ? chosen->findMissionId() : -1;
		if (chosenId != -1 && missions.getRunningMissionId() == chosenId)
			pane->abortMission();
		if (chosenId != -1 && Persistence::hasCheckpoint() && Persistence::getCheckpointMissionId() == chosenId)
		{
			Persistence::restoreCheckpoint();
			pane->setCurrentMission(chosen);
		}
		else
			pane->startSelectedMission();
		break;
	}
	}
	missionlist::rebuildList(manager);
	manager.popMenusUntil("Map", true, true);
	manager.popToTutorial();
	if (request == EMR_ABANDON)
	{
		ScriptManager* scripts = ScriptManager::getInstance();
		if (scripts->isScriptInChapterStartup(scripts->getMissionScript()))
			manager.missionStartedFromMenu = true;
		return;
	}
	manager.missionStartedFromMenu = true;
	GS3DStuff::StartBlackout();
}
