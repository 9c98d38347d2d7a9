/*
 * Pins down how an 8-bit-per-channel colour is packed into one 32-bit word, and how it converts
 * from ARGB words and to and from float channels. The exact bit patterns matter because code may
 * copy or mask the word directly.
 */
#include "lumora/core/SColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using lumora::video::colorFromARGB;
using lumora::video::SColor;
using lumora::video::SColorf;

TEST(SColor, RedIsTheLowByteAndAlphaTheHighByte)
{
	static_assert(sizeof(SColor) == 4);
	const SColor c(0x11, 0x22, 0x33, 0x44);
	EXPECT_EQ(c.color, 0x44332211u);
	EXPECT_EQ(c.getRed(), 0x11u);
	EXPECT_EQ(c.getGreen(), 0x22u);
	EXPECT_EQ(c.getBlue(), 0x33u);
	EXPECT_EQ(c.getAlpha(), 0x44u);

	unsigned char bytes[4];
	std::memcpy(bytes, &c, 4);
	EXPECT_EQ(bytes[0], 0x11); // memory order red, green, blue, alpha
	EXPECT_EQ(bytes[3], 0x44);
}

TEST(SColor, SettersTouchOnlyTheirChannel)
{
	SColor c(0xFFFFFFFFu);
	c.setRed(0x01);
	c.setGreen(0x02);
	EXPECT_EQ(c.color, 0xFFFF0201u);
	// 0x103 & 0xFF is 0x03; the surplus bit must not spill into alpha, the next channel up.
	c.setBlue(0x103); // only the low 8 bits count
	c.setAlpha(0);
	EXPECT_EQ(c.color, 0x00030201u);
}

TEST(SColor, ArgbWordsSwapRedAndBlue)
{
	struct Case { std::uint32_t argb; std::uint32_t r, g, b, a; };
	const Case cases[] = {
		{0x80FF2010u, 0xFF, 0x20, 0x10, 0x80},
		{0xFF000000u, 0, 0, 0, 0xFF},
		{0x00FFFFFFu, 0xFF, 0xFF, 0xFF, 0},
		{0x12345678u, 0x34, 0x56, 0x78, 0x12},
	};
	for (const Case& c : cases)
	{
		// For 0x80FF2010 the stored word becomes 0x801020FF: red and blue trade places, green and
		// alpha stay.
		const SColor s = colorFromARGB(c.argb);
		EXPECT_EQ(s, SColor(c.r, c.g, c.b, c.a)) << std::hex << c.argb;
		// Alpha masks work on both forms alike.
		EXPECT_EQ(s.color & 0xFF000000u, c.argb & 0xFF000000u);
	}
}

TEST(SColorf, ChannelsScaleByTheFloatNearestToOneOver255)
{
	std::uint32_t bits;
	// Compares bits, not a rounded decimal, because 255 times this scale has to come out as
	// exactly 1.0f below.
	std::memcpy(&bits, &lumora::video::COLOR_CHANNEL_SCALE, 4);
	EXPECT_EQ(bits, 0x3B808081u);

	const SColorf f(SColor(255, 0, 128, 51));
	EXPECT_EQ(f.r, 1.0f);
	EXPECT_EQ(f.g, 0.0f);
	EXPECT_NEAR(f.b, 0.50196f, 1e-5f);
	EXPECT_NEAR(f.a, 0.2f, 1e-6f);

	EXPECT_EQ(SColorf(), SColorf(0, 0, 0, 1));
}

TEST(SColorf, ToSColorTruncatesAndKeepsTheLowEightBits)
{
	struct Case { const char* name; float value; std::uint32_t channel; };
	// Each value is multiplied by 255 and cut toward zero: 0.5 gives 127.5 and so 127, 0.999 gives
	// 254.745 and so 254.
	const Case cases[] = {
		{"one", 1.0f, 255},
		{"half", 0.5f, 127},
		{"just below a step", 0.999f, 254},
		{"above one wraps", 1.2f, 50},       // 306 & 0xFF
		{"negative wraps", -0.5f, 0x81},     // -127 & 0xFF
		{"not a number", std::nanf(""), 0},
		{"huge", 1e30f, 0},
	};
	for (const Case& c : cases)
	{
		const SColor s = SColorf(c.value, 0, 0, 1).toSColor();
		EXPECT_EQ(s.getRed(), c.channel) << c.name;
		// Alpha must stay 255 even when red wraps, so the channel is masked before it is packed.
		EXPECT_EQ(s.getAlpha(), 255u) << c.name;
	}

	// Every 8-bit channel survives the trip through floats.
	for (std::uint32_t v = 0; v < 256; ++v)
		EXPECT_EQ(SColorf(SColor(v, v, v, v)).toSColor(), SColor(v, v, v, v)) << v;
}
