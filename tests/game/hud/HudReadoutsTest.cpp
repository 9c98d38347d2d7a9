/*
 * Checks the money read-outs and the wanted stars against a stopped clock and a sheet whose frame
 * widths are known. Spending or adding money on the current player changes the popup at once,
 * while the total notices at its next update, holds the old value and then counts to the balance.
 * Drawing is checked through the left edges of the paints, which reveal the width of each frame
 * before the last. The fixture sets up the HUD manager, the current player and the clock, all
 * global, and puts them back afterwards.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/HudCounterPopup.h"
#include "Game/HUD/Elements/WantedMeter.h"
#include "Game/Player/Player.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "lumora/os/Timer.h"

// The wanted stars and the money read-outs over a writer-made sheet: the total's hold and count
// after a change, the amount's frames, and the stars of each set.
namespace spritesheettest
{
using Rect = lumora::core::rect<std::int32_t>;

class HudReadouts : public SpriteSheetTest
{
protected:
	// Frames 0 to 105 at (0, 0), 14 high: 10 wide, the currency signs 12, the commas 4, the full
	// stops 3, the two icons 16. Frames 111 to 120 the stars, 14 x 14 at (392 + 16 i, 8), shown by
	// animations 1 to 10 (animation 0 shows frame 0).
	HudReadouts()
	{
		BspriteWriter writer;
		const auto frame = [&](std::int16_t w, std::int16_t x, std::int16_t y) {
			const int m = writer.addModule({0, 0, 0, w, 14});
			BspriteWriter::SFrame f;
			f.Modules = {{static_cast<std::uint16_t>(m), x, y, 0}};
			return writer.addFrame(f);
		};
		// Frames 106 to 110 only fill the gap, so that the first star becomes frame 111.
		for (int f = 0; f <= 110; ++f)
		{
			std::int16_t w = 10;
			if (f == 65 || f == 78 || f == 92)
				w = 12;
			else if (f == 76 || f == 89 || f == 103)
				w = 4;
			else if (f == 77 || f == 90 || f == 104)
				w = 3;
			else if (f == 91 || f == 105)
				w = 16;
			frame(w, 0, 0);
		}
		writer.addAnimation({{0, 1, 0}});
		// The second five stars lie exactly over the first five (i % 5), so only the animation
		// number tells the sets apart: 1 to 5 and 6 to 10.
		for (int i = 0; i < 10; ++i)
		{
			const int id = frame(14, static_cast<std::int16_t>(392 + 16 * (i % 5)), 8);
			writer.addAnimation({{static_cast<std::uint16_t>(id), 1, 0}});
		}
		write("hud", writer);
		sheet = std::make_unique<ASprite>("hud.bsprite");
		sheet->setHorizontalOffset(false);
		CHudManager::create()->init();
		Player::currentPlayer = &player;
		// With the timer stopped, time moves only through setTime and the tests can check exact
		// milliseconds.
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(kStart);
	}
	~HudReadouts() override
	{
		// The pointer refers to this fixture's own player, so it is cleared before that member is
		// destroyed.
		Player::currentPlayer = nullptr;
		CHudManager::destroy();
		lumora::os::Timer::setTime(0);
		lumora::os::Timer::startTimer();
	}
	static HudCounterPopup& total() { return *CHudManager::getInstance()->getMoneyTotal(); }
	static HudCounterPopup& change() { return *CHudManager::getInstance()->getMoneyChange(); }
	//! The total's update at a time after the start.
	static void at(std::uint32_t ms, double frameMs = 1000.0 / 30.0)
	{
		// The clock decides when the hold and the count end, while the frame length passed to
		// update sets the step size; the two are independent here.
		lumora::os::Timer::setTime(kStart + ms);
		total().update(frameMs);
	}
	//! Each paint's left edge.
	std::string lefts()
	{
		std::string out;
		// Reading the paints also empties the list, so a second call without a draw gives an empty
		// string.
		for (const auto& call : draws())
			out += std::to_string(call.Destination.UpperLeftCorner.X) + " ";
		return out;
	}

	static constexpr std::uint32_t kStart = 100000;
	std::unique_ptr<ASprite> sheet;
	Player player;
};

TEST_F(HudReadouts, SpendingHoldsTheOldTotalForThreeSecondsThenCountsInStepsToTheBalance)
{
	at(0);
	ASSERT_EQ(total().getValue(), 10000) << "idle: the balance";
	player.spendMoney(500);
	EXPECT_EQ(change().getStyle(), 2) << "the popup shows the amount spent at once";
	EXPECT_EQ(change().getValue(), 500);
	EXPECT_TRUE(change().isVisible());

	// The time is still 0, but this second update is the one that sees the changed balance and
	// starts the hold.
	at(0);
	EXPECT_TRUE(total().isCounting());
	EXPECT_EQ(total().getStepSize(), 11) << "int(500 / (1500 / 33.3))";
	for (std::uint32_t t = 33; t < 3000; t += 33)
		at(t);
	EXPECT_EQ(total().getValue(), 10000) << "held for 3 s";
	at(3000);
	EXPECT_EQ(total().getValue(), 10000) << "the first step shows 0 counted";
	at(3033);
	EXPECT_EQ(total().getValue(), 10000 - 11);
	at(3066);
	EXPECT_EQ(total().getValue(), 10000 - 22);
	// Steps of 11 never land on 500 (45 make 495, 46 make 506), so the end of the count has to set
	// the exact balance.
	for (std::uint32_t t = 3099; t < 4500; t += 33)
		at(t);
	EXPECT_TRUE(total().isCounting());
	// The 3000 ms hold plus the 1500 ms count. The value is checked one update later, once the
	// total is idle again.
	at(4500);
	EXPECT_FALSE(total().isCounting());
	at(4533);
	EXPECT_EQ(total().getValue(), 9500) << "exact once the count has ended";
	EXPECT_EQ(change().getValue(), 0) << "the popup's amount goes back to 0";
}

TEST_F(HudReadouts, ASecondChangeWhileCountingExtendsThePhaseFromWhatIsLeft)
{
	at(0);
	player.spendMoney(500);
	at(0);
	// Updates from 3000 to 3594 make 18 intervals but 19 steps: the one at 3000 is taken too,
	// although it still showed 0 counted.
	for (std::uint32_t t = 3000; t <= 3594; t += 33)
		at(t); // 19 steps of 11 taken
	player.spendMoney(100);
	at(3600);
	// 600 - 19 × 11 = 391 left over 4500 - 3600 + 3000 = 3900 ms.
	EXPECT_EQ(total().getStepSize(), static_cast<int>(391 * (1000.0 / 30.0) / 3900));
	// The old end at 4500 plus another 3000 gives 7500. The step for that longer phase is 3.34 cut
	// to 3.
	at(7499);
	EXPECT_TRUE(total().isCounting()) << "the end moved 3 s later";
	at(7500);
	EXPECT_FALSE(total().isCounting());
	at(7533);
	EXPECT_EQ(total().getValue(), 9400);

	{
		SCOPED_TRACE("a change in a frame of 0 ms steps by 1");
		player.addMoney(300);
		EXPECT_EQ(change().getStyle(), 1);
		// A frame of 0 ms would give a step of 0, and the count would stand still without the
		// minimum of 1.
		at(8000, 0.0);
		EXPECT_EQ(total().getStepSize(), 1);
	}
	Player::currentPlayer = nullptr;
	// This is far past the count's end at 8000 + 4500 = 12500, so only the missing player can keep
	// it counting.
	at(20000);
	EXPECT_TRUE(total().isCounting()) << "without a player nothing runs";
}

TEST_F(HudReadouts, TheAmountIsDrawnFrameByFrameInItsStyle)
{
	struct Case
	{
		const char* what;
		int style;
		int value;
		const char* lefts;
	};
	// Each edge is the one before plus that frame's width. For $1,234,567 the sign at 17 is 12
	// wide, the 1 at 29 is 10 wide, and the comma at 39 is 4 wide, which puts the 2 at 43. For the
	// spent 25 the 16 wide icon ends at 33, and the gap of one puts the sign at 34.
	const Case cases[] = {
		{"0 as $0", 0, 0, "17 29 "},
		{"thousands with commas", 0, 1234567, "17 29 39 43 53 63 73 77 87 97 "},
		{"spent: the icon first, one unit apart", 2, 25, "17 34 46 56 "},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		HudCounterPopup popup(sheet.get(), 17, 97, 5000, 500, 0);
		popup.setStyle(c.style);
		popup.addAmount(c.value);
		popup.show();
		// Discards earlier paints, so that lefts sees this popup's alone.
		draws();
		popup.draw();
		EXPECT_EQ(lefts(), c.lefts);
		EXPECT_EQ(ASprite::s_colors, nullptr);
	}
	HudCounterPopup popup(sheet.get(), 17, 97, 5000, 500, 0);
	popup.setStyle(7);
	EXPECT_EQ(popup.getStyle(), 0) << "an unknown style changes nothing";
	popup.show();
	Player::currentPlayer = nullptr;
	draws();
	popup.draw();
	EXPECT_EQ(lefts(), "") << "nothing without a player";
}

TEST_F(HudReadouts, TheStarsShowTheLevelInTheSetOfTheEvadingFlag)
{
	WantedMeter meter(sheet.get(), 1);
	float r[4];
	meter.getRect(r);
	EXPECT_FLOAT_EQ(r[0], 392);
	EXPECT_FLOAT_EQ(r[1], 8);
	EXPECT_FLOAT_EQ(r[2], 392 + 64 + 14);
	EXPECT_FLOAT_EQ(r[3], 22);

	meter.show();
	struct Case
	{
		const char* what;
		int level;
		bool evading;
		int firstAnimation;
		const char* lefts;
	};
	const Case cases[] = {
		{"none", 0, false, 1, ""},
		{"three while evading", 3, true, 6, "392 408 424 "},
		{"five", 5, false, 1, "392 408 424 440 456 "},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		meter.setShownLevel(c.level);
		meter.setBlink(c.evading);
		meter.update(16.0);
		// All five stars switch set, even those above the level: at level 3 the animations are 6
		// to 10 but three are drawn.
		for (int i = 0; i < WantedMeter::kStars; ++i)
			EXPECT_EQ(meter.getStarAnimation(i), c.firstAnimation + i);
		draws();
		meter.draw();
		EXPECT_EQ(lefts(), c.lefts);
	}
	meter.setShownLevel(6);
	EXPECT_EQ(meter.getShownLevel(), 5) << "a level outside 0 to 5 is refused";
	meter.hide();
	draws();
	meter.draw();
	EXPECT_EQ(lefts(), "");
}
TEST_F(HudReadouts, AFadedTotalShowsOpaqueAgainWhenTheReadOutFadesRestart)
{
	// Play back from the main menu restarts them: the fade a total reached before the menu, in
	// the same level or an unloaded one, is not carried on.
	total().show();
	// Each draw below advances the fade by this 1000 ms frame, as no other update comes between.
	CHudManager::getInstance()->Update(1000.0);
	for (int i = 0; i < 7; ++i)
		total().draw();
	ASSERT_EQ(total().getAlpha(), 0) << "5 s idle, then the 500 ms fade in one frame";
	CHudManager::getInstance()->restartReadOutFades();
	EXPECT_EQ(total().getAlpha(), 255);
	// Five draws use up exactly the 5 s of idle time; the sixth covers the whole 500 ms fade at
	// once.
	for (int i = 0; i < 5; ++i)
		total().draw();
	EXPECT_EQ(total().getAlpha(), 255) << "its idle time starts over";
	total().draw();
	EXPECT_EQ(total().getAlpha(), 0);
}
} // namespace spritesheettest
