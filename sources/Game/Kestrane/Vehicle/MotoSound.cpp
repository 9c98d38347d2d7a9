// The motorbike's engine sound, which roars at full speed through a burnout and reads a backing
// bike as first gear, and the player's tyre loops on two wheels.
#include "Game/Kestrane/Vehicle/Moto.h"

#include <cmath>

#include "Game/Kestrane/Vehicle/VehicleKindSupport.h"
#include "IO/Audio/CarSounds.h"
#include "IO/Audio/SoundManager.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace motosound
{
constexpr std::int32_t kCommandUpdate = 1;
constexpr std::int32_t kCommandStop = 2;
constexpr int kDriftSound = 299;
constexpr int kSkidSound = 282;
constexpr unsigned kRpmFromKmh = 2;
} // namespace motosound

// Turns the pending command into one filled input for the sound model. An update command stays set
// and so repeats on each call, while a stop is passed on once and then cleared.
void Moto::updateEngineSound()
{
	using namespace motosound;
	if (carSoundsInput == nullptr)
	{
		engineSoundCommand = 0;
		return;
	}
	CarSoundsInput& input = *carSoundsInput;
	const bool modelReady = carSounds != nullptr && carSounds->isInitialised();
	input.command = engineSoundCommand;
	if (input.command == kCommandStop)
	{
		if (modelReady)
			carSounds->update(input);
		engineSoundCommand = 0;
		return;
	}
	if (input.command != kCommandUpdate)
		return;

	if (burnout != 0)
	{
		input.rpm = maxRpm;
		loadFlag = 1;
	}
	else
	{
		float share = 0.0f;
		// A non-finite speed must not reach the integer cast below, where its result would be
		// undefined. At half of maxSpeedKmh with a rpmSpan of 6000, share is 3000 on top of
		// idleRpm.
		if (maxSpeedKmh > 0.0f && std::isfinite(engineSpeed))
			share = engineSpeed / maxSpeedKmh * static_cast<float>(rpmSpan);
		input.rpm = idleRpm + static_cast<std::int32_t>(share);
	}
	input.trigger = engineStarting;
	if (gear == -1)
	{
		// startRpm holds the rpm sent by the previous call, so the rpm stays frozen while backing,
		// even during a burnout.
		input.gear = 1;
		input.rpm = startRpm;
	}
	else
	{
		input.gear = gear;
	}

	std::int32_t load = loadFlag;
	if (loadHoldLeft == 0 && burnout == 0)
	{
		// gearShown is still the previous call's gear, so the call in which the gear changes
		// counts as off load.
		load = gearShown == static_cast<float>(gear) && (vehicleFlags & kDriveForward) != 0 && input.rpm != 0 &&
					   engineStarting == 0
				   ? 1
				   : 0;
		// A change of load blocks the next one for a while. With loadHold 3, a change in call 1
		// leaves 2 after the decrement below, and call 4 is the first that can change it again.
		if (load != loadFlag)
			loadHoldLeft = loadHold;
	}
	if (gear == -1)
		load = 0;
	if (loadHoldLeft > 0)
		--loadHoldLeft;
	input.throttle = load;
	input.volume = 1.0f;
	input.speedValue = input.rpm;
	input.speedRpm = input.rpm;
	if (modelReady)
		carSounds->update(input);

	gearShown = static_cast<float>(gear);
	startRpm = input.rpm;
	loadFlag = load;
	// Cleared once copied to the trigger, so a start is signalled in a single update.
	engineStarting = 0;
}

void Moto::updateTyreSounds(unsigned speedKmh)
{
	using namespace motosound;
	if ((vehicleFlags & kDriven) == 0 || vehiclekind::driverKind(getDriver()) != vehiclekind::ED_PLAYER)
		return;
	// Read before the flag can change below, so both loops see the same value and a take-off in
	// this call reaches them in the next.
	const bool landing = landingSoundDue != 0;
	vehiclekind::updateTyreLoop(kDriftSound, drift > 0.0f && allWheelsGrounded(), landing, tyreSound1);
	// A bike skids on whichever wheel is down.
	vehiclekind::updateTyreLoop(kSkidSound, (vehicleFlags & kDriveReverse) != 0 && anyWheelGrounded() && moveDirection == 1,
								landing, tyreSound2);
	if (isAirborne() && firstEngineFrame == 0)
		landingSoundDue = 1;
	// The flag outlasts the flight and is cleared at the first wheel contact, so one landing gives
	// one thump. It is cleared even when there is no sound manager.
	if (landingSoundDue != 0 && anyWheelGrounded())
	{
		landingSoundDue = 0;
		if (SoundManager* sounds = SoundManager::getInstance())
		{
			const lumora::core::vector3df at = getPosition();
			const float position[3] = {at.X, at.Y, at.Z};
			sounds->play(getLightCrashSound(), position);
		}
	}
	if (speedKmh >= kRpmFromKmh)
		computeEngineRpm(speedKmh);
}
