/*
 * Wraps a list of frame meshes and forwards buffer and material calls to the first one. Frames are
 * held by reference-counted pointers and can be shared between wrappers. The box is stored
 * separately, so adding a frame does not change it until it is recalculated or set.
 */
#include "lumora/scene/SAnimatedMesh.h"

namespace lumora
{
namespace scene
{

void SAnimatedMesh::addMesh(const boost::intrusive_ptr<IMesh>& mesh)
{
	// Keeping null out of the list lets the other methods use its entries unchecked.
	if (mesh)
		Meshes.push_back(mesh);
}

void SAnimatedMesh::recalculateBoundingBox()
{
	BoundingBox = core::aabbox3d<float>(0, 0, 0, 0, 0, 0);
	if (Meshes.empty())
		return;
	// Starting from a real frame's box, not the zero box, avoids pulling the origin into the
	// result.
	BoundingBox = Meshes[0]->getBoundingBox();
	for (std::size_t i = 1; i < Meshes.size(); ++i)
		BoundingBox.addInternalBox(Meshes[i]->getBoundingBox());
}

boost::intrusive_ptr<IMesh> SAnimatedMesh::clone() const
{
	boost::intrusive_ptr<SAnimatedMesh> copy(new SAnimatedMesh(MeshType));
	copy->BoundingBox = BoundingBox;
	// Only the pointers are copied, so setting a material through the copy also changes the
	// source's first frame.
	copy->Meshes = Meshes;
	return copy;
}

std::uint32_t SAnimatedMesh::getMeshBufferCount() const
{
	return Meshes.empty() ? 0 : Meshes[0]->getMeshBufferCount();
}

boost::intrusive_ptr<CMeshBuffer> SAnimatedMesh::getMeshBuffer(std::uint32_t index) const
{
	return Meshes.empty() ? nullptr : Meshes[0]->getMeshBuffer(index);
}

boost::intrusive_ptr<video::CMaterial> SAnimatedMesh::getMaterial(std::uint32_t index) const
{
	return Meshes.empty() ? nullptr : Meshes[0]->getMaterial(index);
}

boost::intrusive_ptr<video::CMaterialVertexAttributeMap> SAnimatedMesh::getMaterialVertexAttributeMap(std::uint32_t index) const
{
	return Meshes.empty() ? nullptr : Meshes[0]->getMaterialVertexAttributeMap(index);
}

void SAnimatedMesh::setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
								const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (!Meshes.empty())
		Meshes[0]->setMaterial(index, material, map);
}

boost::intrusive_ptr<IMesh> SAnimatedMesh::getMesh(std::int32_t frame, std::int32_t, std::int32_t, std::int32_t)
{
	// With three frames, 0 to 2 are valid.
	if (frame < 0 || static_cast<std::size_t>(frame) >= Meshes.size())
		return nullptr;
	return Meshes[static_cast<std::size_t>(frame)];
}

} // namespace scene
} // namespace lumora
