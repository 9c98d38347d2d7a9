// A clip's life on its parent's timeline: onLoad and onEnterFrame, invisible clips, the
// need-advance flag raised along the ancestors, and the root movie's two load events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

using ClipLife = TimelinesFixture;

// The clip is already placed when the test starts, so the first frame() gives it only its load
// event. Its timeline stays on frame 0 and moves to frame 1, with onEnterFrame, on the second
// call.
TEST_F(ClipLife, FirstAdvanceSendsOnlyOnLoadAndTheSecondMovesAndEntersTheFrame)
{
	int loads = 0, enters = 0;
	Clip->set_member("onLoad", counting(&loads));
	Clip->set_member("onEnterFrame", counting(&enters));
	frame();
	EXPECT_EQ(loads, 1);
	EXPECT_EQ(enters, 0);
	EXPECT_EQ(Clip->get_current_frame(), 0);
	frame();
	EXPECT_EQ(loads, 1);
	EXPECT_EQ(enters, 1);
	EXPECT_EQ(Clip->get_current_frame(), 1);
}

TEST_F(ClipLife, AnInvisibleClipIsLoadedOnceAndThenLeftAlone)
{
	int loads = 0, enters = 0;
	Clip->set_member("onLoad", counting(&loads));
	Clip->set_member("onEnterFrame", counting(&enters));
	// Hidden before any frame has run, so the one load counted below shows that visibility does
	// not hold back onLoad.
	Clip->set_member("_visible", as_value(false));
	for (int i = 0; i < 3; ++i)
		frame();
	EXPECT_EQ(loads, 1);
	EXPECT_EQ(enters, 0);
	EXPECT_EQ(Clip->get_current_frame(), 0);
	EXPECT_TRUE(Clip->get_need_advance()); // its parent keeps asking
	Clip->set_member("_visible", as_value(true));
	frame();
	EXPECT_EQ(enters, 1);
}

TEST_F(ClipLife, OnEnterFrameOnANestedStoppedClipWakesEveryAncestor)
{
	character* made = Clip->add_empty_movieclip("inner", 20);
	ASSERT_NE(made, nullptr);
	sprite_instance* inner = static_cast<sprite_instance*>(made);
	Movie->set_play_state(character::STOP);
	Clip->set_play_state(character::STOP);
	// The flags drop only once the stopped clips have been advanced. The assertions after the loop
	// make sure they are down, or the later checks would pass without proving anything.
	for (int i = 0; i < 3; ++i)
		frame();
	ASSERT_FALSE(inner->get_need_advance());
	ASSERT_FALSE(Clip->get_need_advance());
	ASSERT_FALSE(Movie->get_need_advance());

	int enters = 0;
	inner->set_member("onEnterFrame", counting(&enters));
	// Read before the next frame(): setting the member is itself what raises the flag, through
	// Clip up to Movie, although both are stopped.
	EXPECT_TRUE(Clip->get_need_advance());
	EXPECT_TRUE(Movie->get_need_advance());
	frame();
	EXPECT_EQ(enters, 1);
	inner->set_member("onEnterFrame", as_value()); // the flag stays: still advanced
	frame();
	EXPECT_TRUE(inner->get_need_advance());
}

TEST_F(ClipLife, ARegisteredClassConstructsTheClipOnceBeforeItsLoadEvent)
{
	std::vector<std::string> calls;
	as_object* seenThis = nullptr;
	const as_value constructor = nativeValue(Player.get_ptr(), [&](const fn_call& fn) {
		calls.push_back("constructor");
		seenThis = fn.this_ptr;
	});
	as_value prototype(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
	prototype.to_object()->set_member("kind", as_value("button"));
	constructor.to_object()->set_member("prototype", prototype);
	// The constructor belongs to the definition, not to this clip, and must be registered before
	// the first advance, when the clip is constructed.
	Clip->get_character_def()->set_registered_class_constructor(constructor.to_function());
	Clip->set_member("onLoad", nativeValue(Player.get_ptr(), [&](const fn_call&) { calls.push_back("onLoad"); }));
	frame();
	frame();
	EXPECT_EQ(calls, (std::vector<std::string>{"constructor", "onLoad"}));
	EXPECT_EQ(seenThis, Clip);
	as_value kind;
	// "kind" was set on the prototype alone, so finding it through the clip shows that
	// construction linked the two.
	ASSERT_TRUE(Clip->get_member(qs_stringi("kind"), &kind));
	EXPECT_STREQ(kind.to_string(), "button");
}

TEST_F(ClipLife, TheRootMovieHearsOnLoadTwice)
{
	int loads = 0;
	Movie->set_member("onLoad", counting(&loads));
	// A millisecond is far less than a frame, yet this one call delivers both load events; the
	// full frame after it adds none.
	Root->advance(0.001f, false);
	EXPECT_EQ(loads, 2);
	frame();
	EXPECT_EQ(loads, 2);
}

} // namespace
