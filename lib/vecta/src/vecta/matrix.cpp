/*
 * Reads, combines, inverts and applies 2×3 affine transforms. Computed elements pass through
 * finite before they are stored, so an overflow leaves 0 in the matrix instead of spreading
 * through later products. Transformed points and rectangles are not filtered that way. Operations
 * that read their source after writing first take a copy, so source and destination may be the
 * same object.
 */
#include "vecta/matrix.h"

#include <cmath>

#include "vecta/rect.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{

float finite(float v)
{
	return std::isfinite(v) ? v : 0.0f;
}

} // namespace

// The constexpr constructor makes this a constant-initialised object, ready before any dynamic
// initialiser runs.
const matrix matrix::identity;

void matrix::set_identity()
{
	m_[0][0] = 1.0f; m_[0][1] = 0.0f; m_[0][2] = 0.0f;
	m_[1][0] = 0.0f; m_[1][1] = 1.0f; m_[1][2] = 0.0f;
}

void matrix::read(stream* in)
{
	in->align();
	set_identity();
	if (in->read_bool())
	{
		// One width serves both values, which are signed 16.16 fixed point: a raw 98304 becomes
		// 1.5.
		const int bits = in->read_uint(5);
		m_[0][0] = finite(in->read_sint(bits) / 65536.0f);
		m_[1][1] = finite(in->read_sint(bits) / 65536.0f);
	}
	if (in->read_bool())
	{
		const int bits = in->read_uint(5);
		m_[1][0] = finite(in->read_sint(bits) / 65536.0f);
		m_[0][1] = finite(in->read_sint(bits) / 65536.0f);
	}
	// The translation has no presence flag; a width of 0 means none. Its values are whole numbers,
	// not 16.16.
	const int bits = in->read_uint(5);
	if (bits > 0)
	{
		m_[0][2] = static_cast<float>(in->read_sint(bits));
		m_[1][2] = static_cast<float>(in->read_sint(bits));
	}
}

void matrix::set_inverse(const matrix& m)
{
	const float d = m.get_determinant();
	if (d == 0.0f)
	{
		// Saved before set_identity, which would wipe them when m is this matrix.
		const float tx = m.m_[0][2];
		const float ty = m.m_[1][2];
		set_identity();
		m_[0][2] = finite(-tx);
		m_[1][2] = finite(-ty);
		return;
	}
	const float i = 1.0f / d;
	const matrix src = m; // m may be this matrix
	m_[0][0] = finite(src.m_[1][1] * i);
	m_[1][1] = finite(src.m_[0][0] * i);
	m_[0][1] = finite(-src.m_[0][1] * i);
	m_[1][0] = finite(-src.m_[1][0] * i);
	// Uses the inverted elements just stored, so it must follow them: scale 2 with translation 10
	// gives scale 0.5 and translation -(0.5 * 10) = -5.
	m_[0][2] = finite(-(m_[0][0] * src.m_[0][2] + m_[0][1] * src.m_[1][2]));
	m_[1][2] = finite(-(m_[1][0] * src.m_[0][2] + m_[1][1] * src.m_[1][2]));
}

void matrix::set_lerp(const matrix& a, const matrix& b, float t)
{
	for (int r = 0; r < 2; ++r)
		for (int c = 0; c < 3; ++c)
			m_[r][c] = finite(a.m_[r][c] + (b.m_[r][c] - a.m_[r][c]) * t);
}

void matrix::concatenate(const matrix& o)
{
	matrix result;
	result.m_[0][0] = finite(m_[0][0] * o.m_[0][0] + m_[0][1] * o.m_[1][0]);
	result.m_[1][0] = finite(m_[1][0] * o.m_[0][0] + m_[1][1] * o.m_[1][0]);
	result.m_[0][1] = finite(m_[0][0] * o.m_[0][1] + m_[0][1] * o.m_[1][1]);
	result.m_[1][1] = finite(m_[1][0] * o.m_[0][1] + m_[1][1] * o.m_[1][1]);
	result.m_[0][2] = finite(m_[0][0] * o.m_[0][2] + m_[0][1] * o.m_[1][2] + m_[0][2]);
	result.m_[1][2] = finite(m_[1][0] * o.m_[0][2] + m_[1][1] * o.m_[1][2] + m_[1][2]);
	*this = result;
}

void matrix::concatenate_translation(float tx, float ty)
{
	// The offset goes through the linear part first: at scale 2, a tx of 5 adds 10.
	m_[0][2] = finite(m_[0][2] + m_[0][0] * tx + m_[0][1] * ty);
	m_[1][2] = finite(m_[1][2] + m_[1][0] * tx + m_[1][1] * ty);
}

void matrix::set_scale_rotation(float xScale, float yScale, float angle)
{
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	m_[0][0] = finite(c * xScale);
	m_[0][1] = finite(-s * yScale);
	m_[1][0] = finite(s * xScale);
	m_[1][1] = finite(c * yScale);
}

void matrix::transform(point* result, const point& p) const
{
	const point in = p; // result may be p
	result->m_x = m_[0][0] * in.m_x + m_[0][1] * in.m_y + m_[0][2];
	result->m_y = m_[1][0] * in.m_x + m_[1][1] * in.m_y + m_[1][2];
}

void matrix::transform(rect* r) const
{
	// Copied out before r is overwritten. All four are needed, as a rotation can carry any corner
	// to an extreme.
	point corners[4] = {{r->m_x_min, r->m_y_min}, {r->m_x_max, r->m_y_min}, {r->m_x_min, r->m_y_max}, {r->m_x_max, r->m_y_max}};
	point p;
	transform(&p, corners[0]);
	r->m_x_min = r->m_x_max = p.m_x;
	r->m_y_min = r->m_y_max = p.m_y;
	for (int i = 1; i < 4; ++i)
	{
		transform(&p, corners[i]);
		r->expand_to_point(p.m_x, p.m_y);
	}
}

float matrix::get_rotation() const
{
	// With a horizontal mirror and no rotation m00 is -1; the flip makes the angle 0 instead of
	// pi.
	const float m00 = get_determinant() < 0.0f ? -m_[0][0] : m_[0][0];
	return std::atan2(m_[1][0], m00);
}

float matrix::get_x_scale() const
{
	return std::sqrt(m_[0][0] * m_[0][0] + m_[1][0] * m_[1][0]);
}

float matrix::get_y_scale() const
{
	return std::sqrt(m_[1][1] * m_[1][1] + m_[0][1] * m_[0][1]);
}

bool matrix::operator==(const matrix& o) const
{
	for (int r = 0; r < 2; ++r)
		for (int c = 0; c < 3; ++c)
			if (m_[r][c] != o.m_[r][c])
				return false;
	return true;
}

} // namespace vecta
