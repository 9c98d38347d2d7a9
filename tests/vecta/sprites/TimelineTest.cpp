// Timelines of a writer-made movie played through its root: what each frame shows while playing
// and looping, gotos backwards and forwards, queued and called frame actions, frame scripts,
// chained gotos and the frame counts of short sprites.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "vecta/as_function.h"
#include "vecta/sprite_definition.h"

using namespace vecta;
using namespace vecta_test;
using Lines = std::vector<std::string>;

namespace
{

using Timeline = TimelinesFixture;

TEST_F(Timeline, PlayingAndLoopingKeepOnlyWhatFrameZeroPlaces)
{
	// Frame 0 ran when the root and the clip were placed; no action has run yet.
	EXPECT_EQ(listOf(Movie), (Lines{"1 10 clip", "2 1 root0"}));
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "2 2 b"}));
	EXPECT_EQ(Scripts::count(1), 0);

	frame(); // first advance: onLoad, queued actions, no frame step
	EXPECT_EQ(Movie->get_current_frame(), 0);
	EXPECT_EQ(Clip->get_current_frame(), 0);
	EXPECT_EQ(Scripts::count(1), 1);

	frame();
	EXPECT_EQ(listOf(Movie), (Lines{"1 10 clip", "2 1 root0", "3 3 root1"}));
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "3 3 c"}));
	EXPECT_EQ(Clip->get_display_list().get_character_at_depth(1)->get_matrix().m_[0][2], 100.0f);
	EXPECT_EQ(Scripts::count(2), 1);
	EXPECT_EQ(Scripts::count(4), 1);

	// Things made by script at this point go at the loop like any depth frame 0 does not place.
	ASSERT_NE(Clip->add_empty_movieclip("made", 16384), nullptr);
	ASSERT_NE(Clip->get_canvas(), nullptr);
	frame(); // the root loops: the clip placed at depth 1 is the same one, moved
	EXPECT_EQ(listOf(Movie), (Lines{"1 10 clip", "2 1 root0"}));
	EXPECT_EQ(clipIn(Movie, "clip"), Clip);
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "3 3 c", "4 2 d", "16384 0 made", "16385 -1 "}));

	frame(); // the clip loops
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "2 2 b"}));
	EXPECT_EQ(Scripts::count(1), 2);
	EXPECT_EQ(Scripts::count(3), 1);
}

TEST_F(Timeline, BackwardGotoRebuildsTheFrameAndForwardGotoSkipsTheActionsBetween)
{
	frame();
	frame();
	frame(); // the clip shows frame 2
	ASSERT_EQ(Clip->get_current_frame(), 2);
	const int firstRuns = Scripts::count(1);

	EXPECT_TRUE(Clip->goto_frame(0));
	EXPECT_EQ(Clip->get_play_state(), character::STOP);
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "2 2 b"}));
	EXPECT_EQ(Clip->get_display_list().get_character_at_depth(1)->get_matrix().m_[0][2], 0.0f); // the move undone
	EXPECT_EQ(Scripts::count(1), firstRuns); // frame 0's action waits for the next advance
	EXPECT_EQ(Clip->get_goto_action_count(), 1);
	frame();
	EXPECT_EQ(Scripts::count(1), firstRuns + 1);
	EXPECT_EQ(Clip->get_current_frame(), 0); // stopped

	const int secondRuns = Scripts::count(2);
	EXPECT_TRUE(Clip->goto_frame(2));
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "3 3 c", "4 2 d"}));
	frame();
	EXPECT_EQ(Scripts::count(2), secondRuns); // the skipped frame queued nothing
	EXPECT_EQ(Scripts::count(3), 2);
}

TEST_F(Timeline, GotoRefusalsTextsAndLabels)
{
	frame();
	EXPECT_FALSE(Clip->goto_frame(0)); // the current frame
	EXPECT_EQ(Clip->get_play_state(), character::STOP);
	Clip->set_play_state(character::PLAY);
	EXPECT_FALSE(Clip->goto_frame(3));
	EXPECT_FALSE(Clip->goto_frame(-1));
	EXPECT_EQ(Clip->get_play_state(), character::STOP);
	EXPECT_EQ(Clip->get_current_frame(), 0);

	EXPECT_TRUE(Clip->goto_frame(qs_string("3")));
	EXPECT_EQ(Clip->get_current_frame(), 2);
	EXPECT_TRUE(Clip->goto_frame(qs_string("SECOND"))); // labels ignore case
	EXPECT_EQ(Clip->get_current_frame(), 1);
	EXPECT_TRUE(Clip->goto_labeled_frame(qs_stringi("second"))); // known, though the goto is refused
	EXPECT_FALSE(Clip->goto_labeled_frame(qs_stringi("fourth")));
	EXPECT_EQ(Clip->get_current_frame(), 1);
}

TEST_F(Timeline, CallFrameTakesAStringAsZeroBasedAndANumberAsOneBased)
{
	const int before = Scripts::count(3);
	Clip->call_frame_actions(as_value("3"));
	EXPECT_TRUE(Log.contains("error: call_frame('3') -- unknown frame\n")) << Log.text();
	Clip->call_frame_actions(as_value(3));
	EXPECT_EQ(Scripts::count(3), before + 1); // at once, not queued
	Clip->call_frame_actions(as_value("2"));
	EXPECT_EQ(Scripts::count(3), before + 2);
	Clip->call_frame_actions(as_value("third"));
	EXPECT_EQ(Scripts::count(3), before + 3);
	EXPECT_EQ(Clip->get_action_count(), 1); // frame 0's queued action is still there, alone
	EXPECT_EQ(listOf(Clip), (Lines{"1 1 a", "2 2 b"})); // only action tags ran
	VectaLog::lines().clear();
	Clip->call_frame_actions(as_value(0));
	EXPECT_TRUE(Log.contains("call_frame('') -- unknown frame")) << Log.text();
}

TEST_F(Timeline, FrameScriptsRunAfterTheirFramesTagsAndNullRegistersNone)
{
	frame();
	Clip->set_play_state(character::STOP);
	int current = 0, second = 0, third = 0;
	std::vector<std::string> seenAtSecond;
	Clip->add_script(0, static_cast<as_function*>(counting(&current).to_object()));
	Clip->add_script(1, static_cast<as_function*>(nativeValue(Player.get_ptr(), [&](const fn_call&) {
		++second;
		seenAtSecond = listOf(Clip);
	}).to_object()));
	Clip->add_script(2, static_cast<as_function*>(counting(&third).to_object()));
	Clip->add_script(2, nullptr);
	Clip->add_script(3, static_cast<as_function*>(counting(&third).to_object())); // no such frame

	Clip->do_actions();
	EXPECT_EQ(current, 1);
	EXPECT_EQ(second, 0);
	Clip->set_play_state(character::PLAY);
	frame();
	EXPECT_EQ(second, 1);
	EXPECT_EQ(seenAtSecond, (Lines{"1 1 a", "3 3 c"}));
	frame();
	frame();
	EXPECT_EQ(third, 0);
	EXPECT_EQ(current, 2); // frame 0 came round again
}

class ShortSprites : public SpriteFixture
{
};

TEST_F(ShortSprites, ThirteenChainedGotosRunTwelveBatchesAndLeaveTheLastForTheNextAdvance)
{
	vecta::root* r = play(chainMovie());
	sprite_instance* chain = clipIn(movieOf(r), "chain");
	ASSERT_NE(chain, nullptr);
	for (int n = 1; n < 13; ++n)
		Scripts::bodies()[100 + n] = [n](sprite_instance* clip) { clip->goto_frame(n + 1); };
	r->advance(1.0f, false);
	EXPECT_TRUE(chain->goto_frame(1));
	VectaLog::lines().clear();
	r->advance(r->get_frame_period(), false);
	for (int n = 1; n <= 12; ++n)
		EXPECT_EQ(Scripts::count(100 + n), 1) << n;
	EXPECT_EQ(Scripts::count(113), 0);
	int stops = 0;
	for (const VectaLog::SLine& line : VectaLog::lines())
		stops += line.text.find("stop recursive loop gotoAndPlay/gotoAndStop (more than 10)") != std::string::npos;
	EXPECT_EQ(stops, 1);
	r->advance(r->get_frame_period(), false);
	EXPECT_EQ(Scripts::count(113), 1);
	EXPECT_EQ(chain->get_current_frame(), 13);
}

TEST_F(ShortSprites, ZeroFramesPlayAsOneAndAOneFrameClipComesToRest)
{
	vecta::root* r = play(chainMovie());
	sprite_instance* zero = clipIn(movieOf(r), "zero");
	sprite_instance* single = clipIn(movieOf(r), "single");
	ASSERT_NE(zero, nullptr);
	ASSERT_NE(single, nullptr);
	EXPECT_EQ(zero->get_frame_count(), 1);
	EXPECT_EQ(listOf(zero), (Lines{"1 1 shape"}));
	for (int i = 0; i < 4; ++i)
		r->advance(r->get_frame_period(), false);
	EXPECT_EQ(Scripts::count(50), 1); // its one frame ran once
	EXPECT_EQ(Scripts::count(51), 1);
	EXPECT_FALSE(single->get_need_advance());
	EXPECT_FALSE(zero->get_need_advance());
	EXPECT_EQ(single->get_current_frame(), 0);
}

TEST_F(ShortSprites, FramesBeyondSixteenBitsSignedAreReached)
{
	SwfWriter w;
	SwfWriter longClip;
	for (int f = 0; f < 40000; ++f)
		longClip.showFrame();
	longClip.end();
	w.defineSprite(5, 40000, longClip);
	w.placeObject2(placing(5, 1, "long"));
	w.showFrame();
	w.end();
	sprite_instance* clip = clipIn(movieOf(play(w)), "long");
	ASSERT_NE(clip, nullptr);
	EXPECT_TRUE(clip->goto_frame(39999));
	EXPECT_EQ(clip->get_current_frame(), 39999);
	as_value frame;
	ASSERT_TRUE(clip->get_member(qs_stringi("_currentframe"), &frame));
	EXPECT_EQ(frame.to_number(), 40000);
	EXPECT_TRUE(clip->goto_frame(0));
}

TEST_F(ShortSprites, InitActionsRunOnceBeforeTheRootMoviesFirstFrame)
{
	SwfWriter w;
	doInitAction(w, 1, 7);
	doAction(w, 8);
	w.showFrame();
	w.end();
	std::vector<int> order;
	Scripts::bodies()[7] = [&](sprite_instance*) { order.push_back(7); };
	Scripts::bodies()[8] = [&](sprite_instance*) { order.push_back(8); };
	vecta::root* r = play(w);
	r->advance(0.01f, false);
	r->advance(1.0f, false);
	EXPECT_EQ(order, (std::vector<int>{7, 8}));
}

} // namespace
