#include "Game/Player/PlayerVehicleSteps.h"

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptCommandsVehicleEntry.h"
#include "lumora/os/Printer.h"

namespace playervehiclesteps
{
constexpr int kWalkingToDoor = -1;
constexpr int kNoStage = -2;
constexpr float kWalkPace = 0.5f;
constexpr std::int32_t kDoorRadius = 40;
constexpr int kBailOutClip = 147;
constexpr int kDriverGetOut = 145;
constexpr int kPassengerGetOut = 146;
constexpr int kGetInSlot = 148;

//! Where the current player is in its entry or exit: the stage last run and the mode it runs.
struct SVehicleSteps
{
	Character* who = nullptr;
	std::uint32_t mode = 0;
	int stage = kNoStage;
	//! The vehicle the steps began on: getting out drops the character's link to it midway.
	Vehicle* ride = nullptr;
};

SVehicleSteps& vehicleSteps()
{
	static SVehicleSteps steps;
	return steps;
}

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
	case 7: return !ride.hasDoorsSlot() || ride.isDoorClosed(driverSide) == 0;
	case 2: return who.seated != 0 || clipEnded(who, kGetInSlot);
	case 3:
	case 10: return !ride.hasDoorsSlot() || (ride.isDoorClosed(driverSide) != 0 && !ride.isDoorOpenRequested(driverSide));
	case 6: return clipEnded(who, kDriverGetOut) && clipEnded(who, kPassengerGetOut);
	case 8: return clipEnded(who, kBailOutClip);
	default: return true;
	}
}

int nextStage(std::uint32_t mode, int stage)
{
	static constexpr int kEnter[] = {kWalkingToDoor, 0, 2, 3, 5};
	static constexpr int kLeave[] = {kNoStage, 7, 6, 10, 11};
	static constexpr int kJump[] = {kNoStage, 8, 11};
	const int* order = mode == Character::kAiEnterVehicle ? kEnter : mode == Character::kAiLeaveVehicle ? kLeave : kJump;
	const int count = mode == Character::kAiJumpOut ? 3 : 5;
	for (int i = 0; i + 1 < count; ++i)
		if (order[i] == stage)
			return order[i + 1];
	return kNoStage;
}

//! The vehicle the steps work on: the one the character heads for, else the one it is in.
Vehicle* stepsVehicle(Character& who)
{
	if (auto* heading = dynamic_cast<Vehicle*>(who.getVehicleTarget()))
		return heading;
	return dynamic_cast<Vehicle*>(who.getVehicle());
}

//! Starts the walk to the chosen door; false when the vehicle offers none.
bool startDoorWalk(Character& who, Vehicle& ride)
{
	const int side = ride.chooseDoor(&who);
	if (side != 1 && side != 2)
	{
		lumora::os::Printer::log("vehicle entry: no door of the vehicle is free to walk to", lumora::ELL_WARNING);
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
} // namespace playervehiclesteps

void PlayerVehicleSteps::reset()
{
	playervehiclesteps::vehicleSteps() = playervehiclesteps::SVehicleSteps{};
}

void PlayerVehicleSteps::run(Character& player)
{
	using namespace playervehiclesteps;
	SVehicleSteps& steps = vehicleSteps();
	const std::uint32_t wanted = player.aiFlags & (Character::kAiEnterVehicle | Character::kAiLeaveVehicle | Character::kAiJumpOut);
	const std::uint32_t mode = (wanted & Character::kAiJumpOut) != 0 ? Character::kAiJumpOut
		: (wanted & Character::kAiLeaveVehicle) != 0 ? Character::kAiLeaveVehicle
													   : wanted;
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
			if (!startDoorWalk(player, *ride))
				return;
			steps.stage = kWalkingToDoor;
		}
		else
		{
			steps.stage = nextStage(mode, kNoStage);
			EnterVehicleCommand::runStep(player, *ride, steps.stage, true);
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
	const int next = nextStage(mode, steps.stage);
	if (next == kNoStage)
	{
		steps.stage = kNoStage;
		return;
	}
	steps.stage = next;
	EnterVehicleCommand::runStep(player, *ride, next, true);
	// The last stage ends the request.
	if (nextStage(mode, next) == kNoStage)
	{
		player.aiFlags &= ~mode;
		steps = SVehicleSteps{&player, 0, kNoStage};
	}
}
