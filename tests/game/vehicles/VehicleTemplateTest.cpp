// The vehicle's template record: what the reader takes from the bytes the record writer makes,
// where initFromRecord puts each value, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/Moto.h"
#include "Game/World/ObjectRecordReader.h"
#include "Generated/VehicleRecord.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/VehicleRecordWriter.h"

namespace
{
namespace low = level_object_writer;

//! Every field a value of its own, so a field read into its neighbour shows.
low::SVehicle distinctTail()
{
	// A new field must be given a value here too, because the tests for fallbacks, short records
	// and bad values all start from this record and change one thing in it.
	low::SVehicle t;
	t.VehicleClass = 6;
	// Each UnusedN field holds 100 + N, such as 102 for field 2 and 127 for field 27, which lets
	// the field test check them in one loop by their order.
	t.Unused2 = 102;
	t.ForwardBrake = 20;
	t.ForwardBrakeFactor = 2.0f;
	t.StatsModel = 7;
	t.Unused6 = 106;
	t.Drag = 33;
	t.TuningE = 44;
	t.RadioStation = 5;
	// The offsets in the test of bad lengths count on exactly three entries here. The -3 shows
	// that the sign of an entry is kept.
	t.TemplateList = {101, 7, -3};
	t.Unused11 = 111;
	t.ForwardForce = 1500;
	t.EnterAnimationRate = 1.25f;
	t.DoorAnimationRate = 0.75f;
	t.WaterFactor = 9;
	t.DriftRearGrip = 0.6f;
	t.GearTable = 3;
	t.Health = 80;
	t.LeftDoorFile = "anim_car_door_left.bdae";
	t.Unused20 = 120;
	t.Unused21 = 121;
	t.TemplateFlag = true;
	t.Mass = 1000;
	t.Unused24 = 124;
	t.MaxHealth = 150;
	t.MaxSpeedKmh = 120;
	t.Unused27 = 127;
	t.AiEngineSound = 4;
	t.BrakeForce = 55;
	t.RightDoorFile = "anim_car_door_right.bdae";
	t.EnginePreset = 1;
	t.SpringDamping = 0.1f;
	t.MaxCompression = 0.2f;
	t.MaxExtension = 0.3f;
	t.SpringStiffness = 0.4f;
	t.SteerSpeedFactor = 0.5f;
	t.SteerFactor = 1.5f;
	t.DriftThreshold = 0.7f;
	t.ImpactDamageFactor = 1.1f;
	t.MaxSteerAngle = 35;
	t.WheelOffset = -12;
	t.SkidMarkSetting = 3;
	return t;
}

// The default name is also the one the fallback test looks for in the warnings.
low::SHead carHead(const char* name = "CarSedan_01")
{
	low::SHead head;
	head.Type = 3;
	head.Name = name;
	// A template as the metatype file holds it: not in play, so no chassis is made.
	head.Flags = 0;
	head.Position[0] = 62400.0f;
	head.Position[1] = 14100.0f;
	return head;
}

//! Reads the head and the vehicle fields the way the factory does; false when the reader failed.
bool readVehicle(const std::string& bytes, SVehicleRecord& out)
{
	ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
							  "vehicles.test", 0);
	// The head comes first in the bytes, and the vehicle fields are not tried once it has failed.
	// The refusal tests expect one warning for each bad record, wherever it breaks off.
	if (!out.head.read(reader))
		return false;
	return readstrct_Vehicles(reader, out);
}

//! A car initialised from the written record (metatype set first, as the factory does).
void initCar(Car& car, const low::SVehicle& tail, int metatype = 20)
{
	SVehicleRecord record;
	// ASSERT_TRUE leaves only this helper. After a failed read the calling test goes on with a car
	// that was never initialised, so its own checks fail as well.
	ASSERT_TRUE(readVehicle(low::vehicle(carHead(), tail), record));
	car.setMetatype(metatype);
	car.initFromRecord(record);
}
} // namespace

TEST(VehicleTemplate, EveryFieldLandsWhereTheRecordSays)
{
	Car car;
	initCar(car, distinctTail());
	EXPECT_STREQ(car.getName(), "CarSedan_01");
	// 120 km/h divided by 3.6 is 33.333 m/s. The record's own number stays in maxSpeedKmh.
	EXPECT_NEAR(car.maxSpeed, 33.333f, 1e-3f);
	EXPECT_FLOAT_EQ(car.maxSpeedKmh, 120.0f);
	// The brake force is the product of two record fields: ForwardBrake 20 times
	// ForwardBrakeFactor 2.0.
	EXPECT_FLOAT_EQ(car.forwardBrakeForce, 40.0f);
	EXPECT_EQ(car.mass, 1000u);
	// Mass times standard gravity: 1000 * 9.80665.
	EXPECT_NEAR(car.weight, 9806.65f, 1e-2f);
	EXPECT_EQ(car.templateList, (std::vector<std::int32_t>{101, 7, -3}));
	EXPECT_EQ(car.vehicleClass, 6);
	EXPECT_EQ(car.statsModel, 7);
	EXPECT_EQ(car.getTemplateInt(), 7);
	EXPECT_FLOAT_EQ(car.dragForce, 33.0f);
	EXPECT_EQ(car.tuningE, 44);
	EXPECT_EQ(car.initialRadioStation, 5);
	EXPECT_FLOAT_EQ(car.forwardForce, 1500.0f);
	EXPECT_FLOAT_EQ(car.enterAnimationRate, 1.25f);
	EXPECT_FLOAT_EQ(car.doorAnimationRate, 0.75f);
	EXPECT_FLOAT_EQ(car.waterFactor, 9.0f);
	EXPECT_FLOAT_EQ(car.driftRearGrip, 0.6f);
	EXPECT_EQ(car.gearTable, 3);
	EXPECT_EQ(car.getHealth(), 80);
	EXPECT_EQ(car.getMaxHealth(), 150);
	EXPECT_EQ(car.leftDoorAnimFile, "anim_car_door_left.bdae");
	EXPECT_EQ(car.rightDoorAnimFile, "anim_car_door_right.bdae");
	// The two getters are opposites, so a set flag has to give 1 and 0.
	EXPECT_EQ(car.getTemplateFlag(), 1);
	EXPECT_EQ(car.lacksTemplateFlag(), 0);
	EXPECT_FLOAT_EQ(car.brakeForce, 55.0f);
	EXPECT_FLOAT_EQ(car.springDamping, 0.1f);
	EXPECT_FLOAT_EQ(car.maxCompression, 0.2f);
	EXPECT_FLOAT_EQ(car.maxExtension, 0.3f);
	EXPECT_FLOAT_EQ(car.springStiffness, 0.4f);
	EXPECT_FLOAT_EQ(car.steerSpeedFactor, 0.5f);
	EXPECT_FLOAT_EQ(car.steerFactor, 1.5f);
	EXPECT_FLOAT_EQ(car.driftThreshold, 0.7f);
	EXPECT_FLOAT_EQ(car.impactDamageFactor, 1.1f);
	EXPECT_FLOAT_EQ(car.maxSteerAngle, 35.0f);
	EXPECT_EQ(car.wheelOffset, -12);
	EXPECT_EQ(car.skidMarkSetting, 3);
	// The fields the vehicle does not use are kept for those that read them.
	for (int order : SVehicleRecord::kUnusedOrders)
		EXPECT_EQ(car.getUnusedRecordField(order), 100 + order) << "field " << order;
	// Field 1 is one the vehicle uses: it carries the class, 6. Asked for as an unused field it
	// gives 0, not the 6.
	EXPECT_EQ(car.getUnusedRecordField(1), 0);
}

TEST(VehicleTemplate, GearSoundIsOffForTheGearlessMetatypes)
{
	// 57 and 60 lie directly beside the gearless pair 58 and 59, and 183 directly below 184, so a
	// comparison that is off by one shows here.
	const struct
	{
		int metatype;
		int gearSound;
	} cases[] = {{58, 0}, {59, 0}, {96, 0}, {184, 0}, {20, 1}, {57, 1}, {60, 1}, {183, 1}, {193, 1}};
	for (const auto& c : cases)
	{
		// A new car for each case, so that the result of the case before cannot carry over.
		Car car;
		initCar(car, distinctTail(), c.metatype);
		EXPECT_EQ(car.hasGearSound, c.gearSound) << "metatype " << c.metatype;
	}
}

TEST(VehicleTemplate, OutOfRangeValuesFallBackWithALogLineNamingTheRecord)
{
	// The rows stand on both sides of each upper limit: gear table 6 is kept and 7 becomes 0,
	// engine sound 13 is kept and 14 is reported, and the last row also carries preset 12, one
	// below the reported 13. A line of nullptr means that no warning may appear.
	const struct
	{
		const char* what;
		std::int32_t gearTable;
		std::int32_t mass;
		std::int32_t preset;
		std::int32_t aiSound;
		std::int32_t wantGearTable;
		// The record's mass is signed and the car's is not. Converted as it stands, -5 would
		// become 4294967291; the reader of a bad mass gets 1 instead.
		std::uint32_t wantMass;
		const char* line;
	} cases[] = {
		{"gear table 7", 7, 1000, 1, 0, 0, 1000, "gear table 7"},
		{"gear table -1", -1, 1000, 1, 0, 0, 1000, "gear table -1"},
		{"gear table 6 kept", 6, 1000, 1, 0, 6, 1000, nullptr},
		{"mass 0", 0, 0, 1, 0, 0, 1, "mass 0"},
		{"mass -5", 0, -5, 1, 0, 0, 1, "mass -5"},
		{"preset 13", 0, 1000, 13, 0, 0, 1000, "engine preset 13"},
		{"ai sound 14", 0, 1000, 1, 14, 0, 1000, "engine sound 14"},
		{"ai sound 13 kept", 0, 1000, 12, 13, 0, 1000, nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		low::SVehicle tail = distinctTail();
		tail.GearTable = c.gearTable;
		tail.Mass = c.mass;
		tail.EnginePreset = c.preset;
		tail.AiEngineSound = c.aiSound;
		// The capture must exist before initCar runs, since the warnings are logged during that
		// call.
		LogCapture log(lumora::ELL_WARNING);
		Car car;
		initCar(car, tail);
		EXPECT_EQ(car.gearTable, c.wantGearTable);
		EXPECT_EQ(car.mass, c.wantMass);
		// The weight has to follow the corrected mass: a record mass of 0 falls back to 1, which
		// leaves a weight above zero.
		EXPECT_GT(car.weight, 0.0f);
		// Only the value out of range is named.
		for (const char* fragment : {": gear table", ": mass", ": engine preset", ": engine sound"})
		{
			const std::string what = fragment + 2; // the line names the value after the record
			// Skipping the first two characters turns ": mass" into "mass", which is then compared
			// with the start of the expected line. For "mass -5" that makes named true for the
			// mass fragment and false for the other three, so a stray second warning fails the
			// case.
			const bool named = c.line != nullptr && std::string(c.line).compare(0, what.size(), what) == 0;
			EXPECT_EQ(log.contains(fragment, lumora::ELL_WARNING), named) << fragment << ": " << log.text();
		}
		if (c.line != nullptr)
		{
			EXPECT_TRUE(log.contains(c.line, lumora::ELL_WARNING)) << log.text();
			EXPECT_TRUE(log.contains("CarSedan_01", lumora::ELL_WARNING)) << log.text();
		}
	}
}

TEST(VehicleTemplate, EveryShortRecordIsRefusedWithoutReadingPastIt)
{
	const std::string whole = low::vehicle(carHead(), distinctTail());
	SVehicleRecord complete;
	// The whole record must be readable first. Otherwise the refusals below could have another
	// cause than the missing bytes.
	ASSERT_TRUE(readVehicle(whole, complete));
	// Runs from an empty record to one that lacks only its last byte, so the cut falls at and
	// inside every field, the list and both names included.
	for (std::size_t length = 0; length < whole.size(); ++length)
	{
		LogCapture log(lumora::ELL_WARNING);
		SVehicleRecord record;
		// A copy of exactly that many bytes, so a read past it would be caught by the sanitizer.
		const std::string cut = whole.substr(0, length);
		EXPECT_FALSE(readVehicle(cut, record)) << length << " of " << whole.size() << " bytes";
		// Exactly one warning: the fields that come after the first failed read must not add lines
		// of their own.
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << length << ": " << log.text();
	}
}

TEST(VehicleTemplate, BadLengthsCountsAndFloatsAreRefused)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	low::SVehicle tail = distinctTail();
	// Head and tail are written apart so that the offsets below count from the start of the tail
	// and do not depend on the length of the object's name.
	const std::string vehicleBytes = low::vehicleTail(tail);
	const std::string headBytes = low::prop(carHead());

	// The list count (field 10) and the first door name (field 19) sit at known places of the tail.
	const std::size_t countAt = 9 * 4;
	// After the count at 36 come its own 4 bytes, three list entries (12) and fields 11 to 18
	// (32), so the length of the first door name is at byte 84.
	const std::size_t leftNameAt = countAt + 4 + 3 * 4 + 8 * 4;
	const auto patched = [&](std::size_t at, std::int32_t value) {
		std::string bytes = vehicleBytes;
		RecordWriter w;
		w.writeInt32(value);
		bytes.replace(at, 4, w.bytes());
		return headBytes + bytes;
	};
	// Writing the values that are already there must change nothing. This proves both offsets, and
	// a change of the record layout stops the test here instead of letting it damage some other
	// field.
	ASSERT_EQ(patched(countAt, 3), headBytes + vehicleBytes);
	ASSERT_EQ(patched(leftNameAt, static_cast<std::int32_t>(tail.LeftDoorFile.size())), headBytes + vehicleBytes);

	struct SCase
	{
		const char* what;
		std::string bytes;
	};
	// Takes a pointer to the member, so one helper can put a bad value into whichever float field
	// a case names.
	const auto withFloat = [&](float low::SVehicle::*field, float value) {
		low::SVehicle t = distinctTail();
		t.*field = value;
		return low::vehicle(carHead(), t);
	};
	// 1 << 20 is 1048576, far more than the bytes that follow, so the count and the length have to
	// be checked against what is left. The negative values have to be refused as well.
	const SCase cases[] = {
		{"list count past the end", patched(countAt, 1 << 20)},
		{"negative list count", patched(countAt, -1)},
		{"door name past the end", patched(leftNameAt, 1 << 20)},
		{"negative door name length", patched(leftNameAt, -4)},
		{"brake factor NaN", withFloat(&low::SVehicle::ForwardBrakeFactor, nan)},
		{"steer factor infinite", withFloat(&low::SVehicle::SteerFactor, inf)},
		{"impact factor -infinite", withFloat(&low::SVehicle::ImpactDamageFactor, -inf)},
	};
	for (const SCase& c : cases)
	{
		LogCapture log(lumora::ELL_WARNING);
		SVehicleRecord record;
		EXPECT_FALSE(readVehicle(c.bytes, record)) << c.what;
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << c.what << ": " << log.text();
	}
}

TEST(VehicleTemplate, TheKindsSlot101ReadsItsValuesAfterTheRecord)
{
	const std::string record = low::vehicle(carHead("Kind_01"), distinctTail());
	// The result comes back through taken because the ASSERT macros need a function that returns
	// nothing. If one of them fails, taken keeps the value the caller gave it.
	const auto extended = [](const std::string& bytes, SVehicleRecord& out, Vehicle& kind, bool& taken) {
		ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
								  "vehicles.test", 1);
		ASSERT_TRUE(out.head.read(reader));
		ASSERT_TRUE(readstrct_Vehicles(reader, out));
		// The last branch casts without a check, so only a Moto, a Boat or a Helicopter may be
		// passed. Another kind needs a branch of its own.
		if (auto* bike = dynamic_cast<Moto*>(&kind))
			taken = bike->initFromExtendedRecord(out, reader);
		else if (auto* boat = dynamic_cast<Boat*>(&kind))
			taken = boat->initFromExtendedRecord(out, reader);
		else
			taken = static_cast<Helicopter&>(kind).initFromExtendedRecord(out, reader);
		// The kind has to use up its extra values exactly; a byte left over means that it read too
		// little.
		EXPECT_EQ(reader.bytesLeft(), 0);
	};
	{
		Moto bike;
		SVehicleRecord r;
		bool taken = false;
		// A bike's record is followed by one integer, the limit for its reverse speed.
		extended(record + RecordWriter().writeInt32(250).bytes(), r, bike, taken);
		ASSERT_TRUE(taken);
		EXPECT_EQ(bike.reverseSpeedLimit, 250u);
		EXPECT_FLOAT_EQ(bike.forwardBrakeForce, 40.0f);
	}
	{
		Boat boat;
		SVehicleRecord r;
		bool taken = false;
		// A boat's record is followed by a flag and then an integer, read in that order.
		extended(record + RecordWriter().writeBool(true).writeInt32(-7).bytes(), r, boat, taken);
		ASSERT_TRUE(taken);
		EXPECT_EQ(boat.amphibious, 1);
		EXPECT_EQ(boat.recordValue, -7);
		EXPECT_EQ(boat.gearTable, 3);
	}
	{
		Helicopter helicopter;
		SVehicleRecord r;
		bool taken = false;
		// The helicopter gets the plain record with nothing behind it and must still accept it.
		extended(record, r, helicopter, taken);
		ASSERT_TRUE(taken);
		EXPECT_EQ(helicopter.mass, 1000u);
		EXPECT_EQ(helicopter.useSecondSteerInput, 0);
	}
	// A bike or boat record without its values is refused and initialises nothing.
	{
		LogCapture log(lumora::ELL_WARNING);
		Moto bike;
		SVehicleRecord r;
		// Starts as true, so the false after the bike's call can only come from that call.
		bool taken = true;
		extended(record, r, bike, taken);
		EXPECT_FALSE(taken);
		EXPECT_EQ(bike.getName(), nullptr);
		Boat boat;
		SVehicleRecord b;
		// Only the first of the boat's two values is there, so the reading fails halfway. The mass
		// of 0 below shows that the common fields are not applied before the extra ones have been
		// read.
		extended(record + RecordWriter().writeBool(true).bytes(), b, boat, taken);
		EXPECT_FALSE(taken);
		EXPECT_EQ(boat.mass, 0u);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u) << log.text();
	}
}
