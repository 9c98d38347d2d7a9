// The player's car's tyre loops, its landing thump and the engine rpm.
#include "Game/Vehicles/Car.h"

#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "IO/Audio/SoundManager.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace cartyresounds
{
constexpr int kDriftSound = 299;
constexpr int kSkidSound = 282;
constexpr std::int32_t kMovingForward = 1;
} // namespace cartyresounds

void Car::updateTyreLoop(int soundId, bool wanted, std::uint8_t& stopping)
{
	vehiclekind::updateTyreLoop(soundId, wanted, landingSoundDue != 0, stopping);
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
	vehiclekind::landingSoundAndRpm(*this, speedKmh);
}
