/*
 * Turns the town's node tree into a collada container. The tree is walked recursively, and each
 * node with a mesh registers a geometry on the shared writer and refers to it by name. The image,
 * effect and material go in before the scene, and the writer is finished before the container is
 * built.
 */
#include "TownCityCollada.h"

#include <algorithm>

#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterBatch.h"
#include "lumora/video/EVertexAttribute.h"

namespace
{
//! The part's stream slots of the texture coordinate and the normal.
constexpr int kTexCoordSlot = 1;
constexpr int kNormalSlot = 5;

ColladaWriter::SMesh colladaMesh(const town_scene::SMeshData& m)
{
	ColladaWriter::SMesh mesh;
	const auto n = static_cast<std::int32_t>(m.vertexCount());
	// The last number counts floats, not vertices: four vertices give 12, 8 and 12. The order
	// fixes the source numbers used by the streams below.
	mesh.Sources = {{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(m.Positions), 3 * n},
					{lumora::video::EVAVT_FLOAT, 2, ColladaWriter::floats(m.TexCoords), 2 * n},
					{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(m.Normals), 3 * n}};
	ColladaWriter::SPart part;
	part.Indices.assign(m.Indices.begin(), m.Indices.end());
	// Needs at least one vertex, as 0 - 1 would wrap to a huge index; colladaNode skips empty
	// meshes.
	part.LastVertex = static_cast<std::uint32_t>(n - 1);
	part.Streams[kTexCoordSlot] = 1;
	part.Streams[kNormalSlot] = 2;
	mesh.Parts = {part};
	// Starting from the first vertex rather than zero keeps the box from stretching to the origin.
	for (int k = 0; k < 3; ++k)
	{
		mesh.Box[k] = m.Positions[k];
		mesh.Box[3 + k] = m.Positions[k];
	}
	for (std::size_t v = 0; v < m.Positions.size(); v += 3)
		for (int k = 0; k < 3; ++k)
		{
			mesh.Box[k] = std::min(mesh.Box[k], m.Positions[v + k]);
			mesh.Box[3 + k] = std::max(mesh.Box[3 + k], m.Positions[v + k]);
		}
	return mesh;
}

ColladaWriter::SNode colladaNode(ColladaWriter& collada, const town_scene::SNode& node)
{
	ColladaWriter::SNode out;
	out.Uid = out.Name = node.Name;
	std::copy(node.Position, node.Position + 3, out.Position);
	if (!node.Mesh.empty())
	{
		// The loader puts a geometry's mesh node under the node, named by the geometry's id: the
		// same name, so the node a compile sees is named as the piece.
		collada.addGeometry(node.Name, colladaMesh(node.Mesh));
		// The reference is built from the name alone, so mesh nodes sharing a name would share one
		// URL.
		out.GeometryUrls = {"#" + node.Name};
		out.GeometryMaterials = {{"", "", 0}};
	}
	for (const town_scene::SNode& child : node.Children)
		out.Children.push_back(colladaNode(collada, child));
	return out;
}
} // namespace

std::string writeCityCollada(const town_scene::SNode& scene)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	collada.addImage({"atlas0_town", sample_town::kAtlasPage, 0});
	collada.addEffect(batch_materials::textureEffect("town", 0));
	collada.addMaterial({"town", 0, "", "#town", {batch_materials::textureInput(0)}});
	// colladaNode runs while this argument is built, so the geometries are registered before the
	// scene itself.
	collada.addVisualScene("city", {colladaNode(collada, scene)});
	collada.addSceneInstance("#city");
	collada.finish();
	return container.build();
}
