#include "PackModels.h"

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/DefaultEffectsWriter.h"

std::string heldModel(const char* node, const ColladaWriter::SMesh& mesh, const char* clip, std::int32_t clipMs,
					  const std::vector<ColladaWriter::SNode>& extraNodes)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	ColladaWriter::SEffect effect;
	effect.Id = "prop-fx";
	const unsigned looks = default_effects::NO_CULLING;
	effect.FixedTechniques.push_back({"Default", {default_effects::fixedPass(looks, 0)}});
	effect.ProgrammableTechniques.push_back({"Default", {default_effects::programmablePass(looks)}});
	collada.addEffect(effect);
	collada.addMaterial({"prop-material", 0, "", "", {}});
	collada.addGeometry("model-mesh", mesh);
	ColladaWriter::SNode held;
	held.Uid = held.Name = node;
	held.GeometryUrls = {"#model-mesh"};
	held.GeometryMaterials = {{"", "", 0}};
	std::vector<ColladaWriter::SNode> nodes = {held};
	nodes.insert(nodes.end(), extraNodes.begin(), extraNodes.end());
	collada.addVisualScene("scene", nodes);
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();

	SAnimationLayout layout;
	layout.Id = std::string(clip) + "_model";
	layout.Target = node;
	SAnimationLayout::SChannel channel;
	channel.Type = 1; // position
	channel.Components = 3;
	channel.KeyTimeArray = 0;
	channel.ValueArray = 1;
	layout.Channels.push_back(channel);
	writeAnimations(container, written.Root, {layout});
	writeClips(container, written.Root, {{clip, 0, clipMs}});
	setWholeRange(container, written.Root, 0, clipMs);
	AnimationDataBlock block;
	block.add(AnimationDataBlock::s32({0, clipMs}), 2);
	block.add(AnimationDataBlock::f32({0, 0, 0, 0, 0, 0}), 6);
	writeSegments(container, written.Root, {{0, clipMs, block.build(), false}});
	return container.build();
}
