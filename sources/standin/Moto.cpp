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
	// The kind's own values are int32s up to the record's end; their meaning comes with the kind.
	extraValues.clear();
	std::int32_t value = 0;
	while (reader.peekInt32(value))
	{
		reader.readInt32(value);
		extraValues.push_back(value);
	}
	if (reader.failed())
		return false;
	initFromRecord(record);
	return true;
}
