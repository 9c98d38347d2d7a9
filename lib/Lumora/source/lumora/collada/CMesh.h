#ifndef LUMORA_COLLADA_CMESH_H
#define LUMORA_COLLADA_CMESH_H

#include "lumora/collada/IMesh.h"
#include "lumora/collada/SBufferConfig.h"
#include "lumora/scene/CBufferListMesh.h"

namespace lumora
{
namespace collada
{
struct SGeometry;

//! The static mesh of a geometry record: one mesh buffer per part of its mesh, with a material
//! and a vertex-attribute map each once the database binds them. With sharing on, the part's
//! mesh buffer is kept in the record so that every mesh of the geometry uses the same one;
//! without it each mesh has its own buffers over the same driver buffers.
class CMesh : public scene::CBufferListMesh<IMesh>
{
public:
	CMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SGeometry* geometry,
		  const SBufferConfig& vertexConfig, const SBufferConfig& indexConfig, bool share);

	//! The same buffers, materials and maps under the empty id.
	boost::intrusive_ptr<scene::IMesh> clone() const override;
	std::uint32_t getType() const override { return 0; }

private:
	explicit CMesh(const CMesh& other);
};

} // namespace collada
} // namespace lumora

#endif
