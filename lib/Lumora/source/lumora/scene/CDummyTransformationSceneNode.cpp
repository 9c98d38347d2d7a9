/*
 * Takes a node's position, rotation and scale from one matrix and keeps that matrix for reading
 * back.
 */
#include "lumora/scene/CDummyTransformationSceneNode.h"

namespace lumora
{
namespace scene
{

CDummyTransformationSceneNode::CDummyTransformationSceneNode(std::int32_t id) : IDummyTransformationSceneNode(id)
{
	setAutomaticCulling(EAC_OFF);
}

void CDummyTransformationSceneNode::setRelativeTransformationMatrix(const core::CMatrix4<float>& m)
{
	Matrix = m;
	setPosition(m.getTranslation());
	setRotation(core::quaternion(m));
	setScale(m.getScale());
}

ISceneNode* CDummyTransformationSceneNode::clone()
{
	CDummyTransformationSceneNode* copy = new CDummyTransformationSceneNode(ID);
	copy->cloneMembers(this);
	// Matrix and Box are private to this class, so cloneMembers cannot reach them.
	copy->Matrix = Matrix;
	copy->Box = Box;
	return copy;
}

} // namespace scene
} // namespace lumora
