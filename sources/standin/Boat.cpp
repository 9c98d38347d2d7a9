/*
 * Sets up a boat on top of the common vehicle code, without doors and with its own wheel records,
 * and answers the stranded query.
 */
#include "Game/Kestrane/Vehicle/Boat.h"

#include "Game/World/ObjectRecordReader.h"
#include "Generated/VehicleRecord.h"
#include "standin/CallRecorder.h"

Boat::Boat()
{
	hasDoors = 0;
	wheelCount = kWheelCount;
	wheels = wheelRecords;
}

Boat::~Boat()
{
	wheels = nullptr;
}

void Boat::loadExplosionAnimation()
{
	CallRecorder::Record("Boat::loadExplosionAnimation");
}

void Boat::stepDriving(float) {}

void Boat::applyImpactToWheels(const lumora::core::vector3df&, float) {}

bool Boat::queryProperty(int id)
{
	// 149: stranded, off the water and at most 1 km/h; metatype 96 never.
	if (id == 149)
		return getMetatype() != 96 && !isOnWater() && getSpeed() <= 1.0f;
	return Vehicle::queryProperty(id);
}

// The bool must be read before the integer, as the reader is consumed in order. One failed() check
// covers both reads and returns before any member changes.
bool Boat::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader)
{
	bool onLand = false;
	std::int32_t value = 0;
	reader.readBool(onLand);
	reader.readInt32(value);
	if (reader.failed())
		return false;
	amphibious = onLand ? 1 : 0;
	recordValue = value;
	initFromRecord(record);
	return true;
}
