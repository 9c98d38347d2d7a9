#ifndef VECTA_TRIANGLE_INTERSECTOR_H
#define VECTA_TRIANGLE_INTERSECTOR_H

//! The overlap of two triangles as one triangle strip, computed with the polygon tessellator:
//! both triangles go in as contours wound the same way, and only the area covered twice comes
//! out. Nested masks are cut this way on the processor.

#include "vecta/array.h"
#include "vecta/point.h"

namespace vecta
{

class tesselator_accepter;

class triangle_intersector
{
public:
	triangle_intersector();
	~triangle_intersector();
	triangle_intersector(const triangle_intersector&) = delete;
	triangle_intersector& operator=(const triangle_intersector&) = delete;

	//! a and b are three points each; out becomes a strip covering their overlap (empty when
	//! they do not overlap, when a point is not finite, or when the tessellator fails).
	void process(const point* a, const point* b, array<point>& out);

private:
	tesselator_accepter* Accepter;
	array<unsigned short> Indices;
};

} // namespace vecta

#endif
