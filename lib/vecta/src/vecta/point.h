#ifndef VECTA_POINT_H
#define VECTA_POINT_H

//! A point in twips.

#include <cmath>
#include <cstring>

namespace vecta
{

struct point
{
	float m_x = 0.0f;
	float m_y = 0.0f;

	point() = default;
	point(float x, float y) : m_x(x), m_y(y) {}

	float get_length() const { return std::sqrt(m_x * m_x + m_y * m_y); }
	//! Compares the two floats byte for byte.
	bool bitwise_equal(const point& other) const { return std::memcmp(this, &other, sizeof(point)) == 0; }
};

} // namespace vecta

#endif
