#ifndef GENERATED_VEHICLERECORD_H
#define GENERATED_VEHICLERECORD_H

#include <cstdint>
#include <string>
#include <vector>

#include "Game/World/ObjectRecords.h"

class ObjectRecordReader;

//! A vehicle's template record: the common head, then the vehicle fields in stream order. The
//! fields the vehicle does not use itself are kept for the subsystems that read them.
struct SVehicleRecord
{
	SLevelObjectRecord head;
	std::int32_t vehicleClass = -1;      // 1
	std::int32_t unused2 = 0;            // 2
	std::int32_t forwardBrakeForce = 0;  // 3
	float forwardBrakeFactor = 0.0f;     // 4
	std::int32_t statsModel = -1;        // 5
	std::int32_t unused6 = 0;            // 6
	std::int32_t dragForce = 0;          // 7
	std::int32_t tuningE = 0;            // 8
	std::int32_t initialRadioStation = 0; // 9
	std::vector<std::int32_t> templateList; // 10
	std::int32_t unused11 = 0;           // 11
	std::int32_t forwardForce = 0;       // 12
	float enterAnimationRate = 0.0f;     // 13
	float doorAnimationRate = 0.0f;      // 14
	std::int32_t waterFactor = 0;        // 15
	float driftRearGrip = 0.0f;          // 16
	std::int32_t gearTable = 0;          // 17
	std::int32_t health = 0;             // 18
	std::string leftDoorAnimFile;        // 19
	std::int32_t unused20 = 0;           // 20
	std::int32_t unused21 = 0;           // 21
	bool templateFlag = false;           // 22
	std::int32_t mass = 0;               // 23
	std::int32_t unused24 = 0;           // 24
	std::int32_t maxHealth = 0;          // 25
	std::int32_t maxSpeedKmh = 0;        // 26
	std::int32_t unused27 = 0;           // 27
	std::int32_t aiEngineSound = 0;      // 28: 0..13
	std::int32_t brakeForce = 0;         // 29
	std::string rightDoorAnimFile;       // 30
	std::int32_t enginePreset = 0;       // 31: 0..12
	float springDamping = 0.0f;          // 32
	float maxCompression = 0.0f;         // 33
	float maxExtension = 0.0f;           // 34
	float springStiffness = 0.0f;        // 35
	float steerSpeedFactor = 0.0f;       // 36
	float steerFactor = 0.0f;            // 37
	float driftThreshold = 0.0f;         // 38
	float impactDamageFactor = 0.0f;     // 39
	std::int32_t maxSteerAngle = 0;      // 40
	std::int32_t wheelOffset = 0;        // 41
	std::int32_t skidMarkSetting = 0;    // 42

	//! The fields numbered 2, 6, 11, 20, 21, 24 and 27, in that order.
	static constexpr int kUnusedCount = 7;
	static constexpr int kUnusedOrders[kUnusedCount] = {2, 6, 11, 20, 21, 24, 27};
};

//! Reads the vehicle fields that follow the head (the caller has read `out.head`). False when the
//! reader failed: a string or the list passes the bytes left, or a float is not finite (the reader
//! logs the file and the entry).
bool readstrct_Vehicles(ObjectRecordReader& reader, SVehicleRecord& out);

#endif
