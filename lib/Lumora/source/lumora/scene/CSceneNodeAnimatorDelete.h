#ifndef LUMORA_SCENE_CSCENENODEANIMATORDELETE_H
#define LUMORA_SCENE_CSCENENODEANIMATORDELETE_H

#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{
class CSceneManager;

//! Takes its node out of the scene once the clock has passed the delete time: the node is queued
//! in the scene manager's deletion queue on every later frame until the manager removes it, never
//! while the manager's "ZID_Editor" parameter is on. Holds no reference on the manager; without
//! one it never deletes. Nothing is written or read as attributes.
class CSceneNodeAnimatorDelete : public ISceneNodeAnimator
{
public:
	static constexpr std::int32_t kType = 5;

	CSceneNodeAnimatorDelete(CSceneManager* manager, std::uint32_t deleteTime);

	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

	std::uint32_t getDeleteTime() const { return DeleteTime; }

private:
	std::uint32_t DeleteTime;
	CSceneManager* SceneManager;
};

} // namespace scene
} // namespace lumora

#endif
