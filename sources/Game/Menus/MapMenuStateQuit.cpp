// The pause map's quit to the main menu: play is saved (or its chapter restarted), put away, and the
// main menu's game state comes up over the city with the player as a new session finds him.
#include "Game/Menus/MapMenuState.h"

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Player/Player.h"
#include "Game/Menus/IMapQuitObserver.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSMainMenu.h"
#include "Game/States/GSMap.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"

const char* const MapQuitStepNames[EMQS_COUNT] = {"save", "end side mission", "close menus"};

namespace mapmenuquit
{
// Hears the quit's steps; not owned.
IMapQuitObserver* gQuitObserver = nullptr;

void reportQuitStep(E_MAP_QUIT_STEP step)
{
	if (gQuitObserver != nullptr)
		gQuitObserver->stepStarts(step);
}

constexpr int kSoundYes = 96;
constexpr int kCompletionSlot = 11;
constexpr int kMenuMusicStream = 13;
constexpr int kPlayerObjectList = 1;
constexpr int kFirstWeapon = 1;
constexpr int kMainMenuScript = 80;
constexpr int kStoryBank = 0;
// The objective and new-objective boxes; the completion box's slot is hidden on its own.
constexpr int kMessageSlots[] = {9, 10};

Player* player()
{
	return Player::mainPlayer != nullptr ? Player::mainPlayer : Player::currentPlayer;
}

void save()
{
	reportQuitStep(EMQS_SAVE);
	Persistence().save();
}

//! Steps 3 and 4: what play leaves on screen and in the managers goes.
void putPlayAway(MenuManager& manager, StoryManager* story)
{
	if (SideMissionManager* side = SideMissionManager::getInstance())
	{
		reportQuitStep(EMQS_END_SIDE_MISSION);
		side->endActiveMission(true);
	}
	if (CHudManager* hud = CHudManager::getInstance())
		for (int slot : kMessageSlots)
			if (Message* message = hud->getMessage(slot))
				message->hide(true);
	manager.clearTutorialOpen();
	// A fee or bribe the last failure has still to come would show its message over the main menu
	// (or push the bribe over it).
	GS3DStuff::CancelPenaltyTimers();
	manager.setHudTextId(kCompletionSlot, -1);
	if (story != nullptr)
		story->getMissionManager().clear();
	if (Player* main = player())
		main->setOutfit(0, false);
	// Each slot on its own, not the clip that holds them: the map state's exit shows that clip
	// again, and no text of play may come back with it over the main menu, nor the objective texts
	// it put aside when it opened.
	for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
		manager.setHudTextId(slot, -1);
	GSMap::ForgetSavedTexts();
	manager.setAnimateWidgetHiding(false);
	reportQuitStep(EMQS_CLOSE_MENUS);
	manager.closeAllMenus(false);
}

//! Steps 5 and 6: the pause state leaves, the menu music starts, and the main menu's state comes up.
//! Only a pause state on top is left: a map menu opened without one just closes.
void leavePlay()
{
	StateMachine& machine = StateMachine::GetInstance();
	const bool paused = dynamic_cast<GSMap*>(machine.GetTopState()) != nullptr;
	if (paused)
		machine.PopState();
	if (SoundManager* sounds = SoundManager::peekInstance())
	{
		sounds->endExclusive();
		sounds->playMusicStream(kMenuMusicStream, true);
	}
	save();
	// The menu save is the one the variable replays were kept for.
	Persistence::clearRecordedVariables();
	if (paused)
		machine.PushState(new GSMainMenu());
}

//! Step 7: the player on foot with his first weapon and full health, the world's controls fresh.
void resetPlayer()
{
	Player* main = player();
	if (main != nullptr && main->sitsInVehicle())
		main->finishExitVehicle(false);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		for (LevelObject* o = objects->getFirstObject(kPlayerObjectList); o != nullptr; o = GameObjectManager::getNext(o))
			if (o->getCategory() == EOT_PLAYER)
				o->onActivate();
	if (main != nullptr)
	{
		main->selectWeapon(mapmenuquit::kFirstWeapon);
		main->onActivate();
	}
	if (MiniMap* map = CHudManager::getInstance() != nullptr ? CHudManager::getInstance()->getMiniMap() : nullptr)
		map->removeTransientBlips();
	const Application* app = Application::GetInstance();
	if (app != nullptr && app->GetControlManager() != nullptr)
		app->GetControlManager()->reset();
	if (CameraManager* camera = CameraManager::peekInstance())
		camera->setRoll(0.0f);
	if (Script* script = ScriptManager::getInstance()->getScript(kMainMenuScript, kStoryBank))
		script->start();
}
} // namespace mapmenuquit

void MapMenuState::setQuitObserver(IMapQuitObserver* observer)
{
	mapmenuquit::gQuitObserver = observer;
}

void MapMenuState::quitToMainMenu()
{
	MenuManager& manager = MenuManager::getInstance();
	manager.playUISound(mapmenuquit::kSoundYes);
	StoryManager* story = StoryManager::peekInstance();
	// A running mission is not saved half-way: its chapter starts again instead, saved further on.
	if (isMissionRunning())
		story->restartFromMenu();
	else
		mapmenuquit::save();
	mapmenuquit::putPlayAway(manager, story);
	mapmenuquit::leavePlay();
	mapmenuquit::resetPlayer();
}
