#ifndef KESTRANE_TESTS_LUMORA_GUI_PIXELS_GLPIXELRIG_H
#define KESTRANE_TESTS_LUMORA_GUI_PIXELS_GLPIXELRIG_H

// The pixel checks' shared rig: a pbuffer with the OpenGL ES 1.1 driver under a device with its 2D
// driver, and what a list of recorded 2D fills leaves at a pixel.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/IBatchBaker.h"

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
			// The 2D projection moves geometry 3/8 of a pixel right and down: a pixel's centre
			// samples the colours 1/8 past its top-left corner.
			const float u = (float(x) + 0.125f - float(l)) / float(r - l);
			const float v = (float(y) + 0.125f - float(t)) / float(b - t);
			// Corners upper-left, lower-left, upper-right, lower-right. The quad is two triangles
			// split from the upper-right to the lower-left corner, each shaded linearly.
			const SRgba ul = fromArgb(colours[0]), ll = fromArgb(colours[1]), ur = fromArgb(colours[2]),
						lr = fromArgb(colours[3]);
			for (int i = 0; i < 4; ++i)
				source.Channel[i] = u + v <= 1.0f
										? ul.Channel[i] + u * (ur.Channel[i] - ul.Channel[i]) +
											  v * (ll.Channel[i] - ul.Channel[i])
										: lr.Channel[i] + (1.0f - u) * (ll.Channel[i] - lr.Channel[i]) +
											  (1.0f - v) * (ur.Channel[i] - lr.Channel[i]);
		}
		const float a = source.Channel[3] / 255.0f;
		for (int i = 0; i < 3; ++i)
			pixel.Channel[i] = source.Channel[i] * a + pixel.Channel[i] * (1.0f - a);
	}
	return pixel;
}

// A device that makes nothing itself: the rig hangs its 2D driver under it.
class PixelDevice : public StubDevice
{
public:
	static lumora::SCreationParameters parameters()
	{
		lumora::SCreationParameters p;
		p.DriverType = 2;
		p.WindowWidth = kWidth;
		p.WindowHeight = kHeight;
		return p;
	}
	PixelDevice() : StubDevice(parameters()) {}
	void set2DDriver(lumora::video::C2DDriver* driver) { Driver2D = driver; }
};

// A pbuffer with the ES 1.1 driver over it and the device's 2D driver, cleared to kClear for a
// 2D pass.
struct GLRig
{
	GLRig() : Context(kWidth, kHeight)
	{
		if (!Context.valid() || lumora::video::CFixedGLProcSet::getSystem() == nullptr)
			return;
		Driver = new lumora::video::COpenGLESDriver(&Device, *lumora::video::CFixedGLProcSet::getSystem());
		if (!Driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false))
			return;
		Driver2D = new lumora::video::C2DDriver(Driver);
		Device.set2DDriver(Driver2D);
		Driver->setClearColor(lumora::video::colorFromARGB(kClear));
		Ready = true;
	}
	~GLRig()
	{
		Device.set2DDriver(nullptr);
		if (Driver2D != nullptr)
			Driver2D->drop();
		if (Driver != nullptr)
			Driver->drop();
		// Batch bakers are kept per shader for the process; they must not outlive this driver.
		lumora::video::releaseAllBatchBakers();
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
		std::vector<std::uint8_t> rgba = Context.read();
		rgba.resize(std::size_t(kWidth) * kHeight * 4); // a failed read gives zeros
		return rgba;
	}
	const std::uint8_t* pixel(const std::vector<std::uint8_t>& rgba, int x, int y) const
	{
		return &rgba[(std::size_t(y) * kWidth + x) * 4];
	}
	//! Puts a 2D driver where the driver's device answers it (null: the rig's own again).
	void install(lumora::video::C2DDriver* driver2D) { Device.set2DDriver(driver2D != nullptr ? driver2D : Driver2D); }

	GLTestContext Context;
	PixelDevice Device;
	lumora::video::COpenGLESDriver* Driver = nullptr;
	lumora::video::C2DDriver* Driver2D = nullptr;
	bool Ready = false;
};

inline std::string describe(const std::uint8_t* p)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%d %d %d", p[0], p[1], p[2]);
	return text;
}
} // namespace gui_pixels

#endif
