#ifndef LUMORA_SCENE_IBILLBOARDSCENENODE_H
#define LUMORA_SCENE_IBILLBOARDSCENENODE_H

#include "lumora/scene/IBillboard.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{

//! A billboard that is a scene node; the game derives its own billboards from it.
class IBillboardSceneNode : public IBillboard, public virtual ISceneNode
{
public:
	bool onRegisterSceneNode() override = 0;
	void render(void* renderData) override = 0;
	const core::aabbox3d<float>& getBoundingBox() const override = 0;
};

} // namespace scene
} // namespace lumora

#endif
