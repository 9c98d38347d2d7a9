#ifndef LUMORA_SCENE_CSCENENODEANIMATORFLYCIRCLE_H
#define LUMORA_SCENE_CSCENENODEANIMATORFLYCIRCLE_H

#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{

//! Moves its node round a circle about a centre and an axis, the angle growing by speed radians
//! per millisecond from the start time. Attributes "Center", "Radius", "Speed", "Direction".
class CSceneNodeAnimatorFlyCircle : public ISceneNodeAnimator
{
public:
	static constexpr std::int32_t kType = 0;

	CSceneNodeAnimatorFlyCircle(std::uint32_t time, const core::vector3d<float>& center, float radius, float speed,
								const core::vector3d<float>& direction);

	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Restarts the angle at time 0; a direction of (0, 0, 0) reads as (0, 1, 0).
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

	//! Normalizes the direction and derives the two axes of the circle's plane.
	void init();

	const core::vector3d<float>& getDirection() const { return Direction; }
	std::uint32_t getStartTime() const { return StartTime; }

private:
	core::vector3d<float> Center;
	core::vector3d<float> Direction;
	core::vector3d<float> VecU;
	core::vector3d<float> VecV;
	float Radius;
	float Speed;
	std::uint32_t StartTime;
};

} // namespace scene
} // namespace lumora

#endif
