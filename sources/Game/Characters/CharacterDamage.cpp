// What one hit does to a character: the damage kinds with their armour, timers and reaction
// flags, and the melee strike that hurts every character in a cone before the striker.

#include <cmath>

#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"
#include "physics/b2World.h"

using lumora::core::vector3df;

namespace chardamage
{
constexpr int kBullet = 0;
constexpr int kMelee = 1;
constexpr int kFall = 2;
constexpr int kExplosion = 3;
constexpr int kFire = 4;
constexpr int kSlow = 5;
constexpr int kInstantDeath = 6;
constexpr int kPeriodic = 7;
constexpr int kVehicleImpact = 8;
constexpr int kLethalOnFoot = 9;

// Fire, slow and periodic damage ignore the amount passed in: they take a fixed loss, and only
// when enough time has passed since lastDamageTick, a timer all three share. A fire tick at 5000
// therefore also holds back a periodic tick until 6000.
constexpr std::int32_t kFireTickMs = 200;
constexpr std::int32_t kFireTickDamage = 10;
constexpr std::int32_t kSlowTickMs = 200;
constexpr std::int32_t kPeriodicTickMs = 1000;
constexpr std::int32_t kPeriodicTickDamage = 10;
constexpr std::int32_t kVoiceGapMs = 2000;
constexpr int kVoiceHit = 13;
constexpr int kVoiceSlowDamage = 28;

//! Seated in a car: the state bit, or a driver's or passenger's seat in a vehicle of the car type.
constexpr std::uint32_t kFlagSeatedInCar = 0x100000;
constexpr int kCarCategory = 3;

// Shapes beyond this many in one query are not struck.
constexpr int kMaxShapes = 100;
constexpr float kPhysicsScale = 0.01f;
constexpr double kPi = 3.14159265358979323846;
//! A victim on the cone's edge, within float rounding of it, is outside.
constexpr double kConeEdge = 1e-6;

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool finite(const vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

Character* asCharacter(LevelObject* object)
{
	// The category is tested before the cast, and null gives null, so callers can pass a source or
	// victim unchecked.
	if (object == nullptr || !LevelObject::isCharacterCategory(object->getCategory()))
		return nullptr;
	return dynamic_cast<Character*>(object);
}

//! A hit flashes the lock-on marker hanging on the character: its clip starts again.
void restartMarker(const Character* victim)
{
	Lock* lock = Lock::peekInstance();
	// Only the marker of the character being hit restarts; a lock on another target is left
	// running.
	if (lock == nullptr || lock->getTarget() != victim)
		return;
	lumora::scene::ISceneNode* marker = lock->getMarkerNode();
	if (marker == nullptr || marker->getAnimators().empty() || marker->getAnimators().front() == nullptr)
		return;
	if (lumora::scene::ITimelineController* timeline = marker->getAnimators().front()->getTimelineCtrl())
		timeline->jumpTo(timeline->getCurrentClipStart());
}

//! A vehicle that hits a named character walking a path does not make it angry (a scripted scene).
bool provokedByImpact(LevelObject* source)
{
	Character* driver = asCharacter(source);
	// No character as source, no name or no path means the hit provokes. A null source ends here
	// too, so getName() is never called on it.
	if (driver == nullptr || source->getName() == nullptr || driver->path == nullptr)
		return true;
	return driver->isPlayer();
}

bool seatedInCar(const Character& victim)
{
	if ((victim.flags & kFlagSeatedInCar) != 0)
		return true;
	// The seat test comes first because getVehicle() is dereferenced straight after it.
	return victim.isSeatedInVehicle() && victim.getVehicle()->getCategory() == kCarCategory;
}
} // namespace chardamage

// Returns 1 on every path, even when the hit is refused, so the result does not tell whether
// health was lost. Health is not clamped at zero here, and die() is not called from here.
int Character::applyDamage(int amount, int kind, LevelObject* source)
{
	using namespace chardamage;
	// The player takes damage whatever this flag says; other characters need it set.
	if (!isPlayerCategory() && (getFlags() & kFlagDamageable) == 0)
		return 1;
	// Set before the switch because the fire and vehicle impact cases clear it again.
	canReact = isSeatedInVehicle() ? 0 : 1;
	if (canReact != 0 && scriptFlagB != 0 && source != nullptr && source == playerCharacter())
		scriptFlagA = 1;
	restartMarker(this);

	const bool seatedNow = isSeatedInVehicle();
	const std::int32_t at = now();
	switch (kind)
	{
	case kBullet:
		// Health loses only what absorbByArmour returns.
		health -= absorbByArmour(amount);
		wasWounded = 1;
		provoked = 1;
		if (!seatedNow)
			playSoundEffect(kVoiceHit);
		break;
	case kMelee:
		health -= amount;
		provoked = 1;
		break;
	case kFall:
		health -= amount;
		break;
	case kExplosion:
		health -= amount;
		// The result is dropped here, so health has already lost the full amount whatever the
		// armour returns.
		absorbByArmour(amount);
		wasWounded = 1;
		// A blast without a character as its source clears provoked, even if an earlier hit had
		// set it.
		provoked = source != nullptr && isCharacterCategory(source->getCategory()) ? 1 : 0;
		break;
	case kFire:
		// With the last tick at 5000, a call at 5100 takes nothing and one at 5200 takes 10.
		if (lastDamageTick + kFireTickMs <= at)
		{
			health -= kFireTickDamage;
			absorbByArmour(kFireTickDamage);
			lastDamageTick = at;
		}
		// Outside the tick test, so burning holds back reactions between ticks as well.
		canReact = 0;
		break;
	case kSlow:
		if (lastDamageTick + kSlowTickMs <= at)
		{
			health -= 1;
			lastDamageTick = at;
			// Checked only on a tick that took health. The stamp is the one playVoiceWithCooldown
			// and playAmbientVoice read, so this cry also keeps them quiet for two seconds.
			if (lastVoiceTime + kVoiceGapMs <= at)
			{
				playSoundEffect(kVoiceSlowDamage);
				lastVoiceTime = at;
			}
		}
		break;
	case kInstantDeath:
		health = 0;
		if (isPlayerCategory())
		{
			const ScriptManager* scripts = ScriptManager::getInstance();
			// Without a script manager the death counts as outside a cinematic.
			if (scripts == nullptr || !scripts->isInCinematic())
				Achievements::onInstantDeath();
		}
		break;
	case kPeriodic:
		if (lastDamageTick + kPeriodicTickMs <= at)
		{
			health -= kPeriodicTickDamage;
			lastDamageTick = at;
		}
		break;
	case kVehicleImpact:
		health -= amount;
		provoked = provokedByImpact(source) ? 1 : 0;
		if (seatedNow)
			canReact = 0;
		break;
	case kLethalOnFoot:
		if (!seatedInCar(*this))
			health = 0;
		break;
	default:
		break;
	}
	return 1;
}

// The query box gathers candidates around center, but distance and cone are measured from the
// striker's position. Direction is used as given, so it must have unit length for the cone angle
// to hold.
void Character::damageInRadius(LevelObject* source, const vector3df* center, const vector3df* direction, float radius,
							   float coneDegrees, std::int32_t damage)
{
	using namespace chardamage;
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr)
		return;
	// Written as a negated comparison so that a NaN radius is refused too; the falloff below
	// divides by radius.
	if (center == nullptr || direction == nullptr || !finite(*center) || !finite(*direction) || !(radius > 0.0f) ||
		!std::isfinite(radius) || !std::isfinite(coneDegrees))
	{
		lumora::os::Printer::log("Character::damageInRadius: no centre, no direction or a bad radius or cone",
								 lumora::ELL_WARNING);
		return;
	}
	// Without a source this character is the striker for position, allies and self-exclusion, yet
	// applyDamage still receives the null source.
	LevelObject* striker = source != nullptr ? source : this;
	physics::b2AABB box;
	// The box covers X and Y only: a centre at 500 with radius 200 spans 3 to 7 in physics units.
	// Height counts later, through distance and cone.
	box.lowerBound.Set((center->X - radius) * kPhysicsScale, (center->Y - radius) * kPhysicsScale);
	box.upperBound.Set((center->X + radius) * kPhysicsScale, (center->Y + radius) * kPhysicsScale);
	physics::b2Shape* shapes[kMaxShapes] = {};
	const int found = world->Query(box, shapes, kMaxShapes);
	// The angle is measured to either side of direction: 60 degrees gives a threshold of about
	// 0.5, a cone 120 degrees wide.
	const double threshold = std::cos(static_cast<double>(coneDegrees) * kPi / 180.0) + kConeEdge;
	const Character* strikingCharacter = asCharacter(striker);
	const vector3df from = striker->getPosition();
	for (int i = 0; i < found && i < kMaxShapes; ++i)
	{
		// The array starts zeroed, so the first null marks the end of the results.
		if (shapes[i] == nullptr)
			break;
		physics::b2Body* body = shapes[i]->GetBody();
		const auto* data = body != nullptr ? static_cast<const PhysicsBodyData*>(body->GetUserData()) : nullptr;
		LevelObject* victim = data != nullptr ? data->owner : nullptr;
		if (victim == nullptr || victim == striker)
			continue;
		Character* struck = asCharacter(victim);
		// Allies are spared only when both sides are characters; other objects go on to the cone
		// test.
		if (strikingCharacter != nullptr && struck != nullptr)
		{
			const FactionsManager* factions = FactionsManager::getInstance();
			if (factions != nullptr && factions->areAllies(struck->faction, strikingCharacter->faction))
				continue;
		}
		vector3df toVictim = victim->getPosition() - from;
		const float distance = toVictim.getLength();
		// At zero distance the vector stays zero and the dot is 0, which passes only when the cone
		// is wider than a right angle.
		if (distance > 0.0f)
			toVictim /= distance;
		const double dot = static_cast<double>(toVictim.X) * direction->X +
						   static_cast<double>(toVictim.Y) * direction->Y +
						   static_cast<double>(toVictim.Z) * direction->Z;
		if (!(dot > threshold))
			continue;
		// With radius 200 and distance 50 the factor is 0.75, so damage 40 becomes 30. Victims in
		// the box's corners can lie beyond the radius; the clamp gives them 0 instead of a
		// negative amount that would heal.
		float falloff = (radius - distance) / radius;
		falloff = falloff < 0.0f ? 0.0f : falloff > 1.0f ? 1.0f : falloff;
		if (struck != nullptr && struck->downTime == 0)
		{
			struck->provoked = 1;
			// applyQueuedAnimation later plays this step of the striker's combo as the victim's
			// reaction. A character already knocked down keeps its current state.
			struck->queuedReaction = comboStep;
			struck->turnTowards(from, false);
		}
		victim->applyDamage(static_cast<int>(static_cast<float>(damage) * falloff), kMelee, source);
	}
}
