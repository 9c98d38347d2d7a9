/*
 * Appends buffers to a mesh, merges their position boxes on request and copies the mesh without
 * duplicating geometry.
 */
#include "lumora/scene/CMesh.h"

namespace lumora
{
namespace scene
{

void CMesh::addMeshBuffer(const boost::intrusive_ptr<CMeshBuffer>& buffer,
						  const boost::intrusive_ptr<video::CMaterial>& material,
						  const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (buffer)
		Buffers.push_back(SMeshBufferEntry{buffer, material, map});
}

void CMesh::recalculateBoundingBox()
{
	BoundingBox = core::aabbox3d<float>(0, 0, 0, 0, 0, 0);
	bool first = true;
	for (const SMeshBufferEntry& entry : Buffers)
	{
		const video::CPrimitiveStream& primitives = entry.Buffer->getPrimitiveStream();
		const boost::intrusive_ptr<video::CVertexStreams>& streams = entry.Buffer->getVertexStreams();
		core::aabbox3d<float> box(0, 0, 0, 0, 0, 0);
		if (streams)
			streams->computeBoundingBox(primitives.VertexStart, primitives.VertexEnd, box);
		// The first box replaces the zero box. Merging it instead would pull in the origin:
		// positions from 5 to 7 would give 0 to 7.
		if (first)
			BoundingBox = box;
		else
			BoundingBox.addInternalBox(box);
		first = false;
	}
}

boost::intrusive_ptr<IMesh> CMesh::clone() const
{
	boost::intrusive_ptr<CMesh> copy(new CMesh);
	// Each mesh has its own list afterwards, but a change inside a shared buffer shows in both.
	copy->Buffers = Buffers;
	copy->BoundingBox = BoundingBox;
	return copy;
}

} // namespace scene
} // namespace lumora
