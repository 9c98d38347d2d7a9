/*
 * Steers characters for the movement commands of a script. A command finds its character by a name
 * in its record or takes the script's subject, then sets a destination, turns the character or
 * asks it for one movement step; the movement itself is worked out by Character. Most of them do
 * their work in enter and depend on being run again for continued motion. The two wait commands
 * store the subject in enter and test it in poll, so enter has to come first. Path commands share
 * the character's path index and destination flag as their only memory between passes.
 */
#include "Game/Scripts/ScriptCommandsMovement.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"

using lumora::core::vector3df;

namespace movementcommands
{
// Arrival radii for path points: seated in a vehicle and on foot.
constexpr std::int32_t kPathRadiusSeated = 500;
constexpr std::int32_t kPathRadiusOnFoot = 100;
constexpr std::int32_t kTargetRadius = 100;
// Opcode 17's cruise ramp: none up to 600 units from the follow target, full from 1200.
constexpr double kFollowNearSq = 360000.0;
// 1200 squared is 1440000, which is 1080000 above the near value. The ramp runs on squared
// distance, so it is not linear: at 900 units it gives (810000 - 360000) / 1080000, about 0.42.
constexpr double kFollowRampSq = 1080000.0;
// Below this share of the ramp, at about 794 units (630000 squared), a car that stands is kept
// standing.
constexpr double kFollowHoldShare = 0.25;
constexpr float kStandingKmh = 2.0f;
// A quarter turn in radians.
constexpr float kSideStep = 1.5707964f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kEventStuck = 112;
constexpr int kArrivalEvent = 0;
//! Destinations whose facing an arriving character adopts.
constexpr int kFacingDestinationCategory = 14;

// Height is ignored, and the result is squared: compare it with squared radii or with other
// results of this function.
float groundDistanceSq(const vector3df& a, const vector3df& b)
{
	const float dx = a.X - b.X;
	const float dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

std::int32_t pathRadius(const Character& character)
{
	return character.isSeatedInVehicle() ? kPathRadiusSeated : kPathRadiusOnFoot;
}
} // namespace movementcommands

void MoveToTargetCommand::enter()
{
	if (Character* self = character(m_field1))
		self->moveToLinkedObject();
}

void FollowPathCommand::enter()
{
	using namespace movementcommands;
	LevelObject* found = object(m_field1);
	// The subject is set before the character check, so a name that fails also replaces the old
	// subject. skip relies on this subject.
	script->setSubject(found);
	Character* self = scriptactor::asCharacter(found);
	if (self == nullptr)
	{
		missing("character", m_field1.text);
		return;
	}
	vector3df point;
	// A destination is already set: decide whether to go on to the next point. With points at 0
	// and 1000 on a line, a character at 10 is 990 from the next point, less than the gap of 1000,
	// and advances; at -10 it is 1010 away and keeps the current point. The arrival radius plays
	// no part in that test.
	if (self->hasDestination != 0)
	{
		vector3df current;
		vector3df next;
		if (!self->getCurrentPathPoint(current))
			return;
		if (!self->peekNextPathPoint(next))
		{
			// The last point of a path that does not loop: reaching it moves the index past the
			// end (a racer finishes so) and leaves no destination, so the next pass clears the path.
			if (groundDistanceSq(current, self->getPosition()) < static_cast<float>(self->arrivalRadiusSq) &&
				!self->advancePathPoint(point))
				self->hasDestination = 0;
			return;
		}
		// Move on only once the character is nearer to the next point than the current one is.
		if (groundDistanceSq(next, current) > groundDistanceSq(next, self->getPosition()) &&
			self->advancePathPoint(point))
			self->setDestination(point, pathRadius(*self));
		return;
	}
	// Without a destination the path is either just starting or used up. When no further point can
	// be taken, the path is removed.
	if (!self->advancePathPoint(point))
	{
		self->clearPath();
		return;
	}
	// The radius is chosen anew for each point, so getting into or out of a vehicle takes effect
	// from the next point on.
	self->setDestination(point, pathRadius(*self));
}

void FollowPathCommand::skip()
{
	Character* self = subjectCharacter();
	// A looping path has no end to skip towards, so the character stays where it is.
	if (self == nullptr || self->pathLoops != 0)
		return;
	vector3df point;
	if (!self->advancePathPoint(point))
		return;
	// A driver is moved by way of the vehicle.
	if (self->isDriving())
		self->vehicle->setPosition(point);
	else
		self->setPosition(point);
}

void FollowPathCommand::abort()
{
	// Only the index is reset; the path and the current destination stay assigned.
	if (Character* self = character(m_field1))
		self->pathIndex = -1;
}

void GoToFollowTargetCommand::enter()
{
	using namespace movementcommands;
	Character* self = character(m_field1);
	if (self == nullptr)
		return;
	LevelObject* followed = self->anchorObject;
	LevelObject* ride = self->getVehicle();
	if (ride == nullptr)
	{
		// On foot the object itself becomes the destination, whereas a driver below gets a copy of
		// its position that has to be refreshed by running the command again.
		self->setDestinationObject(followed);
		return;
	}
	// A passenger does not steer, so the car is left to its driver.
	if ((self->flags & Character::kPassengerFlag) != 0)
		return;
	Vehicle* car = scriptactor::asVehicle(ride);
	if (car == nullptr || followed == nullptr)
	{
		missing(car == nullptr ? "driven vehicle" : "follow target", m_field1.text);
		return;
	}
	const vector3df at = followed->getPosition();
	self->setDestination(at, kTargetRadius);
	const vector3df from = self->getPosition();
	const double dx = at.X - from.X;
	const double dy = at.Y - from.Y;
	const double dz = at.Z - from.Z;
	// Height counts here, unlike in the path tests. The clamp gives 0 up to 600 units and 1 from
	// 1200 units.
	const double t = std::clamp((dx * dx + dy * dy + dz * dz - kFollowNearSq) / kFollowRampSq, 0.0, 1.0);
	car->vehicleFlags |= Vehicle::kSpeedLimit;
	// Keeps a waiting car from creeping after small movements of the target. With a ramp value of
	// 0.1 and a maximum speed of 100, a standing car gets 0 while one already rolling gets 10.
	if (t < kFollowHoldShare && car->getSpeed() < kStandingKmh)
		car->cruiseSpeed = 0.0f;
	else
		car->cruiseSpeed = static_cast<float>(car->getMaxSpeed() * t);
}

void ScriptedMoveCommand::enter()
{
	using namespace movementcommands;
	Character* self = character(m_field1);
	if (self == nullptr)
		return;
	// Has to run first: the steer point and the arrival flag are read below, after this step.
	self->updateScriptedMovement();
	if (self->isDriving())
		return;
	// In a cinematic the character neither reports being stuck nor has its locomotion played from
	// here.
	if (!scriptactor::inCinematic())
	{
		if (!self->checkProgress())
			scriptactor::sendEvent(self, kEventStuck, 0);
		if (self->isPlayer() && self->runVariant != 0)
			self->playLocomotion(1.0f, true);
	}
	self->turnTowards(self->steerPoint, false);
	if (self->arrived == 0)
		return;
	self->onEvent(kArrivalEvent);
	// Read after the arrival event, so a destination changed by its handler is the one that
	// counts.
	LevelObject* destination = self->destinationObject;
	if (destination != nullptr && destination->getCategory() == kFacingDestinationCategory)
		self->setRotation(destination->getRotation());
}

void FaceRandomDirectionCommand::enter()
{
	using namespace movementcommands;
	if (Character* self = character(m_field1))
	{
		const bool left = (lumora::os::Randomizer::rand() & 1) == 0;
		self->moveByStick(left ? -kSideStep : kSideStep, 1.0f);
	}
}

void SetFacingCommand::enter()
{
	using namespace movementcommands;
	Character* self = character(m_field3);
	if (self == nullptr)
		return;
	// A NaN or an infinity would go straight into the movement, so the command leaves the
	// character alone.
	if (!std::isfinite(m_field1) || !std::isfinite(m_field2))
	{
		if (firstMiss())
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script command 61: angle %f or speed %f refused",
									  static_cast<double>(m_field1), static_cast<double>(m_field2));
		return;
	}
	self->moveByStick(m_field1 * kDegreesToRadians, m_field2);
}

void AimAtTargetCommand::enter()
{
	Character* self = character(m_field2);
	if (self == nullptr || self->target == nullptr)
		return;
	self->updateAim(false);
	// Zero turns the body to the target as well; any other value updates the aim alone.
	if (m_field1 == 0)
		self->turnTowards(self->target->getPosition(), false);
}

void ScriptedWalkCommand::enter()
{
	if (Character* self = character(m_field1))
		self->updateScriptedWalk();
}

void ScriptedRunCommand::enter()
{
	if (Character* self = character(m_field1))
		self->updateScriptedRun();
}

void StoreTargetPositionCommand::enter()
{
	using namespace movementcommands;
	Character* self = character(m_field1);
	// Takes the position as it is now; a target that moves on is not followed until the command
	// runs again.
	if (self != nullptr && self->target != nullptr)
		self->setDestination(self->target->getPosition(), kTargetRadius);
}

void WaitSubjectHeldCommand::enter()
{
	script->setSubject(object(m_field1));
}

bool WaitSubjectHeldCommand::poll(int)
{
	// Without a character nothing would ever hold it: the wait ends.
	Character* self = subjectCharacter();
	return self == nullptr || (self->flags & Character::kFlagVehicleTransition) != 0;
}

void WalkToAndWaitCommand::enter()
{
	script->setSubject(object(m_field1));
}

bool WalkToAndWaitCommand::poll(int)
{
	Character* self = subjectCharacter();
	if (self == nullptr)
		return true;
	// While a path is assigned, reaching one of its points does not end the wait.
	if (self->path != nullptr)
		return false;
	// Characters of the player category are judged by standing still, others by their arrival
	// flag.
	return self->isPlayerCategory() ? self->isAtRest() : self->arrived != 0;
}

void WalkToAndWaitCommand::skip()
{
	Character* self = subjectCharacter();
	if (self == nullptr)
		return;
	if (LevelObject* destination = self->destinationObject)
	{
		vector3df point = destination->getPosition();
		self->walkTowards(point);
	}
	// Cleared last, because the position above is read from this destination.
	self->setDestinationObject(nullptr);
}

// Each class gives its own index, and entries of other opcodes are left as they are.
void fillMovementCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[MoveToTargetCommand::kOpcode] = &createScriptCommand<MoveToTargetCommand>;
	table[FollowPathCommand::kOpcode] = &createScriptCommand<FollowPathCommand>;
	table[GoToFollowTargetCommand::kOpcode] = &createScriptCommand<GoToFollowTargetCommand>;
	table[ScriptedMoveCommand::kOpcode] = &createScriptCommand<ScriptedMoveCommand>;
	table[FaceRandomDirectionCommand::kOpcode] = &createScriptCommand<FaceRandomDirectionCommand>;
	table[SetFacingCommand::kOpcode] = &createScriptCommand<SetFacingCommand>;
	table[AimAtTargetCommand::kOpcode] = &createScriptCommand<AimAtTargetCommand>;
	table[ScriptedWalkCommand::kOpcode] = &createScriptCommand<ScriptedWalkCommand>;
	table[ScriptedRunCommand::kOpcode] = &createScriptCommand<ScriptedRunCommand>;
	table[StoreTargetPositionCommand::kOpcode] = &createScriptCommand<StoreTargetPositionCommand>;
	table[WaitSubjectHeldCommand::kOpcode] = &createScriptCommand<WaitSubjectHeldCommand>;
	table[WalkToAndWaitCommand::kOpcode] = &createScriptCommand<WalkToAndWaitCommand>;
}
