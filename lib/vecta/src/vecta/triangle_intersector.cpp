#include "vecta/triangle_intersector.h"

#include "vecta/tesselator_accepter.h"

namespace vecta
{

namespace
{
float cross(const point* t)
{
	return (t[1].m_x - t[0].m_x) * (t[2].m_y - t[0].m_y) - (t[1].m_y - t[0].m_y) * (t[2].m_x - t[0].m_x);
}
} // namespace

triangle_intersector::triangle_intersector() : Accepter(new tesselator_accepter(true, false, true)) {}

triangle_intersector::~triangle_intersector()
{
	delete Accepter;
}

void triangle_intersector::process(const point* a, const point* b, array<point>& out)
{
	Accepter->begin_shape();
	Accepter->add_contour(a, 3);
	// Both contours must wind the same way for the overlap to count twice.
	if (cross(a) * cross(b) >= 0.0f)
		Accepter->add_contour(b, 3);
	else
	{
		const point reversed[3] = {b[2], b[1], b[0]};
		Accepter->add_contour(reversed, 3);
	}
	Accepter->end_shape(out, Indices);
}

} // namespace vecta
