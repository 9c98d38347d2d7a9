/*
 * Runs the player and the opponents along path points, with one marker that is moved to the
 * player's next point. start gives the player the path and places the marker, addOpponent fills
 * the racer slots, and repeated calls to update rank the racers, advance the marker and notice the
 * end; stop takes everything back. The player's pathIndex and the marker's position must move
 * together, since passing a checkpoint is judged by the marker alone. The state is 0 when stopped,
 * 1 in the countdown, 2 while racing and 3 once ended.
 */
#include "Game/Story/CheckpointRace.h"

#include <cmath>
#include <cstdio>

#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/Path.h"
#include "Game/World/ProximityObject.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/os/Printer.h"

namespace
{
constexpr int kRacePositionSlot = 19;
constexpr int kRaceTimerSlot = 13;
constexpr int kCheckpointSound = 103;
constexpr std::uint32_t kRaceVehicleFlag = 0x20000000;

// Left squared so that callers compare it with a squared radius and need no root. Height counts
// here, unlike in the player's own checkpoint test in update.
float squaredDistance(const lumora::core::vector3df& a, const lumora::core::vector3df& b)
{
	const float dx = a.X - b.X;
	const float dy = a.Y - b.Y;
	const float dz = a.Z - b.Z;
	return dx * dx + dy * dy + dz * dz;
}

void setBlip(LevelObject* object, bool shown)
{
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr || object == nullptr)
		return;
	if (shown)
		hud->setMinimapBlip(object, true, 1);
	else
		hud->setMinimapBlip(object, false, 0);
}

void playSound(int id)
{
	if (SoundManager* sound = SoundManager::getInstance())
		sound->play(id);
}

Path* racePath(const Character* character)
{
	return character != nullptr ? character->path : nullptr;
}
} // namespace

bool CheckpointRace::markerYaw(const lumora::core::vector3df& point, const lumora::core::vector3df& next, int& outYaw)
{
	const float dx = next.X - point.X;
	const float dy = next.Y - point.Y;
	if (dx == 0.0f && dy == 0.0f)
		return false;
	// A zero dx gives an infinite tangent, whose atan is still exact: straight ahead.
	float yaw = std::atan(dy / dx) * -57.2957763671875f;
	// atan covers only half a circle, so the sign of dx picks the half. A step of (10, 0) gives 0
	// + 90 = 90, (0, 10) gives -90 + 90 = 0, and (-10, 0) gives 0 + 270 = 270.
	yaw += dx >= 0.0f ? 90.0f : 270.0f;
	outYaw = static_cast<int>(yaw);
	return true;
}

Character* CheckpointRace::playerCharacter() const
{
	if (playerOverride != nullptr)
		return playerOverride;
	if (Player::currentPlayer == nullptr)
		return nullptr;
	return dynamic_cast<Character*>(Player::currentPlayer->getCharacter());
}

void CheckpointRace::placeMarker(const lumora::core::vector3df& point)
{
	if (marker == nullptr)
		return;
	// The character's pathIndex must already be the index of the point passed in, because the
	// marker is turned towards pathIndex + 1. With no next point, or one at the same X and Y, the
	// marker keeps its earlier rotation.
	Character* character = playerCharacter();
	Path* path = racePath(character);
	lumora::core::vector3df next;
	int yaw = 0;
	if (path != nullptr && path->getPoint(character->pathIndex + 1, next) && markerYaw(point, next, yaw))
		marker->setRotationEuler(lumora::core::vector3df(0.0f, 0.0f, static_cast<float>(yaw)));
	marker->setPosition(point);
}

// The marker's own radius counts only when it is a proximity object with a radius above 0;
// otherwise the default of 500 applies.
float CheckpointRace::markerRadius() const
{
	if (const auto* proximity = dynamic_cast<const ProximityObject*>(marker))
		if (proximity->getRadius() > 0)
			return static_cast<float>(proximity->getRadius());
	return kDefaultRadius;
}

void CheckpointRace::start(LevelObject* pathObject)
{
	Character* character = playerCharacter();
	Path* path = dynamic_cast<Path*>(pathObject);
	if (character != nullptr)
	{
		character->setPath(path, false, 1);
		// Has to be reset before placeMarker below, which reads it to find the second point and
		// turn the marker towards it.
		character->pathIndex = 0;
	}
	player.character = character;
	// Looked up again while one is missing: a marker that left the game or was not there yet at
	// the first start is found once it is back.
	if (marker == nullptr || finishMarker == nullptr)
	{
		if (marker == nullptr)
			marker = ScriptManager::findObjectByName("CheckpointRace_dummy");
		if (finishMarker == nullptr)
			finishMarker = ScriptManager::findObjectByName("CheckpointRaceEnd_dummy");
		// Once per absence: the countdown starts the race twice.
		const bool missing = marker == nullptr || finishMarker == nullptr;
		if (missing && !markersMissingLogged)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "CheckpointRace: the race markers are missing");
		markersMissingLogged = missing;
	}
	lumora::core::vector3df first;
	if (path != nullptr && marker != nullptr && path->getPoint(0, first))
	{
		placeMarker(first);
		marker->spawn();
		setBlip(marker, true);
	}
	player.checkpointsPassed = 0;
	// -1 matches no path index, so passing point 0 counts as a new checkpoint.
	player.lastCheckpoint = -1;
}

bool CheckpointRace::addOpponent(Character* character, LevelObject* pathObject, float speedKmh)
{
	if (character == nullptr)
		return false;
	// The catch-up flag lets the opponent's car keep pace with the player's.
	character->setFlag0x100();
	character->setDestinationObject(nullptr);
	character->hasDestination = 0;
	// Kilometres per hour to metres per second: 72 becomes 72 * 1000 / 3600 = 20. The racer slot
	// keeps a copy, because the countdown overwrites the vehicle's own value with 0.
	const float cruise = speedKmh * 1000.0f / 3600.0f;
	if (opponentCount < kMaxOpponents)
	{
		opponents[opponentCount] = SRacer();
		opponents[opponentCount].character = character;
		opponents[opponentCount].cruiseSpeed = cruise;
		opponentCount++;
	}
	if (auto* vehicle = dynamic_cast<Vehicle*>(character->getVehicle()))
	{
		vehicle->vehicleFlags |= kRaceVehicleFlag;
		vehicle->cruiseSpeed = cruise;
		vehicle->setHighlight(0);
		setBlip(vehicle, true);
	}
	character->setPath(dynamic_cast<Path*>(pathObject), false, 1);
	// Locked for exit keeps the cruise speed just set (the character's own lock restores the
	// vehicle's top speed).
	if (auto* vehicle = dynamic_cast<Vehicle*>(character->getVehicle()))
		vehicle->vehicleFlags |= Vehicle::kLockedForExit;
	// Adding an opponent puts the race straight into state 2, so setCountdown has to come after
	// the opponents are added if they are to be held at the line.
	state = 2;
	return true;
}

// Works on the vehicle the opponent has at this moment; one without a vehicle is passed over, and
// its stored cap stays in the slot.
void CheckpointRace::capOpponents(bool held)
{
	for (int i = 0; i < opponentCount; i++)
		if (auto* vehicle = dynamic_cast<Vehicle*>(opponents[i].character->getVehicle()))
			vehicle->cruiseSpeed = held ? 0.0f : opponents[i].cruiseSpeed;
}

void CheckpointRace::setCountdown()
{
	state = 1;
	// The opponents' drivers run their routine all along: only their caps keep them at the line.
	capOpponents(true);
}

void CheckpointRace::setRacing()
{
	state = 2;
	capOpponents(false);
}

void CheckpointRace::updateOpponent(SRacer& racer, Path* path, float radiusSquared)
{
	Character* character = racer.character;
	Path* own = racePath(character);
	// An opponent with a path has finished when its index equals the point count. One without a
	// path counts as finished if it is alive and enabled.
	if (own == nullptr ? (!character->isDead() && character->isEnabled()) : character->pathIndex == own->getPointCount())
		finishers++;
	if (path == nullptr)
		return;
	const int count = path->getPointCount();
	// The path here is the player's, not the opponent's own, so the checkpoint counts of all
	// racers can be compared. From the initial -1 the first target is point 0.
	const int target = racer.lastCheckpoint == count ? 0 : racer.lastCheckpoint + 1;
	lumora::core::vector3df point(0.0f, 0.0f, 0.0f);
	path->getPoint(target, point);
	if (squaredDistance(character->getPosition(), point) < radiusSquared)
	{
		racer.lastCheckpoint = target;
		racer.checkpointsPassed++;
	}
}

bool CheckpointRace::update()
{
	Character* character = playerCharacter();
	Path* path = racePath(character);
	if (character != nullptr && marker != nullptr)
	{
		const lumora::core::vector3df position = character->getPosition();
		const float own = squaredDistance(position, marker->getPosition());
		int rank = 0;
		for (int i = 0; i < opponentCount; i++)
		{
			const SRacer& racer = opponents[i];
			if (player.checkpointsPassed < racer.checkpointsPassed)
				rank++;
			else if (own > squaredDistance(racer.character->getPosition(), marker->getPosition()))
				rank++;
		}
		char text[32];
		// rank is the number of opponents ahead, so with three opponents and one of them ahead the
		// text reads 2/4.
		std::snprintf(text, sizeof(text), "%d/%d", rank + 1, opponentCount + 1);
		MenuManager::getInstance().setHudText(kRacePositionSlot, text);
	}
	// A path is found only through a character, so past this check the character is known to be
	// non-null as well.
	if (path == nullptr || marker == nullptr || path->getPointCount() == 0)
	{
		// State 3 is set just below, so repeated calls after the race is lost do not log again.
		if (state != 3)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "CheckpointRace: %s, the race is lost",
									  marker == nullptr ? "no checkpoint marker" : "no race path with points");
		finishers = 0;
		state = 3;
		return false;
	}
	const int count = path->getPointCount();
	// Seen one call after the last point is passed. If an opponent finished in that earlier call,
	// finishers goes from 1 to 2 here and isWon answers false, so a tie is not a win.
	if (character->pathIndex == count)
	{
		finishers++;
		state = 3;
		return false;
	}
	LevelObject* vehicle = character->getVehicle();
	if (vehicle == nullptr || finishers > 0)
	{
		// An opponent's finish left the count at 1 or more in the previous call, and 1 would read
		// as a win. isWon is therefore meaningful only once update has answered false.
		finishers = 0;
		state = 3;
		return false;
	}
	const float r = markerRadius();
	const lumora::core::vector3df at = vehicle->getPosition();
	const lumora::core::vector3df markerAt = marker->getPosition();
	const float dx = at.X - markerAt.X;
	const float dy = at.Y - markerAt.Y;
	// Measured from the vehicle and in X and Y only, so a difference in height does not make the
	// player miss a checkpoint.
	if (dx * dx + dy * dy < r * r)
	{
		if (player.lastCheckpoint != character->pathIndex)
		{
			player.lastCheckpoint = character->pathIndex;
			player.checkpointsPassed++;
		}
		character->pathIndex++;
		const int last = count - 1;
		lumora::core::vector3df point;
		// With 5 points, last is 4: indexes 1 to 3 move the marker on, 4 brings up the finish
		// marker, and 5 does neither and is picked up as the end by the next call.
		if (character->pathIndex < last && path->getPoint(character->pathIndex, point))
		{
			marker->despawn();
			placeMarker(point);
			marker->spawn();
		}
		else if (character->pathIndex == last && path->getPoint(last, point))
		{
			// The checkpoint marker moves to the last point too, though hidden, because the
			// distance test and the ranking still measure against it. The finish marker is only
			// what the player sees.
			placeMarker(point);
			if (lumora::scene::ISceneNode* node = marker->getSceneNode())
				node->setVisible(false);
			if (finishMarker != nullptr)
			{
				finishMarker->setPosition(point);
				finishMarker->spawn();
				setBlip(finishMarker, true);
			}
			setBlip(marker, false);
		}
		playSound(kCheckpointSound);
	}
	for (int i = 0; i < opponentCount; i++)
		updateOpponent(opponents[i], path, r * r);
	return true;
}

void CheckpointRace::stop()
{
	state = 0;
	if (Character* character = playerCharacter())
		character->clearPath();
	player = SRacer();
	finishers = 0;
	for (int i = 0; i < opponentCount; i++)
	{
		// Not null for a filled slot: addOpponent turns null away, and forgetObject closes the gap
		// when a character leaves.
		Character* character = opponents[i].character;
		if (auto* vehicle = dynamic_cast<Vehicle*>(character->getVehicle()))
		{
			setBlip(vehicle, false);
			vehicle->setHighlight(-1);
			vehicle->vehicleFlags &= ~Vehicle::kLockedForExit;
		}
		character->clearPath();
		// Nothing left to drive to: its routine leaves the halted car standing.
		character->setDestinationObject(nullptr);
		character->hasDestination = 0;
		// The reset the reset-object command gives: the opponent stops and its car halts.
		character->onEvent(0);
		opponents[i] = SRacer();
	}
	opponentCount = 0;
	for (LevelObject* object : {finishMarker, marker})
	{
		if (object == nullptr)
			continue;
		setBlip(object, false);
		object->despawn();
	}
	MenuManager::getInstance().setHudTextId(kRacePositionSlot, -1);
	MenuManager::getInstance().setHudTextId(kRaceTimerSlot, -1);
}

void CheckpointRace::forgetObject(const LevelObject* object)
{
	if (object == nullptr)
		return;
	// A cleared marker makes the next update end the race, and the next start looks it up again by
	// name.
	if (object == marker)
		marker = nullptr;
	if (object == finishMarker)
		finishMarker = nullptr;
	if (object == player.character)
		player.character = nullptr;
	// Closes gaps while keeping the order: if the second of three opponents leaves, the third
	// moves into slot 1, slot 2 is reset and the count becomes 2. An opponent also goes when the
	// leaving object is its vehicle.
	int kept = 0;
	for (int i = 0; i < opponentCount; i++)
	{
		const LevelObject* vehicle = opponents[i].character->getVehicle();
		if (opponents[i].character == object || vehicle == object)
			continue;
		opponents[kept++] = opponents[i];
	}
	for (int i = kept; i < opponentCount; i++)
		opponents[i] = SRacer();
	opponentCount = kept;
}
