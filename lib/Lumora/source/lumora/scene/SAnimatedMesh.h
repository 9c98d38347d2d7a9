#ifndef LUMORA_SCENE_SANIMATEDMESH_H
#define LUMORA_SCENE_SANIMATEDMESH_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/scene/IAnimatedMesh.h"

namespace lumora
{
namespace scene
{

//! An animated mesh over a list of frame meshes. The buffer, material and map operations act on
//! frame 0 (0, null or nothing without frames); the box is the wrapper's own, starting as
//! (-1, -1, -1)-(1, 1, 1).
class SAnimatedMesh : public IAnimatedMesh
{
public:
	explicit SAnimatedMesh(std::int32_t meshType = 0) : MeshType(meshType) {}

	//! Appends a frame; a null mesh is ignored.
	void addMesh(const boost::intrusive_ptr<IMesh>& mesh);
	//! The first frame's box with every further frame's box merged in; all zeros without frames.
	void recalculateBoundingBox();

	//! The same mesh type, frames (the same mesh objects) and box.
	boost::intrusive_ptr<IMesh> clone() const override;
	std::uint32_t getMeshBufferCount() const override;
	boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override;
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override;
	const core::aabbox3d<float>& getBoundingBox() const override { return BoundingBox; }
	void setBoundingBox(const core::aabbox3d<float>& box) override { BoundingBox = box; }

	std::uint32_t getFrameCount() const override { return static_cast<std::uint32_t>(Meshes.size()); }
	//! The frame's mesh (the other arguments are not used), null for a frame out of range.
	boost::intrusive_ptr<IMesh> getMesh(std::int32_t frame, std::int32_t detailLevel = 255, std::int32_t startFrameLoop = -1,
										std::int32_t endFrameLoop = -1) override;
	std::int32_t getMeshType() const override { return MeshType; }

private:
	core::aabbox3d<float> BoundingBox;
	std::vector<boost::intrusive_ptr<IMesh>, core::SAllocator<boost::intrusive_ptr<IMesh>>> Meshes;
	std::int32_t MeshType;
};

} // namespace scene
} // namespace lumora

#endif
