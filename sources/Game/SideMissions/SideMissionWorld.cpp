/*
 * Gives the side missions their way into the level: it finds the player's vehicle, places and
 * removes markers, picks and shows target objects, makes a passenger and passes on messages,
 * sounds and scripts. The functions keep nothing between calls; those that need a manager look it
 * up each time and do nothing or return empty when it is missing. A mission pairs spawnMarker with
 * removeMarker and showTargets(true) with showTargets(false), and holds the returned pointers
 * itself.
 */
#include "Game/SideMissions/SideMissionWorld.h"

#include <cmath>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/ProximityObject.h"
#include "IO/Audio/UISoundOutput.h"
#include "lumora/os/Printer.h"

namespace sidemissionworld
{
namespace
{
//! The pedestrians' navigation group.
constexpr int kWalkwayGroup = 1;
constexpr int kBlipKind = 1;
} // namespace

LevelObject* playerVehicle()
{
	Player* player = Player::currentPlayer;
	return player != nullptr && player->sitsInVehicle() ? player->getCurrentVehicle() : nullptr;
}

// The cast gives null both on foot and when the object the player sits in is not a Vehicle, so
// callers check one result for both cases.
Vehicle* playerVehicleBody()
{
	return dynamic_cast<Vehicle*>(playerVehicle());
}

// The navigation point is sought before the object is made, so a failed search leaves nothing
// behind to remove. The caller keeps the pointer and hands it to removeMarker later.
LevelObject* spawnMarker(int metatype, const lumora::core::vector3df& centre, float inner, float outer)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "side mission: no level for a marker of metatype %d", metatype);
		return nullptr;
	}
	const float from[3] = {centre.X, centre.Y, centre.Z};
	float point[3] = {0.0f, 0.0f, 0.0f};
	std::uint16_t triangle = 0;
	if (!PhysicAttributes::navMesh().randomNavPoint(point, kMarkerNavGroup, &triangle, from, inner, outer))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "side mission: no navigation point for a marker of metatype %d",
								  metatype);
		return nullptr;
	}
	LevelObject* marker = objects->spawnFromMetatype(metatype);
	if (marker == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "side mission: the marker metatype %d gives no object", metatype);
		return nullptr;
	}
	marker->setPosition(lumora::core::vector3df(point[0], point[1], point[2]));
	marker->spawn();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(marker, true, kBlipKind);
	return marker;
}

// The blip is switched off while the object is still there to be named, then the object goes. The
// caller's own pointer is cleared through the reference, which makes a second call harmless.
void removeMarker(LevelObject*& marker)
{
	if (marker == nullptr)
		return;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(marker, false, 0);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->removeObject(marker);
	marker = nullptr;
}

// Walks all the manager's lists and keeps plain pointers. The result is a snapshot: objects made
// later are missing from it, and a holder has to drop those that leave the world.
std::vector<LevelObject*> collectTargets(int metatype)
{
	std::vector<LevelObject*> found;
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return found;
	for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
		for (LevelObject* object = objects->getList(kind).GetFirst(); object != nullptr;
			 object = GameObjectManager::getNext(object))
			if (object->getCategory() == kTargetCategory && object->getMetatype() == metatype)
				found.push_back(object);
	return found;
}

// Height counts like the other axes: a target straight above the point by 400 units is 400 away,
// outside the default radius of 300.
float distance(const lumora::core::vector3df& a, const lumora::core::vector3df& b)
{
	const float dx = a.X - b.X;
	const float dy = a.Y - b.Y;
	const float dz = a.Z - b.Z;
	return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// An empty list gives null. On a tie the earlier entry wins, because only a strictly smaller
// distance replaces it. Entries must not be null.
LevelObject* nearest(const std::vector<LevelObject*>& objects, const lumora::core::vector3df& point)
{
	LevelObject* best = nullptr;
	float bestDistance = 0.0f;
	for (LevelObject* object : objects)
	{
		const float d = distance(object->getPosition(), point);
		if (best == nullptr || d < bestDistance)
		{
			best = object;
			bestDistance = d;
		}
	}
	return best;
}

bool reaches(const LevelObject* object, const lumora::core::vector3df& point)
{
	if (object == nullptr)
		return false;
	// A radius of zero or less, or an object that is no ProximityObject, falls back to 300. The
	// edge belongs to the circle: a distance of exactly 300 still reaches.
	float radius = kDefaultRadius;
	if (const auto* proximity = dynamic_cast<const ProximityObject*>(object))
		if (proximity->getRadius() > 0)
			radius = static_cast<float>(proximity->getRadius());
	return distance(object->getPosition(), point) <= radius;
}

// Takes the first match in list order, which need not be the closest one. Null entries are passed
// over, since reaches answers false for them.
LevelObject* firstReached(const std::vector<LevelObject*>& objects, const lumora::core::vector3df& point)
{
	for (LevelObject* object : objects)
		if (reaches(object, point))
			return object;
	return nullptr;
}

// The targets are spawned and despawned, not removed, so the same pointers can be shown again on a
// later leg. Entries must not be null here.
void showTargets(const std::vector<LevelObject*>& objects, bool shown)
{
	CHudManager* hud = CHudManager::getInstance();
	for (LevelObject* object : objects)
	{
		if (shown)
			object->spawn();
		else
			object->despawn();
		if (hud != nullptr)
		{
			if (shown)
				hud->setMinimapBlip(object, true, kBlipKind);
			else
				hud->setMinimapBlip(object, false, 0);
		}
	}
}

Character* spawnPassenger(const lumora::core::vector3df& point)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return nullptr;
	const float at[3] = {point.X, point.Y, point.Z};
	float walkway[3] = {0.0f, 0.0f, 0.0f};
	std::uint16_t triangle = 0;
	lumora::core::vector3df place = point;
	int group = kMarkerNavGroup;
	// The walkway is tried first, then the marker's group; when neither gives a point, the
	// passenger is made with the marker's group and triangle 0. The search settles just the group
	// and the triangle, while the position stays the one passed in.
	if (PhysicAttributes::navMesh().randomNavPoint(walkway, kWalkwayGroup, &triangle, at, 0.0f, 0.0f))
		group = kWalkwayGroup;
	else if (!PhysicAttributes::navMesh().randomNavPoint(walkway, kMarkerNavGroup, &triangle, at, 0.0f, 0.0f))
		triangle = 0;
	LevelObject* made = objects->spawnPedestrianAt(-1, -1, place, group, triangle);
	Character* passenger = dynamic_cast<Character*>(made);
	if (passenger == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "side mission: no passenger could be made");
		// An object that was made but is no Character would be lost with the null result, so it is
		// taken out of the world here.
		if (made != nullptr)
			objects->removeObject(made);
	}
	return passenger;
}

void showMessage(int slot, int textId, int durationMs)
{
	if (CHudManager* hud = CHudManager::getInstance())
		if (Message* message = hud->getMessage(slot))
			message->show(textId, durationMs, slot);
}

void showMessageText(int slot, const std::string& text, int durationMs)
{
	if (CHudManager* hud = CHudManager::getInstance())
		if (Message* message = hud->getMessage(slot))
			message->showText(text.c_str(), durationMs);
}

void playSound(int id)
{
	IUISoundOutput::get().play(id);
}

void startStoryScript(int index)
{
	ScriptManager* scripts = ScriptManager::getInstance();
	Script* script = scripts != nullptr ? scripts->getScript(index, 0) : nullptr;
	if (script != nullptr)
		script->start();
}
} // namespace sidemissionworld
