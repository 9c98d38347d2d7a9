// The vehicle seeds of fuzz_level_objects and fuzz_metatypes: templates and placed vehicles of
// types 3 to 6, whole, with values outside their ranges (gear table, mass, sound choices), with a
// float that is no number, with a template list and a door file longer than the bytes left, and
// cut inside the record. The motorbike, boat and helicopter records carry a few values after the
// common vehicle part, as their kinds read them.
#ifndef KESTRANE_FUZZ_VEHICLESEEDS_H
#define KESTRANE_FUZZ_VEHICLESEEDS_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/RecordWriter.h"

namespace vehicle_seeds
{
//! The values of a vehicle record after the head that the seeds vary.
struct SValues
{
	std::int32_t gearTable = 0;
	std::int32_t mass = 1000;
	std::int32_t maxSpeedKmh = 120;
	std::int32_t aiEngineSound = 0;
	std::int32_t enginePreset = 1;
	float steerFactor = 1.0f;
	std::vector<std::int32_t> templateList = {101};
	std::string leftDoor = "./anim_car_door_left.bdae";
	std::int32_t extraValues = 0; //!< int32 values after the vehicle part (the kinds' own)
};

//! A whole record in stream order: head, then the 42 vehicle values, then the kind's values.
inline std::string record(const level_object_writer::SHead& head, const SValues& v)
{
	RecordWriter out;
	level_object_writer::writeHead(out, head);
	out.writeInt32(0).writeInt32(0).writeInt32(20).writeFloat(2.0f).writeInt32(-1).writeInt32(0); // 1-6
	out.writeInt32(5).writeInt32(0).writeInt32(0).writeInt32Array(v.templateList);                 // 7-10
	out.writeInt32(0).writeInt32(1000).writeFloat(1.0f).writeFloat(1.0f).writeInt32(1).writeFloat(0.8f); // 11-16
	out.writeInt32(v.gearTable).writeInt32(100).writeString(v.leftDoor).writeInt32(0).writeInt32(0); // 17-21
	out.writeBool(false).writeInt32(v.mass).writeInt32(0).writeInt32(100).writeInt32(v.maxSpeedKmh); // 22-26
	out.writeInt32(0).writeInt32(v.aiEngineSound).writeInt32(25).writeString("./anim_car_door_right.bdae"); // 27-30
	out.writeInt32(v.enginePreset);                                                                  // 31
	out.writeFloat(0.3f).writeFloat(8.0f).writeFloat(8.0f).writeFloat(0.5f);                          // 32-35
	out.writeFloat(0.5f).writeFloat(v.steerFactor).writeFloat(0.6f).writeFloat(1.0f);                 // 36-39
	out.writeInt32(35).writeInt32(0).writeInt32(0);                                                   // 40-42
	for (std::int32_t i = 0; i < v.extraValues; ++i)
		out.writeInt32(i);
	return out.bytes();
}

//! Where the vehicle part starts: the head's size.
inline std::size_t headSize(const level_object_writer::SHead& head)
{
	RecordWriter out;
	level_object_writer::writeHead(out, head);
	return out.bytes().size();
}

//! The record with the template list's count (or, with door, the left door file's length) raised
//! far past the bytes left: its high byte set.
inline std::string pastEnd(const level_object_writer::SHead& head, const SValues& v, bool door)
{
	std::string bytes = record(head, v);
	// Nine int32 values come before the list; eight more and the list's values before the door.
	const std::size_t list = headSize(head) + 9 * 4;
	const std::size_t at = door ? list + 4 + 4 * v.templateList.size() + 8 * 4 : list;
	bytes[at + 3] = char(0x40);
	return bytes;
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
	const low::SHead sedan = head(3, "CarSedan"), bike = head(4, "Bike"), boat = head(5, "Boat"),
					 copter = head(6, "Copter");
	SValues car;
	SValues kind = car;
	kind.extraValues = 4;
	SValues odd;
	odd.gearTable = 9;
	odd.mass = 0;
	odd.maxSpeedKmh = -5;
	odd.aiEngineSound = 14;
	odd.enginePreset = 13;
	SValues notANumber;
	notANumber.steerFactor = std::numeric_limits<float>::quiet_NaN();
	const std::string whole = record(sedan, car);
	const std::string vehicles = low::entries({whole, record(bike, kind), record(boat, kind), record(copter, kind)});
	seeds.emplace_back("vehicles.bin", vehicles);
	seeds.emplace_back("vehicles_odd.bin", low::entries({record(sedan, odd), record(sedan, notANumber)}));
	seeds.emplace_back("vehicles_past_end.bin", low::entries({pastEnd(sedan, car, false), pastEnd(sedan, car, true)}));
	for (std::size_t keep : {std::size_t(3), std::size_t(30), std::size_t(100)})
		if (keep < whole.size())
			seeds.emplace_back("vehicle_cut_" + std::to_string(keep) + ".bin",
							   low::entries({whole.substr(0, whole.size() - keep)}));
	seeds.emplace_back("vehicle_metatypes.gmap",
					   low::metatypeTable({{20, whole}, {21, record(bike, kind)}, {22, record(boat, kind)},
										   {23, record(copter, kind)}, {24, record(sedan, odd)}},
										  256));
}
} // namespace vehicle_seeds

#endif
