#ifndef LUMORA_COLLADA_CSKINNEDMESHSCENENODE_H
#define LUMORA_COLLADA_CSKINNEDMESHSCENENODE_H

#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/ISkinnedMesh.h"

namespace lumora
{
namespace collada
{

//! Draws a skinned mesh. Skinned vertices are already in world space, so while skinning the
//! node's own transform is the identity and its box is the mesh's box unchanged.
class CSkinnedMeshSceneNode : public CMeshSceneNode
{
public:
	//! The mesh must be an ISkinnedMesh.
	CSkinnedMeshSceneNode(const boost::intrusive_ptr<IMesh>& mesh, SNode* node, std::int32_t id,
						  const core::vector3d<float>& position, const core::quaternion& rotation,
						  const core::vector3d<float>& scale);

	//! The identity while skinning (or while buffer 0 keeps a process buffer), else the mesh's
	//! transform of the node's absolute matrix.
	const core::CMatrix4<float>& getAbsoluteTransformation() const override;
	const core::aabbox3d<float>& getTransformedBoundingBox() const override { return getBoundingBox(); }
	std::uint32_t getType() const override { return scene::ESNT_COLLADA_SKINNED_MESH; }

	void setIsSkinningEnabled(bool enabled);
	ISkinnedMesh* getSkinnedMesh() const { return static_cast<ISkinnedMesh*>(Mesh.get()); }

private:
	mutable core::CMatrix4<float> RenderTransform;
};

} // namespace collada
} // namespace lumora

#endif
