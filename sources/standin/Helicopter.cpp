#include "Game/Kestrane/Vehicle/Helicopter.h"

#include "Game/World/ObjectRecordReader.h"
#include "Generated/VehicleRecord.h"
#include "standin/CallRecorder.h"

Helicopter::Helicopter()
{
	hasDoors = 1;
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

bool Helicopter::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader)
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
