// The menu manager over the sample pack on Mesa's OpenGL ES 1.1, in a 480 x 320 pbuffer: with
// "MainMenu" pushed and no save file, its update and render show the continue button disabled,
// the new-game button in its first label's colour and its text in DejaVu Sans inside its box; in
// French, after the language reload, every button's text is drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/menus/PackMenuPixelsFixture.h"
#include "samplepack/MenuMovieLayout.h"

namespace mainmenupixels
{
namespace lv = lumora::video;
namespace ml = menu_layout;
using namespace pack_menu_pixels;
//! The widgets' "show" labels and the buttons' first labels have played.
constexpr int kSettleFrames = 10;
constexpr int kTolerance = 2;

struct MainMenuPixels : CPackMenuPixels
{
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
		return CPackMenuPixels::near(x, y, colour, kTolerance);
	}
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
