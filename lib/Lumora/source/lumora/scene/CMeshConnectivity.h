#ifndef LUMORA_SCENE_CMESHCONNECTIVITY_H
#define LUMORA_SCENE_CMESHCONNECTIVITY_H

#include <array>
#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"

namespace lumora
{
namespace scene
{

//! An edge between two vertices and the one or two faces that share it.
struct SEdge
{
	std::uint32_t lowVertex = 0;
	std::uint32_t highVertex = 0;
	std::uint32_t edgeFaces[2] = {0, 0};
	std::uint16_t faceCount = 0;

	bool operator==(const SEdge& other) const { return lowVertex == other.lowVertex && highVertex == other.highVertex; }
};

//! The faces and shared edges of one mesh buffer's triangle list, from which silhouettes are
//! found. Welding makes vertices at exactly the same position one vertex (the first seen), so
//! split normals or texture seams do not open the mesh. Holds a reference on the buffer.
class CMeshConnectivity
{
public:
	explicit CMeshConnectivity(const boost::intrusive_ptr<CMeshBuffer>& meshBuffer);

	//! Builds the faces and edges (once). An edge met by a third face is logged and keeps its
	//! first two. False, with a log line and no faces, when the buffer's data cannot be read.
	bool creatEdgeList(bool weld);

	const boost::intrusive_ptr<CMeshBuffer>& getMeshBuffer() const { return meshBuffer; }
	const std::vector<SEdge>& getEdges() const { return edges; }
	const std::vector<std::array<std::uint32_t, 3>>& getFaces() const { return faces; }
	std::uint32_t getFaceCount() const { return static_cast<std::uint32_t>(faces.size()); }

protected:
	boost::intrusive_ptr<CMeshBuffer> meshBuffer;
	std::vector<SEdge> edges;
	std::vector<std::array<std::uint32_t, 3>> faces;
};

} // namespace scene
} // namespace lumora

#endif
