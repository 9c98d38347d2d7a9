// Buttons of the buttons movie under the seven mouse events and key presses.
#include "../CapturingSoundHandler.h"
#include "ScriptTestSupport.h"
#include "vecta/button_character_def.h"
#include "vecta/button_character_instance.h"
#include "vecta/event_id.h"

#include <algorithm>

using vecta::button_character_instance;
using vecta::event_id;

namespace
{

using Lines = std::vector<std::string>;

const int kMouseEvents[] = {event_id::PRESS, event_id::RELEASE, event_id::RELEASE_OUTSIDE, event_id::ROLL_OVER,
	event_id::ROLL_OUT, event_id::DRAG_OVER, event_id::DRAG_OUT};

// Plays the buttons movie and advances it once in SetUp, so the buttons are on the root's display
// list before a test body looks one up by name. Tests then drive a button directly through send()
// and compare the traces, the state and the width it shows. The framework builds a new fixture for
// each test, so Sound holds only one test's playback.
struct ButtonFixture : vecta_test::ScriptFixture
{
	void SetUp() override
	{
		ScriptFixture::SetUp();
		Root = play(vecta_test::buttonsMovie());
		ASSERT_NE(Root, nullptr);
		frames(Root);
	}
	button_character_instance* button(const char* name)
	{
		vecta::character* ch = movieOf(Root)->get_display_list().get_character_by_name(name);
		// The kind is checked before the downcast; a missing name and a character of another kind
		// both give null, which callers must assert against.
		return ch && ch->get_class_kind() == vecta::character::KIND_BUTTON ? static_cast<button_character_instance*>(ch) : nullptr;
	}
	//! The traces one event makes.
	Lines send(button_character_instance* b, int id, int key = 0)
	{
		// Cleared first, so the list returned, a copy, holds this event's lines alone and survives
		// the next send().
		traces().clear();
		b->on_event(event_id(static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(key)));
		return traces();
	}
	//! The width of what the button shows, in twips (0 when it shows nothing).
	static float shownWidth(button_character_instance* b)
	{
		vecta::rect r;
		b->get_bound(&r);
		// An empty or inverted rectangle counts as showing nothing, so the result is never
		// negative.
		return r.m_x_max > r.m_x_min ? r.m_x_max - r.m_x_min : 0.0f;
	}

	vecta_test::CapturingSoundHandler Sound;
	vecta::root* Root = nullptr;
};

} // namespace

TEST_F(ButtonFixture, DefineButtonRunsItsBlockOnReleaseOnly)
{
	button_character_instance* b = button("b1");
	ASSERT_NE(b, nullptr);
	for (int id : kMouseEvents)
		EXPECT_EQ(send(b, id), id == event_id::RELEASE ? Lines{"old release"} : Lines{}) << "event " << id;
}

TEST_F(ButtonFixture, MouseEventsMoveTheStateAndRunEveryMatchingBlockInFileOrder)
{
	button_character_instance* b = button("b2");
	ASSERT_NE(b, nullptr);
	EXPECT_EQ(b->get_state(), button_character_instance::UP);
	EXPECT_EQ(shownWidth(b), 400.0f);
	struct SStep
	{
		int event;
		int state;
		Lines traces;
		float shown;
	};
	// The steps share one button, so their order matters: each starts in the state the one before
	// left. Release, for example, starts from DOWN after the drag over, ends in OVER and runs two
	// blocks, its own and then the one that press also ran.
	const SStep steps[] = {
		{event_id::ROLL_OVER, button_character_instance::OVER, {"roll over"}, 800.0f},
		{event_id::PRESS, button_character_instance::DOWN, {"press or release"}, 0.0f}, // no down record
		{event_id::DRAG_OUT, button_character_instance::OVER, {"drag out"}, 800.0f},
		{event_id::DRAG_OVER, button_character_instance::DOWN, {"drag over"}, 0.0f},
		{event_id::RELEASE, button_character_instance::OVER, {"release", "press or release"}, 800.0f},
		{event_id::RELEASE_OUTSIDE, button_character_instance::UP, {"release outside"}, 400.0f},
		{event_id::ROLL_OUT, button_character_instance::UP, {"roll out"}, 400.0f},
	};
	for (const SStep& step : steps)
	{
		EXPECT_EQ(send(b, step.event), step.traces) << "event " << step.event;
		EXPECT_EQ(b->get_state(), step.state) << "event " << step.event;
		EXPECT_EQ(shownWidth(b), step.shown) << "event " << step.event;
	}
	EXPECT_FALSE(b->on_event(event_id(event_id::LOAD)));
	// Roll over starts the transition's sound with its loops; roll out stops it.
	EXPECT_EQ(Sound.Lines.back(), "stop_playback 0");
	// The start is searched for because the stop was recorded after it and is now the last line.
	EXPECT_NE(std::find(Sound.Lines.begin(), Sound.Lines.end(), "start_playback 0 loops 2"), Sound.Lines.end());
}

TEST_F(ButtonFixture, KeyPressConditionsStandForTheirKeys)
{
	button_character_instance* b = button("b2");
	ASSERT_NE(b, nullptr);
	EXPECT_TRUE(b->has_keypress_event());
	Lines fired;
	// Every code from 0 to 127 is tried and each trace is prefixed with its key, so a block that
	// fires for an extra key adds an entry and fails the comparison.
	for (int key = 0; key < 128; ++key)
		for (const std::string& line : send(b, event_id::KEY_PRESS, key))
			fired.push_back(std::to_string(key) + " " + line);
	EXPECT_EQ(fired, (Lines{"33 pgdn", "34 pgup", "65 A"}));
	EXPECT_EQ(b->get_state(), button_character_instance::UP);
}

TEST_F(ButtonFixture, TheHitAreaIsHitWhateverTheButtonShows)
{
	button_character_instance* b = button("hit");
	ASSERT_NE(b, nullptr);
	const vecta::button_character_definition* def = static_cast<vecta::button_character_definition*>(b->get_character_def());
	EXPECT_EQ(def->m_button_records.size(), 1);
	EXPECT_TRUE(def->m_button_actions.empty()); // action offset 0
	EXPECT_TRUE(def->m_menu);
	EXPECT_EQ(shownWidth(b), 0.0f);
	EXPECT_TRUE(b->hit_test(2100.0f, 100.0f));
	EXPECT_FALSE(b->hit_test(100.0f, 100.0f));
	// The lookup by position finds the button too, though it draws nothing: its only record is the
	// hit area around x 2100, which is 105 pixels.
	EXPECT_EQ(movieOf(Root)->get_topmost_mouse_entity(2100.0f, 100.0f), b);
	EXPECT_FALSE(b->on_event(event_id(event_id::RELEASE)));
}

TEST_F(ButtonFixture, ARecordOfAMissingCharacterShowsNothingAndTheRestWorks)
{
	button_character_instance* b = button("broken");
	ASSERT_NE(b, nullptr);
	ASSERT_EQ(b->get_record_characters().size(), 2);
	// A record whose character is missing keeps its place as a null entry, so indexes still match
	// the records.
	EXPECT_EQ(b->get_record_characters()[0].get_ptr(), nullptr);
	EXPECT_NE(b->get_record_characters()[1].get_ptr(), nullptr);
	EXPECT_EQ(shownWidth(b), 400.0f);
	EXPECT_FALSE(b->hit_test(100.0f, 100.0f)); // no hit-area record
	EXPECT_EQ(send(b, event_id::RELEASE), Lines{"broken"});
	frames(Root, 2);
}

namespace
{
using ButtonCycleFixture = vecta_test::ScriptFixture;
} // namespace

TEST_F(ButtonCycleFixture, ButtonsShowingEachOtherAreFreedWithTheirMovie)
{
	SwfWriter w;
	w.defineShape(1, 0, 400, 0, 400);
	auto record = [](std::uint16_t id) {
		SwfButtonRecord r;
		// The low four bits put the record in the up, over, down and hit-test states.
		r.states = 0x0F;
		r.characterId = id;
		return r;
	};
	// 20 shows the shape and 21, 21 shows 20: each instance of one makes the other, as deep as
	// nesting allows.
	w.defineButton2(20, false, {record(1), record(21)}, {});
	w.defineButton2(21, false, {record(20)}, {});
	for (int i = 0; i < 2; ++i)
	{
		SwfPlace place;
		place.depth = i + 1;
		place.characterId = 20 + i;
		w.placeObject2(place);
	}
	w.showFrame();
	w.end();
	vecta::root* r = play(w);
	ASSERT_NE(r, nullptr);
	frames(r, 2);
	// These references keep the definitions alive once the root is gone, so their counts can be
	// read below.
	vecta::smart_ptr<vecta::movie_definition> movie(r->get_movie_definition());
	vecta::smart_ptr<vecta::character_def> first(movie->get_character_def(20));
	vecta::smart_ptr<vecta::character_def> second(movie->get_character_def(21));
	ASSERT_TRUE(first && second);
	// The roots go before the garbage pass, so the button instances no longer hold their
	// definitions when the counts are read; r must not be used from here on.
	Movies.clear();
	Player->set_as_garbage();
	Player->clear_garbage();
	// Held by the movie's table and here, not by each other.
	EXPECT_EQ(first->get_ref_count(), 2);
	EXPECT_EQ(second->get_ref_count(), 2);
}

TEST_F(ButtonCycleFixture, ButtonsShowingEachOtherTwiceStopAtTheFirstRepeat)
{
	SwfWriter w;
	auto record = [](std::uint16_t id) {
		SwfButtonRecord r;
		r.states = 0x0F;
		r.characterId = id;
		return r;
	};
	// Each level would double the buttons made: without a stop, 2^depth of them.
	w.defineButton2(20, false, {record(21), record(21)}, {});
	w.defineButton2(21, false, {record(20), record(20)}, {});
	SwfPlace place;
	place.characterId = 20;
	place.name = "outer";
	w.placeObject2(place);
	w.showFrame();
	w.end();
	vecta::root* r = play(w);
	ASSERT_NE(r, nullptr);
	frames(r, 2);
	vecta::character* ch = movieOf(r)->get_display_list().get_character_by_name("outer");
	ASSERT_TRUE(ch && ch->get_class_kind() == vecta::character::KIND_BUTTON);
	// The outer 20 makes two buttons of 21, since a sibling is no repeat; each of those would make
	// 20 again, which already encloses it, so its entries stay null. Three buttons exist in all.
	const auto& inner = static_cast<button_character_instance*>(ch)->get_record_characters();
	ASSERT_EQ(inner.size(), 2);
	for (int i = 0; i < inner.size(); ++i)
	{
		vecta::character* child = inner[i].get_ptr();
		ASSERT_TRUE(child && child->get_class_kind() == vecta::character::KIND_BUTTON);
		const auto& below = static_cast<button_character_instance*>(child)->get_record_characters();
		for (int j = 0; j < below.size(); ++j)
			EXPECT_EQ(below[j].get_ptr(), nullptr) << "the outer button is not made again inside itself";
	}
}
