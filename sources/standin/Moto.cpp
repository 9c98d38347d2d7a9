/*
 * Points the vehicle's wheel table at the wheelRecords of the Moto and reads one number of its own
 * before the common record is applied.
 */
#include "Game/Kestrane/Vehicle/Moto.h"

#include "Game/World/ObjectRecordReader.h"
#include "Generated/VehicleRecord.h"
#include "standin/CallRecorder.h"

Moto::Moto()
{
	hasDoors = 0;
	wheelCount = kWheelCount;
	wheels = wheelRecords;
}

Moto::~Moto()
{
	// Base destructors run after this body and find no wheel table.
	wheels = nullptr;
}

void Moto::loadExplosionAnimation()
{
	CallRecorder::Record("Moto::loadExplosionAnimation");
}

void Moto::stepDriving(float) {}

void Moto::applyImpactToWheels(const lumora::core::vector3df&, float) {}

bool Moto::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader)
{
	std::int32_t limit = 0;
	reader.readInt32(limit);
	// Tested before anything is stored, so a failed read leaves the object unchanged.
	if (reader.failed())
		return false;
	reverseSpeedLimit = static_cast<std::uint32_t>(limit);
	initFromRecord(record);
	return true;
}
