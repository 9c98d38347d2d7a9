/*
 * Copies a vehicle record into the fields that driving, sound and damage work with, converting
 * units and deriving values on the way. The base class takes the record's head first, then the
 * vehicle's own values follow. Mass has to be settled before weight, and the km/h limit before the
 * metric one, since the second of each pair is computed from the first.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

#include "Generated/VehicleRecord.h"

// Construction and the template: the fields take their initial values where they are declared.

Vehicle::Vehicle() = default;

void Vehicle::initFromRecord(SVehicleRecord& record)
{
	LevelObject::initFromRecord(record.head);
	// Asked only after the base has taken the head. The flag is only ever cleared here, so other
	// metatypes keep the value they had.
	if (isGearlessMetatype(getMetatype()))
		hasGearSound = 0;
	vehicleClass = record.vehicleClass;
	forwardBrakeForce = static_cast<float>(record.forwardBrakeForce) * record.forwardBrakeFactor;
	statsModel = record.statsModel;
	dragForce = static_cast<float>(record.dragForce);
	tuningE = record.tuningE;
	initialRadioStation = record.initialRadioStation;
	templateList = record.templateList;
	forwardForce = static_cast<float>(record.forwardForce);
	enterAnimationRate = record.enterAnimationRate;
	doorAnimationRate = record.doorAnimationRate;
	waterFactor = static_cast<float>(record.waterFactor);
	driftRearGrip = record.driftRearGrip;
	gearTable = record.gearTable;
	health = record.health;
	leftDoorAnimFile = record.leftDoorAnimFile;
	templateFlag = record.templateFlag ? 1 : 0;
	// Zero or negative masses become 1, so mass is never 0; a record value of -5 gives 1.
	mass = record.mass > 0 ? static_cast<std::uint32_t>(record.mass) : 1u;
	// Mass times standard gravity: 1000 gives 9806.65.
	weight = static_cast<float>(mass) * 9.80665f;
	maxHealth = record.maxHealth;
	maxSpeedKmh = static_cast<float>(record.maxSpeedKmh);
	// From km/h to metres per second: 90 becomes 25.
	maxSpeed = maxSpeedKmh * 1000.0f / 3600.0f;
	brakeForce = static_cast<float>(record.brakeForce);
	rightDoorAnimFile = record.rightDoorAnimFile;
	springDamping = record.springDamping;
	maxCompression = record.maxCompression;
	maxExtension = record.maxExtension;
	springStiffness = record.springStiffness;
	steerSpeedFactor = record.steerSpeedFactor;
	steerFactor = record.steerFactor;
	driftThreshold = record.driftThreshold;
	impactDamageFactor = record.impactDamageFactor;
	maxSteerAngle = static_cast<float>(record.maxSteerAngle);
	wheelOffset = record.wheelOffset;
	skidMarkSetting = record.skidMarkSetting;
	const std::int32_t unused[SVehicleRecord::kUnusedCount] = {record.unused2,  record.unused6,  record.unused11,
															   record.unused20, record.unused21, record.unused24,
															   record.unused27};
	for (int i = 0; i < SVehicleRecord::kUnusedCount; ++i)
		unusedRecordFields[i] = unused[i];
}

void Vehicle::update()
{
	LevelObject::update();
}
