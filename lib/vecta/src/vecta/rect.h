#ifndef VECTA_RECT_H
#define VECTA_RECT_H

//! An axis-aligned rectangle in twips: x min, x max, y min, y max.

namespace vecta
{

class stream;

struct rect
{
	float m_x_min = 0.0f;
	float m_x_max = 0.0f;
	float m_y_min = 0.0f;
	float m_y_max = 0.0f;

	//! The SWF RECT record: after aligning, a 5-bit size n and four signed n-bit values.
	void read(stream* in);
	//! a + (b - a) t per element.
	void set_lerp(const rect& a, const rect& b, float t);
	//! Whether the point lies inside, edges included.
	bool point_test(float x, float y) const { return x >= m_x_min && x <= m_x_max && y >= m_y_min && y <= m_y_max; }
	//! Widens the rectangle to hold the point.
	void expand_to_point(float x, float y);
};

} // namespace vecta

#endif
