#ifndef GAME_WORLD_IINSTANCEDATAOWNER_H
#define GAME_WORLD_IINSTANCEDATAOWNER_H

#include <cstdint>

namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora

//! One word of the data an owner keeps with a pooled model instance: wide enough for a node
//! pointer, which is what owners mostly store there.
using InstanceWord = std::intptr_t;

//! Called with (0, the instance's root node, 0, its data) before the cache destroys an instance.
using FReleaseInstanceData = void (*)(int, lumora::scene::ISceneNode*, int, InstanceWord*);

//! What the model instance cache needs of an object that takes pooled instances: filling the data
//! of each new instance once (the dummy nodes it looks up in the model, effect instances).
class IInstanceDataOwner
{
public:
	//! data holds count zeroed words; answers the function that releases what was stored (may be
	//! null).
	virtual FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
												  InstanceWord* data) = 0;

protected:
	~IInstanceDataOwner() = default;
};

#endif
