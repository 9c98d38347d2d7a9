#ifndef LUMORA_SCENE_CSCENENODEANIMATORROTATION_H
#define LUMORA_SCENE_CSCENENODEANIMATORROTATION_H

#include "lumora/core/quaternion.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{

//! Keeps turning its node: each step adds the increment, scaled by the time since the last step
//! in units of 10 ms, to the node's rotation component by component, then renormalizes it so the
//! node's matrix stays a pure rotation. Attribute "Rotation".
class CSceneNodeAnimatorRotation : public ISceneNodeAnimator
{
public:
	static constexpr std::int32_t kType = 3;

	CSceneNodeAnimatorRotation(std::uint32_t time, const core::quaternion& rotation);

	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	//! Nothing when the time equals the last step's.
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

private:
	core::quaternion Rotation;
	std::uint32_t LastTime;
};

} // namespace scene
} // namespace lumora

#endif
