// Getting into a vehicle: the walk-up end at a door, the door, pulling a driver out, the seats and
// the direct placement.
#include "Game/AI/WantedLevelManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Spawning/SpawnPoint.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"

namespace charvehicleentry
{
constexpr int kBlendMs = 125;
constexpr int kOpenDriverDoor = 31;
constexpr int kOpenPassengerDoor = 32;
constexpr int kSeatSlot = 142;
constexpr int kGetInSlot = 148;
constexpr int kPullOutSlot = 160;
constexpr int kPullOutPassengerSide = 161;
constexpr int kPassengerPose = 157;
constexpr int kDriverPose = 159;
constexpr int kPullOutSound = 16;
constexpr int kPullOutCrime = 7;
constexpr int kGunVehicle = 62;
constexpr int kVehicleGun = 4;
constexpr int kBareHands = 1;
constexpr int kUnnamedPulledOut = 0x80;

// The player is armed through giveWeaponByIndex and anyone else through equipWeapon. The category
// test comes first, so the cast runs only when that test fails.
void takeBareHands(Character& who)
{
	if (who.isPlayerCategory() || dynamic_cast<Player*>(&who) != nullptr)
		who.giveWeaponByIndex(kBareHands);
	else
		who.equipWeapon(kBareHands);
}

//! The body record of the vehicle copied into the character's.
void copyVehicleBody(Character& who, Vehicle& ride)
{
	PhysicAttributes* own = who.getPhysicAttributes();
	const PhysicAttributes* theirs = ride.getPhysicAttributes();
	if (own != nullptr && theirs != nullptr)
		own->copyBodyFrom(*theirs, 0, 0);
}

//! The drive limit (the cruise cap) takes its stored value, the top speed, unless it is fixed.
void restoreDriveLimit(Vehicle& ride)
{
	if ((ride.vehicleFlags & Vehicle::kSpeedLimit) == 0)
		ride.cruiseSpeed = ride.maxSpeed;
}

// Used when the driver is neither the player nor bound to the controls. A fixed limit keeps its
// cruise speed, but the loop sound stops and both flag bits are cleared in either case.
void releaseDriveLimit(Vehicle& ride)
{
	ride.stopLoopSound();
	if ((ride.vehicleFlags & Vehicle::kSpeedLimit) == 0)
		ride.cruiseSpeed = Vehicle::getCruiseSpeedFor(0);
	ride.vehicleFlags &= ~(Vehicle::kLockedForExit | 0x4000u);
}
} // namespace charvehicleentry

int Character::vehicleAnimationSet = 5;

// The vehicle field can hold any LevelObject, so null here means either no vehicle or an object
// that is not a Vehicle. The boarding and exit steps test for it before they touch the ride.
Vehicle* Character::rideVehicle() const
{
	return dynamic_cast<Vehicle*>(vehicle);
}

// A null node or a character without a model leaves the parent as it is, so callers can pass seat
// and door nodes that may not exist.
void Character::attachModelToNode(lumora::scene::ISceneNode* node)
{
	lumora::scene::ISceneNode* model = getSceneNode();
	if (node == nullptr || model == nullptr)
		return;
	attachNode(node, model);
}

// Applies the shared vehicle set to this character's own table. It has to come before the riding
// clips are looked up, because playIfPresent reads that same table.
void Character::bindVehicleAnimations()
{
	if (const AnimationManager* manager = AnimationManager::getInstance())
		manager->applyVehicleSet(animation.table, vehicleAnimationSet);
}

// An entry below 1 counts as missing, so both 0 and -1 play nothing and return false.
bool Character::playIfPresent(int id, float speed, int blendMs)
{
	if (AnimationManager::getAnimation(animation.table, id) < 1)
		return false;
	return playAnimation(id, speed, 0, 0, blendMs);
}

// Ends the walk-up. A closed door on a vehicle that hides its riders is opened first, and the
// get-in is then not started in this call even if startGetIn is true. Otherwise startGetIn alone
// decides.
void Character::placeAtVehicleDoor(bool driverSide, bool startGetIn)
{
	using namespace charvehicleentry;
	// The combo and the queued reaction are dropped before the vehicle check, so they are reset
	// even when there is nothing to board.
	comboHitsLeft = -1;
	comboStep = -1;
	queuedReaction = -1;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	// For set B vehicles the model is not hung under a door node and keeps its present parent.
	if (!isMetatypeSetB(ride->getMetatype()))
	{
		lumora::core::vector3df at = getPosition();
		attachModelToNode(ride->getNearestDoorNode(at));
	}
	bindVehicleAnimations();
	if (ride->hidesRiders() && ride->isDoorClosed(driverSide) != 0)
		openVehicleDoor(driverSide);
	else if (startGetIn)
		startEnterAnimation(ride);
}

void Character::openVehicleDoor(bool driverSide)
{
	using namespace charvehicleentry;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	// The hands are emptied and the vehicle is held still even when the door turns out to be open
	// already; only the clip and the door movement are skipped then.
	takeBareHands(*this);
	ride->makeImmovable();
	if (ride->isDoorClosed(driverSide) == 0)
		return;
	playAnimation(driverSide ? kOpenDriverDoor : kOpenPassengerDoor, 1.0f, 0, 0, kBlendMs);
	ride->openDoor(driverSide);
}

// Starts the get-in for the side held in seatSide, so that field must be set beforehand.
// kFlagVehicleTransition doubles as the guard: while it is set, a second call does not start the
// clip again.
void Character::startEnterAnimation(LevelObject* target)
{
	using namespace charvehicleentry;
	vehicle = target;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr || (flags & kFlagVehicleTransition) != 0)
		return;
	const bool driverSide = Vehicle::isDriverSeat(seatSide);
	flags |= kFlagVehicleTransition;
	disableCollision();
	ride->makeImmovable();
	int clip = -1;
	if (driverSide)
	{
		auto* driver = dynamic_cast<Character*>(ride->getDriver());
		const FactionsManager* factions = FactionsManager::getInstance();
		// A driver who is not an ally stops the get-in here, with the transition flag set,
		// collision off and the vehicle held still. Without a FactionsManager any other driver
		// counts as no ally. The passenger side has no such check.
		if (driver != nullptr && driver != this &&
			(factions == nullptr || !factions->areAllies(faction, driver->faction)))
			return;
		clip = ride->getDriverEnterAnimation();
	}
	else
		clip = ride->getPassengerEnterAnimation();
	// With no clip there is no animation to wait for, so the character counts as seated at once.
	if (clip == -1)
	{
		seated = 1;
		return;
	}
	// The vehicle's own clip goes into one fixed slot of this character's table, so the get-in
	// plays under the same id whatever the vehicle.
	AnimationManager::setAnimation(animation.table, kGetInSlot, animation.table, clip);
	playAnimation(kGetInSlot, ride->enterAnimationRate, 0, 0, kBlendMs);
}

// Runs on the character who pulls, while the seat side, the pulled-out flags and the vehicle
// target are written to the driver. The ride keeps its driver here; setDriver is not called.
void Character::pullOutDriver(bool driverSide)
{
	using namespace charvehicleentry;
	Vehicle* ride = rideVehicle();
	auto* driver = ride != nullptr ? dynamic_cast<Character*>(ride->getDriver()) : nullptr;
	if (driver == nullptr)
		return;
	ride->makeImmovable();
	copyVehicleBody(*this, *ride);
	const bool police = isPoliceFast(this);
	if (!driver->isPlayer() && dynamic_cast<Player*>(driver) == nullptr)
	{
		if (driver->getName() == nullptr)
			driver->setFlags(static_cast<std::uint16_t>(driver->getFlags() | kUnnamedPulledOut));
		// The puller waits in the driver's assignedTarget until dropDriverRole moves it into
		// target, so the driver turns on the puller after losing the wheel.
		driver->setAssignedTarget(this);
		if (isPoliceFast(driver))
			if (WantedLevelManager* wanted = WantedLevelManager::getInstance())
				wanted->addCrime(kPullOutCrime);
	}
	bindVehicleAnimations();
	const AnimationManager* manager = AnimationManager::getInstance();
	const AnimationSet* row = manager != nullptr ? manager->getSet(vehicleAnimationSet) : nullptr;
	if (driverSide)
	{
		if (row != nullptr)
			AnimationManager::setAnimation(animation.table, kPullOutSlot, *row, kPullOutSlot);
		playIfPresent(kPullOutSlot, 1.0f, kBlendMs);
		driver->seatSide = 1;
	}
	else if (ride->hidesRiders() && seated != 0)
		ride->startExitAnimation(true);
	else
	{
		if (row != nullptr)
			AnimationManager::setAnimation(animation.table, kPullOutSlot, *row, kPullOutPassengerSide);
		playIfPresent(kPullOutPassengerSide, 1.0f, kBlendMs);
		driver->seatSide = 2;
	}
	// exitVehicle clears kFlagDriverPulledOut again once the driver has left the vehicle.
	driver->flags |= kFlagDriverPulledOut | (police ? kFlagPulledOutByPolice : 0u);
	driver->setVehicleTarget(ride);
	playSoundEffect(kPullOutSound);
}

void Character::attachToVehicleSeat(bool driverSide)
{
	using namespace charvehicleentry;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	attachModelToNode(ride->seatNode0);
	// Seat sides are 1 for the driver and 2 for the passenger; finishExitVehicle picks the door
	// node from this value.
	seatSide = driverSide ? 1 : 2;
	// If that side is not open, only the model's parent and seatSide have changed; the seated clip
	// and the closing of the door are left out.
	if (!ride->isSideOpen(driverSide))
		return;
	AnimationManager::setAnimation(animation.table, kSeatSlot, animation.table,
								   driverSide ? Vehicle::getSeatedAnimationDriver() : Vehicle::getSeatedAnimationPassenger());
	playAnimation(kSeatSlot, 1.0f, 0, 0, 0);
	ride->closeDoor(driverSide);
}

void Character::takeDriverSeat()
{
	using namespace charvehicleentry;
	queuedReaction = -1;
	Vehicle* ride = rideVehicle();
	// A vehicle without a physics body cannot be driven. The link is dropped before any driver
	// flag is set, and the warning comes first because it reads the name through that link.
	if (ride == nullptr || ride->getPhysicsBody() == nullptr)
	{
		if (vehicle != nullptr)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Character::takeDriverSeat: %s has no body to drive",
									  vehicle->getName() != nullptr ? vehicle->getName() : "the vehicle");
		vehicle = nullptr;
		return;
	}
	flags &= ~kFlagProperty116;
	seatSide = 1;
	setDestinationObject(nullptr);
	// Ends the request raised by requestEnterVehicle.
	aiFlags &= ~kAiEnterVehicle;
	flags |= kDriverFlag;
	ride->setDriver(this);
	disableCollision();
	attachToVehicle();
	ride->restoreMass();
	// Has to follow attachToVehicle, which gives a driver who is neither the player nor bound to
	// the controls the cruise speed for 0. This puts maxSpeed back for such a driver too, unless
	// kSpeedLimit is set.
	restoreDriveLimit(*ride);
	disableCollision();
	// The mounted gun goes to a Player only. dropVehicleGun takes it away again on the way out, so
	// both must keep the same metatype and weapon index.
	if (ride->getMetatype() == kGunVehicle)
		if (auto* player = dynamic_cast<Player*>(this))
		{
			WeaponManager::giveWeapon(kVehicleGun, player->getInventory(), true);
			Weapon::setSkipNextVehicleGunFlash(true);
		}
}

void Character::attachToVehicle()
{
	using namespace charvehicleentry;
	Vehicle* ride = rideVehicle();
	if (ride == nullptr)
		return;
	attachModelToNode(ride->seatNode0);
	// The player, or a character bound to the controls, gets the exit lock and the full cruise
	// speed. Any other driver has the lock removed and the cruise speed lowered.
	if ((flags & kFlagBoundToControls) != 0 || isPlayer())
	{
		ride->vehicleFlags |= Vehicle::kLockedForExit;
		restoreDriveLimit(*ride);
	}
	else
		releaseDriveLimit(*ride);
	bindVehicleAnimations();
	playIfPresent(kDriverPose, 1.0f, 0);
	flags |= kDriverFlag;
	if (ride->hidesRiders())
	{
		// A hidden model cannot show its highlight, so a visible one is passed on to the vehicle.
		setModelVisible(false);
		if (lumora::scene::ISceneNode* mark = getHighlightNode())
			if (mark->isVisible())
				ride->setHighlight(getHighlightIndex());
	}
	// The claim is lifted from whichever vehicle was reserved, which need not be the one just
	// boarded. reservedVehicle itself keeps its value.
	if (auto* claimed = dynamic_cast<Vehicle*>(reservedVehicle))
		claimed->setReservedBy(nullptr);
}

// Works on the vehicle already stored in the character, so the caller must set it first. It does
// not add the character to the occupants; enterVehicle does that itself.
void Character::boardAsPassenger()
{
	using namespace charvehicleentry;
	Vehicle* ride = rideVehicle();
	bindVehicleAnimations();
	playIfPresent(kPassengerPose, 1.0f, 0);
	flags = (flags & ~kFlagProperty116) | kFlagLinkedToVehicle;
	seatSide = 2;
	setDestinationObject(nullptr);
	aiFlags &= ~kAiEnterVehicle;
	flags |= kPassengerFlag;
	disableCollision();
	if (ride != nullptr)
	{
		ride->restoreMass();
		disableCollision();
		// The second seat is used only when both seat nodes exist; otherwise the model stays under
		// its present parent.
		if (ride->seatNode0 != nullptr && ride->seatNode1 != nullptr)
			attachModelToNode(ride->seatNode1);
	}
	seated = 1;
}

void Character::assignVehicle(LevelObject* target)
{
	auto* ride = dynamic_cast<Vehicle*>(target);
	if (ride == nullptr)
		return;
	// findNearestVehicle skips named vehicles other than ownVehicle, so recording this one lets
	// the character find it again.
	if (ride->getName() != nullptr)
		ownVehicle = ride;
	// Must precede attachToVehicle, which finds its ride through the stored vehicle.
	setVehicle(ride);
	charvehicleentry::copyVehicleBody(*this, *ride);
	ride->setDriver(this);
	disableCollision();
	attachToVehicle();
	flags |= kFlagLinkedToVehicle;
	setVehicleTarget(ride);
	seated = 1;
	seatSide = 1;
}

// Places the character without door or get-in clip. A free vehicle, or one already driven by this
// character, goes to assignVehicle. If another character drives, a non-Player boards as passenger,
// while a Player takes the wheel and the driver is moved over.
void Character::enterVehicle(LevelObject* target)
{
	auto* ride = dynamic_cast<Vehicle*>(target);
	if (ride == nullptr)
		return;
	if (body != nullptr)
		body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
	auto* driver = dynamic_cast<Character*>(ride->getDriver());
	if (driver != nullptr && driver != this)
	{
		if (dynamic_cast<Player*>(this) == nullptr)
		{
			setVehicle(ride);
			boardAsPassenger();
			ride->addOccupant(this);
			return;
		}
		// The old driver becomes an occupant before assignVehicle replaces the driver, so he stays
		// aboard as a passenger.
		ride->addOccupant(driver);
		driver->boardAsPassenger();
	}
	assignVehicle(ride);
}

void Character::setVehicleLocked(bool locked)
{
	Vehicle* ride = rideVehicle();
	if (locked)
	{
		if (ride != nullptr)
		{
			ride->vehicleFlags |= Vehicle::kLockedForExit;
			charvehicleentry::restoreDriveLimit(*ride);
		}
		// The flag is kept even without a vehicle; attachToVehicle reads it later and applies the
		// lock then.
		flags |= kFlagBoundToControls;
		return;
	}
	if (ride != nullptr)
		charvehicleentry::releaseDriveLimit(*ride);
	flags &= ~kFlagBoundToControls;
}

void Character::placeRentedVehicleNear(const lumora::core::vector3df& point, int /*arg*/)
{
	constexpr int kRentalSpawnKind = 17;
	constexpr float kStepHeight = 10.0f;
	auto* owner = dynamic_cast<Player*>(this);
	if (owner == nullptr)
		owner = Player::currentPlayer;
	auto* ride = owner != nullptr ? dynamic_cast<Vehicle*>(owner->playerVehicle) : nullptr;
	if (ride == nullptr)
		return;
	const bool marked = (ride->vehicleFlags & Vehicle::kPlayerMarker) != 0;
	const bool visible = ride->getSceneNode() != nullptr && ride->getSceneNode()->isVisible();
	const bool free = ride->getName() == nullptr || (ride->getFlags() & LevelObject::kFlagSpawnMark) != 0;
	// A vehicle with the player marker is moved in any state. Without it, the vehicle must be
	// visible and also be either unnamed or carry the spawn mark; a visible, named vehicle without
	// that mark stays put.
	if (!marked && !(visible && free))
		return;
	SpawnManager* spawner = SpawnManager::getInstance();
	const int metatype = ride->getMetatype();
	SpawnPoint* spot = spawner != nullptr ? spawner->findNearestSpawnPoint(point, kRentalSpawnKind, ride,
																			isMetatypeSetB(metatype),
																			isMetatypeSetA(metatype))
										  : nullptr;
	if (spot == nullptr)
		return;
	float height = kStepHeight;
	if (const lumora::core::aabbox3df* box = getBoundingBox())
		height = box->MaxEdge.Z - box->MinEdge.Z;
	lumora::core::vector3df at = spot->position;
	if (PhysicAttributes* attributes = ride->getPhysicAttributes())
	{
		const float where[3] = {at.X, at.Y, at.Z};
		// The attributes settle the final height from the spot and the given height. Without
		// attributes the spot's own Z is used.
		at.Z = attributes->setPosition(where, height, 0, 0);
	}
	ride->setRotation(spot->rotation);
	ride->setPosition(at);
}
