// The pack's menu movie drawn on Mesa's OpenGL ES 1.1 in a 480 x 320 pbuffer, shown as the main
// menu shows it: the front-end panel and the main buttons in their label colours, a button's text
// in DejaVu Sans (the pack's "font_latin.ttf") inside its ".text" box; then the yes/no dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/SamplePackFixture.h"
#include "samplepack/MenuMovieLayout.h"
#include "vecta/character.h"
#include "vecta/font_file_path.h"
#include "vecta/render/gl/GLMovieFixture.h"

namespace menu_movie_pixels_test
{
using namespace render_gl_test;
namespace ml = menu_layout;

std::string& fontPath()
{
	static std::string s_path;
	return s_path;
}

// Every device font of the menus is the Latin font.
bool latinFont(const char*, bool, bool, char* buffer, int size)
{
	std::snprintf(buffer, static_cast<std::size_t>(size), "%s", fontPath().c_str());
	return true;
}

struct MenuMoviePixels : GLMovieFixture
{
	void SetUp() override
	{
		fontPath() = samplePackPath(ml::kLatinFont);
		vecta::register_font_file_path_callback(latinFont);
	}
	void TearDown() override { vecta::register_font_file_path_callback(nullptr); }

	//! Every top clip hidden but the front-end background and the main menu, as the main menu's
	//! state leaves them; button 0 disabled, button 1 with a text.
	void showMainMenu()
	{
		vecta::character* root = fx.GetFlashRoot();
		ASSERT_NE(root, nullptr);
		vecta::array<vecta::character*>& all = fx.FindCharacters(root, nullptr, 0);
		std::vector<vecta::character*> top;
		for (int i = 0; i < all.size(); ++i)
			if (all[i]->get_parent() == root)
				top.push_back(all[i]);
		for (vecta::character* ch : top)
			if (ch->get_name() != ml::kWidgetClips[20] && ch->get_name() != ml::kWidgetClips[0])
				ch->set_visible(false);
		ASSERT_TRUE(fx.GotoFrame("widgetMainMenu.btnMain0", "disabled", false));
		ASSERT_TRUE(fx.GotoFrame("widgetMainMenu.btnMain1", "activated", false));
		fx.SetText("widgetMainMenu.btnMain1.text", "Continue", true);
		fx.Update(34, false);
	}
};

TEST_F(MenuMoviePixels, TheMainMenuAndTheDialogShowTheirLayoutsColours)
{
	REQUIRE_GL();
	const std::string movie = samplePackBytes(ml::kMovieFile);
	ASSERT_FALSE(movie.empty());
	ASSERT_TRUE(load(std::vector<std::uint8_t>(movie.begin(), movie.end())));
	showMainMenu();
	frame();

	EXPECT_TRUE(near(at(ml::kBgMainPanel.X0 + 4, ml::kBgMainPanel.Y1 - 4), ml::kBgMainColour[0], ml::kBgMainColour[1],
		ml::kBgMainColour[2], 2))
		<< "the panel below the buttons";
	EXPECT_TRUE(near(at(146, 156), ml::kMainIdleColour[0], ml::kMainIdleColour[1], ml::kMainIdleColour[2], 2))
		<< "button 1, activated";
	EXPECT_TRUE(near(at(146, 108), ml::kMainDisabledColour[0], ml::kMainDisabledColour[1], ml::kMainDisabledColour[2], 2))
		<< "button 0, disabled";
	EXPECT_TRUE(near(at(ml::kBgMainPanel.X0 - 10, 100), 0, 0, 0, 2)) << "nothing beside the panel";

	// Ink: pixels far from the button's colour, inside the text box of button 1 and nowhere else on it.
	const ml::SRect button = ml::mainButton(1);
	const ml::SRect text = ml::mainButtonText(1);
	int inside = 0, outside = 0;
	for (int y = button.Y0 + 1; y < button.Y1 - 1; ++y)
		for (int x = button.X0 + 1; x < button.X1 - 1; ++x)
		{
			const bool lit = at(x, y)[0] > 120 && at(x, y)[1] > 120;
			const bool inBox = x >= text.X0 - 1 && x <= text.X1 && y >= text.Y0 - 1 && y <= text.Y1;
			(inBox ? inside : outside) += lit ? 1 : 0;
		}
	EXPECT_GT(inside, 40) << "the glyphs of \"Continue\"";
	EXPECT_EQ(outside, 0);

	// Back from the last label to the first: the box takes that label's colour again.
	ASSERT_TRUE(fx.GotoFrame("widgetMainMenu.btnMain0", "pressed", false));
	fx.Update(34, false);
	frame();
	EXPECT_TRUE(near(at(146, 108), ml::kMainPressedColour[0], ml::kMainPressedColour[1], ml::kMainPressedColour[2], 2))
		<< "button 0, pressed after disabled";

	// The yes/no dialog alone.
	fx.SetVisible(ml::kWidgetClips[0], false);
	fx.SetVisible(ml::kWidgetClips[20], false);
	fx.SetVisible(ml::kWidgetClips[21], true);
	fx.Update(34, false);
	frame();
	const ml::SRect& box = ml::kConfirmBox;
	EXPECT_TRUE(near(at(box.X0 + 4, box.Y0 + 4), ml::kConfirmColour[0], ml::kConfirmColour[1], ml::kConfirmColour[2], 2));
	EXPECT_TRUE(near(at(ml::kConfirmYes.X0 + 3, ml::kConfirmYes.Y0 + 3), ml::kConfirmYesColour[0], ml::kConfirmYesColour[1],
		ml::kConfirmYesColour[2], 2));
	EXPECT_TRUE(near(at(ml::kConfirmNo.X1 - 3, ml::kConfirmNo.Y1 - 3), ml::kConfirmNoColour[0], ml::kConfirmNoColour[1],
		ml::kConfirmNoColour[2], 2));
	EXPECT_TRUE(near(at(146, 250), 0, 0, 0, 2)) << "button 3 and the panel are gone";
}

//! A colour of the layout near the pixel.
bool nearColour(const std::array<std::uint8_t, 4>& got, const std::uint8_t (&c)[3])
{
	return static_cast<bool>(near(got, c[0], c[1], c[2], 2));
}

TEST_F(MenuMoviePixels, AVolumeBarFillsItsLeftPartFrameByFrame)
{
	REQUIRE_GL();
	const std::string movie = samplePackBytes(ml::kMovieFile);
	ASSERT_TRUE(load(std::vector<std::uint8_t>(movie.begin(), movie.end())));
	vecta::character* root = fx.GetFlashRoot();
	ASSERT_NE(root, nullptr);
	vecta::array<vecta::character*>& all = fx.FindCharacters(root, nullptr, 0);
	std::vector<vecta::character*> top;
	for (int i = 0; i < all.size(); ++i)
		if (all[i]->get_parent() == root)
			top.push_back(all[i]);
	for (vecta::character* ch : top)
		ch->set_visible(ch->get_name() == ml::kWidgetClips[7]);
	const ml::SRect& b = ml::kVolumeButtons[2];
	const int y = (b.Y0 + b.Y1) / 2;
	// Frame n fills the left n / 19: up to x = 200 + 10 n on the 190-pixel bar.
	for (int n : {9, 19, 0, 1})
	{
		ASSERT_TRUE(fx.GotoFrame("widgetVolumes.barMusic.btnVolume", n, false));
		fx.Update(34, false);
		frame();
		const int edge = b.X0 + b.width() * n / (ml::kVolumeFrames - 1);
		if (n > 0)
		{
			EXPECT_TRUE(nearColour(at(edge - 3, y), ml::kVolumeFillColour)) << "frame " << n;
		}
		if (n < ml::kVolumeFrames - 1)
		{
			EXPECT_TRUE(nearColour(at(edge + 3, y), ml::kVolumeEmptyColour)) << "frame " << n;
		}
	}
	ASSERT_TRUE(fx.GotoFrame("widgetVolumes.barMusic.btnVolume", 9, false));
	ASSERT_TRUE(fx.GotoFrame("widgetVolumes.barMusic.btnMute", "off", false));
	fx.Update(34, false);
	frame();
	EXPECT_TRUE(nearColour(at(250, 170), ml::kVolumeFillColour)) << "a volume of 0.5";
	EXPECT_TRUE(nearColour(at(330, 170), ml::kVolumeEmptyColour));
	EXPECT_TRUE(nearColour(at(ml::kVolumeMuteX0 + 4, y), ml::kMuteOffColour));
	EXPECT_TRUE(nearColour(at(210, (ml::kVolumeButtons[1].Y0 + ml::kVolumeButtons[1].Y1) / 2), ml::kVolumeEmptyColour))
		<< "the other bars at frame 0";
}

} // namespace menu_movie_pixels_test
