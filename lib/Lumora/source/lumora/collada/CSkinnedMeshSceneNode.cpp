/*
 * Chooses per call which matrix places a skinned mesh: the identity or one the mesh derives from
 * the node's placement. Nothing is cached about that choice, so switching skinning on or off shows
 * at the next query.
 */
#include "lumora/collada/CSkinnedMeshSceneNode.h"

#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ECullingTypes.h"

namespace lumora
{
namespace collada
{

CSkinnedMeshSceneNode::CSkinnedMeshSceneNode(const boost::intrusive_ptr<IMesh>& mesh, SNode* node, std::int32_t id,
											 const core::vector3d<float>& position, const core::quaternion& rotation,
											 const core::vector3d<float>& scale)
	: CMeshSceneNode(mesh, node, id, position, rotation, scale)
{
	setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

const core::CMatrix4<float>& CSkinnedMeshSceneNode::getAbsoluteTransformation() const
{
	const ISkinnedMesh* mesh = getSkinnedMesh();
	if (mesh == nullptr || mesh->isSkinningEnabled() || (mesh->getProcessBufferMask() & 1u) != 0)
		return core::IdentityMatrix;
	// A reference is returned, so the product needs storage that outlives the call; the next call
	// reaching this line overwrites it.
	RenderTransform = mesh->getTransform(CMeshSceneNode::getAbsoluteTransformation());
	return RenderTransform;
}

void CSkinnedMeshSceneNode::setIsSkinningEnabled(bool enabled)
{
	if (ISkinnedMesh* mesh = getSkinnedMesh())
		mesh->setIsSkinningEnabled(enabled);
}

} // namespace collada
} // namespace lumora
