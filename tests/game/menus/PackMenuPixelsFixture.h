#ifndef TESTS_GAME_MENUS_PACKMENUPIXELSFIXTURE_H
#define TESTS_GAME_MENUS_PACKMENUPIXELSFIXTURE_H

// The menu manager over the sample pack on Mesa's OpenGL ES 1.1, in a pbuffer of the menus' stage
// size: an application over a device that reads the pack's data folder, the English texts, the
// menus set up and a render handler of the test's own.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Menus/MenuManager.h"
#include "StateMachine/StateMachine.h"
#include "brix/Fs.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "game/SamplePackFixture.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "samplepack/MenuMovieLayout.h"
#include "vecta/render_handler.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace pack_menu_pixels
{
constexpr int kWidth = menu_layout::kStageWidth;
constexpr int kHeight = menu_layout::kStageHeight;
constexpr double kFrameMs = 1000.0 / 30.0;

class PackGLDevice : public StubDevice
{
public:
	explicit PackGLDevice(const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		std::string dataDir = samplePackDataDir();
		dataDir.append("/_packMac");
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lumora::video::COpenGLESDriver(this, *lumora::video::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false);
		VideoDriver = driver;
		if (Initialised)
			Driver2D = new lumora::video::C2DDriver(driver);
	}
	brix::Fs Roots;
	bool Initialised = false;
};

class PixelsApplication : public Application
{
};

class CPackMenuPixels : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!context.valid() || lumora::video::CFixedGLProcSet::getSystem() == nullptr)
			GTEST_SKIP() << "no EGL pbuffer context can be made";
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		Application::ForgetInstance();
		app = std::make_unique<PixelsApplication>();
		device = new PackGLDevice(parameters);
		app->SetDevice(device);
		ASSERT_TRUE(device->Initialised);
		strings.loadLanguage(ELANG_ENGLISH);
		strings.setLanguage(ELANG_ENGLISH);
		MenuManager& menus = MenuManager::getInstance();
		menus.setStringManager(&strings);
		// The runtime starts once a process: an earlier test may have started it on another driver,
		// so the frames are drawn through a handler of this test's own.
		previous = vecta::s_render_handler;
		menus.init();
		if (vecta::s_render_handler != previous)
			started.reset(vecta::s_render_handler);
		ASSERT_NE(menus.getMenuFX(), nullptr);
		handler = std::make_unique<vecta::render_handler_lumora>(device->getVideoDriver());
		ASSERT_TRUE(handler->has_materials()) << "no gamemenu_effects.bdae in the pack";
		vecta::s_render_handler = handler.get();
	}
	void TearDown() override
	{
		// The movie's textures and the handler belong to this driver: both go before it.
		MenuManager& menus = MenuManager::getInstance();
		menus.shutdown();
		menus.setStringManager(nullptr);
		vecta::s_render_handler = previous;
		handler.reset();
		started.reset();
		app.reset();
		Application::ForgetInstance();
		if (device != nullptr)
			device->drop();
	}
	::testing::AssertionResult near(int x, int y, const std::uint8_t* colour, int tolerance)
	{
		const std::array<std::uint8_t, 4> got = context.pixel(x, y);
		for (int i = 0; i < 3; ++i)
			if (std::abs(int(got[i]) - int(colour[i])) > tolerance)
				return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows (" << int(got[0]) << ", "
													 << int(got[1]) << ", " << int(got[2]) << "), not (" << int(colour[0])
													 << ", " << int(colour[1]) << ", " << int(colour[2]) << ")";
		return ::testing::AssertionSuccess();
	}

	GLTestContext context{kWidth, kHeight};
	std::unique_ptr<PixelsApplication> app;
	PackGLDevice* device = nullptr;
	StringManager strings;
	StateMachine machine;
	vecta::render_handler* previous = nullptr;
	std::unique_ptr<vecta::render_handler_lumora> handler;
	//! The handler the runtime made over this driver when this test started it.
	std::unique_ptr<vecta::render_handler> started;
};

} // namespace pack_menu_pixels

#endif
