#include "game/support/TownView.h"

#include <cstdlib>

#include <png.h>

namespace town_view
{
namespace
{
constexpr int kViewHeight = 320;

std::string describe(const std::array<int, 3>& c)
{
	return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// Each channel within tolerance of the colour.
bool near(const std::array<int, 3>& c, const std::array<int, 3>& want, int tolerance)
{
	for (int k = 0; k < 3; ++k)
		if (std::abs(c[k] - want[k]) > tolerance)
			return false;
	return true;
}

// Each channel between the two colours' (in either order), widened by the tolerance.
bool between(const std::array<int, 3>& c, const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance)
{
	for (int k = 0; k < 3; ++k)
	{
		const int low = std::min(a[k], b[k]) - tolerance;
		const int high = std::max(a[k], b[k]) + tolerance;
		if (c[k] < low || c[k] > high)
			return false;
	}
	return true;
}
} // namespace

bool readUpright(const std::string& file, SPicture& out)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, file.c_str()))
		return false;
	image.format = PNG_FORMAT_RGBA;
	out.width = image.width;
	out.height = image.height;
	out.rgba.resize(PNG_IMAGE_SIZE(image));
	return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

bool read(const std::string& file, SPicture& out)
{
	SPicture upright;
	if (!readUpright(file, upright))
		return false;
	// Upright pixel (ux, uy) is framebuffer pixel (width - 1 - uy, ux), the framebuffer being
	// upright.height wide and upright.width high.
	out.width = upright.height;
	out.height = upright.width;
	out.rgba.resize(upright.rgba.size());
	for (unsigned fy = 0; fy < out.height; ++fy)
		for (unsigned fx = 0; fx < out.width; ++fx)
		{
			const std::size_t from = (std::size_t(out.width - 1 - fx) * upright.width + fy) * 4;
			const std::size_t to = (std::size_t(fy) * out.width + fx) * 4;
			for (int k = 0; k < 4; ++k)
				out.rgba[to + k] = upright.rgba[from + k];
		}
	return true;
}

std::array<int, 3> viewPixel(const SPicture& picture, int x, int y)
{
	const int fx = kViewHeight - 1 - y;
	const int fy = x;
	if (fx < 0 || fy < 0 || unsigned(fx) >= picture.width || unsigned(fy) >= picture.height)
		return {-1, -1, -1};
	const unsigned char* p = &picture.rgba[(std::size_t(fy) * picture.width + std::size_t(fx)) * 4];
	return {p[0], p[1], p[2]};
}

std::string checkStartView(const SPicture& picture)
{
	if (picture.width != 320 || picture.height != 480)
		return "the frame is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
			   ", not the 320 x 480 framebuffer\n";
	std::string failures;
	// Tram Street's carriageway at (62200, 21900, 0), in the noon sun and nearer than the fog.
	const std::array<int, 3> street = viewPixel(picture, 60, 149);
	if (!near(street, {90, 90, 96}, 12))
		failures += "(60, 149) is not the street's asphalt (90, 90, 96): " + describe(street) + "\n";
	// The south face of the shops H12b at (64400, 22700, 450), where the start view's main menu
	// puts its first button (idle, or disabled without a save) over the city.
	const std::array<int, 3> shops = viewPixel(picture, 167, 109);
	if (!near(shops, {215, 200, 170}, 12) && !near(shops, {40, 90, 160}, 2) && !near(shops, {90, 90, 90}, 2))
		failures += "(167, 109) is neither the shops' plaster (215, 200, 170) nor the main menu's first button: " +
					describe(shops) + "\n";
	// About 11 degrees above the horizon: between the day sky's two colours.
	const std::array<int, 3> sky = viewPixel(picture, 240, 10);
	if (!between(sky, {0x3B, 0x4F, 0xA3}, {0x8A, 0xC5, 0xDD}, 8))
		failures += "(240, 10) is not the day sky: " + describe(sky) + "\n";
	return failures;
}

} // namespace town_view
