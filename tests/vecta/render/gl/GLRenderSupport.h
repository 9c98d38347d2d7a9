#ifndef KESTRANE_TESTS_VECTA_RENDER_GL_GLRENDERSUPPORT_H
#define KESTRANE_TESTS_VECTA_RENDER_GL_GLRENDERSUPPORT_H

// The render handler on Mesa's OpenGL ES 1.1 through the engine's fixed-function driver, in a
// 480 x 320 pbuffer with the writer-made effect file in its data folder.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "brix/Fs.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "vecta/ObjectModelFixture.h"
#include "vecta/render/MenuEffectsFixture.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace render_gl_test
{
namespace lv = lumora::video;
constexpr int kWidth = 480;
constexpr int kHeight = 320;

class GLDevice : public StubDevice
{
public:
	GLDevice(const TempDir& dir, const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lv::COpenGLESDriver(this, *lv::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false);
		VideoDriver = driver;
	}
	brix::Fs Roots;
	bool Initialised = false;
};

inline ::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, int r, int g, int b, int tolerance = 1)
{
	if (std::abs(got[0] - r) <= tolerance && std::abs(got[1] - g) <= tolerance && std::abs(got[2] - b) <= tolerance)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}

inline lumora::SCreationParameters glParameters()
{
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kWidth;
	parameters.WindowHeight = kHeight;
	return parameters;
}

struct GLRenderFixture : ::testing::Test
{
	GLRenderFixture() : context(kWidth, kHeight)
	{
		if (!context.valid() || lv::CFixedGLProcSet::getSystem() == nullptr)
			return;
		EXPECT_TRUE(dir.write("gamemenu_effects.bdae", render_test::menuEffectsContainer()));
		device = new GLDevice(dir, glParameters());
		if (!device->Initialised)
			return;
		driver = device->getVideoDriver();
		handler = std::make_unique<vecta::render_handler_lumora>(driver);
	}
	~GLRenderFixture() override
	{
		handler.reset();
		if (device)
			device->drop();
	}
	bool ready() const { return handler && handler->has_materials(); }
	//! Whether Mesa gave an EGL pbuffer context and the ES 1.1 entry points.
	bool haveContext() const { return context.valid() && lv::CFixedGLProcSet::getSystem() != nullptr; }
	//! Success when the driver started and the handler found its materials in the effect file the
	//! fixture wrote; otherwise a failure naming what is missing.
	::testing::AssertionResult driverAndMaterials() const
	{
		if (device == nullptr || !device->Initialised)
			return ::testing::AssertionFailure() << "the ES 1.1 driver did not initialise: " << log.text();
		if (!handler || !handler->has_materials())
			return ::testing::AssertionFailure()
				   << "no materials from the written gamemenu_effects.bdae: " << log.text();
		return ::testing::AssertionSuccess();
	}

	//! Clears to the background and opens a frame of the whole pbuffer (1 pixel = 20 twips).
	void begin(lv::SColor background = lv::SColor(0, 0, 0, 255))
	{
		driver->beginScene();
		driver->setClearColor(background);
		driver->clearBuffers(lv::ECB_COLOR | lv::ECB_DEPTH);
		handler->begin_display(vecta::rgba(), 0, 0, kWidth, kHeight, 0, kWidth * 20.0f, 0, kHeight * 20.0f);
	}
	void end()
	{
		handler->end_display();
		driver->endScene();
	}
	//! A rectangle in pixels, filled in the current fill style.
	void rectangle(float x0, float y0, float x1, float y1)
	{
		const float points[8] = {x0 * 20, y0 * 20, x1 * 20, y0 * 20, x0 * 20, y1 * 20, x1 * 20, y1 * 20};
		handler->draw_mesh_strip(points, 4);
	}
	std::array<std::uint8_t, 4> at(int x, int y) { return context.pixel(x, y); }

	vecta_test::VectaLog log;
	GLTestContext context;
	TempDir dir;
	GLDevice* device = nullptr;
	lv::IVideoDriver* driver = nullptr;
	std::unique_ptr<vecta::render_handler_lumora> handler;
};

// Only a pbuffer that cannot be made at all skips; a driver or materials missing on a working
// context is a failure.
#define REQUIRE_GL()                                                                                                   \
	if (!haveContext())                                                                                                \
		GTEST_SKIP() << "no EGL pbuffer context can be made: " << log.text();                                          \
	ASSERT_TRUE(driverAndMaterials())

} // namespace render_gl_test

#endif
