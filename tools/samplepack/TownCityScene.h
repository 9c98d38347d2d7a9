#ifndef KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYSCENE_H
#define KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYSCENE_H

#include <cstdint>
#include <string>
#include <vector>

//! The sample town's city scene as plain data, before any engine sees it: a tree of nodes, each
//! with a place and, for a mesh node, one triangle list whose every vertex has a position, a
//! normal and one texture coordinate inside one region of the atlas page. The pack compiles it
//! into "rezar.bdae" and `--city-scene` writes it as a collada container, so both hold the same
//! nodes.
namespace town_scene
{

struct SMeshData
{
	std::vector<float> Positions; // x y z per vertex, in the node's own coordinates
	std::vector<float> Normals;   // x y z per vertex
	std::vector<float> TexCoords; // u v per vertex
	std::vector<std::uint16_t> Indices;

	std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(Positions.size() / 3); }
	bool empty() const { return Indices.empty(); }
};

struct SNode
{
	std::string Name;
	float Position[3] = {0, 0, 0}; // relative to the parent; nodes are never rotated or scaled
	SMeshData Mesh;                // empty for a holder node
	std::vector<SNode> Children;
};

//! The root "rezar" holding every piece of the town.
SNode cityScene();

//! Calls visit(node, world position of the node) for every node in depth-first order.
template <class Visit>
void forEachNode(const SNode& node, Visit&& visit, const float* parent = nullptr)
{
	float at[3] = {node.Position[0], node.Position[1], node.Position[2]};
	if (parent != nullptr)
		for (int k = 0; k < 3; ++k)
			at[k] += parent[k];
	visit(node, at);
	for (const SNode& child : node.Children)
		forEachNode(child, visit, at);
}

} // namespace town_scene

#endif
