#ifndef LUMORA_COLLADA_CMORPHINGMESH_H
#define LUMORA_COLLADA_CMORPHINGMESH_H

#include <vector>

#include "lumora/collada/IMesh.h"

namespace lumora
{
namespace collada
{
class CRootSceneNode;
struct SController;
struct SMorph;

//! The mesh of a morph controller: the positions and normals of a base mesh blended with target
//! meshes by per-target weights into driver process buffers; every other stream, the indices and
//! the primitives are the base's. Normalized morphs give the base 1 minus the targets' weights,
//! relative ones add the weighted targets to the whole base. Whoever writes a weight sets the
//! dirty mask, or a persistently buffered output keeps its previous blend.
class CMorphingMesh : public IMesh
{
public:
	struct STarget
	{
		boost::intrusive_ptr<IMesh> Mesh; // null when the record names no geometry
		float Weight;
	};

	//! Registers with nothing itself (the database adds it to the root); removes itself from the
	//! root when it goes.
	CMorphingMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SController& controller,
				  CRootSceneNode* root);
	~CMorphingMesh() override;

	boost::intrusive_ptr<scene::IMesh> clone() const override { return nullptr; }
	//! The base's buffer count and box.
	std::uint32_t getMeshBufferCount() const override;
	const core::aabbox3d<float>& getBoundingBox() const override;
	void setBoundingBox(const core::aabbox3d<float>&) override {}
	boost::intrusive_ptr<scene::CMeshBuffer> getMeshBuffer(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override;
	//! The base first, then the output buffer.
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override;
	std::uint32_t getType() const override { return 1; }

	//! Makes the output buffers; without the flag each keeps a persistent process buffer.
	void init(video::IVideoDriver* driver, bool flag) override;
	//! Registration morphs a persistent output whose dirty bit is set; drawing morphs into a
	//! temporary process buffer.
	std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
											  std::uint32_t buffer) override;
	void releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer) override;
	//! Blends output buffer i over the base's vertex range.
	void morph(std::uint32_t buffer);

	//! Entry 0 is the base (weight 1), then the record's targets in order.
	std::vector<STarget>& getTargets() { return Targets; }
	const IMesh* getBase() const { return Targets.empty() ? nullptr : Targets[0].Mesh.get(); }
	std::uint32_t getDirtyMask() const { return DirtyMask; }
	void setDirtyMask(std::uint32_t mask) { DirtyMask = mask; }
	//! The root went first: nothing to remove from at destruction.
	void forgetRoot() { Root = nullptr; }

private:
	struct SBuffer
	{
		boost::intrusive_ptr<scene::CMeshBuffer> Buffer;
		boost::intrusive_ptr<video::CMaterial> Material;
		boost::intrusive_ptr<video::CMaterialVertexAttributeMap> Map;
	};

	void instanciateMesh(video::IVideoDriver* driver, CRootSceneNode* root);
	//! The attributes of the output's process buffer: position and normal, as far as it has them.
	std::uint32_t processMask(std::uint32_t buffer, std::uint32_t wanted) const;

	std::vector<SBuffer> Buffers;
	std::vector<STarget> Targets;
	SMorph* Morph;
	CRootSceneNode* Root;
	std::uint32_t DirtyMask = 0xFFFFFFFFu;
};

} // namespace collada
} // namespace lumora

#endif
