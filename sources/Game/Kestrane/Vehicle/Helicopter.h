#ifndef GAME_KESTRANE_VEHICLE_HELICOPTER_H
#define GAME_KESTRANE_VEHICLE_HELICOPTER_H

#include "Game/Kestrane/Vehicle/Vehicle.h"

class ObjectRecordReader;

//! The vehicle kind of object type 6, until its own driving model comes: its doors, wheels and
//! animation answers; the driving step does nothing.
class Helicopter : public Vehicle
{
public:
	static constexpr int kWheelCount = 4;

	Helicopter();
	~Helicopter() override;

	int getDriverEnterAnimation() override { return 149; }
	int getPassengerEnterAnimation() override { return 150; }
	int getDriverExitAnimation() override { return 151; }
	int getPassengerExitAnimation() override { return 152; }
	bool hasDoorsSlot() override { return true; }
	void loadExplosionAnimation() override;
	void stepDriving(float stepSeconds) override;
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override;
	bool leavesSkidMarks() override { return false; }
	//! The sensor circle of a searching helicopter met a shape (at x, y in physics units); nothing
	//! until the flight model comes.
	void onSensorContact(LevelObject*, float, float, physics::b2Shape*) {}

	//! Slot 101: the helicopter's record carries nothing after the vehicle record; initialises
	//! from it (true).
	virtual bool initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader);

private:
	WheelRecord wheelRecords[kWheelCount];
};

#endif
