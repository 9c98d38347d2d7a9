/*
 * Owns the mission manager, the checkpoint race and the lists of targets, watched and protected
 * objects, and brings the world back to a story's beginning. startGame either loads a save or
 * falls into startStory, which resets the player, the flags, the scripts and the lists in a fixed
 * order. Mission calls are passed on to the mission manager, with the protected list emptied where
 * a mission or its objectives end. Two separate tests judge objects: isLost for the protected ones
 * and isDone for the targets.
 */
#include "Game/Story/StoryManager.h"

#include <new>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryObjectListener.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/ServicePoint.h"
#include "lumora/scene/ISceneNode.h"

std::int32_t copBribeDelay = -9999;

namespace
{
StoryManager* gStoryManagerInstance = nullptr;

constexpr int kPropertyLost = 149;
// Objects whose blip and node a new story hides, and the service points it resets.
constexpr int kStoryMarkerCategory = 9;
constexpr int kServicePointCategory = 21;

void removeBlip(LevelObject* object)
{
	MiniMap* map = CHudManager::currentMiniMap();
	if (map != nullptr)
		map->removeBlip(object);
}

// Takes out one entry per call, so an object added twice has to be removed twice.
template <typename List, typename Match>
void eraseFirst(List& list, Match match)
{
	auto found = std::find_if(list.begin(), list.end(), match);
	if (found != list.end())
		list.erase(found);
}
} // namespace

StoryManager::StoryManager()
	: missions(new MissionManager()), race(new CheckpointRace()), objectListener(new StoryObjectListener())
{
}

StoryManager::~StoryManager()
{
	delete objectListener;
	delete missions;
	delete race;
}

void StoryManager::forgetObject(const LevelObject* object)
{
	if (object == nullptr)
		return;
	race->forgetObject(object);
	ScriptManager::getInstance()->forgetObject(object);
	missions->forgetObject(object);
}

StoryManager* StoryManager::createInstance()
{
	if (gStoryManagerInstance == nullptr)
		gStoryManagerInstance = new StoryManager();
	return gStoryManagerInstance;
}

StoryManager* StoryManager::getInstance()
{
	return createInstance();
}

StoryManager* StoryManager::peekInstance()
{
	return gStoryManagerInstance;
}

// peekInstance answers null after this, and the next getInstance builds a new manager with default
// flags and empty lists.
void StoryManager::destroyInstance()
{
	delete gStoryManagerInstance;
	gStoryManagerInstance = nullptr;
}

void StoryManager::startGame(bool newGame)
{
	// A save that exists but cannot be read falls through to a new story, as a missing one does.
	if (!newGame && Persistence::saveFileExists() && Persistence::load())
		return;
	startStory(false, -1);
}

void StoryManager::startStory(bool noStart, int runIndex)
{
	missions->clear();
	resetStoryObjects();
	Player* player = Player::currentPlayer;
	if (player != nullptr)
	{
		player->health = player->maxHealth;
		player->setMoney(0);
		player->armour = 0;
		player->addArmour(0);
	}
	if (WantedLevelManager* wanted = WantedLevelManager::getInstance())
		wanted->setLevel(0);
	if (player != nullptr)
		WeaponManager::removeAllWeapons(player->getAmmoStore());
	if (SideMissionManager* side = SideMissionManager::getInstance())
		side->endActiveMission();
	// The one-time tutorials and first-failure scenes a new story shows again (the weapon,
	// checkpoint and helicopter tutorials stay seen), in a second story of a run as in the first.
	Persistence::clearStoryFlags();
	Achievements::resetMissionProgress();
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->startChapterScripts(noStart, runIndex);
	copBribeDelay = -9999;
	// Zeroed after the scripts have started, so bits set during the start do not survive into the
	// new story.
	std::uint32_t* masks = missions->getMissionMasks();
	for (int chapter = 0; chapter < MissionManager::kChapterCount; ++chapter)
		masks[chapter] = 0;
	Persistence::clearCheckpoint();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideOnFootExtraWidget();
	// Cleared after the start: the start reads variable 17 as the last story left it.
	for (int index = 0; index < ScriptManager::kVariableCount; ++index)
		scripts->setVariable(index, 0);
	// Emptied last for the same reason: entries added while the chapter scripts start are dropped
	// along with those of the previous story.
	targets.clear();
	watched.clear();
	protectedObjects.clear();
	lostObjectText = -1;
}

void StoryManager::resetStoryObjects()
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	// The next object is taken first: showing a far service point moves it to another list.
	LevelObject* next = nullptr;
	for (LevelObject* object = objects->getFirstObject(0); object != nullptr; object = next)
	{
		next = GameObjectManager::getNext(object);
		if (object->getCategory() == kStoryMarkerCategory)
		{
			removeBlip(object);
			if (lumora::scene::ISceneNode* node = object->getSceneNode())
				node->setVisible(false);
		}
		else if (object->getCategory() == kServicePointCategory)
		{
			// Back to how the level placed it: shown with its marker, offering nothing yet.
			if (ServicePoint* point = dynamic_cast<ServicePoint*>(object))
			{
				point->setActive(false);
				// Shown only when the flag says it is hidden, so a point already on view is not
				// shown a second time.
				if ((point->getFlags() & LevelObject::kFlagShown) == 0)
					point->show();
			}
		}
	}
}

void StoryManager::restartFromMenu()
{
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->restartScripts(-1);
	Player* main = Player::mainPlayer;
	// Needed only when another player is current at the moment of the retry; the scripts have been
	// restarted by then.
	if (main != nullptr && main != Player::currentPlayer)
		main->makeCurrent();
}

void StoryManager::startMission(int index, int durationMs, bool quiet)
{
	missions->start(index, durationMs, quiet);
}

void StoryManager::completeMission()
{
	missions->complete();
	// The objects no longer need to survive once the mission is complete, so a later loss must not
	// be reported by anyProtectedObjectLost. failMission leaves the list as it is.
	protectedObjects.clear();
}

void StoryManager::failMission()
{
	missions->fail();
}

void StoryManager::setObjectiveText(int textId, bool quiet)
{
	missions->setObjectiveText(textId, quiet);
}

void StoryManager::clearObjectives()
{
	missions->clearObjectives();
	protectedObjects.clear();
}

void StoryManager::removeMissionObject(LevelObject* object)
{
	eraseFirst(targets, [object](const LevelObject* entry) { return entry == object; });
}

void StoryManager::removeWatched(LevelObject* object)
{
	eraseFirst(watched, [object](const SWatched& entry) { return entry.object == object; });
}

void StoryManager::removeProtected(LevelObject* object)
{
	eraseFirst(protectedObjects, [object](const SProtected& entry) { return entry.object == object; });
}

bool StoryManager::isProtected(const LevelObject* object) const
{
	return std::any_of(protectedObjects.begin(), protectedObjects.end(),
					   [object](const SProtected& entry) { return entry.object == object; });
}

bool StoryManager::isLost(LevelObject* object)
{
	// A null entry is not a loss, whereas isDone treats null as done so that the release can drop
	// it.
	if (object == nullptr)
		return false;
	if (LevelObject::isCharacterCategory(object->getCategory()) &&
		static_cast<Character*>(object)->isCollapsedIdle())
		return true;
	if (object->isVehicle())
	{
		Vehicle* vehicle = static_cast<Vehicle*>(object);
		// A wreck is lost at once, but a sunk vehicle only when it has almost stopped: at speed 3
		// it is not yet lost by this test, at 0.05 it is.
		if (vehicle->wrecked != 0 || (vehicle->sunk != 0 && vehicle->getSpeed() <= 0.1f))
			return true;
	}
	if (isObjectInSetB(object) && object->queryProperty(kPropertyLost))
		return true;
	// Whatever passed the tests above is still lost if it is disabled.
	return !object->isEnabled();
}

bool StoryManager::anyProtectedObjectLost()
{
	for (const SProtected& entry : protectedObjects)
	{
		if (isLost(entry.object))
		{
			// The earliest added of the lost objects supplies the text, since the search stops
			// there. When nothing is lost, the text from an earlier loss stays.
			lostObjectText = entry.failText;
			return true;
		}
	}
	return false;
}

bool StoryManager::isDone(LevelObject* object, bool strict)
{
	if (object == nullptr || !object->isEnabled())
		return true;
	if (!object->isVehicle())
	{
		if (object->isDead())
			return true;
		// Without strict, a character counts as done while it is still dying; with strict, it has
		// to be dead.
		if (!strict && LevelObject::isCharacterCategory(object->getCategory()) &&
			static_cast<Character*>(object)->dying != 0)
			return true;
		return isObjectInSetB(object) && object->queryProperty(kPropertyLost);
	}
	Vehicle* vehicle = static_cast<Vehicle*>(object);
	// Unlike in isLost, a sunk vehicle is done immediately, whatever its speed.
	return vehicle->wrecked != 0 || vehicle->sunk != 0 ||
		   (isObjectInSetB(object) && object->queryProperty(kPropertyLost));
}

void StoryManager::releaseMissionObjects(bool strict)
{
	// Compacts the list in place: with A, B and C and only B done, A stays, C is written over B
	// and the erase below cuts the leftover last slot. kept never gets ahead of the entry being
	// read, so no unread target is overwritten.
	auto kept = targets.begin();
	for (LevelObject* object : targets)
	{
		if (isDone(object, strict))
		{
			// Null entries are dropped as well, but have no highlight or blip to take off.
			if (object != nullptr)
			{
				object->setHighlight(-1);
				removeBlip(object);
			}
			continue;
		}
		*kept++ = object;
	}
	targets.erase(kept, targets.end());
}
