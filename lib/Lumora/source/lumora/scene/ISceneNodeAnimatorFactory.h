#ifndef LUMORA_SCENE_ISCENENODEANIMATORFACTORY_H
#define LUMORA_SCENE_ISCENENODEANIMATORFACTORY_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/scene/ESceneNodeAnimatorTypes.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;

//! Makes animators by type or type name, for scene files. Counted (one reference at construction).
class ISceneNodeAnimatorFactory : public virtual IObject
{
public:
	//! An animator of the type, added to target when target is not null; the caller receives the
	//! creation reference in every case. Null for a type this factory does not make.
	virtual ISceneNodeAnimator* createSceneNodeAnimator(E_SCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) = 0;
	virtual ISceneNodeAnimator* createSceneNodeAnimator(const char* typeName, ISceneNode* target) = 0;
	virtual std::uint32_t getCreatableSceneNodeAnimatorTypeCount() const = 0;
	//! The type of an index, ESNAT_UNKNOWN past the end.
	virtual E_SCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(std::uint32_t index) const = 0;
	//! The name of an index or a type, null when there is none.
	virtual const char* getCreateableSceneNodeAnimatorTypeName(std::uint32_t index) const = 0;
	virtual const char* getCreateableSceneNodeAnimatorTypeName(E_SCENE_NODE_ANIMATOR_TYPE type) const = 0;
};

} // namespace scene
} // namespace lumora

#endif
