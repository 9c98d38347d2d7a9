#ifndef LUMORA_SCENE_CEMPTYSCENENODE_H
#define LUMORA_SCENE_CEMPTYSCENENODE_H

#include <typeinfo>

#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{

//! A node that draws nothing and only groups its children under a transformation. Culling off.
class CEmptySceneNode : public ISceneNode
{
public:
	explicit CEmptySceneNode(std::int32_t id = -1);

	void render(void* renderData) override {}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getType() const override { return ESNT_EMPTY; }
	//! A new empty node with this node's members, children and clonable animators; no scene manager.
	ISceneNode* clone() override;

protected:
	bool animatesAsBase() const override { return typeid(*this) == typeid(CEmptySceneNode); }

	core::aabbox3d<float> Box;
};

} // namespace scene
} // namespace lumora

#endif
