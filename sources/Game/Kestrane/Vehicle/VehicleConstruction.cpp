#include "Game/Kestrane/Vehicle/Vehicle.h"

#include "Generated/VehicleRecord.h"
#include "lumora/os/Printer.h"

namespace
{
//! The object's name, taken from the record's head.
const char* recordName(const Vehicle& vehicle)
{
	return vehicle.getName() != nullptr ? vehicle.getName() : "(unnamed)";
}
} // namespace

// Construction and the template: the fields take their initial values where they are declared.

Vehicle::Vehicle() = default;

void Vehicle::initFromRecord(SVehicleRecord& record)
{
	LevelObject::initFromRecord(record.head);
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
	if (gearTable < 0 || gearTable > 6)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: gear table %d is not 0..6; table 0 instead",
								  recordName(*this), gearTable);
		gearTable = 0;
	}
	health = record.health;
	leftDoorAnimFile = record.leftDoorAnimFile;
	templateFlag = record.templateFlag ? 1 : 0;
	// The mass divides later (the immovable mass, the wreck): it stays positive.
	mass = record.mass > 0 ? static_cast<std::uint32_t>(record.mass) : 1u;
	if (record.mass <= 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: mass %d is not positive; 1 instead", recordName(*this),
								  record.mass);
	weight = static_cast<float>(mass) * 9.80665f;
	maxHealth = record.maxHealth;
	maxSpeedKmh = static_cast<float>(record.maxSpeedKmh);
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
	if (!setupEnginePreset(record.enginePreset))
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: engine preset %d is not 0..12; no engine sound",
								  recordName(*this), record.enginePreset);
	if (record.aiEngineSound < 0 || record.aiEngineSound > 13)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: engine sound %d is not 0..13; none when others drive",
								  recordName(*this), record.aiEngineSound);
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
