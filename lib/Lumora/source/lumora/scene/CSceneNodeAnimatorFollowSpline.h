#ifndef LUMORA_SCENE_CSCENENODEANIMATORFOLLOWSPLINE_H
#define LUMORA_SCENE_CSCENENODEANIMATORFOLLOWSPLINE_H

#include <vector>

#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{

//! Moves its node along a closed curve through control points, passing speed points per second;
//! the tangent at each point is the chord of its neighbours scaled by the tightness. Attributes
//! "Speed", "Tightness" and one indexed "Point" per control point.
class CSceneNodeAnimatorFollowSpline : public ISceneNodeAnimator
{
public:
	static constexpr std::int32_t kType = 2;

	CSceneNodeAnimatorFollowSpline(std::uint32_t time, const std::vector<core::vector3d<float>>& points, float speed,
								   float tightness);

	//! With the editor flag one more point, (0, 0, 0), is written for the editor to fill.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! With the editor flag up to two trailing (0, 0, 0) points are dropped while three remain.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

	const std::vector<core::vector3d<float>>& getPoints() const { return Points; }

private:
	std::vector<core::vector3d<float>> Points;
	float Speed;
	float Tightness;
	std::uint32_t StartTime;
};

} // namespace scene
} // namespace lumora

#endif
