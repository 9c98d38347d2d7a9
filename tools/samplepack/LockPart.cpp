// The lock-on marker: a small white box the game tints through its material's colour, drawn
// unlit from every side in its material's colour alone, with a one-second clip.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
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

//! A cube of the marker's size centred on the origin, every face its own vertices.
ColladaWriter::SMesh boxMesh()
{
	const float h = static_cast<float>(st::kLockMarkerSize) / 2.0f;
	const float corners[8][3] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
								 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
	// Counter-clockwise seen from outside, so the box shows from every side with its back culled.
	const int faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}, {3, 2, 1, 0}};
	std::vector<float> positions;
	std::vector<std::uint32_t> indices;
	for (const auto& face : faces)
	{
		const auto first = static_cast<std::uint32_t>(positions.size() / 3);
		for (int corner : face)
			positions.insert(positions.end(), corners[corner], corners[corner] + 3);
		indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
	}
	const auto vertices = static_cast<std::int32_t>(positions.size() / 3);
	// No vertex colours: the fixed pipeline would draw them over the material's tint.
	ColladaWriter::SMesh out;
	out.Sources = {{lv::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), vertices * 3}};
	ColladaWriter::SPart part;
	part.Indices = indices;
	part.LastVertex = static_cast<std::uint32_t>(vertices - 1);
	out.Parts = {part};
	const float box[6] = {-h, -h, -h, h, h, h};
	std::memcpy(out.Box, box, sizeof(box));
	return out;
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
	collada.addGeometry("lock-geometry", boxMesh());

	ColladaWriter::SNode node;
	node.Uid = node.Name = st::kLockMarkerNode;
	node.GeometryUrls = {"#lock-geometry"};
	node.GeometryMaterials = {{"", "", 0}};
	collada.addVisualScene("lock-scene", {node});
	collada.addSceneInstance("#lock-scene");
	const ColladaWriter::SWritten written = collada.finish();

	SAnimationLayout layout;
	layout.Id = "lock_model";
	layout.Target = st::kLockMarkerNode;
	SAnimationLayout::SChannel channel;
	channel.Type = 1; // position
	channel.Components = 3;
	channel.KeyTimeArray = 0;
	channel.ValueArray = 1;
	layout.Channels.push_back(channel);
	writeAnimations(container, written.Root, {layout});
	writeClips(container, written.Root, {{"lock", 0, st::kLockMarkerClipMs}});
	setWholeRange(container, written.Root, 0, st::kLockMarkerClipMs);
	AnimationDataBlock block;
	block.add(AnimationDataBlock::s32({0, st::kLockMarkerClipMs}), 2);
	block.add(AnimationDataBlock::f32({0, 0, 0, 0, 0, 0}), 6);
	writeSegments(container, written.Root, {{0, st::kLockMarkerClipMs, block.build(), false}});
	return container.build();
}
} // namespace lockpart

bool addLockPart(SPackParts& parts)
{
	return parts.Pack.addPackFile(sample_town::kLockMarkerFile, lockpart::markerContainer(), lockpart::kPart);
}
