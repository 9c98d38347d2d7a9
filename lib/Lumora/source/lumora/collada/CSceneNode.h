#ifndef LUMORA_COLLADA_CSCENENODE_H
#define LUMORA_COLLADA_CSCENENODE_H

#include <typeinfo>

#include "lumora/collada/IObject.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ESceneNodeTypes.h"

namespace lumora
{
namespace collada
{
struct SNode;

//! Type codes of the collada nodes.
constexpr std::uint32_t ESNT_COLLADA_NODE = scene::makeSceneNodeTypeCode('d', 'a', 'e', 'n');
constexpr std::uint32_t ESNT_COLLADA_ROOT = scene::makeSceneNodeTypeCode('d', 'a', 'e', 'r');
constexpr std::uint32_t ESNT_COLLADA_MESH = scene::makeSceneNodeTypeCode('d', 'a', 'e', 'm');
constexpr std::uint32_t ESNT_COLLADA_SKIN = scene::makeSceneNodeTypeCode('d', 'a', 'e', 's');
constexpr std::uint32_t ESNT_COLLADA_MODULAR_SKIN = scene::makeSceneNodeTypeCode('d', 'a', 'e', 'M');

//! An ordinary node of a scene built from a container: an empty node that takes the name and the
//! transform of its node record (when it has one) and answers the record's ids.
class CSceneNode : public scene::CEmptySceneNode, public collada::IObject
{
public:
	CSceneNode(const CColladaDatabase& database, SNode* node);

	//! The record's unique id, or "".
	const char* getUID() const override;
	//! The record's scope id, or "".
	const char* getScopeID() const override;
	//! The record's user-property record, or null.
	const void* getUserProperty() const override;
	//! The property string of that record, or null.
	const char* getUserPropertyStr() const override;
	//! Back to the record's position, rotation and scale; with recursive, the children too.
	void resetTransform(bool recursive) override;
	std::uint32_t getType() const override { return ESNT_COLLADA_NODE; }

	//! The boxes of the mesh nodes below (transformed) and of collada nodes below (their own
	//! computeBoundingBox), the first replacing box and the others merged in; false when none.
	bool computeBoundingBox(core::aabbox3d<float>& box) const;

	SNode* getNodeRecord() const { return Node; }

protected:
	bool animatesAsBase() const override { return typeid(*this) == typeid(CSceneNode); }

	SNode* Node;
};

} // namespace collada
} // namespace lumora

#endif
