#ifndef KESTRANE_TESTS_GAME_SUPPORT_SCENENODESEARCH_H
#define KESTRANE_TESTS_GAME_SUPPORT_SCENENODESEARCH_H

#include <cstring>

#include "lumora/scene/ISceneNode.h"

namespace testsupport
{
//! The first node of the tree, depth first, carrying the name; none when no node does.
inline lumora::scene::ISceneNode* findNamedNode(lumora::scene::ISceneNode* node, const char* name)
{
	if (node->getName() != nullptr && std::strcmp(node->getName(), name) == 0)
		return node;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::ISceneNode* found = findNamedNode(child, name))
			return found;
	return nullptr;
}
} // namespace testsupport

#endif
