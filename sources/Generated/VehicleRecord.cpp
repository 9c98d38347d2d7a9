/*
 * Fills the vehicle part of a record with one reader call per field, in stream order, after the
 * caller has read the head. The results of the single calls are ignored and the reader's failure
 * state is asked once at the end. The order and type of the calls are the format, so moving or
 * retyping one shifts what the later fields receive.
 */
#include "Generated/VehicleRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool readstrct_Vehicles(ObjectRecordReader& reader, SVehicleRecord& out)
{
	reader.readInt32(out.vehicleClass);
	reader.readInt32(out.unused2);
	reader.readInt32(out.forwardBrakeForce);
	reader.readFloat(out.forwardBrakeFactor);
	reader.readInt32(out.statsModel);
	reader.readInt32(out.unused6);
	reader.readInt32(out.dragForce);
	reader.readInt32(out.tuningE);
	reader.readInt32(out.initialRadioStation);
	reader.readInt32Array(out.templateList);
	reader.readInt32(out.unused11);
	reader.readInt32(out.forwardForce);
	reader.readFloat(out.enterAnimationRate);
	reader.readFloat(out.doorAnimationRate);
	reader.readInt32(out.waterFactor);
	reader.readFloat(out.driftRearGrip);
	reader.readInt32(out.gearTable);
	reader.readInt32(out.health);
	reader.readString(out.leftDoorAnimFile);
	reader.readInt32(out.unused20);
	reader.readInt32(out.unused21);
	reader.readBool(out.templateFlag);
	reader.readInt32(out.mass);
	reader.readInt32(out.unused24);
	reader.readInt32(out.maxHealth);
	reader.readInt32(out.maxSpeedKmh);
	reader.readInt32(out.unused27);
	reader.readInt32(out.aiEngineSound);
	reader.readInt32(out.brakeForce);
	reader.readString(out.rightDoorAnimFile);
	reader.readInt32(out.enginePreset);
	// Fields 32 to 39; the order inside the braces is their stream order.
	for (float* value : {&out.springDamping, &out.maxCompression, &out.maxExtension, &out.springStiffness,
						 &out.steerSpeedFactor, &out.steerFactor, &out.driftThreshold, &out.impactDamageFactor})
		reader.readFloat(*value);
	reader.readInt32(out.maxSteerAngle);
	reader.readInt32(out.wheelOffset);
	reader.readInt32(out.skidMarkSetting);
	// Nothing is undone on failure: out keeps whatever the calls left in it.
	return !reader.failed();
}
