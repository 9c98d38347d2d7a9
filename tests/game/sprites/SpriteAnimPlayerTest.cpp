/*
 * Drives a SpriteAnimPlayer over a small sheet and checks its clock, which counts ticks of 50 ms,
 * against the frame it selects. Elapsed milliseconds go in through advance or update, the loop
 * word decides whether the clock wraps or stops at an end, and getFrame tells which entry of the
 * animation the clock is in. Choosing a different animation resets both clock and loop word, so
 * the tests set loop, speed and time after it.
 */
#include <gtest/gtest.h>

#include "Data/ASprite/SpriteAnimPlayer.h"
#include "game/sprites/SpriteSheetFixture.h"

// The animation player's clock over a writer-made sheet: looping, clamping, backwards, the
// finished test, re-asking for the playing animation, fractional ticks and empty animations.
namespace spritesheettest
{
class SpriteAnimPlayerTest : public SpriteSheetTest
{
protected:
	SpriteAnimPlayerTest()
	{
		BspriteWriter sheet;
		sheet.addModule({0, 0, 0, 4, 4});
		BspriteWriter::SFrame frame;
		frame.Modules = {{0, 0, 0, 0}};
		sheet.addFrame(frame);
		sheet.addFrame(frame);
		sheet.addAnimation({{0, 3, 0}, {1, 2, 0}, {1, 5, 0}}); // 0: ten ticks
		sheet.addAnimation({{0, 1, 0}});                       // 1: one tick
		sheet.addAnimation({{0, 0, 0}, {1, 0, 0}});            // 2: no duration
		write("anim", sheet);
		sprite = std::make_unique<ASprite>("anim.bsprite");
		player.setSprite(sprite.get());
	}
	// The player is handed this sprite's raw pointer. Being declared later, it is destroyed before
	// the sprite.
	std::unique_ptr<ASprite> sprite;
	SpriteAnimPlayer player;
};

TEST_F(SpriteAnimPlayerTest, TheClockLoopsClampsAndRunsBackwards)
{
	struct Case
	{
		const char* what;
		int animation;
		std::int32_t loop; // -1: as setAnim leaves it
		float speed, start, elapsed;
		float time;
		int frame;
	};
	// Animation 0 has entries covering ticks 0 to 2, 3 to 4 and 5 to 9. 600 ms is 12 ticks:
	// looping wraps to 2, in entry 0, and playing once stops at 9, in entry 2. Backwards from 1,
	// two ticks give -1, which wraps to 9.
	const Case cases[] = {
		{"looping, 600 ms", 0, -1, 1.0f, 0.0f, 600.0f, 2.0f, 0},
		{"once, 600 ms", 0, 0, 1.0f, 0.0f, 600.0f, 9.0f, 2},
		{"backwards looping from 1", 0, -1, -1.0f, 1.0f, 100.0f, 9.0f, 2},
		{"backwards once from 0", 0, 0, -1.0f, 0.0f, 100.0f, 0.0f, 0},
		{"75 ms twice in one step", 0, -1, 1.0f, 0.0f, 150.0f, 3.0f, 1},
		{"no duration", 2, -1, 1.0f, 0.0f, 600.0f, 0.0f, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Leaves animation 0 first. Otherwise setAnim would see it as already playing and keep the
		// loop word of the previous case.
		player.setAnimLoop(-1, 0);
		player.setAnim(c.animation);
		if (c.loop >= 0)
			player.setAnimLoop(c.animation, c.loop);
		player.setSpeed(c.speed);
		player.setTime(c.start);
		player.advance(c.elapsed);
		EXPECT_FLOAT_EQ(player.getTime(), c.time);
		EXPECT_EQ(player.getFrame(), c.frame);
	}
	player.setSpeed(1.0f);
	player.setAnimLoop(0, 0);
	player.rewind();
	// Each 75 ms is 1.5 ticks, so dropping the fraction at each call would end at 2 instead of 3.
	player.update(75);
	player.update(75);
	EXPECT_FLOAT_EQ(player.getTime(), 3.0f) << "fractional ticks add up";
}

// A frame is shorter than a tick at 30 or 60 frames a second: played once, the animation still
// ends, held on its last tick, and a message box waiting on it opens.
TEST_F(SpriteAnimPlayerTest, ShortStepsReachTheEndOfAnAnimationPlayedOnce)
{
	player.setAnimLoop(0, 0);
	int steps = 0;
	// A step is 0.32 ticks, so the clock needs 29 steps to reach tick 9. The limit of 100 turns an
	// animation that never ends into a failure instead of a hang.
	while (!player.isFinished(0.0f) && steps < 100)
	{
		player.update(16);
		++steps;
	}
	EXPECT_LT(steps, 100) << "never finished at 16 ms a frame";
	EXPECT_FLOAT_EQ(player.getTime(), 9.0f);
	player.update(0);
	EXPECT_TRUE(player.isFinished(0.0f)) << "held on its last tick it stays finished";
	player.rewind();
	EXPECT_FALSE(player.isFinished(16.0f)) << "rewound, it plays again";
}

TEST_F(SpriteAnimPlayerTest, FinishedLooksAheadAndTheSameAnimationGoesOn)
{
	player.setAnimLoop(0, 0);
	player.advance(600.0f);
	// The argument is a look-ahead in milliseconds: 50 ms is one tick past the held tick 9.
	EXPECT_TRUE(player.isFinished(50.0f));
	EXPECT_FLOAT_EQ(player.getTime(), 9.0f) << "the test changes nothing";
	// Played backwards, the end is tick 0. At speed 0 no look-ahead reaches an end.
	player.setSpeed(-1.0f);
	player.setTime(0.0f);
	EXPECT_TRUE(player.isFinished(0.0f));
	player.setSpeed(0.0f);
	EXPECT_FALSE(player.isFinished(1000.0f));
	player.setSpeed(1.0f);
	player.setAnimLoop(1, 0);
	for (float t : {0.0f, 5.0f, 100.0f})
	{
		player.setTime(t);
		EXPECT_FALSE(player.isFinished(1000.0f)) << "a one-tick animation never finishes";
	}

	player.setAnim(0);
	player.advance(150.0f);
	const float time = player.getTime();
	// Changing the loop word of the playing animation leaves its clock at 3.
	player.setAnimLoop(0, 7);
	player.setAnim(0);
	EXPECT_FLOAT_EQ(player.getTime(), time);
	EXPECT_EQ(player.getLoop(), 7) << "asking for the playing animation keeps its loop word";
	player.setAnim(1);
	EXPECT_FLOAT_EQ(player.getTime(), 0.0f);
	EXPECT_EQ(player.getLoop(), SpriteAnimPlayer::kLoopForever);
}

TEST_F(SpriteAnimPlayerTest, DrawPaintsTheFrameAtTheClock)
{
	sprite->setHorizontalOffset(false);
	player.setAnim(0);
	// Fractions are cut off, not rounded: 30.7 is drawn at 30.
	player.setPosition(30.7f, 40.2f, 5.0f);
	player.setTime(4.0f);
	player.draw();
	const auto calls = draws();
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Destination.UpperLeftCorner, lumora::core::position2d<std::int32_t>(30, 40));
	// A player without a sprite draws nothing, and its clock stays at 0.
	SpriteAnimPlayer idle;
	idle.draw();
	idle.advance(100.0f);
	EXPECT_FLOAT_EQ(idle.getTime(), 0.0f);
	EXPECT_TRUE(draws().empty());
}
} // namespace spritesheettest
