/*
 * Turns a mesh buffer's triangle list into faces and a list of distinct edges, each naming the
 * faces that meet on it. creatEdgeList reads indices and positions into a local copy, rewrites the
 * indices there when welding, then walks the triangles once. Faces and edges therefore both hold
 * the welded indices, and the buffer's own indices are not rewritten.
 */
#include "lumora/scene/CMeshConnectivity.h"

#include <cstring>
#include <unordered_map>

#include "lumora/os/Printer.h"
#include "lumora/scene/ShadowMeshData.h"

namespace lumora
{
namespace scene
{
namespace
{
// Positions compared exactly: -0 meets +0, and a NaN meets nothing (it is never welded).
struct SPositionKey
{
	std::uint32_t bits[3];
	bool operator==(const SPositionKey& other) const { return std::memcmp(bits, other.bits, sizeof(bits)) == 0; }
};
// Equal keys must give equal hashes; hashing the raw bits is enough because makeKey has already
// folded -0 into +0.
struct SPositionKeyHash
{
	std::size_t operator()(const SPositionKey& key) const
	{
		return (std::size_t(key.bits[0]) * 73856093u) ^ (std::size_t(key.bits[1]) * 19349663u) ^
			   (std::size_t(key.bits[2]) * 83492791u);
	}
};

// Fills the key from the position's float bits. On false the key may be only partly filled and
// must not be used.
bool makeKey(const core::vector3d<float>& p, SPositionKey& key)
{
	const float v[3] = {p.X, p.Y, p.Z};
	for (int i = 0; i < 3; ++i)
	{
		// Only a NaN differs from itself.
		if (v[i] != v[i])
			return false;
		// -0 and +0 compare equal as floats but differ in the sign bit, which the bytewise key
		// comparison would see.
		const float value = v[i] == 0.0f ? 0.0f : v[i];
		std::memcpy(&key.bits[i], &value, 4);
	}
	return true;
}
} // namespace

CMeshConnectivity::CMeshConnectivity(const boost::intrusive_ptr<CMeshBuffer>& buffer) : meshBuffer(buffer) {}

bool CMeshConnectivity::creatEdgeList(bool weld)
{
	SShadowMeshData data;
	if (!meshBuffer || !readShadowMeshData(*meshBuffer, weld, data))
	{
		faces.clear();
		return false;
	}
	std::vector<std::uint32_t>& corners = data.Indices;
	if (weld)
	{
		// First-seen wins, as a search of the earlier pairs in order would find.
		std::unordered_map<SPositionKey, std::uint32_t, SPositionKeyHash> seen;
		seen.reserve(corners.size());
		for (std::uint32_t& index : corners)
		{
			SPositionKey key;
			if (!makeKey(data.Positions[index], key))
				continue;
			// emplace leaves an existing entry alone and answers it. If corner 5 comes first and
			// corner 0 lies at the same position, both become 5: the order in the index list
			// decides, not the lower number.
			index = seen.emplace(key, index).first->second;
		}
	}
	// Whole triangles only: with 8 corners the division gives 2 faces and the last two corners are
	// left out.
	const std::size_t faceCount = corners.size() / 3;
	faces.resize(faceCount);
	// Edges stay in the order they were first met; the map only finds them.
	std::unordered_map<std::uint64_t, std::size_t> found;
	// A closed mesh has three edges for every two faces (a 12-triangle cube has 18, with room for
	// 24 here); an open one may make the map grow.
	found.reserve(faceCount * 2);
	for (std::size_t f = 0; f < faceCount; ++f)
	{
		const std::uint32_t c[3] = {corners[3 * f], corners[3 * f + 1], corners[3 * f + 2]};
		faces[f] = {c[0], c[1], c[2]};
		for (int e = 0; e < 3; ++e)
		{
			// The pairs are 0-1, 1-2 and 2-0; the modulo closes the triangle.
			const std::uint32_t a = c[e], b = c[(e + 1) % 3];
			SEdge key;
			key.lowVertex = a < b ? a : b;
			key.highVertex = a < b ? b : a;
			// Neighbouring triangles usually run along a shared edge in opposite directions.
			// Sorting the ends first makes 7-2 and 2-7 the same code, with 2 in the upper 32 bits
			// and 7 in the lower.
			const std::uint64_t code = (std::uint64_t(key.lowVertex) << 32) | key.highVertex;
			// The stored value is the slot the push_back below will fill. An index stays good when
			// the vector grows, where a pointer would not.
			const auto [where, added] = found.emplace(code, edges.size());
			if (added)
			{
				key.edgeFaces[0] = static_cast<std::uint32_t>(f);
				key.faceCount = 1;
				edges.push_back(key);
				continue;
			}
			SEdge& edge = edges[where->second];
			if (edge.faceCount == 2)
			{
				os::Printer::log("Edge Warning : An edge have more than 2 faces, it might gives unexpected results.",
								 ELL_ERROR);
				continue;
			}
			edge.edgeFaces[1] = static_cast<std::uint32_t>(f);
			edge.faceCount = 2;
		}
	}
	return true;
}

} // namespace scene
} // namespace lumora
