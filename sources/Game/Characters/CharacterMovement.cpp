// Where a character is going and how it gets there: destinations from points, objects, vehicle
// doors, the navigation mesh and avoidance pushes; the steering point round what blocks the way;
// the arrival and progress tests; and the bridge from a seated character to its vehicle.
#include "Game/Characters/Character.h"

#include <cmath>

#include "Game/Characters/FactionsManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/NavMesh.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"

// Turns a goal, whether a point, an object, a vehicle door or a navigation step, into a place to
// steer for and a test of arrival. The setters write shared fields: destination, arrivalRadiusSq,
// hasDestination and arrived. updateScriptedMovement then refreshes the goal from
// destinationObject, casts a ray to pick steerPoint and recomputes arrived. walkTowards turns the
// character to the steerPoint left by that update, so the update has to come first. While the
// character is seated, position, speed and velocity are read from the vehicle, and steering and
// throttle are handed on to it.
std::int32_t Character::specialNavGroup = 6;

namespace charactermovement
{
using lumora::core::vector3df;

// Squared arrival radii.
constexpr std::int32_t kDefaultRadius = 100;
// From here on the values are already squares, of 85, 30, 250, 15 and 500 units, and go straight
// into arrivalRadiusSq. kDefaultRadius above is a plain 100 that setDestination squares to 10000,
// so the two kinds must not be swapped.
constexpr std::int32_t kCharacterRadiusSq = 7225;
constexpr std::int32_t kVehicleRadiusSq = 900;
constexpr std::int32_t kDrivingToObjectRadiusSq = 62500;
constexpr std::int32_t kObjectRadiusSq = 225;
constexpr std::int32_t kDrivingGridRadiusSq = 250000;

constexpr float kFleeDistance = 500.0f;
constexpr float kAvoidDistance = 500.0f;
constexpr float kAheadDistance = 300.0f;
constexpr float kBesideDistance = 200.0f;
//! A follower whose destination comes within 100 units of its own vehicle stops following.
constexpr float kOwnVehicleNearSq = 10000.0f;
constexpr std::int32_t kDriverSide = 1;
constexpr std::int32_t kPassengerSide = 2;
constexpr std::int32_t kFollowRight = 2;
constexpr std::int32_t kStayMode = 4;
constexpr int kIdle = 83;
constexpr int kArrivalEvent = 0;
// A rider jumps out of a vehicle going faster than this, or of one this high above the ground.
constexpr float kJumpOutSpeed = 18.0f;
constexpr float kJumpOutHeight = 300.0f;
constexpr float kWorldPerPhysics = 100.0f;

float horizontalDistanceSq(const vector3df& a, const vector3df& b)
{
	const float dx = a.X - b.X;
	const float dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

bool isZero(const vector3df& v)
{
	return v.X == 0.0f && v.Y == 0.0f && v.Z == 0.0f;
}

bool isFinite(const vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

//! The object as a character when it is one (plain objects may carry a character's category until
//! their classes exist).
Character* asCharacter(LevelObject* object)
{
	return object != nullptr && ::isCharacterCategory(object) ? dynamic_cast<Character*>(object) : nullptr;
}

Vehicle* asVehicle(LevelObject* object)
{
	// The cast is unchecked and rests on isVehicle being true for Vehicle objects alone, unlike
	// asCharacter, which verifies the class at run time.
	return object != nullptr && ::isVehicle(object) ? static_cast<Vehicle*>(object) : nullptr;
}
} // namespace charactermovement

// ---- Virtual operations --------------------------------------------------------------------

lumora::core::vector3df Character::getPosition() const
{
	if (isSeatedInVehicle())
		return vehicle->getPosition();
	if (animation.base.rootMotionMode == CharacterAnimation::kRootMotionPlace && animation.rootBone != nullptr)
	{
		const lumora::core::vector3df root = animation.rootBone->getAbsolutePosition();
		// In this root motion mode the hip bone gives the place on the ground, while the height
		// still comes from the object, so the bone's own height never leaks into the position.
		return lumora::core::vector3df(root.X, root.Y, LevelObject::getPosition().Z);
	}
	return LevelObject::getPosition();
}

float Character::getSpeed()
{
	return isSeatedInVehicle() ? vehicle->getSpeed() : speedValue;
}

lumora::core::vector3df Character::getVelocity()
{
	physics::b2Body* moving = isSeatedInVehicle() ? vehicle->getPhysicsBody() : body;
	if (moving == nullptr)
		return {};
	const physics::b2Vec2 v = moving->GetLinearVelocity();
	return lumora::core::vector3df(v.x, v.y, 0.0f);
}

void Character::setSteer(int side, int value)
{
	steerSideByte = static_cast<std::uint8_t>(side);
	steerValue = value;
	if (Vehicle* ride = charactermovement::asVehicle(vehicle))
		ride->steer(side, value);
}

void Character::setThrottle(float value)
{
	throttle = value;
	if (Vehicle* ride = charactermovement::asVehicle(vehicle))
		ride->setThrottleInput(value);
}

void Character::setVehicle(LevelObject* inVehicle)
{
	vehicle = inVehicle;
}

// Records the object and picks the arrival radius, but does not touch destination: approachObject
// fills that in at the next updateScriptedMovement. Null, or a vehicle or character without a
// scene node, leaves hasDestination at 0.
void Character::setDestinationObject(LevelObject* object)
{
	using namespace charactermovement;
	destinationObject = object;
	arrived = 0;
	if (object == nullptr || ((::isVehicle(object) || ::isCharacterCategory(object)) && object->getSceneNode() == nullptr))
	{
		hasDestination = 0;
		return;
	}
	hasDestination = 1;
	if (::isCharacterCategory(object))
		arrivalRadiusSq = kCharacterRadiusSq;
	else if (::isVehicle(object))
		arrivalRadiusSq = kVehicleRadiusSq;
	else
		arrivalRadiusSq = isDriving() ? kDrivingToObjectRadiusSq : kObjectRadiusSq;
	// Going to a driver means going to its vehicle's door.
	Character* other = asCharacter(object);
	// For a driver the goal is replaced by its vehicle, and the radius shrinks from 85 units to
	// 30, since a door has to be reached more closely than a person.
	if (other == nullptr || (other->flags & kDriverFlag) == 0 || other->getVehicle() == nullptr)
		return;
	LevelObject* ride = other->getVehicle();
	arrivalRadiusSq = kVehicleRadiusSq;
	destinationObject = ride;
	// A side chosen earlier is kept, so setting the destination again does not send the character
	// round to another door.
	if (seatSide != 0)
		return;
	Vehicle* car = asVehicle(ride);
	seatSide = car != nullptr && (::isObjectInSetC(ride) || ::isObjectInSetB(ride)) ? car->chooseDoorSide(this) : kDriverSide;
}

// ---- Destinations --------------------------------------------------------------------------

void Character::setPath(Path* inPath, bool loops, std::int32_t mode)
{
	path = inPath;
	pathLoops = loops ? 1 : 0;
	pathMode = mode;
	pathIndex = -1;
}

void Character::clearPath()
{
	setPath(nullptr, false, 0);
}

// Takes a plain radius and stores its square. destinationObject is left as it is: while one is
// set, updateScriptedMovement can write that object's position over this point.
void Character::setDestination(const lumora::core::vector3df& point, std::int32_t radius)
{
	if (!charactermovement::isFinite(point))
	{
		lumora::os::Printer::log("Character::setDestination: refused a point that is not finite", lumora::ELL_WARNING);
		return;
	}
	hasDestination = 1;
	destination = point;
	arrivalRadiusSq = radius * radius;
	arrived = 0;
}

void Character::moveToLinkedObject()
{
	if (target == nullptr)
		return;
	// Written directly rather than through setDestination, so hasDestination, arrived and the
	// arrival radius keep their earlier values. The two methods that follow a linked object ahead
	// or beside do the same.
	destination = target->getPosition();
	if ((flags & kFlagEveryFrame) != 0)
		moveMode = charactermovement::kStayMode;
}

void Character::fleeAlongDirection(const lumora::core::vector3df& direction)
{
	using namespace charactermovement;
	// Always away on the side the character faces.
	const float s = direction.dotProduct(getDirection()) < 0.0f ? -kFleeDistance : kFleeDistance;
	setDestination(getPosition() + direction * s, kDefaultRadius);
}

// The first push is only stored; a destination is set from the second on. Pushes accumulate
// without being normalized: (1, 0, 0) and then (0, 1, 0) give (1, 1, 0), a destination 500 units
// away along both X and Y.
void Character::addAvoidanceVector(const lumora::core::vector3df& push)
{
	using namespace charactermovement;
	if (isZero(avoidVector))
	{
		avoidVector = push;
		return;
	}
	avoidVector += push;
	setDestination(getPosition() + avoidVector * kAvoidDistance, kDefaultRadius);
}

void Character::moveAheadOfLinkedObject()
{
	using namespace charactermovement;
	if (target == nullptr)
		return;
	destination = target->getPosition() + target->getDirection() * kAheadDistance;
	stopFollowingNearOwnVehicle();
}

void Character::moveBesideLinkedVehicle()
{
	using namespace charactermovement;
	Character* followed = asCharacter(target);
	LevelObject* ride = followed != nullptr ? followed->getVehicle() : nullptr;
	if (ride == nullptr)
		return;
	const lumora::core::vector3df p = ride->getPosition();
	const lumora::core::vector3df d = ride->getDirection();
	const float s = moveMode == kFollowRight ? kBesideDistance : -kBesideDistance;
	// (d.Y, -d.X) is the heading turned a quarter to the right. For a ride at (1000, 1000) heading
	// (0, 1), kFollowRight gives (1200, 1000) and any other mode gives (800, 1000).
	destination.set(p.X + s * d.Y, p.Y - s * d.X, p.Z);
	stopFollowingNearOwnVehicle();
}

void Character::stopFollowingNearOwnVehicle()
{
	LevelObject* own = getVehicle();
	// Unlike the arrival tests, this distance includes height. The limit itself is excluded:
	// exactly 100 units away the character goes on following.
	if (own != nullptr && destination.getDistanceFromSQ(own->getPosition()) < charactermovement::kOwnVehicleNearSq)
		moveMode = 0;
}

void Character::setDestinationFromGrid()
{
	using namespace charactermovement;
	LevelObject* ride = isDriving() ? getVehicle() : nullptr;
	LevelObject& walker = ride != nullptr ? *ride : static_cast<LevelObject&>(*this);
	const lumora::core::vector3df from = walker.getPosition();
	const float at[3] = {from.X, from.Y, from.Z};
	// Starts as the present position, so a walker without physics attributes gets its own place as
	// destination.
	float next[3] = {from.X, from.Y, from.Z};
	if (PhysicAttributes* attributes = walker.getPhysicAttributes())
		PhysicAttributes::navMesh().stepAlongNavMesh(next, *attributes, 0, ride != nullptr ? 1 : 0, at);
	setDestination(lumora::core::vector3df(next[0], next[1], next[2]), kDefaultRadius);
	// Has to follow setDestination, which has just stored 10000 as the squared radius. A driver
	// gets 500 units instead of 100.
	if (ride != nullptr)
		arrivalRadiusSq = kDrivingGridRadiusSq;
}

void Character::approachObject(LevelObject* object)
{
	using namespace charactermovement;
	if (object == nullptr)
		return;
	Vehicle* ride = asVehicle(object);
	// A vehicle is no destination until a door position is known. The early returns below, for no
	// side or an all-zero door position, therefore leave hasDestination at 0 and the old
	// destination in place.
	if (ride != nullptr || (::isCharacterCategory(object) && object->getSceneNode() == nullptr))
		hasDestination = 0;
	if (ride == nullptr)
	{
		destination = object->getPosition();
		hasDestination = 1;
		return;
	}
	// This runs again at each update while the object is the goal, so a valid side is kept and the
	// choice is made only once.
	if (seatSide != kDriverSide && seatSide != kPassengerSide)
	{
		// A friend at the wheel: take the seat beside it. The player always lets the vehicle choose.
		Character* driver = asCharacter(ride->getDriver());
		if (!isPlayer() && !isPlayerCategory() && driver != nullptr &&
			FactionsManager::getInstance()->areAllies(faction, driver->faction))
			seatSide = kPassengerSide;
		else
			seatSide = ride->chooseDoorSide(this);
	}
	if (seatSide == 0)
		return;
	const lumora::core::vector3df seat = ride->getSeatDoorPosition(seatSide);
	if (seat == lumora::core::vector3df(0.0f, 0.0f, 0.0f))
		return;
	destination = seat;
	hasDestination = 1;
}

// ---- Steering and arrival ------------------------------------------------------------------

void Character::updateScriptedMovement()
{
	using namespace charactermovement;
	// Comes first because the ray, steerPoint and arrived below all depend on destination, and the
	// object may have moved.
	if (destinationObject != nullptr)
		approachObject(destinationObject);
	LevelObject* ride = isDriving() ? getVehicle() : nullptr;
	LevelObject* caster = ride != nullptr ? ride : static_cast<LevelObject*>(this);
	const lumora::core::vector3df position = caster->getPosition();
	lumora::core::vector3df origin = position;
	if (ride == nullptr && animation.rootBone != nullptr)
	{
		// From the hips, lowered halfway to the feet.
		origin = animation.rootBone->getAbsolutePosition();
		// With the hips at height 190 and the character's position at 100, the ray starts at 145.
		origin.Z -= 0.5f * (origin.Z - position.Z);
	}
	lumora::core::vector3df hit;
	lumora::core::vector3df around;
	// A result of 1 is taken as a free way, so the character heads straight for the destination;
	// otherwise it heads for the point the ray call supplied.
	if (caster->castRay(origin, destination - origin, false, false, true, &hit, nullptr, nullptr, &around) == 1)
		steerPoint = destination;
	else
		steerPoint = around;
	// Height is ignored and the edge counts as arrived: with a squared radius of 225, an offset of
	// 12 by 9 units gives 144 + 81 = 225 and passes.
	arrived = static_cast<float>(arrivalRadiusSq) >= horizontalDistanceSq(position, destination) ? 1 : 0;
}

// Flattens the caller's point to height 0 as a side effect. Within the radius it raises the
// arrival event on each call, not just the first. Otherwise a character on foot turns to
// steerPoint, not to the point passed in; a driver is not turned here.
bool Character::walkTowards(lumora::core::vector3df& point)
{
	point.Z = 0.0f;
	if (static_cast<float>(arrivalRadiusSq) >= charactermovement::horizontalDistanceSq(getPosition(), point))
	{
		onEvent(charactermovement::kArrivalEvent);
		return true;
	}
	if (!isDriving())
		turnTowards(steerPoint, false);
	return false;
}

// An open destination decides alone, even if the character happens to stand still. Without one, a
// vehicle must be stopped, or on foot the idle animation must be playing.
bool Character::isAtRest()
{
	if (hasDestination != 0)
		return arrived != 0;
	if (vehicle != nullptr)
	{
		Vehicle* ride = charactermovement::asVehicle(vehicle);
		return ride == nullptr || ride->isStopped();
	}
	return animation.isPlaying(charactermovement::kIdle);
}

// Returns true between measurements. With gProgressionFrames at 30, 29 calls only count and the
// 30th compares the position with the one saved at the last measurement.
bool Character::checkProgress()
{
	++progressFrames;
	if (progressFrames < gProgressionFrames)
		return true;
	progressFrames = 0;
	const lumora::core::vector3df now = getPosition();
	const float movedSq = now.getDistanceFromSQ(progressPosition);
	progressPosition = now;
	// movedSq is a square, so gProgressionDistance acts as one too: a value of 100 asks for 10
	// units of movement.
	return gProgressionDistance <= movedSq;
}

// ---- Guard point and placement -------------------------------------------------------------

void Character::setMoveTargetWithParams(const lumora::core::vector3df& point, std::int32_t a, std::int32_t b,
										std::int32_t c, std::int32_t d)
{
	scriptedMoveTarget.values[0] = a;
	scriptedMoveTarget.values[1] = b;
	scriptedMoveTarget.values[2] = c;
	scriptedMoveTarget.values[3] = d;
	scriptedMoveTarget.point = point;
}

lumora::core::vector3df Character::getGuardCentre()
{
	return path != nullptr ? getPosition() : scriptedMoveTarget.point;
}

std::int16_t Character::placeOnRandomNavPoint(std::int32_t group)
{
	// Leaving the vehicle comes first, since getPosition would otherwise return the vehicle's
	// place as the search centre. If no point is found, the character is already out but has not
	// been moved.
	if (isSeatedInVehicle())
		finishExitVehicle(false);
	const lumora::core::vector3df position = getPosition();
	const float centre[3] = {position.X, position.Y, position.Z};
	float point[3] = {0.0f, 0.0f, 0.0f};
	std::uint16_t triangle = 0;
	if (!PhysicAttributes::navMesh().randomNavPoint(point, group, &triangle, centre, 0.0f, 0.0f))
		return -1;
	const lumora::core::vector3df at(point[0], point[1], point[2]);
	setPosition(at);
	if (sceneNode != nullptr)
	{
		// Combined with the turn from the vertical onto the model's present up axis.
		const lumora::core::CMatrix4<float>& m = sceneNode->getAbsoluteTransformation();
		// The third axis of the model's matrix. An upright model gives (0, 0, 1), hence no tilt
		// and an unchanged rotation; a zero axis is skipped because it has no direction to
		// normalize.
		lumora::core::vector3df up(m[8], m[9], m[10]);
		if (up.getLengthSQ() > 0.0f)
		{
			up.normalize();
			lumora::core::quaternion tilt;
			lumora::core::quaternion::setFromTwoDirections(tilt, lumora::core::vector3df(0.0f, 0.0f, 1.0f), up);
			lumora::core::quaternion rotation = sceneNode->getRotation() * tilt;
			rotation.normalize();
			sceneNode->setRotation(rotation);
			sceneNode->updateAbsolutePosition(false);
		}
	}
	if (physicAttributes != nullptr)
	{
		physicAttributes->setNavTriangle(static_cast<std::int16_t>(group), triangle, point);
		const lumora::core::aabbox3df* box = getBoundingBox();
		physicAttributes->setPosition(point, box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f, 0, 0);
	}
	setPosition(at);
	ensureIdleAnimation();
	return static_cast<std::int16_t>(triangle);
}

bool Character::isInSpecialNavGroup()
{
	if (physicAttributes == nullptr || physicAttributes->recordCount < 1)
		return false;
	// Only the first record is consulted, even if there are more.
	return physicAttributes->records[0].navGroup == specialNavGroup;
}

// ---- Vehicles ------------------------------------------------------------------------------

void Character::leaveVehicle()
{
	using namespace charactermovement;
	LevelObject* ride = getVehicle();
	if (ride == nullptr)
		return;
	setVehicleTarget(ride);
	// The speed limit is exclusive: 18 still leaves normally, 20 jumps. The height case also needs
	// the vehicle to be above the character's stored height and outside set B.
	const bool jump = ride->getSpeed() > kJumpOutSpeed ||
		(ride->getBaseHeight() > kJumpOutHeight && ride->getPosition().Z > height && !::isObjectInSetB(ride));
	addAIFlags(jump ? kAiJumpOut : kAiLeaveVehicle);
	placeBodyAtSeat();
}

void Character::placeBodyAtSeat()
{
	using namespace charactermovement;
	Vehicle* ride = asVehicle(getVehicle());
	if (body == nullptr || ride == nullptr)
		return;
	const lumora::core::vector3df seat = ride->getSeatDoorPosition(kDriverSide);
	// World units become physics units: a door at (1250, 300) puts the body at (12.5, 3), with its
	// angle reset to 0.
	body->SetXForm(physics::b2Vec2(seat.X / kWorldPerPhysics, seat.Y / kWorldPerPhysics), 0.0f);
}

void Character::setEscortObject(LevelObject* object)
{
	using namespace charactermovement;
	// Releases the old vehicle only if this character still holds it, so another's claim survives.
	// Releasing before claiming also matters when the same vehicle is passed again: the other
	// order would wipe the fresh claim. Null just releases.
	if (Vehicle* previous = asVehicle(reservedVehicle); previous != nullptr && previous->getReservedBy() == this)
		previous->setReservedBy(nullptr);
	reservedVehicle = object;
	if (Vehicle* claimed = asVehicle(object))
		claimed->setReservedBy(this);
}

void Character::setFlag0x100()
{
	flags |= kFlagScript;
}

void Character::setSpeedFactorOne()
{
	setDriveReverse(1);
}
