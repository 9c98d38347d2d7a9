/*
 * Reads colours from a stream one byte per channel and blends two colours channel by channel; the
 * four-channel read builds on the three-channel one and then replaces its alpha.
 */
#include "vecta/rgba.h"

#include "vecta/stream.h"

namespace vecta
{

void rgba::read(stream* in, int tagType)
{
	if (tagType <= 22)
		read_rgb(in);
	else
		read_rgba(in);
}

void rgba::read_rgb(stream* in)
{
	m_r = in->read_u8();
	m_g = in->read_u8();
	m_b = in->read_u8();
	m_a = 255;
}

void rgba::read_rgba(stream* in)
{
	read_rgb(in);
	m_a = in->read_u8();
}

namespace
{

std::uint8_t lerpChannel(std::uint8_t a, std::uint8_t b, float t)
{
	float v = a + (b - a) * t + 0.5f;
	// Negated so that a NaN coming from t also ends up as 0 before the cast.
	if (!(v >= 0.0f))
		v = 0.0f;
	if (v > 255.0f)
		v = 255.0f;
	return static_cast<std::uint8_t>(v);
}

} // namespace

void rgba::set_lerp(const rgba& a, const rgba& b, float t)
{
	m_r = lerpChannel(a.m_r, b.m_r, t);
	m_g = lerpChannel(a.m_g, b.m_g, t);
	m_b = lerpChannel(a.m_b, b.m_b, t);
	m_a = lerpChannel(a.m_a, b.m_a, t);
}

} // namespace vecta
