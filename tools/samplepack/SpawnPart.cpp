// The spawn area's records of the town's object file: the spawn points and spawn groups.
#include <string>
#include <vector>

#include "PackHeading.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/SpawnRecordWriter.h"

namespace spawnpart
{
namespace st = sample_town;
namespace low = level_object_writer;
namespace srw = spawn_record_writer;

// Writes the town's spawn points and spawn groups as serialised object records. spawnRecords walks
// the two tables, points first and then groups; for each row headOf fills the part common to both
// record kinds, and metatypesOf turns the row's kind into the list of templates to spawn. A group
// adds its day and night caps and the two corners of its box.
low::SHead headOf(std::int32_t type, const char* name, const st::SPoint& at, std::int32_t heading)
{
	low::SHead h;
	h.Type = type;
	h.Name = name;
	h.Flags = 0;
	h.ListKind = 3;
	h.Position[0] = static_cast<float>(at.X);
	h.Position[1] = static_cast<float>(at.Y);
	h.Position[2] = static_cast<float>(at.Z);
	h.Rotation[2] = st::recordTurnOf(heading);
	return h;
}

//! The metatypes a kind spawns: the pedestrian templates, or the sedan.
std::vector<std::int32_t> metatypesOf(std::int32_t kind)
{
	// Only the car kind is tested, so any other kind gets the pedestrian list.
	if (kind == st::kSpawnKindCar)
		return {st::kCarSedanIndex};
	return std::vector<std::int32_t>(std::begin(st::kPedestrianIndices), std::end(st::kPedestrianIndices));
}
} // namespace spawnpart

std::vector<std::string> spawnRecords()
{
	using namespace spawnpart;
	std::vector<std::string> records;
	for (const st::SSpawnPoint& p : st::kSpawnPoints)
	{
		srw::SPoint tail;
		tail.NavA = st::kNoNavGroup;
		tail.NavB = st::kNoNavTriangle;
		tail.Kind = p.Kind;
		tail.Metatypes = metatypesOf(p.Kind);
		records.push_back(srw::point(headOf(st::kTypeSpawnPoint, p.Name, p.Position, p.Heading), tail));
	}
	for (const st::SSpawnGroup& g : st::kSpawnGroups)
	{
		srw::SPoint tail;
		tail.NavA = st::kNoNavGroup;
		tail.NavB = st::kNoNavTriangle;
		tail.Kind = g.Kind;
		tail.Metatypes = metatypesOf(g.Kind);
		srw::SGroup extra;
		extra.DayCap = g.DayCap;
		extra.NightCap = g.NightCap;
		const st::SPoint corners[2] = {g.Upper, g.Lower};
		for (int k = 0; k < 2; ++k)
		{
			// Index 0 is the upper corner in both corners and out, so the pair must keep the same
			// order.
			std::int32_t* out = k == 0 ? extra.Upper : extra.Lower;
			out[0] = corners[k].X;
			out[1] = corners[k].Y;
			out[2] = corners[k].Z;
		}
		// The head stands midway between the corners, with z 0 whatever their heights: X 10 and 20
		// give 15.
		const st::SPoint middle = {(g.Lower.X + g.Upper.X) / 2, (g.Lower.Y + g.Upper.Y) / 2, 0};
		records.push_back(srw::group(headOf(st::kTypeSpawnGroup, g.Name, middle, 0), tail, extra));
	}
	return records;
}
