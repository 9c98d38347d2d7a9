/*
 * Computes the position from the time since the start, not from where the node was last. The way
 * is kept as a unit direction, a length and a length per millisecond, which have to be derived
 * again whenever an end point or the time changes.
 */
#include "lumora/scene/CSceneNodeAnimatorFlyStraight.h"

#include <cmath>

#include "lumora/io/IAttributes.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{

CSceneNodeAnimatorFlyStraight::CSceneNodeAnimatorFlyStraight(const core::vector3d<float>& start,
															 const core::vector3d<float>& end, std::uint32_t timeForWay,
															 bool loop, std::uint32_t now)
	: Start(start), End(end), StartTime(now), TimeForWay(timeForWay), Loop(loop)
{
	recalculate();
}

void CSceneNodeAnimatorFlyStraight::recalculate()
{
	Vector = End - Start;
	WayLength = Vector.getLength();
	// Equal start and end give length 0, which cannot be divided by; the vector then stays zero.
	if (Vector.getLengthSQ() != 0.0f)
		Vector /= WayLength;
	TimeFactor = TimeForWay != 0 ? WayLength / static_cast<float>(TimeForWay) : 0.0f;
}

void CSceneNodeAnimatorFlyStraight::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	if (node == nullptr)
		return;
	const std::uint32_t elapsed = timeMs - StartTime;
	core::vector3d<float> position = End;
	// With no time for the way there is no way to travel: the node sits at the end.
	if (TimeForWay != 0 && (Loop || elapsed < TimeForWay))
	{
		// The remainder starts the way again when looping. From (0, 0, 0) to (10, 0, 0) in 2000 ms
		// the factor is 0.005, so 500 ms gives X = 2.5, and so does 2500 ms with loop; without
		// loop the end applies from 2000 ms on.
		const auto along = static_cast<float>(std::fmod(static_cast<double>(static_cast<float>(elapsed)),
														static_cast<double>(static_cast<float>(TimeForWay))));
		position = Start + Vector * along * TimeFactor;
	}
	node->setPosition(position);
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyStraight::createClone()
{
	// Passing the start time on keeps the clone in step with this one.
	return new CSceneNodeAnimatorFlyStraight(Start, End, TimeForWay, Loop, StartTime);
}

void CSceneNodeAnimatorFlyStraight::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Start", Start, false);
	out->addVector3d("End", End, false);
	out->addInt("TimeForWay", static_cast<std::int32_t>(TimeForWay), false);
	out->addBool("Loop", Loop, false);
}

void CSceneNodeAnimatorFlyStraight::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in == nullptr)
		return;
	Start = in->getVector3d("Start");
	End = in->getVector3d("End");
	TimeForWay = static_cast<std::uint32_t>(in->getInt("TimeForWay"));
	Loop = in->getBool("Loop");
	recalculate();
}

} // namespace scene
} // namespace lumora
