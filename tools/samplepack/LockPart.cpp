// The lock-on marker: a small white box the game tints through its material's colour, drawn
// unlit from every side in its material's colour alone, with a one-second clip.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackModels.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace lockpart
{
namespace st = sample_town;
namespace lv = lumora::video;

constexpr const char* kPart = "lock marker";
constexpr std::int32_t kColorCode = 15;
constexpr std::int32_t kWhite = -1; // (255, 255, 255, 255)

//! A cube of the marker's size centred on the origin, with no vertex colours: the fixed pipeline
//! would draw them over the material's tint.
ColladaWriter::SMesh markerMesh()
{
	const float h = static_cast<float>(st::kLockMarkerSize) / 2.0f;
	const float lo[3] = {-h, -h, -h}, hi[3] = {h, h, h};
	return boxMesh(lo, hi);
}

std::string markerContainer()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	ColladaWriter::SParameter colour{"diffuseColor", kColorCode, {kWhite}};
	colour.ParameterType = lv::ESPT_DIFFUSE_COLOR;
	colour.ValueCount = 1;
	ColladaWriter::SEffect effect{"lock_marker", {colour}};
	// Back faces culled: drawn additively through walls, a box's far side would double its tint.
	const unsigned looks = default_effects::MATERIAL_COLOR;
	ColladaWriter::SPass pass = default_effects::fixedPass(looks, 0);
	pass.Bindings = {ColladaWriter::SBinding{static_cast<std::uint16_t>(lv::ESPT_DIFFUSE_COLOR), 0, 0, 0, 0}};
	effect.FixedTechniques.push_back({"default", {pass}});
	effect.ProgrammableTechniques.push_back({"default", {default_effects::programmablePass(looks)}});
	collada.addEffect(effect);
	collada.addMaterial({"lock-material", 0, "", "", {}});
	collada.addGeometry("lock-geometry", markerMesh());

	ColladaWriter::SNode node;
	node.Uid = node.Name = st::kLockMarkerNode;
	node.GeometryUrls = {"#lock-geometry"};
	node.GeometryMaterials = {{"", "", 0}};
	collada.addVisualScene("lock-scene", {node});
	collada.addSceneInstance("#lock-scene");
	const ColladaWriter::SWritten written = collada.finish();

	holdClips(container, written.Root, "lock_model", st::kLockMarkerNode, {{"lock", 0, st::kLockMarkerClipMs}});
	return container.build();
}
} // namespace lockpart

bool addLockPart(SPackParts& parts)
{
	return parts.Pack.addPackFile(sample_town::kLockMarkerFile, lockpart::markerContainer(), lockpart::kPart);
}
