// The root: frame pacing with and without catch-up, the first frame, flash vars, the frame rate,
// the display bounds and the "Viewport" object for each scale mode and orientation, and the
// render handler's calls for one frame.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "vecta/movie_def_impl.h"

using namespace vecta;
using namespace vecta_test;
using Lines = std::vector<std::string>;

namespace
{

class RootPacing : public SpriteFixture
{
protected:
	void SetUp() override
	{
		SpriteFixture::SetUp();
		Root = play(timelinesMovie()); // 30 frames a second
		Movie = movieOf(Root);
		// The handler keeps the address of Frames, so the count is a fixture member and the tests
		// can reset it between advances.
		Movie->set_member("onEnterFrame", counting(&Frames));
	}

	vecta::root* Root = nullptr;
	sprite_instance* Movie = nullptr;
	int Frames = 0;
};

TEST_F(RootPacing, FramesDueWithAndWithoutCatchUpAndWhatRemains)
{
	struct Case
	{
		float delta;
		bool catchUp;
		int frames;
		// A negative value means the remainder is not compared.
		float remainder;
	};
	// A frame lasts 1/30 s, about 0.0333. Three fit in 0.11 and leave 0.01; with catch-up all
	// three run, without it one runs, yet the remainder is the same, so skipped frames are not
	// owed later.
	const Case cases[] = {
		{0.05f, false, 1, 0.05f - 1.0f / 30.0f},
		{0.11f, false, 1, 0.11f - 3.0f / 30.0f}, // the second due frame is dropped
		{0.11f, true, 3, 0.11f - 3.0f / 30.0f},
		{0.02f, false, 0, 0.02f},
		{5.0f, true, root::kMaxCatchUpFrames, -1.0f}, // a long pause: the bound, the rest dropped
	};
	// The first advance runs a frame however short it is. It is spent here, or the row that
	// expects no frame for 0.02 s could not hold in any order.
	Root->advance(0.001f, false);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.delta);
		// Without the reset, the 0.01 s left by the third row would add to the fourth row's 0.02
		// and leave 0.03.
		Root->set_time_remainder(0.0f);
		Frames = 0;
		Root->advance(c.delta, c.catchUp);
		EXPECT_EQ(Frames, c.frames);
		if (c.remainder >= 0.0f)
		{
			EXPECT_NEAR(Root->get_time_remainder(), c.remainder, 1e-4);
		}
		// Holds for the long pause too: time beyond the bound is thrown away, so less than one
		// frame is ever carried into the next advance.
		EXPECT_LT(Root->get_time_remainder(), Root->get_frame_period());
	}
}

TEST_F(RootPacing, TheFirstAdvanceRunsAFrameAndACollectionPassHoweverSmall)
{
	const int stamp = Player->get_collection_stamp();
	Root->advance(0.0001f, false);
	EXPECT_TRUE(Root->is_first_frame_done());
	EXPECT_EQ(Player->get_collection_stamp(), stamp + 1);
	Root->advance(1.0f / 30.0f, false); // a frame, but the countdown of 2 seconds runs
	EXPECT_EQ(Player->get_collection_stamp(), stamp + 1);
	// Together with the 1/30 s before it this passes the 2 seconds, and one pass runs, not more.
	Root->advance(2.0f, false);
	EXPECT_EQ(Player->get_collection_stamp(), stamp + 2);
}

TEST_F(RootPacing, DisplayBeforeAnyAdvanceRunsAFrame)
{
	int loads = 0;
	Movie->set_member("onLoad", counting(&loads));
	Root->display();
	EXPECT_TRUE(Root->is_first_frame_done());
	// The frame run by display() delivers the same two load events as a first advance would.
	EXPECT_EQ(loads, 2);
}

TEST_F(RootPacing, FrameRatesOutsideOneToAHundredAndTwentyChangeNothing)
{
	const float period = Root->get_frame_period();
	Root->set_frame_rate(0.5f);
	Root->set_frame_rate(121.0f);
	// Compared exactly, since a refused rate must leave the period untouched, not set it to the
	// nearest limit.
	EXPECT_EQ(Root->get_frame_period(), period);
	Root->set_frame_rate(60.0f);
	EXPECT_FLOAT_EQ(Root->get_frame_period(), 1.0f / 60.0f);
	// An accepted rate is written to the movie definition as well as to the root's period.
	EXPECT_EQ(Root->get_movie_definition()->get_frame_rate(), 60.0f);
}

TEST_F(RootPacing, FlashVarsSetStringMembersUpToTheFirstPairWithoutEquals)
{
	struct Case
	{
		const char* vars;
		const char* a;
		const char* b;
	};
	// In "a=1,b" reading stops at "b", but the "a" already set stays. In "a=,b=2,a=3" an empty
	// value does not stop it, and the later "a" wins.
	const Case cases[] = {{"a=1,b=hi", "1", "hi"}, {"a=1,b", "1", nullptr}, {"", nullptr, nullptr}, {"a=,b=2,a=3", "3", "2"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.vars);
		// Members left by the row before would otherwise make an absent name look set.
		Movie->clear_members();
		Root->set_flash_vars(c.vars);
		as_value a, b;
		EXPECT_EQ(Movie->has_own_member("a"), c.a != nullptr);
		EXPECT_EQ(Movie->has_own_member("b"), c.b != nullptr);
		if (c.a)
		{
			Movie->get_member(qs_stringi("a"), &a);
			// "1" looks like a number but stays a string.
			EXPECT_TRUE(a.is_string());
			EXPECT_STREQ(a.to_string(), c.a);
		}
		if (c.b)
		{
			Movie->get_member(qs_stringi("b"), &b);
			EXPECT_STREQ(b.to_string(), c.b);
		}
	}
}

// A 960 × 480-pixel movie shown in a 480 × 320 viewport.
class RootScreen : public SpriteFixture
{
protected:
	void SetUp() override
	{
		SpriteFixture::SetUp();
		Root = play(renderMovie());
		ASSERT_NE(Root, nullptr);
		Root->set_display_viewport(0, 0, 480, 320);
	}
	//! The "Viewport" members, each to a thousandth (they are computed in single precision).
	std::vector<double> viewport()
	{
		as_value v;
		Player->get_global()->get_member(qs_stringi("Viewport"), &v);
		std::vector<double> values;
		as_object* area = v.to_object();
		for (const char* name : {"xMin", "yMin", "xMax", "yMax"})
		{
			as_value member;
			// A missing member is left out, so the result has fewer than four values and the
			// comparison fails instead of reading a default.
			if (area && area->get_member(qs_stringi(name), &member))
				values.push_back(std::round(member.to_number() * 1000.0) / 1000.0);
		}
		return values;
	}
	std::vector<int> bounds()
	{
		int b[4];
		Root->get_display_bounds(&b[0], &b[1], &b[2], &b[3]);
		return {b[0], b[1], b[2], b[3]};
	}

	vecta::root* Root = nullptr;
};

TEST_F(RootScreen, ScaleModesPlaceTheFrameAndPublishTheVisibleArea)
{
	// Cropping takes the larger of 480/960 and 320/480, which is 2/3. The frame becomes 640 wide
	// and starts at (480 - 640) / 2 = -80. In movie pixels the view runs from 80 / (2/3) = 120 to
	// 120 + 720 = 840.
	Root->set_display_bounds(0, 0, 480, 320, SCALE_CROP);
	EXPECT_EQ(bounds(), (std::vector<int>{-80, 0, 640, 320}));
	EXPECT_EQ(viewport(), (std::vector<double>{120, 0, 840, 480}));
	EXPECT_FLOAT_EQ(Root->get_pixel_scale(), 640.0f / 960.0f);

	Root->advance(1.0f, false);
	// Drops what was recorded so far, so that index 2 below counts from the start of display(),
	// after the blend mode and the context.
	Render.OwnLines.clear();
	Root->display();
	ASSERT_GE(Render.OwnLines.size(), 3u);
	// The visible area again, now in twips: 120 × 20 = 2400, 840 × 20 = 16800 and 480 × 20 = 9600.
	EXPECT_EQ(Render.OwnLines[2], "begin_display rgba(10 20 30 255) viewport(0 0 480 320) x(2400 16800) y(0 9600)");

	// Fitting takes the smaller scale, 0.5: 480 × 240, centred with (320 - 240) / 2 = 40 above.
	// The view then reaches past the movie, from -40 / 0.5 = -80 to 280 / 0.5 = 560.
	Root->set_display_bounds(0, 0, 480, 320, SCALE_FIT);
	EXPECT_EQ(bounds(), (std::vector<int>{0, 40, 480, 240}));
	EXPECT_EQ(viewport(), (std::vector<double>{0, -80, 960, 560}));

	point corner(0.0f, 40.0f);
	Root->screen_to_logical(corner);
	EXPECT_FLOAT_EQ(corner.m_x, 0.0f);
	EXPECT_FLOAT_EQ(corner.m_y, 0.0f);
}

TEST_F(RootScreen, TheSameBoundsPublishTheViewportOnce)
{
	Root->set_display_bounds(0, 0, 480, 320, SCALE_CROP);
	as_value first;
	Player->get_global()->get_member(qs_stringi("Viewport"), &first);
	Root->set_display_bounds(0, 0, 480, 320, SCALE_CROP);
	as_value second;
	Player->get_global()->get_member(qs_stringi("Viewport"), &second);
	// The same object, not an equal one: repeating the bounds builds nothing new, while a changed
	// scale mode publishes another object.
	EXPECT_EQ(first.to_object(), second.to_object());
	Root->set_display_bounds(0, 0, 480, 320, SCALE_FIT);
	as_value third;
	Player->get_global()->get_member(qs_stringi("Viewport"), &third);
	EXPECT_NE(third.to_object(), first.to_object());
}

TEST_F(RootScreen, AQuarterTurnSwapsTheAxes)
{
	// Turned: x runs along the movie's height. Fit 960 × 480 into 320 × 480: s = 320 / 480,
	// r = (480 / 960) / s = 0.75, so the width becomes 240 and x moves by 40; sx = sy = 0.5.
	Render.Orientation = 1;
	Root->set_display_viewport(0, 0, 320, 480);
	Root->set_display_bounds(0, 0, 320, 480, SCALE_FIT);
	EXPECT_EQ(bounds(), (std::vector<int>{40, 0, 240, 480}));
	// With the axes swapped, x spans 320 / 0.5 = 640, and y runs from (0 - 40) / 0.5 = -80 to (480
	// - 40) / 0.5 = 880.
	EXPECT_EQ(viewport(), (std::vector<double>{0, -80, 640, 880}));
	point p(40.0f, 100.0f);
	Root->screen_to_logical(p); // x: (40 - by 0) / sy 0.5; y: (100 - bx 40) / sx 0.5
	EXPECT_FLOAT_EQ(p.m_x, 80.0f);
	EXPECT_FLOAT_EQ(p.m_y, 120.0f);
}

TEST_F(RootScreen, OneFrameDrawsTheListsInOrderWithTheOutermostBlendMode)
{
	Root->advance(1.0f, false);
	Render.OwnLines.clear();
	Root->display();
	Lines calls;
	// Bitmap lines are cut to the nine characters from "rect(", enough to tell the draws apart by
	// their second number, 31 to 34. Other calls are kept whole.
	for (const std::string& line : Render.OwnLines)
		calls.push_back(line.compare(0, 11, "draw_bitmap") == 0 ? line.substr(line.find("rect("), 9) : line);
	// The mode is set to 3 once for both 32 and 33 and goes back to 0 before 34, so a mode set
	// further in causes no call of its own.
	EXPECT_EQ(calls, (Lines{"set_blend_mode 0", "set_context",
		"begin_display rgba(10 20 30 255) viewport(0 0 480 320) x(0 19200) y(0 9600)", "rect(0 31", "set_blend_mode 3",
		"rect(0 32", "rect(0 33", "set_blend_mode 0", "rect(0 34", "end_display", "set_context null"}));
	EXPECT_EQ(Render.Context, nullptr);

	Root->set_visible(false);
	Render.OwnLines.clear();
	Root->display();
	// A hidden root makes no render call at all, not even the begin and end of the display.
	EXPECT_TRUE(Render.OwnLines.empty());
}

} // namespace
