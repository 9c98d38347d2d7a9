/*
 * Steps characters through scripted sequences: falls and landings, and getting into or out of
 * vehicles. Request bits in the player's aiFlags drive entry and exit: runPlayerVehicleSteps picks
 * a mode from them, waits until the running stage has settled, takes the following stage from
 * nextStage and has runVehicleStage perform it. Progress lives in one shared record, so one
 * character at a time can be stepped, and a change of character or mode starts the sequence
 * afresh.
 */
#include "Game/AI/BehaviourScripts.h"

#include <cstring>

#include "Core/Application.h"
#include "Game/AI/Behavior.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Player.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"

namespace behaviourscripts
{
constexpr int kAimPose = 1;
constexpr int kReload = 121;
constexpr int kGrenade = 12;
constexpr int kMolotov = 13;

bool holdsNoProjectile(const Weapon& held)
{
	if (held.getType() == kGrenade)
		return held.getHeldGrenade() == nullptr;
	if (held.getType() == kMolotov)
		return held.getHeldMolotov() == nullptr;
	return false;
}
//! The upper layer's current animation is the id (a released layer plays none).
bool upperPlays(const CharacterAnimation& animation, int id)
{
	return animation.upper.clip != AnimationRequest::kReleased && animation.isPlayingUpper(id);
}
} // namespace behaviourscripts

void BehaviourScripts::runPlayerWeaponSteps(Character& player)
{
	using namespace behaviourscripts;
	// The vehicle steps come first, so the melee test below sees the character as the current
	// stage has left it.
	runPlayerVehicleSteps(player);
	if (player.isMeleeActive())
		player.comboStrike();
}

// ---- falls and going down ----

namespace behaviourscripts
{
constexpr const char* kDieBehaviour = "Die";
constexpr int kWalkingOff = 152;
constexpr int kRunningOff = 153;
constexpr int kWalkingJump = 92;
constexpr int kRunningJump = 93;
constexpr int kHardLanding = 95;
constexpr int kFatalLanding = 94;
constexpr int kHardLandingState = 4;
constexpr int kFatalLandingState = 5;
} // namespace behaviourscripts

void BehaviourScripts::runMotionSteps(Character& character)
{
	using namespace behaviourscripts;
	const Behavior* root = character.getRootBehaviour();
	// This test applies to any character, while the fall animations below are for the living
	// player. The isDead() check keeps die() from being called on a character already dead.
	if (root != nullptr && root->getName() != nullptr && std::strcmp(root->getName(), kDieBehaviour) == 0 &&
		!character.isDead())
		character.die(true, true);
	// isDead() is asked again because die() may just have changed the answer.
	if (&character != Character::playerCharacter() || character.isDead())
		return;
	// The isPlaying() tests keep a jump clip from being restarted on each call while its property
	// stays set.
	if (character.propertyValue(kWalkingOff) != 0 && !character.animation.isPlaying(kWalkingJump))
		character.playAnimation(kWalkingJump, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
	else if (character.propertyValue(kRunningOff) != 0 && !character.animation.isPlaying(kRunningJump))
		character.playAnimation(kRunningJump, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
}

void BehaviourScripts::onLanded(Character& character)
{
	using namespace behaviourscripts;
	if (&character != Character::playerCharacter() || character.isDead())
		return;
	if (character.verticalState == kHardLandingState)
		character.playAnimation(kHardLanding, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
	else if (character.verticalState == kFatalLandingState)
		character.playAnimation(kFatalLanding, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
}

// ---- vehicle entry and exit ----

namespace behaviourscripts
{
// Both markers are negative so that they cannot clash with the real stages, numbered 0 to 11.
constexpr int kWalkingToDoor = -1;
constexpr int kNoStage = -2;
constexpr float kWalkPace = 0.5f;
constexpr std::int32_t kDoorRadius = 40;
constexpr int kCloseDoorDriver = 24;
constexpr int kCloseDoorPassenger = 25;
constexpr int kBailOutClip = 147;
constexpr int kDriverGetOut = 145;
constexpr int kPassengerGetOut = 146;
constexpr int kGetInSlot = 148;
constexpr int kBlendMs = 125;
constexpr int kDoorProperty = 144;

//! Where the current player is in its entry or exit: the stage last run and the mode it runs.
struct SVehicleSteps
{
	Character* who = nullptr;
	// The request value being served, or 0 when nothing is requested.
	std::uint32_t mode = 0;
	int stage = kNoStage;
	//! The vehicle the steps began on: getting out drops the character's link to it midway.
	Vehicle* ride = nullptr;
};

// One record for the whole process, made on first use.
SVehicleSteps& vehicleSteps()
{
	static SVehicleSteps steps;
	return steps;
}

CControlManager* controlManager()
{
	Application* application = Application::GetInstance();
	return application != nullptr ? application->GetControlManager() : nullptr;
}

// A clip that is not playing counts as ended, so one that was replaced or never started cannot
// hold a stage up.
bool clipEnded(const Character& who, int id)
{
	return !who.animation.isPlaying(id) || who.animation.isBaseLayerDone();
}

//! What the stage before needs to be over: its door clip, or its character clip.
bool stageSettled(Character& who, Vehicle& ride, int stage)
{
	const bool driverSide = Vehicle::isDriverSeat(who.seatSide);
	switch (stage)
	{
	case 0:
	// A vehicle without a doors slot has nothing to wait for; otherwise the stage lasts until the
	// door no longer reads as closed.
	case 7: return !ride.hasDoorsSlot() || ride.isDoorClosed(driverSide) == 0;
	case 2: return who.seated != 0 || clipEnded(who, kGetInSlot);
	case 3:
	// A shut door is not enough: one with an open request still pending would otherwise pass as
	// finished.
	case 10: return !ride.hasDoorsSlot() || (ride.isDoorClosed(driverSide) != 0 && !ride.isDoorOpenRequested(driverSide));
	// Both sides are asked, since the clip of the side not used counts as ended.
	case 6: return clipEnded(who, kDriverGetOut) && clipEnded(who, kPassengerGetOut);
	case 8: return clipEnded(who, kBailOutClip);
	default: return true;
	}
}

// Finds the stage in the mode's list and returns its successor; the last stage, or one not in the
// list, gives kNoStage. The leave and jump lists begin with kNoStage, so asking with it yields
// their opening stage, 7 or 8.
int nextStage(std::uint32_t mode, int stage)
{
	static constexpr int kEnter[] = {kWalkingToDoor, 0, 2, 3, 5};
	static constexpr int kLeave[] = {kNoStage, 7, 6, 10, 11};
	static constexpr int kJump[] = {kNoStage, 8, 11};
	const int* order = mode == Character::kAiEnterVehicle ? kEnter : mode == Character::kAiLeaveVehicle ? kLeave : kJump;
	// The length must agree with the list chosen above: 3 entries for jumping out, 5 for the other
	// two.
	const int count = mode == Character::kAiJumpOut ? 3 : 5;
	for (int i = 0; i + 1 < count; ++i)
		if (order[i] == stage)
			return order[i + 1];
	return kNoStage;
}

//! The vehicle the steps work on: the one the character heads for, else the one it is in.
Vehicle* stepsVehicle(Character& who)
{
	// The cast gives null for a missing target or one that is no vehicle, and the search then
	// falls back to the character's own vehicle.
	if (auto* heading = dynamic_cast<Vehicle*>(who.getVehicleTarget()))
		return heading;
	return dynamic_cast<Vehicle*>(who.getVehicle());
}

//! Starts the walk to the chosen door; false when the vehicle offers none.
bool startDoorWalk(Character& who, Vehicle& ride)
{
	const int side = ride.chooseDoor(&who);
	// Any other answer leaves seatSide and the destination untouched.
	if (side != 1 && side != 2)
	{
		lumora::os::Printer::log("behaviour scripts: no door of the vehicle is free to walk to", lumora::ELL_WARNING);
		return false;
	}
	who.seatSide = side;
	lumora::core::vector3df door = ride.getSeatDoorPosition(side);
	door.Z = 0.0f;
	who.setDestination(door, kDoorRadius);
	return true;
}

//! One frame of the walk: true once the character stands at the door.
bool walkToDoor(Character& who)
{
	who.updateScriptedMovement();
	lumora::core::vector3df destination = who.destination;
	if (who.walkTowards(destination))
	{
		who.playStopAnimation();
		return true;
	}
	who.playLocomotion(kWalkPace, false);
	return false;
}
} // namespace behaviourscripts

void BehaviourScripts::resetVehicleSteps()
{
	behaviourscripts::vehicleSteps() = behaviourscripts::SVehicleSteps{};
}

// Starts one stage without waiting for it to finish; the waiting is done by stageSettled. The
// remembered vehicle is used only if the record belongs to this character, otherwise it is looked
// up.
void BehaviourScripts::runVehicleStage(Character& character, int stage)
{
	using namespace behaviourscripts;
	const SVehicleSteps& steps = vehicleSteps();
	Vehicle* ride = steps.who == &character && steps.ride != nullptr ? steps.ride : stepsVehicle(character);
	if (ride == nullptr)
		return;
	// Both links are set again for each stage, because later exit stages still need the vehicle
	// after the character's own link has been dropped.
	character.setVehicleTarget(ride);
	character.setVehicle(ride);
	const bool driverSide = Vehicle::isDriverSeat(character.seatSide);
	Player* player = dynamic_cast<Player*>(&character);
	// Stays null for anyone but the player, so another character's stages never touch the input
	// lock.
	CControlManager* controls = player != nullptr ? controlManager() : nullptr;
	switch (stage)
	{
	case 0:
		if (player != nullptr && character.getWeapon() != nullptr)
			character.stopAttack(true);
		character.openVehicleDoor(driverSide);
		break;
	case 1: character.pullOutDriver(driverSide); break;
	case 2:
		if (player != nullptr)
		{
			character.stopAttack(true);
			// Stage 5, the end of the entry sequence, releases this lock.
			if (controls != nullptr)
				controls->lockInput();
		}
		character.giveWeaponByIndex(1);
		character.placeAtVehicleDoor(driverSide, true);
		break;
	case 3: character.attachToVehicleSeat(driverSide); break;
	case 4:
	{
		// A state of 1 seats the character on the driver's side, another non-zero state on the
		// passenger's side, and 0 skips the seating.
		const int sides = ride->getDoorState();
		if (sides != 0)
			character.attachToVehicleSeat(sides == 1);
		if (player != nullptr)
			ride->setProperty(kDoorProperty, 1);
		break;
	}
	case 5:
		if (controls != nullptr)
			controls->unlockInput();
		character.seatSide = 0;
		// With someone else at the wheel the player goes through enterVehicle, while another
		// character boards as a passenger and joins the occupants. An empty seat, or one this
		// character already holds, leads to takeDriverSeat.
		if (auto* driver = dynamic_cast<Character*>(ride->getDriver()); driver != nullptr && driver != &character)
		{
			if (player != nullptr)
				character.enterVehicle(ride);
			else
			{
				character.boardAsPassenger();
				ride->addOccupant(&character);
			}
		}
		else
		{
			character.takeDriverSeat();
			if (character.getVehicle() != nullptr)
				ride->onDriverEnter();
		}
		break;
	case 6: character.startExitAnimation(driverSide); break;
	case 7:
		character.giveWeaponByIndex(1);
		ride->openDoor(driverSide);
		break;
	case 8:
		if (controls != nullptr)
			controls->lockInput();
		character.bailOut(driverSide);
		break;
	case 9:
		character.exitVehicleNow(driverSide, true);
		character.show(false);
		break;
	case 10:
		ride->closeDoor(driverSide);
		character.playAnimation(driverSide ? kCloseDoorDriver : kCloseDoorPassenger, 1.0f, 0, 0, kBlendMs);
		break;
	case 11:
		character.exitVehicle();
		ride->setProperty(kDoorProperty, 0);
		character.seatSide = 0;
		break;
	default:
		lumora::os::Printer::logf(lumora::ELL_WARNING, "behaviour scripts: no vehicle stage %d", stage);
		return;
	}
	// Counterpart of addOccupant in stage 5: a passenger who gets out or bails out must leave the
	// occupant list, provided the vehicle link still stands.
	if ((stage == 6 || stage == 8) && (character.flags & Character::kPassengerFlag) != 0 && character.getVehicle() != nullptr)
		ride->removeOccupant(&character);
}

// Meant to be called repeatedly: each call begins at most one stage and returns, leaving the
// request bit set until the last stage has run.
void BehaviourScripts::runPlayerVehicleSteps(Character& player)
{
	using namespace behaviourscripts;
	SVehicleSteps& steps = vehicleSteps();
	const std::uint32_t wanted = player.aiFlags & (Character::kAiEnterVehicle | Character::kAiLeaveVehicle | Character::kAiJumpOut);
	// When several bits are set, jumping out wins over leaving and leaving over entering.
	const std::uint32_t mode = (wanted & Character::kAiJumpOut) != 0 ? Character::kAiJumpOut
		: (wanted & Character::kAiLeaveVehicle) != 0 ? Character::kAiLeaveVehicle
													   : wanted;
	// Starting over also forgets the remembered vehicle, so a new request looks up its own.
	if (steps.who != &player || steps.mode != mode)
		steps = SVehicleSteps{&player, mode, kNoStage};
	if (mode == 0)
		return;
	if (steps.ride == nullptr)
		steps.ride = stepsVehicle(player);
	Vehicle* ride = steps.ride;
	if (ride == nullptr)
		return;
	if (steps.stage == kNoStage)
	{
		if (mode == Character::kAiEnterVehicle)
		{
			// On failure the stage stays kNoStage and the request stays set, so the next call
			// tries for a door again.
			if (!startDoorWalk(player, *ride))
				return;
			steps.stage = kWalkingToDoor;
		}
		else
		{
			steps.stage = nextStage(mode, kNoStage);
			runVehicleStage(player, steps.stage);
		}
		return;
	}
	if (steps.stage == kWalkingToDoor)
	{
		if (!walkToDoor(player))
			return;
	}
	else if (!stageSettled(player, *ride, steps.stage))
		return;
	// An entry request goes from -1 to 0 once the character is at the door, then to 2, 3 and 5,
	// each after the one before has settled.
	const int next = nextStage(mode, steps.stage);
	if (next == kNoStage)
	{
		steps.stage = kNoStage;
		return;
	}
	steps.stage = next;
	runVehicleStage(player, next);
	// The last stage ends the request.
	if (nextStage(mode, next) == kNoStage)
	{
		// Clears just the finished request, so another bit still set begins on the next call. The
		// final stage, 5 or 11, therefore has no settling wait.
		player.aiFlags &= ~mode;
		steps = SVehicleSteps{&player, 0, kNoStage};
	}
}
