// What the scripts' driving and vehicle-entry commands ask of a character beyond its own driving
// and vehicle steps.
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"

namespace characterscripteddriving
{
// The eased braking: full at this squared distance, one unit less every span beyond.
constexpr float kEasedBrakeCentre = 360000.0f;
constexpr float kEasedBrakeSpan = 160000.0f;
} // namespace characterscripteddriving

float Character::distanceBrakeValue(float squaredDistance)
{
	using namespace characterscripteddriving;
	return 1.0f - (squaredDistance - kEasedBrakeCentre) / kEasedBrakeSpan;
}

void Character::exitVehicleAtOnce(bool driverSide)
{
	if (rideVehicle() == nullptr)
		return;
	exitVehicleNow(driverSide, false);
	exitVehicle();
	aiFlags = 0;
	flags &= ~kFlagVehicleTransition;
}
