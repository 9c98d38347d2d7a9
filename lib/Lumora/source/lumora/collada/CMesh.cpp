#include "lumora/collada/CMesh.h"

#include "lumora/collada/SColladaScene.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

CMesh::CMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SGeometry* geometry,
			 const SBufferConfig& vertexConfig, const SBufferConfig& indexConfig, bool share)
	: IMesh(database, geometry != nullptr ? res::File::string(geometry->Id) : nullptr)
{
	SMesh* mesh = geometry != nullptr ? res::File::record(geometry->Mesh) : nullptr;
	if (mesh == nullptr)
		return;
	SMeshPart* parts = res::File::table(mesh->Parts);
	res::File* owner = res::File::findOwner(mesh);
	for (std::int32_t i = 0; parts != nullptr && owner != nullptr && i < mesh->Parts.Count; ++i)
	{
		res::CObjectTable& objects = owner->getObjects();
		boost::intrusive_ptr<scene::CMeshBuffer> buffer = share ? objects.get(parts[i].MeshBuffer) : nullptr;
		if (!buffer)
		{
			buffer = scene::CMeshBuffer::create(driver, *mesh, static_cast<unsigned>(i), vertexConfig, indexConfig);
			if (share && buffer)
				objects.set(parts[i].MeshBuffer, buffer.get());
		}
		Buffers.push_back(SBuffer{buffer, nullptr, nullptr});
	}
	Box = core::aabbox3d<float>(mesh->Box[0], mesh->Box[1], mesh->Box[2], mesh->Box[3], mesh->Box[4], mesh->Box[5]);
}

CMesh::CMesh(const CMesh& other) : IMesh(other.Database, ""), Buffers(other.Buffers), Box(other.Box) {}

boost::intrusive_ptr<scene::IMesh> CMesh::clone() const { return new CMesh(*this); }

boost::intrusive_ptr<scene::CMeshBuffer> CMesh::getMeshBuffer(std::uint32_t index) const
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

} // namespace collada
} // namespace lumora
