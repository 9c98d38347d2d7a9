#ifndef LUMORA_COLLADA_CMESH_H
#define LUMORA_COLLADA_CMESH_H

#include "lumora/collada/IMesh.h"
#include "lumora/collada/SBufferConfig.h"
#include "lumora/scene/CMeshBufferList.h"

namespace lumora
{
namespace collada
{
struct SGeometry;

//! The static mesh of a geometry record: one mesh buffer per part of its mesh, with a material
//! and a vertex-attribute map each once the database binds them. With sharing on, the part's
//! mesh buffer is kept in the record so that every mesh of the geometry uses the same one;
//! without it each mesh has its own buffers over the same driver buffers.
class CMesh : public IMesh
{
public:
	CMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SGeometry* geometry,
		  const SBufferConfig& vertexConfig, const SBufferConfig& indexConfig, bool share);

	//! The same buffers, materials and maps under the empty id.
	boost::intrusive_ptr<scene::IMesh> clone() const override;
	std::uint32_t getMeshBufferCount() const override { return Buffers.size(); }
	//! Null past the end, as the next two.
	boost::intrusive_ptr<scene::CMeshBuffer> getMeshBuffer(std::uint32_t index) const override
	{
		return Buffers.getMeshBuffer(index);
	}
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override { return Buffers.getMaterial(index); }
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override
	{
		return Buffers.getMaterialVertexAttributeMap(index);
	}
	//! Nothing past the end.
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override
	{
		Buffers.setMaterial(index, material, map);
	}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	void setBoundingBox(const core::aabbox3d<float>& box) override { Box = box; }
	std::uint32_t getType() const override { return 0; }

private:
	explicit CMesh(const CMesh& other);

	scene::CMeshBufferList<> Buffers;
	core::aabbox3d<float> Box;
};

} // namespace collada
} // namespace lumora

#endif
