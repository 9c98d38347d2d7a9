/*
 * Gives a scene node its name, ids, transform and user property from a container record, and
 * merges the boxes of the nodes below it. The record is kept by pointer and read again on each
 * query and on resetTransform, so it must stay loaded as long as the node uses it. A node without
 * a record, such as the scene root, answers with empty ids and a null property.
 */
#include "lumora/collada/CSceneNode.h"

#include "lumora/collada/SColladaScene.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
const char* textOr(const res::String& field, const char* fallback)
{
	const char* text = res::File::string(field);
	return text != nullptr ? text : fallback;
}

void applyTransform(scene::ISceneNode& target, const SNode& node)
{
	target.setPosition(core::vector3d<float>(node.Position[0], node.Position[1], node.Position[2]));
	target.setRotation(core::quaternion(node.Rotation[0], node.Rotation[1], node.Rotation[2], node.Rotation[3]));
	target.setScale(core::vector3d<float>(node.Scale[0], node.Scale[1], node.Scale[2]));
}
} // namespace

CSceneNode::CSceneNode(const CColladaDatabase& database, SNode* node) : collada::IObject(database, ""), Node(node)
{
	if (Node == nullptr)
		return;
	setName(textOr(Node->Name, ""));
	applyTransform(*this, *Node);
}

const char* CSceneNode::getUID() const { return Node != nullptr ? textOr(Node->Uid, "") : ""; }

const char* CSceneNode::getScopeID() const { return Node != nullptr ? textOr(Node->ScopeId, "") : ""; }

const void* CSceneNode::getUserProperty() const
{
	return Node != nullptr ? res::File::record(Node->UserProperty) : nullptr;
}

const char* CSceneNode::getUserPropertyStr() const
{
	const SUserProperty* property = Node != nullptr ? res::File::record(Node->UserProperty) : nullptr;
	return property != nullptr ? res::File::string(property->Text) : nullptr;
}

void CSceneNode::resetTransform(bool recursive)
{
	if (Node != nullptr)
		applyTransform(*this, *Node);
	if (!recursive)
		return;
	for (scene::ISceneNode* child : getChildren())
		child->resetTransform(true);
}

// Meshes and skins add their transformed box, plain nodes the merged box of their own subtree, and
// other types nothing. With no part found it returns false and leaves the box as the caller passed
// it.
bool CSceneNode::computeBoundingBox(core::aabbox3d<float>& box) const
{
	bool found = false;
	for (scene::ISceneNode* child : getChildren())
	{
		core::aabbox3d<float> part;
		const std::uint32_t type = child->getType();
		if (type == ESNT_COLLADA_MESH || type == ESNT_COLLADA_SKIN || type == ESNT_COLLADA_MODULAR_SKIN)
			part = child->getTransformedBoundingBox();
		else if (type == ESNT_COLLADA_NODE)
		{
			// The starting value never reaches the result: the recursive call either overwrites it
			// or returns false and the child is skipped.
			part = core::aabbox3d<float>(-1, -1, -1, 1, 1, 1);
			if (!static_cast<const CSceneNode*>(child)->computeBoundingBox(part))
				continue;
		}
		else
			continue;
		// The first part replaces the caller's box instead of being merged, so its old content
		// cannot enlarge the result.
		if (found)
			box.addInternalBox(part);
		else
			box = part;
		found = true;
	}
	return found;
}

} // namespace collada
} // namespace lumora
