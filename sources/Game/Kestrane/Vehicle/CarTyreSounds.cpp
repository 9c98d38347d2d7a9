// The player's car's tyre loops, its landing thump and the engine rpm.
#include "Game/Kestrane/Vehicle/Car.h"

#include "Game/Kestrane/Vehicle/VehicleStepSupport.h"
#include "IO/Audio/SoundManager.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace cartyresounds
{
constexpr int kDriftSound = 299;
constexpr int kSkidSound = 282;
constexpr unsigned kRpmFromKmh = 2;
constexpr std::int32_t kMovingForward = 1;
} // namespace cartyresounds

void Car::updateTyreLoop(int soundId, bool wanted, std::uint8_t& stopping)
{
	vehiclestep::updateTyreLoop(soundId, wanted, landingSoundDue != 0, stopping);
}

void Car::updateTyreSounds(unsigned speedKmh)
{
	using namespace cartyresounds;
	if ((vehicleFlags & kDriven) == 0 || !isDrivenByPlayer())
		return;
	updateTyreLoop(kDriftSound, drift > 0.0f && allWheelsGrounded(), tyreSound1);
	const bool backGrounded = wheelRecords[2].grounded != 0 || wheelRecords[3].grounded != 0;
	updateTyreLoop(kSkidSound, (vehicleFlags & kDriveReverse) != 0 && backGrounded && moveDirection == kMovingForward,
				   tyreSound2);
	if (isAirborne() && firstEngineFrame == 0)
		landingSoundDue = 1;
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
