/*
 * Reads, blends and grows rectangles, one edge at a time.
 */
#include "vecta/rect.h"

#include "vecta/stream.h"

namespace vecta
{

void rect::read(stream* in)
{
	in->align();
	const int bits = in->read_uint(5);
	// The reads consume consecutive bits, so their order must follow the record.
	m_x_min = static_cast<float>(in->read_sint(bits));
	m_x_max = static_cast<float>(in->read_sint(bits));
	m_y_min = static_cast<float>(in->read_sint(bits));
	m_y_max = static_cast<float>(in->read_sint(bits));
}

void rect::set_lerp(const rect& a, const rect& b, float t)
{
	// A t outside 0 to 1 extrapolates: edges 10 and 20 give 15 at 0.5 and 25 at 1.5.
	m_x_min = a.m_x_min + (b.m_x_min - a.m_x_min) * t;
	m_x_max = a.m_x_max + (b.m_x_max - a.m_x_max) * t;
	m_y_min = a.m_y_min + (b.m_y_min - a.m_y_min) * t;
	m_y_max = a.m_y_max + (b.m_y_max - a.m_y_max) * t;
}

void rect::expand_to_point(float x, float y)
{
	if (x < m_x_min) m_x_min = x;
	if (x > m_x_max) m_x_max = x;
	if (y < m_y_min) m_y_min = y;
	if (y > m_y_max) m_y_max = y;
}

} // namespace vecta
