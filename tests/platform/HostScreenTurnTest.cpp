#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/HostScreenTurn.h"

// The framebuffer holds the landscape screen turned by EO_270: framebuffer pixel (x, y) is seen at
// (y, width - 1 - x). A 3 x 2 framebuffer whose pixels carry their own coordinates shows that.
TEST(HostScreenTurn, TheUprightPictureShowsEachFramebufferPixelWhereThePlayerSeesIt)
{
	const int width = 3, height = 2;
	std::vector<uint8_t> framebuffer;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			framebuffer.insert(framebuffer.end(), {uint8_t(x), uint8_t(y), 7, 255});
	std::vector<uint8_t> upright;
	host::SHostScreenTurn::Upright(framebuffer.data(), width, height, upright);
	ASSERT_EQ(upright.size(), framebuffer.size());
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const int ux = y, uy = width - 1 - x;
			const size_t at = (size_t(uy) * size_t(height) + size_t(ux)) * 4;
			EXPECT_EQ(upright[at], x) << x << "," << y;
			EXPECT_EQ(upright[at + 1], y) << x << "," << y;
		}
}

TEST(HostScreenTurn, WindowPointsAndPortraitPointsMapBothWays)
{
	// A 480 x 320 window over the 320 x 480 phone: the window's top-left corner is the portrait
	// screen's top-right (320, 0), its bottom-right corner the portrait bottom-left (0, 480).
	const struct
	{
		float ux, uy, px, py;
	} cases[] = {{0, 0, 320, 0}, {480, 320, 0, 480}, {240, 160, 160, 240}, {100, 20, 300, 100}};
	for (const auto& c : cases)
	{
		float px = -1, py = -1, ux = -1, uy = -1;
		host::SHostScreenTurn::UprightToPortrait(c.ux, c.uy, 480, 320, 320, 480, px, py);
		EXPECT_FLOAT_EQ(px, c.px) << c.ux << "," << c.uy;
		EXPECT_FLOAT_EQ(py, c.py) << c.ux << "," << c.uy;
		host::SHostScreenTurn::PortraitToUpright(px, py, 320, 480, 480, 320, ux, uy);
		EXPECT_FLOAT_EQ(ux, c.ux);
		EXPECT_FLOAT_EQ(uy, c.uy);
	}
	// A window at twice the points' size.
	float px = -1, py = -1;
	host::SHostScreenTurn::UprightToPortrait(200, 40, 960, 640, 320, 480, px, py);
	EXPECT_FLOAT_EQ(px, 300);
	EXPECT_FLOAT_EQ(py, 100);
}
