/*
 * Builds box meshes and wraps a mesh into the bytes of a complete model container. The plain box
 * supplies positions and bounds, and the coloured overload adds a second vertex source to that
 * result. The container step then writes effect, material, geometry and nodes, lets the emitter
 * table add its own, closes the scene and attaches one clip to the model's node.
 */
#include "PackModels.h"

#include "PackEmitters.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace packmodels
{
constexpr int kColourSlot = 6;
}

// Each face has its own four corners, giving 24 vertices and 36 indices. Every component of lo
// must be below that of hi: swapping them on one axis turns the faces inside out and the bounds
// upside down.
ColladaWriter::SMesh boxMesh(const float (&lo)[3], const float (&hi)[3])
{
	const float c[8][3] = {{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]},
						   {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}};
	// South, east, north, west, top, bottom: the box shows from every side with its back culled.
	const int faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}, {3, 2, 1, 0}};
	std::vector<float> positions;
	std::vector<std::uint32_t> indices;
	for (const auto& face : faces)
	{
		// Taken before the face's corners go in, so the second face starts at 4 and gets 4, 5, 6
		// and 4, 6, 7.
		const auto first = static_cast<std::uint32_t>(positions.size() / 3);
		for (int corner : face)
			positions.insert(positions.end(), c[corner], c[corner] + 3);
		indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
	}
	const auto vertices = static_cast<std::int32_t>(positions.size() / 3);
	ColladaWriter::SMesh out;
	out.Sources = {{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), vertices * 3}};
	ColladaWriter::SPart part;
	part.Indices = indices;
	part.LastVertex = static_cast<std::uint32_t>(vertices - 1);
	out.Parts = {part};
	for (int k = 0; k < 3; ++k)
	{
		out.Box[k] = lo[k];
		out.Box[3 + k] = hi[k];
	}
	return out;
}

ColladaWriter::SMesh boxMesh(const float (&lo)[3], const float (&hi)[3], const std::uint8_t (&rgb)[3])
{
	ColladaWriter::SMesh out = boxMesh(lo, hi);
	// LastVertex is inclusive, so 23 means 24 vertices, each needing a colour entry.
	const auto vertices = static_cast<std::int32_t>(out.Parts[0].LastVertex + 1);
	std::string colours;
	for (std::int32_t v = 0; v < vertices; ++v)
		colours.append({static_cast<char>(rgb[0]), static_cast<char>(rgb[1]), static_cast<char>(rgb[2]), '\xFF'});
	out.Sources.push_back({lumora::video::EVAVT_UBYTE, 4, colours, vertices * 4});
	// Stream 1 is the source just pushed; this holds because the plain box leaves exactly one
	// source, the positions, at 0.
	out.Parts[0].Streams[packmodels::kColourSlot] = 1;
	return out;
}

std::string heldModel(const char* node, const ColladaWriter::SMesh& mesh, const char* clip, std::int32_t clipMs,
					  const std::vector<ColladaWriter::SNode>& extraNodes, const char* file)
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
	// The two ones count the effect and material added above, so adding another of either before
	// this call means raising them. It has to run before the scene is written from the node list.
	pack_emitters::addEmitter(collada, file, 1, 1, nodes);
	collada.addVisualScene("scene", nodes);
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();

	holdClips(container, written.Root, std::string(clip) + "_model", node, {{clip, 0, clipMs}});
	return container.build();
}
