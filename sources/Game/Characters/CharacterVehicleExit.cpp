// Getting out of a vehicle: with the get-out animation, at once, bailing out of a moving one,
// and leaving the vehicle state.
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

namespace charvehicleexit
{
constexpr int kBlendMs = 125;
constexpr int kStandUp = 73;
constexpr int kIdle = 83;
constexpr int kUpperNeutral = 91;
constexpr int kSwimIdle = 134;
constexpr int kDriverGetOut = 145;
constexpr int kPassengerGetOut = 146;
constexpr int kBailOut = 147;
constexpr int kBailOutSound = 27;
constexpr int kGunVehicle = 62;
constexpr int kVehicleGun = 4;
constexpr float kSetBLift = 50.0f;

bool isWaterVehicle(const Vehicle& ride)
{
	return ride.getCategory() == EOT_BOAT;
}

//! The player out of a metatype-62 vehicle loses the mounted gun.
void dropVehicleGun(Character& who, const LevelObject* ride)
{
	// A null ride is accepted, so callers need not check whether the character still has a
	// vehicle.
	auto* player = dynamic_cast<Player*>(&who);
	if (player != nullptr && ride != nullptr && ride->getMetatype() == kGunVehicle)
		WeaponManager::removeWeapon(kVehicleGun, player->getInventory());
}

//! The model keeps its place and heading, and stands at the vehicle's height (plus a lift).
void standAtVehicleHeight(Character& who, const Vehicle& ride, float lift)
{
	lumora::scene::ISceneNode* model = who.getSceneNode();
	if (model == nullptr)
		return;
	// Through the absolute height: the model may still hang under a door node.
	model->updateAbsolutePosition(false);
	lumora::core::vector3df at = model->getPosition();
	// Shifts the local Z by the gap between the wanted and the present absolute height. With local
	// Z 10, absolute Z 110, the vehicle at 300 and a lift of 50, the result is 10 + 350 - 110 =
	// 250; under an unrotated, unscaled parent at 100 that is 350 in the world.
	at.Z += ride.getPosition().Z + lift - model->getAbsolutePosition().Z;
	model->setPosition(at);
	model->updateAbsolutePosition(false);
}

void copyVehicleBody(Character& who, const Vehicle& ride)
{
	PhysicAttributes* own = who.getPhysicAttributes();
	const PhysicAttributes* theirs = ride.getPhysicAttributes();
	if (own != nullptr && theirs != nullptr)
		own->copyBodyFrom(*theirs, 0, 0);
}

//! The vehicle loses its driver (and the rider's highlight it shows).
void releaseDriverSeat(Character& who, Vehicle& ride, bool dropHighlight)
{
	// Passengers pass through here too, so a character who is not the driver must leave the seat
	// alone.
	if (ride.getDriver() != &who)
		return;
	if (dropHighlight && ride.getHighlightNode() != nullptr)
		ride.setHighlight(-1);
	// Runs while the vehicle still knows its driver; the link is cut right after.
	ride.onDriverExit();
	ride.setDriver(nullptr);
}

lumora::scene::ISceneNode* doorNodeOf(const Vehicle& ride, bool driverSide)
{
	return driverSide ? ride.leftDoorNode : ride.rightDoorNode;
}
} // namespace charvehicleexit

void Character::startExitAnimation(bool driverSide)
{
	using namespace charvehicleexit;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	flags |= kFlagVehicleTransition;
	playAnimationEntry(-2, 1.0f, false, 6, 0);
	const AnimationSet& table = animation.table;
	int chosen = -1;
	// The driver's side tries its own get-out clip first, then the bail-out clip if the vehicle
	// hides its riders. The passenger side has one candidate. If none is found, chosen stays -1.
	if (driverSide && AnimationManager::getAnimation(table, kDriverGetOut) >= 0)
		chosen = kDriverGetOut;
	else if (driverSide && ride->hidesRiders() && AnimationManager::getAnimation(table, kBailOut) >= 0)
		chosen = kBailOut;
	else if (!driverSide && AnimationManager::getAnimation(table, kPassengerGetOut) >= 0)
		chosen = kPassengerGetOut;
	if (chosen != -1)
		playAnimation(chosen, 1.0f, 0, 0, kBlendMs);
	else
	{
		// Without a clip there is no animation to wait for, so the model goes to the door node,
		// stands or swims at once, and the driver role is dropped here.
		attachModelToNode(doorNodeOf(*ride, driverSide));
		playAnimation(isInDeepWater() ? kSwimIdle : kStandUp, 1.0f, 0, 0, kBlendMs);
		dropDriverRole();
	}
	resetModelPose();
	standAtVehicleHeight(*this, *ride, isMetatypeSetB(ride->getMetatype()) ? kSetBLift : 0.0f);
	copyVehicleBody(*this, *ride);
	releaseDriverSeat(*this, *ride, true);
}

void Character::exitVehicleNow(bool driverSide, bool animated)
{
	using namespace charvehicleexit;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	// The highlight is taken off the vehicle here, tested against the character's own mark, which
	// is why releaseDriverSeat is later told not to touch it.
	if (lumora::scene::ISceneNode* mark = getHighlightNode())
		if (mark->isVisible())
			ride->setHighlight(-1);
	flags |= kFlagVehicleTransition;
	ride->makeImmovable();
	collisionRestorePending = 1;
	if ((flags & kPassengerFlag) != 0)
	{
		// Leaving the occupants depends on the passenger flag, so the flag is cleared only after
		// this call.
		ride->removeOccupant(this);
		flags &= ~kPassengerFlag;
	}
	flags &= ~kDriverFlag;
	dropVehicleGun(*this, ride);
	if (ride->getPhysicAttributes() != nullptr)
	{
		// The body is created before the vehicle's record is copied into the character's
		// attributes. A vehicle without attributes skips both steps.
		createBody();
		copyVehicleBody(*this, *ride);
	}
	show(false);
	playAnimationEntry(-2, 1.0f, false, 6, 0);
	const int exitId = driverSide ? ride->getDriverExitAnimation() : ride->getPassengerExitAnimation();
	attachModelToNode(doorNodeOf(*ride, driverSide));
	// The exit clip plays only if it was asked for and the vehicle has one for that side.
	// Otherwise the character is unseated at once and goes idle; with a clip, seated is left
	// unchanged here.
	if (animated && exitId != -1)
		playAnimation(exitId, ride->doorAnimationRate, 0, 0, 0);
	else
	{
		resetModelPose();
		seated = 0;
		playAnimation(kIdle, 1.0f, 0, 0, kBlendMs);
		playAnimation(kUpperNeutral, 1.0f, 0, 0, kBlendMs);
	}
	releaseDriverSeat(*this, *ride, false);
}

void Character::bailOut(bool driverSide)
{
	using namespace charvehicleexit;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	// Set before the clip is chosen and taken back below if the character leaves without the
	// bail-out clip.
	flags |= kFlagBailingOut;
	if (isMetatypeSetC(ride->getMetatype()))
		flags |= kFlagBailOutSetC;
	else if (isMetatypeSetA(ride->getMetatype()))
		flags |= kFlagBailOutSetA;
	resetModelPose();
	restoreCollisionFilter();
	standAtVehicleHeight(*this, *ride, 0.0f);
	seated = 0;
	flags = (flags & ~kFlagLinkedToVehicle) | kFlagVehicleTransition;
	playAnimationEntry(-2, 1.0f, false, 6, 0);
	// Boats, and characters whose bail-out entry is below 1, skip the clip: the character is put
	// at the seat's door position instead.
	if (isWaterVehicle(*ride) || AnimationManager::getAnimation(animation.table, kBailOut) < 1)
	{
		// Without that door node the character stays where it is (not at the origin).
		if (doorNodeOf(*ride, driverSide) != nullptr)
			setPosition(ride->getSeatDoorPosition(driverSide ? 1 : 2));
		flags &= ~kFlagBailingOut;
		seated = 0;
	}
	else
	{
		playAnimation(kBailOut, 1.0f, 0, 0, kBlendMs);
		if (isOrdinaryVehicle(ride))
			playSoundEffect(kBailOutSound);
	}
	releaseDriverSeat(*this, *ride, false);
}

// Ends the driver's state without clearing the vehicle link itself; exitVehicle and
// finishExitVehicle do that.
void Character::dropDriverRole()
{
	seated = 0;
	flags &= ~(kFlagLinkedToVehicle | kDriverFlag);
	charvehicleexit::dropVehicleGun(*this, vehicle);
	provoked = 1;
	// A character that still has a reserved vehicle keeps its path.
	if (reservedVehicle == nullptr)
		clearPath();
	// Zero means no time is recorded yet. A time already running is kept, and canReact is then not
	// raised here either.
	if (downTime == 0)
	{
		downTime = static_cast<std::int32_t>(lumora::os::Timer::getTime());
		canReact = 1;
	}
	if (assignedTarget != nullptr)
	{
		// Takes over the target that pullOutDriver left, if there is one, and empties the slot so
		// it is used once.
		target = assignedTarget;
		assignedTarget = nullptr;
	}
	// Must stay after the downTime step, which may have set canReact to 1; for a Player it ends at
	// 0.
	if (dynamic_cast<Player*>(this) != nullptr)
	{
		lastHitVehicle = nullptr;
		canReact = 0;
	}
}

void Character::exitVehicle()
{
	using namespace charvehicleexit;
	Vehicle* ride = rideVehicle();
	noCollisionByScript = 1;
	dropVehicleGun(*this, ride);
	if ((flags & kPassengerFlag) != 0)
	{
		if (ride != nullptr)
			ride->removeOccupant(this);
		flags &= ~kPassengerFlag;
	}
	flags &= ~(kDriverFlag | kFlagLinkedToVehicle | kFlagDriverPulledOut);
	restoreCollisionFilter();
	const bool afterBoat = ride != nullptr && isWaterVehicle(*ride);
	// Undoes the makeImmovable of the boarding and exit steps, and only for a vehicle that has a
	// body and is still held.
	if (ride != nullptr && ride->getPhysicsBody() != nullptr && ride->immovable != 0)
		ride->restoreMass();
	setVehicle(nullptr);
	setVehicleTarget(nullptr);
	aiFlags &= ~(kAiLeaveVehicle | kAiJumpOut);
	resetModelPose();
	flags &= ~kFlagVehicleTransition;
	// After a boat the character takes the swimming idle; after other vehicles no clip is started
	// here.
	if (afterBoat)
		playAnimation(kSwimIdle, 1.0f, 0, 0, kBlendMs);
}

void Character::finishExitVehicle(bool /*animated*/)
{
	using namespace charvehicleexit;
	Vehicle* ride = rideVehicle();
	if (ride != nullptr)
	{
		// Any seatSide other than 2 counts as the driver's side and uses the left door node. This
		// must happen before the vehicle link is cleared below.
		attachModelToNode(doorNodeOf(*ride, seatSide != 2));
		if ((flags & kPassengerFlag) != 0)
			ride->removeOccupant(this);
		else if (ride->getDriver() == this)
			ride->setDriver(nullptr);
	}
	setVehicle(nullptr);
	show(true);
	resetModelPose();
	ensureIdleAnimation();
	// Drops all AI requests at once, where exitVehicle removes just the leave and jump-out ones.
	aiFlags = 0;
	flags &= ~kFlagVehicleTransition;
	restoreCollisionFilter();
}
