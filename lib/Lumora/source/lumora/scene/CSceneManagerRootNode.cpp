/*
 * Passes attribute reads and writes on the root node through to its scene manager, and builds a
 * copy of the root together with its subtree.
 */
#include "lumora/scene/CSceneManagerRootNode.h"

#include "lumora/scene/CSceneManager.h"

namespace lumora
{
namespace scene
{

void CSceneManagerRootNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (SceneManager != nullptr)
		SceneManager->serializeAttributes(out, options);
}

void CSceneManagerRootNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (SceneManager != nullptr)
		SceneManager->deserializeAttributes(in, options);
}

CSceneManagerRootNode* CSceneManagerRootNode::clone()
{
	CSceneManagerRootNode* copy = new CSceneManagerRootNode(ID);
	copy->cloneMembers(this);
	// Box is copied by a step of its own after cloneMembers.
	copy->Box = Box;
	return copy;
}

} // namespace scene
} // namespace lumora
