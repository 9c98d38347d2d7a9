#ifndef VECTA_RGBA_H
#define VECTA_RGBA_H

//! A colour of four 8-bit channels: red, green, blue, alpha (opaque white when default-built).

#include <cstdint>

namespace vecta
{

class stream;

struct rgba
{
	std::uint8_t m_r = 255;
	std::uint8_t m_g = 255;
	std::uint8_t m_b = 255;
	std::uint8_t m_a = 255;

	rgba() = default;
	rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : m_r(r), m_g(g), m_b(b), m_a(a) {}

	//! RGB for tag types up to 22, RGBA from 23 on.
	void read(stream* in, int tagType);
	//! Three bytes; alpha 255.
	void read_rgb(stream* in);
	void read_rgba(stream* in);
	//! Per channel the integer part of a + (b - a) t + 0.5.
	void set_lerp(const rgba& a, const rgba& b, float t);

	bool operator==(const rgba& o) const { return m_r == o.m_r && m_g == o.m_g && m_b == o.m_b && m_a == o.m_a; }
	bool operator!=(const rgba& o) const { return !(*this == o); }
};

} // namespace vecta

#endif
