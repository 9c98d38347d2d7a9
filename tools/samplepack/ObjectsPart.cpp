// The world objects area: the metatype table, the layers' object files, the highlight table and
// the models of the town's props and highlights.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CPackCollector.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/HighlightsWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace objectspart
{
namespace st = sample_town;
namespace low = level_object_writer;
namespace lv = lumora::video;

constexpr const char* kObjectsPartName = "objects";
constexpr int kColourSlot = 6;
constexpr float kPi = 3.14159265358979f;
constexpr const char* kModelNode = "model-node";

//! Triangles in one colour, each face its own vertices.
struct SColouredFaces
{
	std::vector<float> Positions;
	std::vector<std::uint32_t> Indices;

	void triangle(const float (&a)[3], const float (&b)[3], const float (&c)[3])
	{
		const auto first = static_cast<std::uint32_t>(Positions.size() / 3);
		for (const float* p : {a, b, c})
			Positions.insert(Positions.end(), p, p + 3);
		Indices.insert(Indices.end(), {first, first + 1, first + 2});
	}
	void quad(const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[3])
	{
		triangle(a, b, c);
		triangle(a, c, d);
	}

	ColladaWriter::SMesh mesh(const std::uint8_t (&rgb)[3]) const
	{
		const auto vertices = static_cast<std::int32_t>(Positions.size() / 3);
		std::string colours;
		for (std::int32_t v = 0; v < vertices; ++v)
			colours.append({static_cast<char>(rgb[0]), static_cast<char>(rgb[1]), static_cast<char>(rgb[2]), '\xFF'});
		ColladaWriter::SMesh out;
		out.Sources = {{lv::EVAVT_FLOAT, 3, ColladaWriter::floats(Positions), vertices * 3},
					   {lv::EVAVT_UBYTE, 4, colours, vertices * 4}};
		ColladaWriter::SPart part;
		part.Indices = Indices;
		part.LastVertex = static_cast<std::uint32_t>(vertices - 1);
		part.Streams[kColourSlot] = 1;
		out.Parts = {part};
		for (int k = 0; k < 3; ++k)
			out.Box[k] = out.Box[3 + k] = Positions[static_cast<std::size_t>(k)];
		for (std::size_t v = 0; v < Positions.size(); v += 3)
			for (int k = 0; k < 3; ++k)
			{
				out.Box[k] = std::min(out.Box[k], Positions[v + static_cast<std::size_t>(k)]);
				out.Box[3 + k] = std::max(out.Box[3 + k], Positions[v + static_cast<std::size_t>(k)]);
			}
		return out;
	}
};

//! A box of that size centred on the origin in x and y, from z 0 up; counter-clockwise outside.
SColouredFaces box(const st::SPoint& size)
{
	const float x0 = -size.X / 2.0f, x1 = size.X / 2.0f, y0 = -size.Y / 2.0f, y1 = size.Y / 2.0f;
	const float z0 = 0.0f, z1 = static_cast<float>(size.Z);
	SColouredFaces f;
	f.quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}); // south
	f.quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}); // east
	f.quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}); // north
	f.quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}); // west
	f.quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}); // top
	f.quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}); // bottom
	return f;
}

//! A flat ring on the ground, a little above it so it is not hidden by the street.
SColouredFaces ring()
{
	constexpr int segments = 24;
	const float inner = static_cast<float>(st::kRingRadius - st::kRingWidth), outer = static_cast<float>(st::kRingRadius);
	const float z = 2.0f;
	SColouredFaces f;
	for (int k = 0; k < segments; ++k)
	{
		const float a0 = 2.0f * kPi * static_cast<float>(k) / segments;
		const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / segments;
		f.quad({inner * std::cos(a0), inner * std::sin(a0), z}, {outer * std::cos(a0), outer * std::sin(a0), z},
			   {outer * std::cos(a1), outer * std::sin(a1), z}, {inner * std::cos(a1), inner * std::sin(a1), z});
	}
	return f;
}

//! An arrow pointing down at the origin: two crossed triangles from kArrowHeight to the tip.
SColouredFaces arrow()
{
	const float h = static_cast<float>(st::kArrowHeight), s = static_cast<float>(st::kArrowSize) / 2.0f;
	const float tipZ = h - static_cast<float>(st::kArrowSize) * 1.5f;
	SColouredFaces f;
	f.triangle({-s, 0.0f, h}, {0.0f, 0.0f, tipZ}, {s, 0.0f, h});
	f.triangle({0.0f, -s, h}, {0.0f, 0.0f, tipZ}, {0.0f, s, h});
	return f;
}

//! The props' container: one node over the mesh with a looping clip "loop" of kPropClipMs.
std::string model(const SColouredFaces& faces, const std::uint8_t (&rgb)[3])
{
	return heldModel(kModelNode, faces.mesh(rgb), "loop", st::kPropClipMs, {});
}

//! The record of the type's family over the head.
std::string recordOf(const low::SHead& h, std::int32_t radius)
{
	if (h.Type == st::kTypeServicePoint || h.Type == st::kTypeProximity)
	{
		low::STrigger tail;
		tail.NavGroup = st::kNoNavGroup;
		tail.NavTriangle = st::kNoNavTriangle;
		tail.Radius = radius;
		return low::trigger(h, tail);
	}
	return low::prop(h);
}

std::string metatypes()
{
	std::map<int, std::string> records;
	for (const st::STemplate& t : st::kTemplates)
		records[t.Index] = recordOf(placedHead(t, t.Name, {0, 0, 0}, 0, 0, t.Flags), 0);
	records.merge(characterMetatypes());
	records.merge(pickupMetatypes()); // pickups and paired triggers
	records.merge(playerMetatypes()); // the player's area
	records.merge(weaponMetatypes()); // weapons
	records.merge(vehicleMetatypes()); // vehicles
	records.merge(boatMetatypes()); // the boat
	records.merge(bikeMetatypes()); // motorbike
	records.merge(heliMetatypes()); // helicopter
	records.merge(missionMetatypes()); // missions: the van, the player's car, the start points
	records.merge(stagingMetatypes()); // staging: the contact, the cab and the side missions' markers
	return low::metatypeTable(records, st::kMetatypeTableSize);
}

std::string townObjects()
{
	std::vector<std::string> records;
	for (const st::SPlacedObject& o : st::kTownObjects)
		records.push_back(recordOf(placedHead(*o.Template, o.Name, o.Position, o.Heading, o.ListKind, o.Flags), o.Radius));
	for (std::string& zone : zoneRecords(0))
		records.push_back(std::move(zone));
	for (std::string& record : townCharacters())
		records.push_back(std::move(record));
	for (std::string& record : playerRecords()) // the player's area
		records.push_back(std::move(record));
	for (std::string& record : vehicleRecords()) // vehicles
		records.push_back(std::move(record));
	for (std::string& record : bikeRecords()) // motorbike
		records.push_back(std::move(record));
	for (std::string& record : heliRecords()) // helicopter
		records.push_back(std::move(record));
	for (std::string& record : missionTownRecords()) // missions: the start points and their cars
		records.push_back(std::move(record));
	records.push_back(tramPathRecord());
	// Spawning: the spawn points and groups.
	for (std::string& record : spawnRecords())
		records.push_back(std::move(record));
	for (std::string& record : pickupRecords(0)) // pickups and paired triggers
		records.push_back(std::move(record));
	for (std::string& record : weaponTownRecords()) // weapons: pickups and the range's target
		records.push_back(std::move(record));
	for (std::string& record : combatTownRecords()) // combat: the fists' target
		records.push_back(std::move(record));
	// cameras: the placed cameras
	for (std::string& record : townCameras())
		records.push_back(std::move(record));
	for (std::string& record : stagingTownRecords()) // staging: the contact, the cab and the checkpoints
		records.push_back(std::move(record));
	return low::entries(records);
}

std::string highlights()
{
	return highlights_writer::file({st::kHighlightModels[0], st::kHighlightModels[1]},
								   {st::kHighlightIcons[0], st::kHighlightIcons[1]});
}

//! "./name" as the pack's file name.
const char* packName(const char* name)
{
	return name[0] == '.' && name[1] == '/' ? name + 2 : name;
}

} // namespace objectspart

std::string boxModel(const sample_town::SPoint& size, const std::uint8_t (&rgb)[3])
{
	return objectspart::model(objectspart::box(size), rgb);
}

bool addObjectsPart(SPackParts& parts)
{
	using namespace objectspart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kMetatypesFile, metatypes(), kObjectsPartName);
	ok = pack.addPackFile(st::kObjectsTownFile, townObjects(), kObjectsPartName) && ok;
	std::vector<std::string> harbour = zoneRecords(1);
	for (std::string& record : pickupRecords(1)) // pickups and paired triggers
		harbour.push_back(std::move(record));
	for (std::string& record : boatHarbourRecords()) // the boat
		harbour.push_back(std::move(record));
	ok = pack.addPackFile(st::kObjectsHarbourFile, low::entries(harbour), kObjectsPartName) && ok;
	ok = pack.addPackFile(st::kHighlightsFile, highlights(), kObjectsPartName) && ok;
	ok = pack.addPackFile(packName(st::kCrateTemplate.Model), model(box(st::kCrateSize), st::kCrateColour),
						  kObjectsPartName) && ok;
	ok = pack.addPackFile(packName(st::kCoverCrateTemplate.Model), model(box(st::kCoverCrateSize), st::kCoverCrateColour),
						  kObjectsPartName) && ok;
	ok = pack.addPackFile(packName(st::kKioskTemplate.Model), model(box(st::kKioskSize), st::kKioskColour),
						  kObjectsPartName) && ok;
	ok = pack.addPackFile(packName(st::kHighlightModels[0]), model(ring(), st::kRingColour), kObjectsPartName) && ok;
	ok = pack.addPackFile(packName(st::kHighlightModels[1]), model(arrow(), st::kArrowColour), kObjectsPartName) && ok;
	return ok;
}
