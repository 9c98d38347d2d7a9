#ifndef LUMORA_SCENE_ISCENENODEFACTORY_H
#define LUMORA_SCENE_ISCENENODEFACTORY_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/scene/ESceneNodeTypes.h"

namespace lumora
{
namespace scene
{
class ISceneNode;

//! Makes scene nodes by type code or type name, for scene files and the scene manager's
//! addSceneNode. Counted (one reference at construction).
class ISceneNodeFactory : public virtual IObject
{
public:
	//! A node of the kind under parent (which then holds it), or with the caller's reference
	//! without a parent; null for a kind this factory does not make.
	virtual ISceneNode* addSceneNode(E_SCENE_NODE_TYPE type, ISceneNode* parent) = 0;
	virtual ISceneNode* addSceneNode(const char* typeName, ISceneNode* parent) = 0;
	virtual std::uint32_t getCreatableSceneNodeTypeCount() const = 0;
	//! The code of an index, ESNT_UNKNOWN past the end.
	virtual E_SCENE_NODE_TYPE getCreateableSceneNodeType(std::uint32_t index) const = 0;
	//! The name of an index or of a code, null when there is none.
	virtual const char* getCreateableSceneNodeTypeName(std::uint32_t index) const = 0;
	virtual const char* getCreateableSceneNodeTypeName(E_SCENE_NODE_TYPE type) const = 0;
};

} // namespace scene
} // namespace lumora

#endif
