#ifndef VECTA_TESSELATE_H
#define VECTA_TESSELATE_H

//! The trapezoid tessellator: flattens a shape's curves into segments within an error tolerance,
//! sweeps the filled area top to bottom into trapezoids, and passes line paths on as point
//! strips. Its working state is process-wide, so one shape is tessellated at a time, on the main
//! thread only.

#include "vecta/array.h"
#include "vecta/point.h"
#include "vecta/shape_path.h"

namespace vecta
{
namespace tesselate
{

//! A band of one fill: top y0 < bottom y1, left side lx0 → lx1, right side rx0 → rx1.
struct trapezoid
{
	float m_y0 = 0.0f;
	float m_y1 = 0.0f;
	float m_lx0 = 0.0f;
	float m_lx1 = 0.0f;
	float m_rx0 = 0.0f;
	float m_rx1 = 0.0f;
};

//! Receives the output; styles are 0-based into the shape's fill or line styles.
class trapezoid_accepter
{
public:
	virtual ~trapezoid_accepter() = default;
	virtual void accept_trapezoid(int style, const trapezoid& tr) = 0;
	virtual void accept_line_strip(int style, const point* points, int pointCount) = 0;
};

//! A flattened boundary piece, stored pointing down (begin y ≤ end y); the styles are those on
//! each side when walked from begin to end.
struct fill_segment
{
	point m_begin;
	point m_end;
	int m_left_style = -1;
	int m_right_style = -1;
	int m_line_style = -1;
};

//! Deepest curve subdivision: 2^10 segments per curve at most (finer than any screen needs), so
//! huge coordinates or a huge zoom can neither recurse without end nor flood the sweep.
constexpr int kMaxCurveDepth = 10;

//! Starts a shape; a tolerance of 0 or less (or NaN) acts as 1.0.
void begin_shape(trapezoid_accepter* accepter, float errorTolerance);
//! Styles 0-based, -1 none; either fill not -1 marks the shape as filled.
void begin_path(int leftStyle, int rightStyle, int lineStyle, float x, float y);
void add_line_segment(float x, float y);
//! A quadratic from the last point; a control point on the anchor is one straight segment.
void add_curve_segment(float cx, float cy, float ax, float ay);
//! Hands the path's points on as a line strip when it has a line style and two points or more.
void end_path();
//! Sweeps the segments when the shape has a fill, then forgets the accepter.
void end_shape();

//! The shape walk (shape_walk.h) over this tessellator.
void walk(const array<path>& paths, float errorTolerance, trapezoid_accepter* accepter);

} // namespace tesselate
} // namespace vecta

#endif
