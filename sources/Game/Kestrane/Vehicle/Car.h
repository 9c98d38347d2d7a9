#ifndef GAME_KESTRANE_VEHICLE_CAR_H
#define GAME_KESTRANE_VEHICLE_CAR_H

#include "Game/Kestrane/Vehicle/Vehicle.h"

//! The vehicle kind of object type 3, until its own driving model comes: its doors, wheels and
//! animation answers; the driving step does nothing.
class Car : public Vehicle
{
public:
	static constexpr int kWheelCount = 4;

	Car();
	~Car() override;

	int getDriverEnterAnimation() override { return 149; }
	int getPassengerEnterAnimation() override { return 150; }
	int getDriverExitAnimation() override { return 151; }
	int getPassengerExitAnimation() override { return 152; }
	bool hasDoorsSlot() override { return true; }
	void loadExplosionAnimation() override;
	void stepDriving(float stepSeconds) override;
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override;

private:
	WheelRecord wheelRecords[kWheelCount];
};

#endif
