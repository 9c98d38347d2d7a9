/*
 * Builds a node with automatic culling off and copies one, adding the box that this class itself
 * declares.
 */
#include "lumora/scene/CEmptySceneNode.h"

namespace lumora
{
namespace scene
{

CEmptySceneNode::CEmptySceneNode(std::int32_t id) : ISceneNode(id)
{
	setAutomaticCulling(EAC_OFF);
}

ISceneNode* CEmptySceneNode::clone()
{
	CEmptySceneNode* copy = new CEmptySceneNode(ID);
	copy->cloneMembers(this);
	copy->Box = Box;
	return copy;
}

} // namespace scene
} // namespace lumora
