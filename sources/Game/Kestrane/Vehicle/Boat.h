#ifndef GAME_KESTRANE_VEHICLE_BOAT_H
#define GAME_KESTRANE_VEHICLE_BOAT_H

#include <cstdint>

#include "Game/Kestrane/Vehicle/Vehicle.h"

class ObjectRecordReader;

//! The vehicle kind of object type 5, until its own driving model comes: its doors, wheels and
//! animation answers; the driving step does nothing.
class Boat : public Vehicle
{
public:
	static constexpr int kWheelCount = 4;

	Boat();
	~Boat() override;

	int getDriverEnterAnimation() override { return -1; }
	int getPassengerEnterAnimation() override { return -1; }
	int getDriverExitAnimation() override { return -1; }
	int getPassengerExitAnimation() override { return -1; }
	bool hasDoorsSlot() override { return false; }
	void loadExplosionAnimation() override;
	void stepDriving(float stepSeconds) override;
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override;
	bool leavesSkidMarks() override { return false; }
	bool queryProperty(int id) override;

	//! Slot 101: reads the two values that follow the vehicle record, then initialises from the
	//! record; false (nothing initialised) when the reader fails.
	virtual bool initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader);

	//! Drives on land without the land penalty.
	std::uint8_t amphibious = 0;
	//! Kept from the record; nothing depends on it.
	std::int32_t recordValue = 0;

private:
	WheelRecord wheelRecords[kWheelCount];
};

#endif
