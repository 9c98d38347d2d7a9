/*
 * Turns a node in steps from its present rotation, so a change made by other code is built upon,
 * not overwritten. The time of the last step moves on after a turn, so an interval is counted
 * once.
 */
#include "lumora/scene/CSceneNodeAnimatorRotation.h"

#include "lumora/io/IAttributes.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{

CSceneNodeAnimatorRotation::CSceneNodeAnimatorRotation(std::uint32_t time, const core::quaternion& rotation)
	: Rotation(rotation), LastTime(time)
{
}

void CSceneNodeAnimatorRotation::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	if (node == nullptr || timeMs == LastTime)
		return;
	const float steps = static_cast<float>(timeMs - LastTime) / 10.0f;
	// 25 ms are 2.5 steps. Because the increment is added and not multiplied, a zero quaternion
	// leaves the node still, while an identity one would pull it towards no rotation.
	core::quaternion q = node->getRotation() + Rotation * steps;
	// A plain sum drifts off unit length and would scale and skew the node.
	if (q.dotProduct(q) != 0.0f)
		q.normalize();
	node->setRotation(q);
	LastTime = timeMs;
}

ISceneNodeAnimator* CSceneNodeAnimatorRotation::createClone()
{
	return new CSceneNodeAnimatorRotation(LastTime, Rotation);
}

void CSceneNodeAnimatorRotation::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out != nullptr)
		out->addQuaternion("Rotation", Rotation, false);
}

void CSceneNodeAnimatorRotation::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in != nullptr)
		Rotation = in->getQuaternion("Rotation");
}

} // namespace scene
} // namespace lumora
