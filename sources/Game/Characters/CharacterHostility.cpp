// Whom a character counts as hostile, what a candidate target is worth, and forgetting objects
// that leave the game.

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Events/GameEvent.h"
#include "Game/Vehicles/Vehicle.h"

namespace characterhostility
{
//! Beyond 3000 units only the player counts as hostile.
constexpr float kHostileRangeSq = 9000000.0f;
constexpr int kWeakHealth = 26;
constexpr int kAnimationLyingGrabbed = 73;
constexpr int kFactionWithoutBonus = 1;
} // namespace characterhostility

// The faction test runs last, so a null character or a distant bystander never reaches it. Without
// a factions manager nobody is hostile.
bool Character::isHostileTo(Character* other)
{
	using namespace characterhostility;
	if (other == nullptr)
		return false;
	// Both sides are squared, which saves a root; a bystander at exactly 3000 units is already out
	// of range.
	if (!other->isPlayer() && squaredDistanceTo(other) >= kHostileRangeSq)
		return false;
	const FactionsManager* factions = FactionsManager::getInstance();
	return factions != nullptr && factions->areEnemies(faction, other->faction);
}

// Factors multiply first and the relation is subtracted last, so a score can be negative. A
// healthy player on foot who is the current target and aims back gets 1 * 2 * 1.5 * 1.5 * 1.5 =
// 6.75, less the relation.
float Character::scoreTarget(Character* candidate)
{
	using namespace characterhostility;
	if (candidate == nullptr)
		return 0.0f;
	float score = candidate->isSeatedInVehicle() ? 0.5f : 1.0f;
	if (candidate->getHealth() < kWeakHealth)
		score = 0.0f;
	if (candidate->isPlayer())
		score *= 2.0f;
	if (target == candidate)
		score *= 1.5f;
	if (candidate->target == this)
		score *= 1.5f;
	if (candidate->animation.base.clip == AnimationRequest::kNoClip || candidate->animation.isPlaying(kAnimationLyingGrabbed))
		score *= 0.25f;
	// Zero survives the later factor, yet the relation still shifts the result.
	if (candidate->dying != 0)
		score = 0.0f;
	score *= candidate->faction == kFactionWithoutBonus ? 0.0f : 1.5f;
	const FactionsManager* factions = FactionsManager::getInstance();
	const int relation = factions != nullptr ? factions->getRelation(faction, candidate->faction) : 0;
	return score - static_cast<float>(relation);
}

void Character::forgetObject(const GameEvent& event)
{
	const LevelObject* object = nullptr;
	if (event.getType() == EVENT_VEHICLE_DESTROYED)
		object = static_cast<const VehicleDestroyedEvent&>(event).vehicle;
	else if (event.getType() == EVENT_VEHICLE_BODY_RELEASED)
		object = static_cast<const VehicleBodyReleasedEvent&>(event).vehicle;
	// Other events stop here; a null object would match fields that are already null and run their
	// setters for nothing.
	if (object == nullptr)
		return;
	if (target == object)
		target = nullptr;
	if (lastHitVehicle == object)
		lastHitVehicle = nullptr;
	// A driver keeps its seat: the vehicle's own teardown takes it out.
	if (!isDriving() && vehicle == object)
		setVehicle(nullptr);
	if (destinationObject == object)
		setDestinationObject(nullptr);
}
