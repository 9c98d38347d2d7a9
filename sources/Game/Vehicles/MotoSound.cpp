// The motorbike's engine sound, which roars at full speed through a burnout and reads a backing
// bike as first gear, and the player's tyre loops on two wheels.
#include "Game/Vehicles/Moto.h"

#include <cmath>

#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "IO/Audio/CarSounds.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace motosound
{
constexpr int kDriftSound = 299;
constexpr int kSkidSound = 282;
} // namespace motosound

void Moto::updateEngineSound()
{
	using namespace motosound;
	bool modelReady = false;
	CarSoundsInput* next = engineSoundInput(modelReady);
	if (next == nullptr)
		return;
	CarSoundsInput& input = *next;

	if (burnout != 0)
	{
		input.rpm = maxRpm;
		loadFlag = 1;
	}
	else
	{
		float share = 0.0f;
		if (maxSpeedKmh > 0.0f && std::isfinite(engineSpeed))
			share = engineSpeed / maxSpeedKmh * static_cast<float>(rpmSpan);
		input.rpm = idleRpm + static_cast<std::int32_t>(share);
	}
	input.trigger = engineStarting;
	if (gear == -1)
	{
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
		load = gearShown == static_cast<float>(gear) && (vehicleFlags & kDriveForward) != 0 && input.rpm != 0 &&
					   engineStarting == 0
				   ? 1
				   : 0;
		if (load != loadFlag)
			loadHoldLeft = loadHold;
	}
	if (gear == -1)
		load = 0;
	if (loadHoldLeft > 0)
		--loadHoldLeft;
	sendEngineSound(input, load, modelReady);
}

void Moto::updateTyreSounds(unsigned speedKmh)
{
	using namespace motosound;
	if ((vehicleFlags & kDriven) == 0 || vehiclekind::driverKind(getDriver()) != vehiclekind::ED_PLAYER)
		return;
	const bool landing = landingSoundDue != 0;
	vehiclekind::updateTyreLoop(kDriftSound, drift > 0.0f && allWheelsGrounded(), landing, tyreSound1);
	// A bike skids on whichever wheel is down.
	vehiclekind::updateTyreLoop(kSkidSound, (vehicleFlags & kDriveReverse) != 0 && anyWheelGrounded() && moveDirection == 1,
								landing, tyreSound2);
	vehiclekind::landingSoundAndRpm(*this, speedKmh);
}
