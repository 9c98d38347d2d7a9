// The per-frame spawner: reference points, active groups, timers, caps and the place rules.
#include <cmath>
#include <string>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnGroup.h"
#include "Game/Spawning/SpawnKindProfile.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Randomizer.h"
#include "lumora/scene/ICameraSceneNode.h"

using lumora::core::vector3df;

namespace spawnmanagerframe
{
// Distances along the unit view direction from the eye. The lead is added only to the middle and
// far points, so at speed far A moves from 3039 to 4039 ahead while the near point stays at 1000.
constexpr float kNearAhead = 1000.0f;
constexpr float kNearBAhead = 1700.0f;
constexpr float kMiddleAhead = 1500.0f;
constexpr float kFarAAhead = 3039.0f;
constexpr float kFarBAhead = 3900.0f;
constexpr float kLeadAhead = 1000.0f;
// Objects of this category never make a place occupied.
constexpr int kProximityCategory = 9;

// Height is ignored and no root is taken, so callers compare the result with a squared radius.
float groundSquared(const vector3df& a, const vector3df& b)
{
	const float dx = a.X - b.X, dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

// The two bounds may come in either order, so a box whose corners are swapped still clamps
// correctly.
float clampTo(float value, float a, float b)
{
	const float low = a < b ? a : b, high = a < b ? b : a;
	return value < low ? low : value > high ? high : value;
}

//! The unit facing of a rotation: the model's forward axis (-y) turned by it.
vector3df facingOf(const lumora::core::quaternion& rotation)
{
	// The forward axis is -y, so the facing is the matrix's second row negated. An identity
	// rotation gives (0, -1, 0), the same as the default observerFacing.
	const lumora::core::CMatrix4<float> m = rotation.getMatrix();
	vector3df f(-m[4], -m[5], -m[6]);
	if (f.getLengthSQ() > 0.0f)
		f.normalize();
	return f;
}

// A zero vector comes back as zero, so the result is not guaranteed to have unit length.
vector3df unitOf(vector3df v)
{
	if (v.getLengthSQ() > 0.0f)
		v.normalize();
	return v;
}

//! The current player as the spawner measures him: his vehicle while he sits in one, else his
//! character. False without a player.
bool readPlayerInto(SpawnManager::SWorld& world)
{
	// A false return leaves the world untouched, which readWorld relies on when it fills in the
	// camera's values instead. Past the check the player pointer is known to be set, because the
	// figure came from it.
	Player* player = Player::currentPlayer;
	LevelObject* figure = player != nullptr ? player->getCharacter() : nullptr;
	if (figure == nullptr)
		return false;
	LevelObject* ride = player->isSeated() ? player->getVehicle() : nullptr;
	LevelObject* measured = ride != nullptr ? ride : figure;
	world.hasPlayer = true;
	world.observer = measured->getPosition();
	world.observerFacing = unitOf(measured->getDirection());
	world.observerSpeed = measured->getSpeed();
	// Only a ridden vehicle can set this, so a player on foot gets neither the lead nor the wider
	// radius.
	world.fast = ride != nullptr && ride->getSpeed() >= SpawnManager::kFastSpeed;
	// On foot the player's own vehicle still counts, so spawnAt passes over its metatype even
	// while he is out of it.
	const LevelObject* own = ride != nullptr ? ride : player->playerVehicle;
	world.playerVehicleMetatype = own != nullptr ? own->getMetatype() : -1;
	return true;
}
} // namespace spawnmanagerframe
using namespace spawnmanagerframe;

SpawnManager::SWorld SpawnManager::readWorld() const
{
	// The override replaces the whole world; nothing from the running game is mixed into it.
	if (worldOverride != nullptr)
		return *worldOverride;
	SWorld world;
	if (const WantedLevelManager* wanted = WantedLevelManager::peekInstance())
		world.wantedLevel = wanted->getLevel();
	world.night = gDayNightCycle.phase == DayNightCycle::EP_NIGHT;
	world.carCap = gPerformanceProfile.carSpawnLimit;
	world.pedestrianCap = gPerformanceProfile.characterSpawnLimit;
	world.kind17Cap = gPerformanceProfile.type17SpawnLimit;
	world.modelVariants = gPerformanceProfile.reducedModelVariants;
	if (readPlayerInto(world))
		return world;
	// No player: the car rule measures from the camera, which stands still.
	world.observer = frameWorld.observer;
	// updateSpawnAreaFrom stores the eye and view direction in frameWorld just before it calls
	// this. The speed keeps its default of 0.
	world.observerFacing = frameWorld.observerFacing;
	return world;
}

void SpawnManager::setWorldOverride(const SWorld* world)
{
	// Only the pointer is kept, so the given world must outlive its use here. Changes made to it
	// later show at the next read. The read below refreshes frameWorld at once, so group steps can
	// run before any updateSpawnArea.
	worldOverride = world;
	frameWorld = readWorld();
}

void SpawnManager::updateSpawnArea(int dtMs)
{
	lumora::scene::ICameraSceneNode* camera = CameraManager::getInstance()->getCamera();
	// Without a camera the reference points, both centres and frameWorld stay as they were; only
	// the relax time runs down.
	if (camera == nullptr)
	{
		if (relaxTime > 0)
			relaxTime -= dtMs;
		return;
	}
	updateSpawnAreaFrom(camera->getAbsolutePosition(), camera->getTarget(), dtMs);
}

void SpawnManager::updateSpawnAreaFrom(const vector3df& eye, const vector3df& target, int dtMs)
{
	vector3df d = target - eye;
	// With eye and target equal the direction stays zero and every reference point falls on the
	// eye.
	if (d.getLengthSQ() > 0.0f)
		d.normalize();
	// The last step may go below zero: 10 left and a frame of 33 gives -23. The rules therefore
	// test for relaxTime above 0, not for equality.
	if (relaxTime > 0)
		relaxTime -= dtMs;
	// Eye and direction go in before readWorld, which falls back on them when there is no player.
	// With a player they are replaced by his own values.
	frameWorld.observer = eye;
	frameWorld.observerFacing = d;
	frameWorld = readWorld();
	// Must follow readWorld, since the lead depends on this frame's fast flag.
	const vector3df lead = frameWorld.fast ? d * kLeadAhead : vector3df(0.0f, 0.0f, 0.0f);
	nearPoint = eye + d * kNearAhead;
	nearPointB = eye + d * kNearBAhead;
	middlePoint = eye + d * kMiddleAhead + lead;
	farPointA = eye + d * kFarAAhead + lead;
	farPointB = eye + d * kFarBAhead + lead;
	// Copied before the heights are changed below, so the water points keep the height along the
	// view ray.
	waterPointA = farPointA;
	waterPointB = farPointB;
	// The land points take the player's height (his vehicle's while seated); the water points keep
	// the camera's. Without a player the camera's is kept for all.
	if (frameWorld.hasPlayer)
		for (vector3df* point : {&nearPoint, &nearPointB, &middlePoint, &farPointA, &farPointB})
			point->Z = frameWorld.observer.Z;
	// Taken after the height change so that the centres carry it. This overwrites whatever the two
	// centre setters left.
	otherCentre = nearPointB;
	vehicleCentre = farPointB;
}

void SpawnManager::relaxSpawnRules(float seconds)
{
	// Sets the remaining milliseconds rather than adding to them: 2.5 gives 2500. NaN and infinity
	// give 0, because converting them to int is undefined.
	relaxTime = std::isfinite(seconds) ? static_cast<int>(seconds * 1000.0f) : 0;
}

// Point A is what the minimum distance is measured from, point B the maximum. Both functions must
// group the classes alike, or a class would mix land and water points.
const vector3df& SpawnManager::getPointA(int spawnClass) const
{
	switch (spawnClass)
	{
	case 0: return nearPoint;
	case 3:
	case 4: return waterPointA;
	default: return farPointA;
	}
}

const vector3df& SpawnManager::getPointB(int spawnClass) const
{
	switch (spawnClass)
	{
	case 0: return nearPointB;
	case 3:
	case 4: return waterPointB;
	default: return farPointB;
	}
}

// A coarse test on the group's ground box: B is clamped into the box, which gives the box's
// nearest point. With X from 0 to 1000, B at X 1500 and its Y inside, the distance is 500. Single
// records are tested later in collectCandidates. Indices are appended without clearing the vector,
// and they hold only while the group list is unchanged.
void SpawnManager::collectActiveGroups(std::vector<int>& active)
{
	for (std::size_t i = 0; i < groups.size(); ++i)
	{
		const SpawnGroup& group = *groups[i];
		const SDistanceRow& row = getDistanceRow(group.spawnClass);
		const vector3df& b = getPointB(group.spawnClass);
		const vector3df clamped(clampTo(b.X, group.lower.X, group.upper.X), clampTo(b.Y, group.lower.Y, group.upper.Y), 0.0f);
		if (groundSquared(b, clamped) < row.maxDistance * row.maxDistance)
			active.push_back(static_cast<int>(i));
	}
}

void SpawnManager::updateGroup(int index, int dtMs)
{
	if (index < 0 || index >= static_cast<int>(groups.size()))
		return;
	SpawnGroup& group = *groups[static_cast<std::size_t>(index)];
	if (relaxTime <= 0)
	{
		if (group.timer > 0)
		{
			// The update that uses up the timer still returns; spawning is tried on the next one.
			// A timer of 20 and a frame of 33 leaves -13, and the following call goes on. The
			// floor of -30000 keeps a very long frame within the 16-bit field.
			const int left = group.timer - dtMs;
			group.timer = static_cast<std::int16_t>(left < -30000 ? -30000 : left);
			return;
		}
	}
	else
		group.timer = 0;
	// A group stopped by its cap does not restart its timer, so it asks again on the next update.
	const bool more = canSpawnMore(group);
	if (!more && group.kind != 17)
		return;
	collectCandidates(group);
	const SpawnRecord* chosen = nullptr;
	for (const SpawnRecord* candidate : group.candidates)
	{
		if (!more)
		{
			// A full kind-17 group still places its two reward kinds.
			const int list = candidate->source != nullptr ? candidate->source->listIndex : -1;
			if (list != 204 && list != 205)
				continue;
		}
		// The candidates are already shuffled, so taking the first that passes is a random choice
		// among the allowed places.
		if (canSpawnAt(group, *candidate))
		{
			chosen = candidate;
			break;
		}
	}
	if (chosen == nullptr)
		return;
	// The result is not looked at: the timer restarts even when no pooled object fitted. When no
	// place passed, the return above leaves the timer alone and the group retries at once.
	spawnAt(group, *chosen);
	group.timer = static_cast<std::int16_t>(getProfile(group.listIndex)->drawFirstTimer(lumora::os::Randomizer::rand()));
}

void SpawnManager::collectCandidates(SpawnGroup& group)
{
	group.candidates.clear();
	const SDistanceRow& row = getDistanceRow(group.spawnClass);
	const vector3df& a = getPointA(group.spawnClass);
	const vector3df& b = getPointB(group.spawnClass);
	// Relaxing drops only the minimum distance, so places close to the camera become usable; the
	// maximum always holds.
	const bool relaxed = relaxTime > 0;
	const float min2 = row.minDistance * row.minDistance, max2 = row.maxDistance * row.maxDistance;
	for (SpawnRecord* record : group.recordPointers)
		if ((relaxed || groundSquared(record->position, a) > min2) && groundSquared(record->position, b) < max2)
			group.candidates.push_back(record);
	shuffle(group.candidates.data(), static_cast<int>(group.candidates.size()));
}

// A forward Fisher-Yates shuffle: entry i swaps with one from 0 to i, itself included. Counts of 0
// and 1 touch nothing, so an empty vector's data pointer is never read.
void SpawnManager::shuffle(SpawnRecord** entries, int count)
{
	for (int i = 1; i < count; ++i)
	{
		const int j = lumora::os::Randomizer::rand() % (i + 1);
		SpawnRecord* kept = entries[i];
		entries[i] = entries[j];
		entries[j] = kept;
	}
}

void SpawnManager::shuffle(std::uint8_t* entries, int count)
{
	for (int i = 1; i < count; ++i)
	{
		const int j = lumora::os::Randomizer::rand() % (i + 1);
		const std::uint8_t kept = entries[i];
		entries[i] = entries[j];
		entries[j] = kept;
	}
}

// Walks the whole active list on each call; drivers on other lists are not seen.
int SpawnManager::driverCount() const
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return 0;
	int drivers = 0;
	for (LevelObject* o = objects->getFirstObject(GameObjectManager::kActive); o != nullptr; o = o->next)
		if (const auto* character = dynamic_cast<const Character*>(o);
			o->getCategory() == 8 && character != nullptr && character->isDriving())
			++drivers;
	return drivers;
}

int SpawnManager::liveAmbientCount() const
{
	const GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return 0;
	// Taking seated drivers off makes a driven car cost one place, not two. Three driven cars and
	// two pedestrians count 3 + 5 - 3 = 5.
	return objects->getTypeCount(17) + objects->getTypeCount(3) + objects->getTypeCount(16) + objects->getTypeCount(8) -
		   driverCount();
}

int SpawnManager::capOf(const SpawnGroup& group) const
{
	const int cap = frameWorld.night ? group.nightCap : group.dayCap;
	// A negative group cap stands for 4 before the performance limit is applied: -1 with a limit
	// of 3 gives 3, and 2 with the same limit gives 2.
	const auto least = [cap](int profileCap) {
		const int own = cap < 0 ? 4 : cap;
		return own < profileCap ? own : profileCap;
	};
	switch (group.kind)
	{
	case 3: return least(frameWorld.carCap);
	case 17: return least(frameWorld.kind17Cap);
	case 8: return least(frameWorld.pedestrianCap);
	// Other kinds ignore the performance limits; a cap of 0 is a real cap and blocks the group,
	// only a negative one takes the profile's default.
	default: return cap >= 0 ? cap : getProfile(group.listIndex)->defaultCap;
	}
}

bool SpawnManager::canSpawnMore(const SpawnGroup& group)
{
	const GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return false;
	const int t = getProfile(group.listIndex)->kind;
	// The cap is the group's, but it is compared with the count of that kind over the whole game,
	// so groups of one kind share the room.
	const int limit = capOf(group);
	if (t == 16)
		return objects->getTypeCount(16) < limit;
	const int drivers = driverCount();
	const int own = t == 8 ? objects->getTypeCount(8) - drivers : objects->getTypeCount(t);
	const int ambient = objects->getTypeCount(17) + objects->getTypeCount(3) + objects->getTypeCount(16) +
						objects->getTypeCount(8) - drivers;
	return own < limit && ambient < kAmbientLimit;
}

bool SpawnManager::occupied(const vector3df& at, float radius, const LevelObject* avoid) const
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return false;
	const float r2 = radius * radius;
	for (LevelObject* o = objects->getFirstObject(GameObjectManager::kActive); o != nullptr; o = o->next)
	{
		if (!o->isEnabled() || o->getCategory() == kProximityCategory || o == avoid)
			continue;
		// The driver sits inside the avoided vehicle and would otherwise block every place near
		// it.
		if (avoid != nullptr && o == Vehicle::driverOf(avoid))
			continue;
		// Ground distance only, so an object on a bridge above also occupies the place below.
		if (groundSquared(o->getPosition(), at) < r2)
			return true;
	}
	return false;
}

float SpawnManager::laneSpeedOf(const SpawnGroup& group)
{
	const NavMesh& mesh = PhysicAttributes::navMesh();
	const int navGroup = group.navA;
	// Three navB values belong to each triangle, so 7 names triangle 2.
	const int tri = group.navB / 3;
	int laneClass = 1;
	if (navGroup < mesh.groupCount() && tri < mesh.triangleCount(navGroup))
	{
		// The lane class is the byte's top bits: 128 gives 2, while 0 to 63 give 0, which is taken
		// as 1. Places outside the mesh also use class 1.
		laneClass = mesh.laneByte(navGroup, tri) >> 6;
		if (laneClass == 0)
			laneClass = 1;
	}
	return Vehicle::getCruiseSpeedFor(laneClass);
}

bool SpawnManager::canSpawnAt(const SpawnGroup& group, const SpawnRecord& record)
{
	if (!useSpawn || !ambientSpawning)
		return false;
	// Relaxing does not lift this: class 6 groups need exactly level 5.
	if (group.spawnClass == 6 && frameWorld.wantedLevel != 5)
		return false;
	const bool relaxed = relaxTime > 0;
	const int t = getProfile(group.listIndex)->kind;
	const vector3df& reference = t == 3 || t == 5 ? farPointA : t == 16 || t == 17 ? middlePoint : nearPoint;
	// The difference is cut to a whole number first: 299.9 above or below passes, 300 is refused.
	if (!relaxed && std::fabs(std::trunc(reference.Z - record.position.Z)) >= kHeightLimit)
		return false;
	const SDistanceRow& row = getDistanceRow(group.spawnClass);
	const vector3df& a = getPointA(group.spawnClass);
	const vector3df& b = getPointB(group.spawnClass);
	// The height between A and B counts as well, so a place accepted by collectCandidates can
	// still fail here. With a player the land points share one height and this is zero; the water
	// points keep the slope of the view.
	const float dz = b.Z - a.Z;
	if (groundSquared(record.position, b) + dz * dz > row.maxDistance * row.maxDistance)
		return false;
	if (!relaxed && groundSquared(record.position, a) < row.minDistance * row.minDistance)
		return false;
	// Kind 8 is not tested for crowding, and relaxing skips the test for the others.
	if (t == 3 || t == 5 || t == 16 || t == 17)
		if (!relaxed && occupied(record.position, frameWorld.fast ? kFastOccupiedRadius : kOccupiedRadius, nullptr))
			return false;
	if (t != 3)
		return true;
	const vector3df f = facingOf(record.rotation);
	if (const Character* scripted = Character::getScriptedCharacter(); scripted != nullptr && scripted->getSceneNode() != nullptr)
	{
		// This rule looks at facing alone, however far away the scripted character is.
		vector3df own = scripted->getDirection();
		if (own.getLengthSQ() > 0.0f)
			own.normalize();
		if (own.dotProduct(f) > kScriptedFacingDot)
			return false;
	}
	const float laneSpeed = laneSpeedOf(group);
	// A world override may hand in a facing that is not of unit length, which would scale the
	// speed below.
	vector3df v = frameWorld.observerFacing;
	if (v.getLengthSQ() > 0.0f)
		v.normalize();
	// Velocity of the car relative to the observer; the place passes only if the gap would not
	// grow. For a place straight ahead with lane speed 50 the same way, an observer at 80 gives
	// -30 and passes, one at 30 gives +20 and is refused. Oncoming lanes ahead pass.
	const vector3df relative = f * laneSpeed - v * frameWorld.observerSpeed;
	return (record.position - frameWorld.observer).dotProduct(relative) <= 0.0f;
}
