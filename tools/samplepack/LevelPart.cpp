// The level's own files: the city-parts list and its layer records, the harbour water and the ocean.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackEmitters.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/LevelDataWriter.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace levelpart
{
namespace st = sample_town;
namespace lv = lumora::video;

constexpr const char* kLevelPartName = "level";
//! The part's stream slot of the vertex colour.
constexpr int kColourSlot = 6;

//! One flat rectangle at height z in one colour, facing up.
ColladaWriter::SMesh flatRectangle(float x0, float y0, float x1, float y1, float z, const std::uint8_t (&colour)[4])
{
	const std::vector<float> positions = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
	std::string colours;
	for (int v = 0; v < 4; ++v)
		colours.append(reinterpret_cast<const char*>(colour), 4);
	ColladaWriter::SMesh mesh;
	mesh.Sources = {{lv::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), 12}, {lv::EVAVT_UBYTE, 4, colours, 16}};
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2, 0, 2, 3};
	part.LastVertex = 3;
	part.Streams[kColourSlot] = 1;
	mesh.Parts = {part};
	const float box[6] = {x0, y0, z, x1, y1, z};
	for (int k = 0; k < 6; ++k)
		mesh.Box[k] = box[k];
	return mesh;
}

//! A square of that size centred on the Town Square at the water line.
ColladaWriter::SMesh oceanSquare(std::int32_t size, const std::uint8_t (&colour)[4])
{
	const float half = static_cast<float>(size) / 2.0f;
	const float cx = static_cast<float>(st::kSquareCentre.X), cy = static_cast<float>(st::kSquareCentre.Y);
	return flatRectangle(cx - half, cy - half, cx + half, cy + half, static_cast<float>(st::kWaterZ), colour);
}

//! An untextured effect drawn in the vertex colour, blended when asked.
ColladaWriter::SEffect colourEffect(const char* id, unsigned looks)
{
	ColladaWriter::SEffect effect;
	effect.Id = id;
	effect.FixedTechniques.push_back({"Default", {default_effects::fixedPass(looks, 0)}});
	effect.ProgrammableTechniques.push_back({"Default", {default_effects::programmablePass(looks)}});
	return effect;
}

//! A container of meshes, each its own node "NAME" over the geometry "NAME-mesh" (the name of the
//! mesh node made of it), all on one effect.
std::string flatContainer(const char* sceneName, const ColladaWriter::SEffect& effect,
						  const std::vector<std::pair<std::string, ColladaWriter::SMesh>>& meshes,
						  const char* file = nullptr)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	collada.addEffect(effect);
	collada.addMaterial({effect.Id + "-material", 0, "", "", {}});
	std::vector<ColladaWriter::SNode> nodes;
	for (const auto& [name, mesh] : meshes)
	{
		collada.addGeometry(name + "-mesh", mesh);
		ColladaWriter::SNode node;
		node.Uid = node.Name = name;
		node.GeometryUrls = {"#" + name + "-mesh"};
		node.GeometryMaterials = {{"", "", 0}};
		nodes.push_back(node);
	}
	pack_emitters::addEmitter(collada, file, 1, 1, nodes);
	collada.addVisualScene(sceneName, nodes);
	collada.addSceneInstance(std::string("#") + sceneName);
	collada.finish();
	return container.build();
}

std::string waterContainer()
{
	const st::SRect& w = st::kHarbourWater;
	const ColladaWriter::SMesh surface =
		flatRectangle(static_cast<float>(w.X0), static_cast<float>(w.Y0), static_cast<float>(w.X1), static_cast<float>(w.Y1),
					  static_cast<float>(st::kWaterZ), st::kWaterColour);
	return flatContainer("harbour", colourEffect(st::kWaterEffect, default_effects::BLEND), {{"harbour_water", surface}},
						 st::kWaterSceneFile);
}

std::string oceanContainer()
{
	// The node names without the "-mesh" their mesh nodes carry.
	const std::string nearName(st::kOceanNearMesh, std::string(st::kOceanNearMesh).size() - 5);
	const std::string farName(st::kOceanFarMesh, std::string(st::kOceanFarMesh).size() - 5);
	return flatContainer("ocean", colourEffect(st::kOceanEffect, 0),
						 {{nearName, oceanSquare(st::kOceanNearSize, st::kOceanColour)},
						  {farName, oceanSquare(st::kOceanFarSize, st::kOceanColour)}});
}
} // namespace levelpart

bool addLevelPart(SPackParts& parts)
{
	namespace st = sample_town;
	CPackCollector& pack = parts.Pack;
	const std::vector<std::string> names(std::begin(st::kCityPartNames), std::end(st::kCityPartNames));
	bool ok = pack.addPackFile(st::kCityPartsFile, level_data::cityParts(names), levelpart::kLevelPartName);
	const char* const layerFiles[2] = {st::kLayerTownFile, st::kLayerHarbourFile};
	for (int i = 0; i < 2; ++i)
	{
		level_data::SLayerRecord record;
		record.Mask = st::kLayerMasks[i];
		record.ObjectFile = st::kLayerObjectFiles[i];
		ok = pack.addPackFile(layerFiles[i], level_data::layerRecord(record), levelpart::kLevelPartName) && ok;
	}
	ok = pack.addPackFile(st::kWaterSceneFile, levelpart::waterContainer(), levelpart::kLevelPartName) && ok;
	ok = pack.addPackFile(st::kOceanFile, levelpart::oceanContainer(), levelpart::kLevelPartName) && ok;
	return ok;
}
