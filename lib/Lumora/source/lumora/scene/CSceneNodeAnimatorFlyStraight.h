#ifndef LUMORA_SCENE_CSCENENODEANIMATORFLYSTRAIGHT_H
#define LUMORA_SCENE_CSCENENODEANIMATORFLYSTRAIGHT_H

#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{

//! Moves its node from a start point to an end point in a given time, once (then it stays at the
//! end) or over and over. Attributes "Start", "End", "TimeForWay", "Loop". A time of 0 puts the
//! node at the end.
class CSceneNodeAnimatorFlyStraight : public ISceneNodeAnimator
{
public:
	static constexpr std::int32_t kType = 1;

	CSceneNodeAnimatorFlyStraight(const core::vector3d<float>& start, const core::vector3d<float>& end,
								  std::uint32_t timeForWay, bool loop, std::uint32_t now);

	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Keeps the start time.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

private:
	//! Direction, length and speed of the way from start and end.
	void recalculate();

	core::vector3d<float> Start;
	core::vector3d<float> End;
	core::vector3d<float> Vector;
	float WayLength = 0.0f;
	float TimeFactor = 0.0f;
	std::uint32_t StartTime;
	std::uint32_t TimeForWay;
	bool Loop;
};

} // namespace scene
} // namespace lumora

#endif
