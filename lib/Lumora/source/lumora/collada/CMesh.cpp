/*
 * Builds a mesh from a geometry record, taking each part's buffer from the owner file's object
 * table when sharing is on and creating it otherwise. Missing records leave the mesh without
 * buffers.
 */
#include "lumora/collada/CMesh.h"

#include "lumora/collada/SColladaScene.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

CMesh::CMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SGeometry* geometry,
			 const SBufferConfig& vertexConfig, const SBufferConfig& indexConfig, bool share)
	: CBufferListMesh(database, geometry != nullptr ? res::File::string(geometry->Id) : nullptr)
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
		// A part whose buffer could not be created still gets an entry, so the buffer index stays
		// equal to the part index.
		Buffers.push_back(scene::SMeshBufferEntry{buffer, nullptr, nullptr});
	}
	BoundingBox = core::aabbox3d<float>(mesh->Box[0], mesh->Box[1], mesh->Box[2], mesh->Box[3], mesh->Box[4], mesh->Box[5]);
}

// Copies the entries, not the buffers behind them: both meshes draw the same buffers, but each has
// its own material slots.
CMesh::CMesh(const CMesh& other) : CBufferListMesh(other.Database, "")
{
	Buffers = other.Buffers;
	BoundingBox = other.BoundingBox;
}

boost::intrusive_ptr<scene::IMesh> CMesh::clone() const { return new CMesh(*this); }

} // namespace collada
} // namespace lumora
