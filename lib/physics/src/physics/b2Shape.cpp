/*
 * Answers point and segment tests by handing the shape and a converted transform to the library's
 * fixture shape.
 */
#include "physics/b2Shape.h"

#include "lumora/os/Printer.h"
#include "physics/native/CWorldCore.h"

namespace physics
{

bool b2Shape::TestPoint(const b2XForm& xf, const b2Vec2& p) const
{
	return CWorldCore::native(this)->GetShape()->TestPoint(ToNative(xf), ToNative(p));
}

b2SegmentCollide b2Shape::TestSegment(const b2XForm& xf, float32* lambda, b2Vec2* normal, const b2Segment& segment,
                                      float32 maxLambda) const
{
	if (!xf.position.IsValid() || !xf.R.col1.IsValid() || !segment.p1.IsValid() || !segment.p2.IsValid() ||
	    !b2IsValid(maxLambda))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "b2Shape::TestSegment: a value is not finite; a miss");
		return e_missCollide;
	}
	if (TestPoint(xf, segment.p1))
	{
		if (lambda)
			*lambda = 0.0f;
		// The normal is left unwritten here, and a miss writes neither output.
		return e_startsInsideCollide;
	}
	::b2RayCastInput input;
	input.p1 = ToNative(segment.p1);
	input.p2 = ToNative(segment.p2);
	// The cut shortens the ray but not the scale: on a segment from x = 0 to x = 10, 0.5 searches
	// up to x = 5, and a hit at x = 4 gives lambda 0.4.
	input.maxFraction = maxLambda;
	::b2RayCastOutput output;
	if (!CWorldCore::native(this)->GetShape()->RayCast(&output, input, ToNative(xf), 0))
		return e_missCollide;
	if (lambda)
		*lambda = output.fraction;
	if (normal)
		*normal = FromNative(output.normal);
	return e_hitCollide;
}

} // namespace physics
