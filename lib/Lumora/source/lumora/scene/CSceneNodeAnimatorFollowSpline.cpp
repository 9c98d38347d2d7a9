/*
 * Evaluates a cubic Hermite curve through the control points. The elapsed time gives a running
 * point number: its whole part picks the segment, its fraction the place within it. The list is
 * treated as a ring, so after the last point the curve goes on to the first.
 */
#include "lumora/scene/CSceneNodeAnimatorFollowSpline.h"

#include <cmath>

#include "lumora/io/IAttributes.h"
#include "lumora/scene/AttributeEditorFlag.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/IndexedAttributeName.h"

namespace lumora
{
namespace scene
{
namespace
{
const core::vector3d<float> kNoPoint(0, 0, 0);
} // namespace

CSceneNodeAnimatorFollowSpline::CSceneNodeAnimatorFollowSpline(std::uint32_t time,
															   const std::vector<core::vector3d<float>>& points,
															   float speed, float tightness)
	: Points(points), Speed(speed), Tightness(tightness), StartTime(time)
{
}

void CSceneNodeAnimatorFollowSpline::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	const auto n = static_cast<std::int32_t>(Points.size());
	if (node == nullptr || n == 0)
		return;
	// One point makes no curve, and wrap() below needs at least two: with n = 1, idx + 2 would
	// come out as index 1.
	if (n == 1)
	{
		node->setPosition(Points[0]);
		return;
	}
	const float d = static_cast<float>(timeMs - StartTime) * Speed * 0.001f;
	const float f = std::floor(d);
	// Four points at speed 2 after 2250 ms give d = 4.5, so idx is 0, t is 0.5 and p0 to p3 are
	// points 3, 0, 1 and 2.
	const std::int32_t idx =
		static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(f)) % static_cast<std::uint32_t>(n));
	const float t = d - f;
	auto wrap = [n](std::int32_t i) { return i < 0 ? i + n : (i < n ? i : i - n); };
	const core::vector3d<float>& p0 = Points[wrap(idx - 1)];
	const core::vector3d<float>& p1 = Points[wrap(idx)];
	const core::vector3d<float>& p2 = Points[wrap(idx + 1)];
	const core::vector3d<float>& p3 = Points[wrap(idx + 2)];
	const float t2 = t * t, t3 = t2 * t;
	// At t = 0 h1 is 1 and the others are 0; at t = 1 the same holds for h2, so the curve meets p1
	// and p2 exactly. The next segment starts with the tangent this one ends with, which avoids a
	// kink.
	const float h1 = 2.0f * t3 - 3.0f * t2 + 1.0f;
	const float h2 = -2.0f * t3 + 3.0f * t2;
	const float h3 = t3 - 2.0f * t2 + t;
	const float h4 = t3 - t2;
	const core::vector3d<float> tangent1 = (p2 - p0) * Tightness;
	const core::vector3d<float> tangent2 = (p3 - p1) * Tightness;
	node->setPosition(p1 * h1 + p2 * h2 + tangent1 * h3 + tangent2 * h4);
}

ISceneNodeAnimator* CSceneNodeAnimatorFollowSpline::createClone()
{
	return new CSceneNodeAnimatorFollowSpline(StartTime, Points, Speed, Tightness);
}

void CSceneNodeAnimatorFollowSpline::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addFloat("Speed", Speed, false);
	out->addFloat("Tightness", Tightness, false);
	// k counts from 1; a k past the list is the editor's extra slot.
	writeIndexedAttributes("Point", Points.size(), options, [&](const char* name, std::size_t k) {
		out->addVector3d(name, k <= Points.size() ? Points[k - 1] : kNoPoint, false);
	});
}

void CSceneNodeAnimatorFollowSpline::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	Speed = in->getFloat("Speed");
	Tightness = in->getFloat("Tightness");
	Points.clear();
	readIndexedAttributes(*in, "Point", [&](const char* name) { Points.push_back(in->getVector3d(name)); });
	if (isEditorExchange(options))
	{
		// Three points ending in (0, 0, 0) become two; a list of two is left alone.
		for (int removed = 0; removed < 2 && Points.size() >= 3 && Points.back() == kNoPoint; ++removed)
			Points.pop_back();
	}
}

} // namespace scene
} // namespace lumora
