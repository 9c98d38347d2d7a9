#ifndef KESTRANE_TESTS_LUMORA_GUI_PIXELS_GLPIXELRIG_H
#define KESTRANE_TESTS_LUMORA_GUI_PIXELS_GLPIXELRIG_H

// The pixel checks' shared rig: a pbuffer with the OpenGL ES 1.1 driver, and what a list of
// recorded 2D fills leaves at a pixel. Built with the checks (KESTRANE_GUI_PIXEL_TESTS).
#if defined(KESTRANE_GUI_PIXEL_TESTS)

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostSurface.h"
#include "lumora/video/COpenGLESDriver.h"

namespace gui_pixels
{
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr std::uint32_t kClear = 0xFF204060;

struct SRgba
{
	float Channel[4]; // red, green, blue, alpha in 0..255
};

inline SRgba fromArgb(std::uint32_t argb)
{
	return {{float((argb >> 16) & 0xFF), float((argb >> 8) & 0xFF), float(argb & 0xFF), float(argb >> 24)}};
}

inline SRgba lerp(const SRgba& a, const SRgba& b, float t)
{
	SRgba out;
	for (int i = 0; i < 4; ++i)
		out.Channel[i] = a.Channel[i] + (b.Channel[i] - a.Channel[i]) * t;
	return out;
}

// What the stacked, alpha-blended fills of the recorder's "rect" and "gradient" lines leave at the
// pixel's centre over the clear colour (source alpha, one minus source alpha; corner colours
// interpolated), each fill limited to its " clip l t r b" when it has one. Other lines are skipped.
inline SRgba composite(const std::vector<std::string>& lines, int x, int y)
{
	SRgba pixel = fromArgb(kClear);
	for (const std::string& line : lines)
	{
		std::istringstream in(line);
		std::string kind;
		in >> kind;
		if (kind != "rect" && kind != "gradient")
			continue;
		std::uint32_t colours[4] = {};
		const int count = kind == "rect" ? 1 : 4;
		for (int i = 0; i < count; ++i)
		{
			std::string hexText;
			in >> hexText;
			colours[i] = std::uint32_t(std::stoul(hexText, nullptr, 16));
		}
		int l, t, r, b;
		in >> l >> t >> r >> b;
		if (x < l || x >= r || y < t || y >= b)
			continue;
		std::string word;
		int cl, ct, cr, cb;
		if (in >> word && word == "clip" && in >> cl >> ct >> cr >> cb && (x < cl || x >= cr || y < ct || y >= cb))
			continue;
		SRgba source = fromArgb(colours[0]);
		if (count == 4)
		{
			const float u = (float(x) + 0.5f - float(l)) / float(r - l);
			const float v = (float(y) + 0.5f - float(t)) / float(b - t);
			// Corners upper-left, lower-left, upper-right, lower-right.
			source = lerp(lerp(fromArgb(colours[0]), fromArgb(colours[2]), u),
						  lerp(fromArgb(colours[1]), fromArgb(colours[3]), u), v);
		}
		const float a = source.Channel[3] / 255.0f;
		for (int i = 0; i < 3; ++i)
			pixel.Channel[i] = source.Channel[i] * a + pixel.Channel[i] * (1.0f - a);
	}
	return pixel;
}

// A pbuffer with the ES 1.1 driver over it, cleared to kClear for a 2D pass.
struct GLRig
{
	GLRig()
	{
		host::SHostSurfaceConfig config;
		config.width = kWidth;
		config.height = kHeight;
		config.esVersion = 1;
		Surface.reset(host::HostSurface::Create(config, true));
		if (!Surface)
			return;
		Driver = new lumora::video::COpenGLESDriver(nullptr, false);
		Driver->onResize(lumora::core::dimension2d<std::int32_t>(kWidth, kHeight));
		Driver->setClearColor(lumora::video::colorFromARGB(kClear));
	}
	~GLRig()
	{
		if (Driver != nullptr)
			Driver->drop();
	}
	void begin()
	{
		Driver->beginScene();
		Driver->clearBuffers(lumora::video::ECB_COLOR);
		Driver->beginScene2D();
	}
	std::vector<std::uint8_t> finish()
	{
		Driver->endScene2D();
		Driver->endScene();
		std::vector<std::uint8_t> rgba;
		Surface->ReadPixels(rgba);
		return rgba;
	}
	const std::uint8_t* pixel(const std::vector<std::uint8_t>& rgba, int x, int y) const
	{
		return &rgba[(std::size_t(y) * kWidth + x) * 4];
	}

	std::unique_ptr<host::HostSurface> Surface;
	lumora::video::COpenGLESDriver* Driver = nullptr;
};

inline std::string describe(const std::uint8_t* p)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%d %d %d", p[0], p[1], p[2]);
	return text;
}
} // namespace gui_pixels

#endif
#endif
