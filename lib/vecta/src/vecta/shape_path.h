#ifndef VECTA_SHAPE_PATH_H
#define VECTA_SHAPE_PATH_H

//! The outline records of a vector shape, in twips of the shape's own space (y grows downwards),
//! and the interface through which the tessellators walk an outline.

#include <cmath>
#include <limits>

#include "vecta/array.h"

namespace vecta
{

//! A quadratic segment from the previous anchor (or the path's start) through the control point
//! to the anchor; a straight edge has its control point on its anchor.
struct edge
{
	float m_cx = 0.0f;
	float m_cy = 0.0f;
	float m_ax = 0.0f;
	float m_ay = 0.0f;

	edge() = default;
	//! A non-finite or out-of-float-range coordinate becomes 0, so an edge never holds one.
	edge(float cx, float cy, float ax, float ay) : m_cx(finite(cx)), m_cy(finite(cy)), m_ax(finite(ax)), m_ay(finite(ay)) {}

	bool is_straight() const { return m_cx == m_ax && m_cy == m_ay; }

	static float finite(float v)
	{
		const float big = std::numeric_limits<float>::max();
		return (std::isnan(v) || v > big || v < -big) ? 0.0f : v;
	}
};

//! A run of edges sharing one fill on each side and one line. Style indices are 1-based into the
//! shape's arrays; 0 = none, -1 = cleared by a new-styles record.
struct path
{
	int m_fill0 = 0;   // left-hand side
	int m_fill1 = 0;   // right-hand side
	int m_line = 0;
	float m_ax = 0.0f; // start point
	float m_ay = 0.0f;
	array<edge> m_edges;
	bool m_new_shape = false; // starts a sub-shape swept on its own

	path() = default;
	path(float ax, float ay, int fill0, int fill1, int line)
		: m_fill0(fill0), m_fill1(fill1), m_line(line), m_ax(ax), m_ay(ay)
	{
	}

	bool is_empty() const { return m_edges.empty(); }
};

namespace tesselate
{

class trapezoid_accepter;
class mesh_accepter;

//! What a tessellator walks: an outline that feeds itself to a trapezoid sweep or to the ear clip.
class tesselating_shape
{
public:
	virtual ~tesselating_shape() = default;
	virtual void tesselate(float error_tolerance, trapezoid_accepter* accepter) const = 0;
	virtual void tesselate_new(float error_tolerance, mesh_accepter* accepter) const = 0;
};

} // namespace tesselate
} // namespace vecta

#endif
