// The player's vehicles: the button that starts or cancels walking to one, its own vehicle, the
// seat, the controls and HUD that follow it, and the choice between a normal exit and a jump.
#include "Core/Application.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Zones/EnvZoneManager.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/scene/ISceneNode.h"

namespace playervehicleuse
{
// Moves the player between walking and driving by changing links, flags and AI requests.
// toggleVehicleEntry turns the offered vehicleToEnter into linkedVehicle and raises an AI flag;
// PlayerVehicleSteps then plays the stages. leaveVehicle raises the flag for a normal exit or a
// jump, and exitVehicle hands weapon and controls back to the player on foot. finishExitVehicle
// and syncFrom do the same work at once, without the staged steps. Many steps are skipped in a
// cinematic or for a player who is not the current one.
constexpr int kIdle = 83;
constexpr int kSwimIdle = 134;
constexpr int kBlendMs = 125;
constexpr float kJumpOutSpeed = 18.0f;
constexpr float kJumpOutHeight = 300.0f;
constexpr int kPlayerVehicleCategory = 17;
constexpr int kDoorProperty = 144;

bool inCinematic()
{
	const ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->isInCinematic();
}

CControlManager* controls()
{
	Application* application = Application::GetInstance();
	return application != nullptr ? application->GetControlManager() : nullptr;
}

void setTouchZone(bool enabled)
{
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	if (enabled)
		hud->enableTouchZone();
	else
		hud->disableTouchZone();
}

bool overWater(LevelObject& ride)
{
	return ride.getNavGroup() == static_cast<std::uint16_t>(Character::specialNavGroup);
}

void setMarker(LevelObject* object, bool on)
{
	if (auto* ride = dynamic_cast<Vehicle*>(object))
		ride->setPlayerVehicleMarker(on);
}

//! The vehicle the player was offered or heading for is forgotten, with the walk to it.
void forgetEntry(Player& player)
{
	// Passing null to setVehicle drops the character's link but leaves currentVehicle and
	// playerVehicle as they were. Clearing the AI flag stops the walk to the door, as
	// PlayerVehicleSteps then finds no request.
	player.linkedVehicle = nullptr;
	player.vehicleToEnter = nullptr;
	player.setVehicleTarget(nullptr);
	player.setVehicle(nullptr);
	player.aiFlags &= ~Character::kAiEnterVehicle;
	player.setDestinationObject(nullptr);
}

//! The target goes, and the lock with it.
void dropTarget(Player& player)
{
	player.releaseTarget();
	player.setTarget(nullptr);
}
} // namespace playervehicleuse

void Player::cancelVehicleApproach()
{
	playervehicleuse::setTouchZone(true);
	// Gives the driver back the link flag that takeOverVehicle removed. It has to come before
	// forgetEntry, which clears vehicleToEnter.
	if (auto* ride = dynamic_cast<Vehicle*>(vehicleToEnter))
		if (auto* driver = dynamic_cast<Character*>(ride->getDriver()))
			driver->flags |= kFlagLinkedToVehicle;
	playervehicleuse::forgetEntry(*this);
}

void Player::takeOverVehicle(LevelObject* taken)
{
	auto* ride = dynamic_cast<Vehicle*>(taken);
	if (ride == nullptr)
		return;
	// A vehicle counts as taken once: enteredByPlayer is set just below, so a second approach adds
	// nothing. The count goes up when the walk starts, not when the player sits down.
	if (ride->enteredByPlayer == 0 && (ride->vehicleFlags & Vehicle::kPlayerMarker) == 0)
	{
		++vehiclesTaken;
		Achievements::onVehicleTaken();
	}
	ride->enteredByPlayer = 1;
	ride->updateWheelFrame();
	if (auto* driver = dynamic_cast<Character*>(ride->getDriver()))
		if ((driver->flags & kFlagBoundToControls) == 0)
			driver->flags &= ~kFlagLinkedToVehicle;
}

// The same button starts and cancels the walk, and linkedVehicle tells which: null means start,
// set means cancel. Attack and cover end in either case, even when no vehicle is on offer.
void Player::toggleVehicleEntry(bool held)
{
	using namespace playervehicleuse;
	stopAttack(true);
	if (coverStep == kCoverWalking)
		coverStep = kCoverIdle;
	if (isInCover())
		leaveCover();
	if (inCinematic() && held)
		return;
	queueReaction(-1);
	dropTarget(*this);
	if (linkedVehicle == nullptr)
	{
		if (vehicleToEnter == nullptr)
			return;
		// PlayerVehicleSteps looks at the vehicle target before the vehicle the character is in,
		// so this decides which one it walks to.
		setVehicleTarget(vehicleToEnter);
		addAIFlags(kAiEnterVehicle);
		linkedVehicle = vehicleToEnter;
		takeOverVehicle(vehicleToEnter);
		if (!inCinematic())
		{
			if (CameraManager* cameras = CameraManager::peekInstance())
				cameras->frameObject(vehicleToEnter);
			setTouchZone(false);
		}
		return;
	}
	// Past this point of the entry a second press can no longer cancel it.
	if ((flags & kFlagVehicleTransition) != 0)
		return;
	if (!inCinematic())
		setTouchZone(true);
	playAnimation(kIdle, 1.0f, 0, 0, kBlendMs);
	takeOverVehicle(vehicleToEnter);
	playervehicleuse::forgetEntry(*this);
}

void Player::setVehicle(LevelObject* inVehicle)
{
	using namespace playervehicleuse;
	Character::setVehicle(inVehicle);
	if (inVehicle == nullptr)
		return;
	currentVehicle = inVehicle;
	// Moves the vehicle from its old count to category 17. One counted under 5 takes one from 5
	// and adds one to 17; setting the same vehicle again changes nothing. The old category must be
	// read before setCountedCategory overwrites it.
	if (inVehicle != playerVehicle)
	{
		if (GameObjectManager* objects = GameObjectManager::getInstance())
		{
			objects->decrementTypeCount(inVehicle->getCountedCategory());
			objects->incrementTypeCount(kPlayerVehicleCategory);
		}
		inVehicle->setCountedCategory(kPlayerVehicleCategory);
	}
	// Has to run while playerVehicle still names the previous vehicle, or its marker would stay
	// on.
	setMarker(playerVehicle, false);
	playerVehicle = inVehicle;
}

void Player::takeDriverSeat()
{
	using namespace playervehicleuse;
	Character::takeDriverSeat();
	setVehicleTarget(nullptr);
	linkedVehicle = nullptr;
	if (this == currentPlayer && vehicle != nullptr)
	{
		if (CControlManager* manager = controls())
			manager->enterVehicle(this, vehicle, !inCinematic());
		// Sets the mode it already has, so that the HUD applies it again now that the player
		// drives.
		if (CHudManager* hud = CHudManager::getInstance())
			hud->setControlMode(hud->getControlMode());
	}
	selectNextWeapon(1, false);
}

void Player::attachToVehicle()
{
	using namespace playervehicleuse;
	Character::attachToVehicle();
	auto* ride = rideVehicle();
	if (ride == nullptr)
		return;
	ride->onDriverEnter();
	ride->vehicleFlags &= ~Vehicle::kSpeedLimit;
	// With the limit flag gone, the cruise speed is raised to the maximum too, so a slower pace
	// set earlier does not hold the player back.
	ride->cruiseSpeed = ride->maxSpeed;
	seatSide = 1;
	if (this == currentPlayer)
	{
		if (EnvZoneManager* zones = EnvZoneManager::getInstance())
			zones->stopAmbientSounds();
		setTouchZone(true);
		if (ScriptManager* scripts = ScriptManager::getInstance())
			scripts->showActionPrompt(ride);
	}
}

// Only begins the exit: it picks the request and the side, and the stages follow in later updates.
// The link to the vehicle is still needed by them and by callers such as placeAtObject.
void Player::leaveVehicle(bool leftSide)
{
	using namespace playervehicleuse;
	LevelObject* ride = vehicle;
	if (ride == nullptr)
		return;
	prepareVehicleExit();
	setVehicleTarget(ride);
	auto* asVehicle = dynamic_cast<Vehicle*>(ride);
	const bool airborneHigh = asVehicle != nullptr && asVehicle->isAirborne() && ride->getBaseHeight() >= kJumpOutHeight;
	// Speed must be above 18, so exactly 18 on the ground is a normal exit. Airborne at a height
	// of 300 jumps even when slow, at 299 it does not. Over water the player jumps unless the
	// metatype is in set B.
	const bool jump = ride->getSpeed() > kJumpOutSpeed || airborneHigh ||
		(overWater(*ride) && !isMetatypeSetB(ride->getMetatype()));
	addAIFlags(jump ? kAiJumpOut : kAiLeaveVehicle);
	seatSide = leftSide ? 1 : 2;
	placeBodyAtSeat();
	if (this == currentPlayer)
		if (CControlManager* manager = controls())
			manager->lockInput();
	show(true);
	if (EnvZoneManager* zones = EnvZoneManager::getInstance())
		zones->restartAmbientSound();
}

void Player::prepareVehicleExit()
{
	using namespace playervehicleuse;
	if (this != currentPlayer)
		return;
	releaseTarget();
	auto* ride = rideVehicle();
	// A sunk vehicle gets no side camera, and the touch zone is left alone.
	if (ride != nullptr && !inCinematic() && ride->sunk == 0)
	{
		lumora::core::vector3df at = getPosition();
		const lumora::scene::ISceneNode* door = ride->getNearestDoorNode(at);
		if (CameraManager* cameras = CameraManager::peekInstance())
			cameras->setSideView(ride->isDriverDoorNode(door));
		setTouchZone(false);
	}
	setTarget(nullptr);
}

void Player::exitVehicle()
{
	using namespace playervehicleuse;
	LevelObject* ride = vehicle;
	if (ride != nullptr)
		ride->setProperty(kDoorProperty, 0);
	// Flags and the sunk state are taken before the base exit and kFlagBailingOut after it, since
	// that call may change them.
	const std::uint32_t before = flags;
	const auto* asVehicle = dynamic_cast<Vehicle*>(ride);
	const bool submerged = asVehicle != nullptr && asVehicle->sunk != 0;
	Character::exitVehicle();
	const bool stillSeated = (flags & kFlagBailingOut) != 0;
	if (this == currentPlayer)
	{
		giveWeaponByIndex(weaponBeforeVehicle);
		if (!inCinematic())
			setTouchZone(true);
		if (CControlManager* manager = controls())
		{
			manager->switchToPlayer(true);
			// In a cinematic, or while still bailing out, the input stays locked here.
			if (!inCinematic() && !stillSeated)
				manager->unlockInput();
		}
	}
	flags &= ~kFlagVehicleTransition;
	if (!stillSeated)
	{
		if (submerged)
			playAnimation(kSwimIdle, 1.0f, 0, 0, kBlendMs);
		else if ((before & kFlagDriverPulledOut) == 0)
			playAnimation(kIdle, 1.0f, 0, 0, kBlendMs);
	}
	playStopAnimation();
	flags &= ~kFlagVehicleControls;
}

// Runs the whole exit in one call, then clears by hand the state that the staged exit would settle
// over several frames.
void Player::finishExitVehicle(bool animated)
{
	leaveVehicle(true);
	exitVehicleNow(true, animated);
	exitVehicle();
	collisionRestorePending = 0;
	seated = 0;
	aiFlags &= ~kAiLeaveVehicle;
	seatSide = 0;
	restoreCollisionFilter();
	// leaveVehicle may have asked for a jump instead of a normal exit; left set, that request
	// would make PlayerVehicleSteps start a second exit.
	aiFlags = 0;
	ensureIdleAnimation();
	show(true);
}

bool Player::everyWheelEffectOn(LevelObject* ride)
{
	auto* asVehicle = dynamic_cast<Vehicle*>(ride);
	if (asVehicle == nullptr || asVehicle->wheels == nullptr || asVehicle->wheelCount < 1)
		return false;
	// One wheel without the effect is enough for false: three of four on does not count. A vehicle
	// without wheels gives false as well.
	for (int i = 0; i < asVehicle->wheelCount; ++i)
		if (asVehicle->wheels[i].effectOn == 0)
			return false;
	return true;
}

void Player::leaveSunkVehicle()
{
	constexpr std::int32_t kWalkableGroup = 1;
	auto* ride = rideVehicle();
	if (ride == nullptr)
		return;
	// Tries the left door, then the right. With both blocked the player is moved to a random
	// navigation point and no exit is requested.
	if (ride->isDoorPathClear(true, body))
		leaveVehicle(true);
	else if (ride->isDoorPathClear(false, body))
		leaveVehicle(false);
	else
		placeOnRandomNavPoint(kWalkableGroup);
}

void Player::placeAtObject(LevelObject* object)
{
	using namespace playervehicleuse;
	if (object == nullptr)
		return;
	if (isSeated())
	{
		leaveVehicle(true);
		vehicle->onEvent(0);
		playAnimation(kIdle, 1.0f, 0, 0, kBlendMs);
		if (CControlManager* manager = controls())
			manager->switchToPlayer(!inCinematic());
		if (CHudManager* hud = CHudManager::getInstance())
			if (MiniMap* map = hud->getMiniMap())
				map->setReferenceObject(this);
		if (Weapon* held = getWeapon())
			held->showModel();
		// Comes after the onEvent call above, which still goes through the vehicle link.
		setVehicle(nullptr);
	}
	setAimPoint(lumora::core::vector3df(0.0f, 1.0f, 0.0f));
	playAnimation(kIdle, 1.0f, 0, 0, kBlendMs);
	restoreCollisionFilter();
	setRotation(object->getRotation());
	const lumora::core::vector3df at = object->getPosition();
	setPosition(at);
	if (physicAttributes != nullptr)
	{
		const float point[3] = {at.X, at.Y, at.Z};
		// Position and navigation triangle change together, so that path data does not keep
		// pointing at the old place.
		physicAttributes->setNavTriangle(static_cast<std::int16_t>(object->getNavGroup()), object->getNavTriangle(), point);
	}
}

void Player::syncFrom(LevelObject* object)
{
	constexpr float kRelaxSeconds = 0.25f;
	if (object == nullptr)
		return;
	// Leaves the present vehicle completely first, so that no old seat or request carries over.
	if (seated != 0)
		finishExitVehicle(true);
	if (auto* ride = dynamic_cast<Vehicle*>(object))
	{
		setVehicle(ride);
		vehicleToEnter = ride;
		seated = 1;
		auto* driver = dynamic_cast<Character*>(ride->getDriver());
		const bool occupied = driver != nullptr && driver != this;
		// Only a player who is not the current one gives way to a driver and rides as passenger.
		// Otherwise the driver is moved to a passenger seat and this player takes the wheel.
		if (this != currentPlayer && occupied)
		{
			boardAsPassenger();
			ride->addOccupant(this);
			selectNextWeapon(1, false);
		}
		else
		{
			if (occupied)
			{
				ride->addOccupant(driver);
				driver->boardAsPassenger();
			}
			takeDriverSeat();
			flags |= kFlagLinkedToVehicle;
			ride->onDriverEnter();
		}
	}
	else
		placeAtObject(object);
	if (this == currentPlayer)
		if (SpawnManager* spawner = SpawnManager::getInstance())
			spawner->relaxSpawnRules(kRelaxSeconds);
	if (physicAttributes != nullptr)
	{
		// Read again here because taking a seat or being placed may have moved the player.
		const lumora::core::vector3df at = getPosition();
		const float point[3] = {at.X, at.Y, at.Z};
		physicAttributes->setNavTriangle(static_cast<std::int16_t>(object->getNavGroup()), object->getNavTriangle(), point);
	}
}
