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
		Buffers.push_back(SBuffer{buffer, material, map});
}

void CMesh::recalculateBoundingBox()
{
	BoundingBox = core::aabbox3d<float>(0, 0, 0, 0, 0, 0);
	bool first = true;
	for (const SBuffer& entry : Buffers)
	{
		const video::CPrimitiveStream& primitives = entry.Buffer->getPrimitiveStream();
		const boost::intrusive_ptr<video::CVertexStreams>& streams = entry.Buffer->getVertexStreams();
		core::aabbox3d<float> box(0, 0, 0, 0, 0, 0);
		if (streams)
			streams->computeBoundingBox(primitives.VertexStart, primitives.VertexEnd, box);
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
	copy->Buffers = Buffers;
	copy->BoundingBox = BoundingBox;
	return copy;
}

boost::intrusive_ptr<CMeshBuffer> CMesh::getMeshBuffer(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Buffer : nullptr;
}

boost::intrusive_ptr<video::CMaterial> CMesh::getMaterial(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Material : nullptr;
}

boost::intrusive_ptr<video::CMaterialVertexAttributeMap> CMesh::getMaterialVertexAttributeMap(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Map : nullptr;
}

void CMesh::setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
						const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (index >= Buffers.size())
		return;
	Buffers[index].Material = material;
	Buffers[index].Map = map;
}

} // namespace scene
} // namespace lumora
