#include "Game/Kestrane/Vehicle/Helicopter.h"

#include "Generated/VehicleRecord.h"
#include "standin/CallRecorder.h"

Helicopter::Helicopter()
{
	hasDoors = 1;
	// The second steering input is its stick axis, not a steer.
	useSecondSteerInput = 0;
	wheelCount = kWheelCount;
	wheels = wheelRecords;
}

Helicopter::~Helicopter()
{
	wheels = nullptr;
}

void Helicopter::loadExplosionAnimation()
{
	CallRecorder::Record("Helicopter::loadExplosionAnimation");
}

void Helicopter::stepDriving(float) {}

void Helicopter::applyImpactToWheels(const lumora::core::vector3df&, float) {}

bool Helicopter::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader&)
{
	initFromRecord(record);
	return true;
}
