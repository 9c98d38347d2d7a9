#ifndef VECTA_EAR_CLIP_TESSELATOR_H
#define VECTA_EAR_CLIP_TESSELATOR_H

//! The second tessellator of shapes: paths are flattened into point chains, the chains of each
//! fill style joined into closed polygons (fill on the right) and triangulated, holes included,
//! by ear clipping; line paths go on as point strips. Its state is process-wide, so it handles
//! one shape at a time, on the main thread.

#include "vecta/array.h"
#include "vecta/point.h"
#include "vecta/shape_path.h"

namespace vecta
{
namespace tesselate
{
//! What the ear-clip tessellator reports a shape to (the shapes' interface names it here).
//! Styles are 0-based.
class mesh_accepter
{
public:
	virtual ~mesh_accepter() = default;
	virtual void begin_trilist(int style, int triangleCount) = 0;
	//! Three points a triangle.
	virtual void accept_trilist_batch(const point* points, int pointCount) = 0;
	virtual void end_trilist() = 0;
	virtual void accept_line_strip(int style, const point* points, int pointCount) = 0;
	virtual void end_shape() = 0;
};
} // namespace tesselate

namespace tesselate_new
{

using mesh_accepter = tesselate::mesh_accepter;

//! A chain of points with the styles on its left and right and its line style (-1: none).
struct path_part
{
	int m_left_style = -1;
	int m_right_style = -1;
	int m_line_style = -1;
	bool m_closed = false;
	bool m_processed = false;
	array<point> m_points;
};

//! Stores the accepter and the tolerance (1.0 unless above 0); forgets the parts of an
//! unfinished shape.
void begin_shape(mesh_accepter* accepter, float errorTolerance);
void begin_path(int leftStyle, int rightStyle, int lineStyle, float x, float y);
//! A quadratic from the last point, flattened to the tolerance (at most 10 halvings deep);
//! straight when the control point is the anchor.
void add_curve_segment(float cx, float cy, float ax, float ay);
//! The current part as a line strip when it has a line style and two points.
void end_path();
//! Joins, triangulates and reports the fills, then ends the accepter's shape.
void end_shape();

//! The shape walk (shape_walk.h) over this tessellator.
void walk(const array<path>& paths, float errorTolerance, mesh_accepter* accepter);

//! The parts of the shape being built (for tests).
const array<path_part>& get_path_parts();

} // namespace tesselate_new
} // namespace vecta

#endif
