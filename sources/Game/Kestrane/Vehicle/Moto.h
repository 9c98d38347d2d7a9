#ifndef GAME_KESTRANE_VEHICLE_MOTO_H
#define GAME_KESTRANE_VEHICLE_MOTO_H

#include <cstdint>

#include "Game/Kestrane/Vehicle/Vehicle.h"

class ObjectRecordReader;

//! The vehicle kind of object type 4, until its own driving model comes: its doors, wheels and
//! animation answers; the driving step does nothing.
class Moto : public Vehicle
{
public:
	static constexpr int kWheelCount = 2;

	Moto();
	~Moto() override;

	int getDriverEnterAnimation() override { return 149; }
	int getPassengerEnterAnimation() override { return 150; }
	int getDriverExitAnimation() override { return 151; }
	int getPassengerExitAnimation() override { return 152; }
	bool hasDoorsSlot() override { return false; }
	void loadExplosionAnimation() override;
	void stepDriving(float stepSeconds) override;
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override;
	bool isMotorbike() override { return true; }

	//! Slot 101: reads the value that follows the vehicle record (the reverse speed limit), then
	//! initialises from the record; false (nothing initialised) when the reader fails.
	virtual bool initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader);

	//! Speed limit while rolling backwards, physics units per second.
	std::uint32_t reverseSpeedLimit = 0;

private:
	WheelRecord wheelRecords[kWheelCount];
};

#endif
