// The vehicle seeds of fuzz_level_objects and fuzz_metatypes: templates and placed vehicles of
// types 3 to 6, whole, with values outside their ranges (gear table, mass, sound choices), with a
// float that is no number, with a template list and a door file longer than the bytes left, and
// cut inside the record. The motorbike's record carries its reverse limit after the vehicle part,
// the boat's its land flag and one value; the helicopter's nothing; one boat lacks its values.
#ifndef KESTRANE_FUZZ_VEHICLESEEDS_H
#define KESTRANE_FUZZ_VEHICLESEEDS_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/VehicleRecordWriter.h"

namespace vehicle_seeds
{
//! The record with the template list's count (or, with door, the left door file's length) raised
//! far past the bytes left: its high byte set.
inline std::string pastEnd(const level_object_writer::SHead& head, const level_object_writer::SVehicle& v, bool door)
{
	RecordWriter headOnly;
	level_object_writer::writeHead(headOnly, head);
	std::string bytes = level_object_writer::vehicle(head, v);
	// Nine int32 values come before the list; the list's values and eight more before the door.
	const std::size_t list = headOnly.bytes().size() + 9 * 4;
	const std::size_t at = door ? list + 4 + 4 * v.TemplateList.size() + 8 * 4 : list;
	bytes[at + 3] = char(0x40);
	return bytes;
}

//! The four kinds' templates by metatype (20 to 23), and a sedan of odd values at 24.
inline std::map<int, std::string> templates(const level_object_writer::SVehicle& car, const level_object_writer::SVehicle& odd)
{
	namespace low = level_object_writer;
	low::SHead h;
	h.Model = "./car_sedan.bdae";
	const auto named = [&h](std::int32_t type, const char* name) {
		low::SHead t = h;
		t.Type = type;
		t.Name = name;
		return t;
	};
	return {{20, low::vehicle(named(3, "CarSedan"), car)},
			{21, low::vehicle(named(4, "Bike"), car, {60})},
			{22, low::vehicle(named(5, "Boat"), car) + RecordWriter().writeBool(true).writeInt32(7).bytes()},
			{23, low::vehicle(named(6, "Copter"), car)},
			{24, low::vehicle(named(3, "OddSedan"), odd)}};
}

//! The sedan's values as the seeds give them.
inline level_object_writer::SVehicle sedanValues()
{
	level_object_writer::SVehicle car;
	car.ForwardBrakeFactor = 2.0f;
	car.TemplateList = {101};
	car.LeftDoorFile = "./anim_car_door_left.bdae";
	car.RightDoorFile = "./anim_car_door_right.bdae";
	car.EnginePreset = 1;
	return car;
}

//! The same with every checked value out of its range.
inline level_object_writer::SVehicle oddValues()
{
	level_object_writer::SVehicle odd = sedanValues();
	odd.GearTable = 9;
	odd.Mass = 0;
	odd.MaxSpeedKmh = -5;
	odd.AiEngineSound = 14;
	odd.EnginePreset = 13;
	return odd;
}

inline void add(SeedFileList& seeds)
{
	namespace low = level_object_writer;
	const auto head = [](std::int32_t type, const char* name) {
		low::SHead h;
		h.Type = type;
		h.Name = name;
		h.Model = "./car_sedan.bdae";
		h.Position[0] = 62400.0f;
		h.Position[1] = 14100.0f;
		h.Rotation[2] = 180.0f;
		return h;
	};
	// Placed vehicles are named after their templates (the level file's names) and the templates
	// after the kinds (the metatype table's).
	const low::SHead sedan = head(3, "CarSedan_01"), bike = head(4, "Bike_01"), boat = head(5, "Boat_01"),
					 copter = head(6, "Copter_01");
	const low::SVehicle car = sedanValues();
	const low::SVehicle odd = oddValues();
	low::SVehicle notANumber = car;
	notANumber.SteerFactor = std::numeric_limits<float>::quiet_NaN();

	const std::string whole = low::vehicle(sedan, car);
	const std::string motorbike = low::vehicle(bike, car, {60});
	const std::string dinghy = low::vehicle(boat, car) + RecordWriter().writeBool(true).writeInt32(7).bytes();
	const std::string helicopter = low::vehicle(copter, car);
	seeds.emplace_back("vehicles.bin", low::entries({whole, motorbike, dinghy, helicopter, low::vehicle(boat, car)}));
	seeds.emplace_back("vehicles_odd.bin", low::entries({low::vehicle(sedan, odd), low::vehicle(sedan, notANumber)}));
	seeds.emplace_back("vehicles_past_end.bin", low::entries({pastEnd(sedan, car, false), pastEnd(sedan, car, true)}));
	for (std::size_t keep : {std::size_t(3), std::size_t(30), std::size_t(100)})
		if (keep < whole.size())
			seeds.emplace_back("vehicle_cut_" + std::to_string(keep) + ".bin",
							   low::entries({whole.substr(0, whole.size() - keep)}));
	seeds.emplace_back("vehicle_metatypes.gmap", low::metatypeTable(templates(car, odd), 256));
}
} // namespace vehicle_seeds

#endif
