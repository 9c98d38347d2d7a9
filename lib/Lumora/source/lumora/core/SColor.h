#ifndef LUMORA_CORE_SCOLOR_H
#define LUMORA_CORE_SCOLOR_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! A 32-bit colour. As a word: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31,
//! so on a little-endian machine the bytes in memory are red, green, blue, alpha.
//! Colours written as 0xAARRGGBB words come in through `colorFromARGB`.
class SColor
{
public:
	//! Transparent black (the word 0).
	constexpr SColor() : color(0) {}
	//! The word as stored: red in the low byte.
	constexpr explicit SColor(std::uint32_t word) : color(word) {}
	//! Components in memory order; each is taken modulo 256.
	constexpr SColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
		: color((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16) | ((alpha & 0xFF) << 24))
	{
	}

	constexpr std::uint32_t getRed() const { return color & 0xFF; }
	constexpr std::uint32_t getGreen() const { return (color >> 8) & 0xFF; }
	constexpr std::uint32_t getBlue() const { return (color >> 16) & 0xFF; }
	constexpr std::uint32_t getAlpha() const { return color >> 24; }

	void setRed(std::uint32_t v) { color = (color & 0xFFFFFF00u) | (v & 0xFF); }
	void setGreen(std::uint32_t v) { color = (color & 0xFFFF00FFu) | ((v & 0xFF) << 8); }
	void setBlue(std::uint32_t v) { color = (color & 0xFF00FFFFu) | ((v & 0xFF) << 16); }
	void setAlpha(std::uint32_t v) { color = (color & 0x00FFFFFFu) | ((v & 0xFF) << 24); }

	void set(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
	{
		*this = SColor(red, green, blue, alpha);
	}

	constexpr bool operator==(const SColor& o) const { return color == o.color; }
	constexpr bool operator!=(const SColor& o) const { return color != o.color; }

	std::uint32_t color;
};

//! Turns a colour written as 0xAARRGGBB into an `SColor` by swapping bytes 0 and 2;
//! alpha stays in bits 24-31, so alpha masks apply to both forms alike.
constexpr SColor colorFromARGB(std::uint32_t argb)
{
	return SColor((argb & 0xFF00FF00u) | ((argb >> 16) & 0xFF) | ((argb & 0xFF) << 16));
}

//! Float factor of the 8-bit channels: the float nearest to 1/255.
constexpr float COLOR_CHANNEL_SCALE = 1.0f / 255.0f;

//! A colour as four floats: r, g, b, a in that order, 1.0 for a full channel.
class SColorf
{
public:
	//! Opaque black.
	constexpr SColorf() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}
	constexpr SColorf(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
	//! Each 8-bit channel times the float nearest to 1/255.
	constexpr explicit SColorf(SColor c)
		: r((float)c.getRed() * COLOR_CHANNEL_SCALE), g((float)c.getGreen() * COLOR_CHANNEL_SCALE),
		  b((float)c.getBlue() * COLOR_CHANNEL_SCALE), a((float)c.getAlpha() * COLOR_CHANNEL_SCALE)
	{
	}

	//! Each channel times 255, truncated toward zero, low 8 bits kept; a channel too
	//! large for an int (or not a number) becomes 0.
	SColor toSColor() const
	{
		return SColor(toChannel(r), toChannel(g), toChannel(b), toChannel(a));
	}

	void set(float red, float green, float blue, float alpha)
	{
		r = red;
		g = green;
		b = blue;
		a = alpha;
	}

	constexpr bool operator==(const SColorf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
	constexpr bool operator!=(const SColorf& o) const { return !(*this == o); }

	float r;
	float g;
	float b;
	float a;

private:
	static std::uint32_t toChannel(float f)
	{
		const float scaled = f * 255.0f;
		// The range test also refuses NaN, whose conversion to int is undefined.
		if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
			return 0;
		return (std::uint32_t)(std::int32_t)scaled & 0xFF;
	}
};

} // namespace video
} // namespace lumora

#endif
