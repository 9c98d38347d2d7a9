/*
 * Sends simulated touches through the HUD's car layout to the radio, then checks the widget's
 * drawing alone over a small generated sheet. The first fixture writes a station file and starts
 * the radio, so that a swipe shows up both as SoundManager's station index and as the widget's
 * symbol. The second builds a Radio directly and identifies what it paints by module width. Both
 * reset the audio before and after a test, since they share the SoundManager singleton.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/Menus/MenuManager.h"
#include "IO/Audio/SoundManager.h"
#include "brix/Fs.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "game/audio/SoundTestSupport.h"
#include "game/hud/HudFixture.h"
#include "game/sprites/SpriteSheetFixture.h"

// The radio widget: a sideways swipe on it changes the station once, the toggle switches it off,
// and what it draws in each state.
namespace hudradiotest
{
//! Three stations with empty lists: enough for the station index to move and wrap.
std::string threeStations()
{
	// A four-byte count, low byte first, then 12 zero bytes a station: 4 + 3 × 12 = 40 bytes.
	std::string out(4, '\0');
	out[0] = 3;
	return out + std::string(3 * 12, '\0');
}

class HudRadio : public HudFixture
{
protected:
	HudRadio()
	{
		soundtest::resetAudio();
		roots.SetDataDir(tree.data.c_str());
		// The station file has to be in the data folder before startRadio, or the swipes have no
		// three stations to move between.
		tree.writeData("RadioStation.gmap", threeStations());
		sounds = SoundManager::getInstance();
		sounds->startRadio(0);
		MenuManager::getInstance().closeAllMenus(true);
		hud.refreshLayout();
		hud.setControlMode(1);
		hud.useCarLayout();
		Frame(); // the car layout's rules show the radio
	}
	~HudRadio() override { soundtest::resetAudio(); }

	//! A finger landing at (x0, y0) and moving to (x1, y1), a frame each, then lifted.
	void swipe(short x0, short y0, short x1, short y1)
	{
		// The frame after each event lets the HUD handle the landing, the move and the lift
		// separately.
		Began(0, x0, y0);
		Frame();
		Moved(0, x1, y1);
		Frame();
		Ended(0, x1, y1);
		Frame();
	}

	DataTree tree;
	brix::Fs roots;
	SoundManager* sounds = nullptr;
};

TEST_F(HudRadio, ASidewaysSwipeChangesTheStationOnce)
{
	Radio& radio = *hud.getRadio();
	ASSERT_TRUE(hud.getRadioToggle()->isVisible());
	ASSERT_TRUE(radio.isVisible());
	ASSERT_EQ(sounds->getRadio().getStationCount(), 3);
	ASSERT_EQ(sounds->getRadioStation(), 0);
	EXPECT_EQ(radio.getSymbolAnimation(), 26) << "shown with the current station's symbol";

	{
		SCOPED_TRACE("20 pixels right, the finger moving on: the next station, once");
		Began(0, 184, 24);
		Frame();
		Moved(0, 204, 24);
		Frame();
		EXPECT_EQ(sounds->getRadioStation(), 1);
		EXPECT_EQ(radio.getSymbolAnimation(), 27);
		// These moves of 26 and 30 pixels would each be long enough for a swipe if counted afresh.
		Moved(0, 230, 24);
		Frame();
		Moved(0, 260, 24);
		Frame();
		EXPECT_EQ(sounds->getRadioStation(), 1) << "the spent touch changes nothing more";
		Ended(0, 260, 24);
		Frame();
	}
	struct Case
	{
		const char* what;
		short x0, y0, x1, y1;
		int station;
	};
	// The cases depend on their order, each starting from the station the last one left: 1, then
	// 0, 2, 0, 0, 0. The first moves 3 left and 20 down, so the length is not judged on x alone,
	// while the sign of x picks the direction. The fourth moves 8 and 6, a distance of 10.
	const Case cases[] = {
		{"mostly down and slightly left: left, the previous station", 184, 10, 181, 30, 0},
		{"left again: wraps to the last station", 190, 20, 170, 20, 2},
		{"right from the last: wraps to the first", 184, 24, 200, 24, 0},
		{"a move under 12 pixels: nothing", 184, 24, 192, 30, 0},
		{"a finger that started beside the radio: nothing", 150, 24, 190, 24, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		swipe(c.x0, c.y0, c.x1, c.y1);
		EXPECT_EQ(sounds->getRadioStation(), c.station);
		EXPECT_EQ(radio.getSymbolAnimation(), 26 + c.station);
	}
}

TEST_F(HudRadio, WithTheToggleOffSwipesAreIgnored)
{
	Radio& radio = *hud.getRadio();
	hud.getRadioToggle()->setOn(false);
	Frame();
	EXPECT_TRUE(radio.isDisabled());
	swipe(184, 24, 210, 24);
	EXPECT_EQ(sounds->getRadioStation(), 0);
	hud.getRadioToggle()->setOn(true);
	Frame();
	EXPECT_FALSE(radio.isDisabled());
	swipe(184, 24, 210, 24);
	EXPECT_EQ(sounds->getRadioStation(), 1);
	radio.hide();
	// Pressed directly rather than through a touch, so the widget itself has to refuse while
	// hidden.
	radio.press(0);
	EXPECT_EQ(sounds->getRadioStation(), 1) << "hidden, touches do nothing";
}

} // namespace hudradiotest

namespace spritesheettest
{
class RadioDraw : public SpriteSheetTest
{
protected:
	// Frame 0 the radio (20 x 20 at (168, 8)), frame 1 its off frame (18 x 18); animations 1 to 3
	// the station symbols (5, 6 and 7 wide), animation 4 the music symbol (9 wide).
	RadioDraw()
	{
		soundtest::resetAudio();
		BspriteWriter writer;
		// Frame numbers follow the order of the calls, so the radio has to be added first and its
		// off frame second.
		const auto frame = [&](std::int16_t w, std::int16_t h) {
			const int m = writer.addModule({0, 0, 0, w, h});
			BspriteWriter::SFrame f;
			f.Modules = {{static_cast<std::uint16_t>(m), 168, 8, 0}};
			return writer.addFrame(f);
		};
		frame(20, 20);
		frame(18, 18);
		// Takes number 0, so that the first station symbol becomes animation 1.
		writer.addAnimation({{0, 1, 0}});
		for (std::int16_t w : {5, 6, 7, 9})
			writer.addAnimation({{static_cast<std::uint16_t>(frame(w, 3)), 1, 0}});
		write("hud", writer);
		sheet = std::make_unique<ASprite>("hud.bsprite");
		sheet->setHorizontalOffset(false);
		radio = std::make_unique<Radio>(sheet.get(), 0, 1, 32, 37, 1, 4);
	}
	~RadioDraw() override { soundtest::resetAudio(); }
	//! The widths of the modules drawn.
	std::string widths()
	{
		// draws() hands over the paints since its last call, so each check sees only the draw just
		// before it.
		std::string out;
		for (const auto& call : draws())
			out += std::to_string(call.Destination.getWidth()) + " ";
		return out;
	}

	std::unique_ptr<ASprite> sheet;
	std::unique_ptr<Radio> radio;
};

TEST_F(RadioDraw, ItShowsTheStationSymbolOrItsOffFrame)
{
	float r[4];
	radio->getRect(r);
	EXPECT_FLOAT_EQ(r[0], 168);
	EXPECT_FLOAT_EQ(r[3], 28);
	radio->draw();
	EXPECT_EQ(widths(), "") << "hidden";
	radio->show();
	radio->draw();
	EXPECT_EQ(widths(), "20 5 ") << "the frame, then station 0's symbol";
	radio->setDisabledFlags(1);
	radio->draw();
	EXPECT_EQ(widths(), "18 ") << "the off frame alone";
	EXPECT_EQ(ASprite::s_colors, nullptr);

	SoundManager* sounds = SoundManager::getInstance();
	sounds->startRadio(0);
	sounds->selectRadioStation(1);
	radio->setDisabledFlags(0);
	radio->show();
	radio->draw();
	EXPECT_EQ(widths(), "20 6 ");
	{
		SCOPED_TRACE("a station past the symbols keeps the last symbol, with one log line");
		// Station 3 would lead to animation 1 + 3 = 4, the music symbol. The widget keeps
		// animation 2 from station 1 instead: the last symbol shown, not the last of the set. The
		// warning is counted before draw because show is what picks the symbol.
		sounds->selectRadioStation(3);
		LogCapture log(lumora::ELL_WARNING);
		radio->show();
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
		radio->draw();
		EXPECT_EQ(widths(), "20 6 ");
		EXPECT_EQ(radio->getSymbolAnimation(), 2);
	}
}
} // namespace spritesheettest
