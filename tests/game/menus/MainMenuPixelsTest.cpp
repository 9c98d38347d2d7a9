// The menu manager over the sample pack on Mesa's OpenGL ES 1.1, in a 480 x 320 pbuffer: with
// "MainMenu" pushed and no save file, its update and render show the continue button disabled,
// the new-game button in its first label's colour and its text in DejaVu Sans inside its box; in
// French, after the language reload, every button's text is drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "samplepack/MenuMovieLayout.h"
#include "vecta/render_handler.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace mainmenupixels
{
namespace lv = lumora::video;
namespace ml = menu_layout;
constexpr int kWidth = ml::kStageWidth;
constexpr int kHeight = ml::kStageHeight;
constexpr double kFrameMs = 1000.0 / 30.0;
//! The widgets' "show" labels and the buttons' first labels have played.
constexpr int kSettleFrames = 10;
constexpr int kTolerance = 2;

class PackGLDevice : public StubDevice
{
public:
	explicit PackGLDevice(const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		std::string dataDir = samplePackDataDir();
		dataDir.append("/_packMac");
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lv::COpenGLESDriver(this, *lv::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false);
		VideoDriver = driver;
	}
	brix::Fs Roots;
	bool Initialised = false;
};

class PixelsApplication : public Application
{
};

struct MainMenuPixels : ::testing::Test
{
	void SetUp() override
	{
		if (!context.valid() || lv::CFixedGLProcSet::getSystem() == nullptr)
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
	//! One frame of the menu manager, drawn on black.
	void frame()
	{
		lv::IVideoDriver* driver = device->getVideoDriver();
		machine.Update(kFrameMs);
		MenuManager::getInstance().update(machine);
		driver->beginScene();
		driver->setClearColor(lv::SColor(0, 0, 0, 255));
		driver->clearBuffers(lv::ECB_COLOR | lv::ECB_DEPTH);
		MenuManager::getInstance().render();
		driver->endScene();
	}
	::testing::AssertionResult near(int x, int y, const std::uint8_t (&colour)[3])
	{
		const std::array<std::uint8_t, 4> got = context.pixel(x, y);
		for (int i = 0; i < 3; ++i)
			if (std::abs(int(got[i]) - int(colour[i])) > kTolerance)
				return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows (" << int(got[0]) << ", "
													 << int(got[1]) << ", " << int(got[2]) << ")";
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

TEST_F(MainMenuPixels, WithoutASaveTheContinueButtonIsGreyAndNewGameShowsItsText)
{
	MenuManager::getInstance().pushMenu("MainMenu", true);
	for (int i = 0; i < kSettleFrames; ++i)
		frame();

	EXPECT_TRUE(near(146, 156, ml::kMainIdleColour)) << "btnMain1, activated";
	EXPECT_TRUE(near(146, 108, ml::kMainDisabledColour)) << "btnMain0, disabled without a save file";
	EXPECT_TRUE(near(ml::kBgMainPanel.X0 + 4, ml::kBgMainPanel.Y1 - 4, ml::kBgMainColour)) << "the panel";

	// Ink: light pixels inside the new-game button's text box and nowhere else on the button.
	const ml::SRect button = ml::mainButton(1);
	const ml::SRect text = ml::mainButtonText(1);
	const std::vector<std::uint8_t> rgba = context.read();
	ASSERT_EQ(rgba.size(), std::size_t(kWidth) * kHeight * 4);
	int inside = 0, outside = 0;
	for (int y = button.Y0 + 1; y < button.Y1 - 1; ++y)
		for (int x = button.X0 + 1; x < button.X1 - 1; ++x)
		{
			const std::uint8_t* p = &rgba[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
			const bool lit = p[0] > 120 && p[1] > 120;
			const bool inBox = x >= text.X0 - 1 && x <= text.X1 && y >= text.Y0 - 1 && y <= text.Y1;
			(inBox ? inside : outside) += lit ? 1 : 0;
		}
	EXPECT_GT(inside, 40) << "the glyphs of the new-game text";
	EXPECT_EQ(outside, 0);

	// Closing the menus leaves nothing of them once the widgets' "hide" labels have played.
	MenuManager::getInstance().closeAllMenus(true);
	for (int i = 0; i < kSettleFrames; ++i)
		frame();
	constexpr std::uint8_t kBlack[3] = {0, 0, 0};
	EXPECT_TRUE(near(146, 156, kBlack));
	EXPECT_TRUE(near(146, 108, kBlack));
}

TEST_F(MainMenuPixels, InFrenchAfterTheLanguageReloadEveryButtonShowsItsText)
{
	strings.loadLanguage(ELANG_FRENCH);
	ASSERT_TRUE(strings.setLanguage(ELANG_FRENCH));
	MenuManager& menus = MenuManager::getInstance();
	menus.setAsianLanguage(false);
	menus.reloadLanguageTexts(true);
	menus.pushMenu("MainMenu", true);
	for (int i = 0; i < kSettleFrames; ++i)
		frame();

	const std::vector<std::uint8_t> rgba = context.read();
	ASSERT_EQ(rgba.size(), std::size_t(kWidth) * kHeight * 4);
	for (int b = 0; b < ml::kMainButtonCount; ++b)
	{
		// Ink: pixels inside the text box that stand off the button's own colour.
		const ml::SRect button = ml::mainButton(b);
		const ml::SRect text = ml::mainButtonText(b);
		const std::uint8_t* fill = &rgba[(std::size_t(button.Y0 + 2) * kWidth + std::size_t(button.X0 + 2)) * 4];
		int ink = 0;
		for (int y = text.Y0; y < text.Y1; ++y)
			for (int x = text.X0; x < text.X1; ++x)
			{
				const std::uint8_t* p = &rgba[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
				int off = 0;
				for (int c = 0; c < 3; ++c)
					off += std::abs(int(p[c]) - int(fill[c]));
				ink += off > 90 ? 1 : 0;
			}
		EXPECT_GT(ink, 20) << "no text drawn in button " << b;
	}
}

} // namespace mainmenupixels
