// The display-list control tags, run against a clip whose display-list operations write their
// arguments as text: place, move and replace records forwards and backwards, clip events,
// removal and the background colour.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TagTestSupport.h"
#include "vecta/as_s_function.h"
#include "vecta/character.h"
#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/matrix.h"
#include "vecta/place_object_2.h"
#include "vecta/remove_object_2.h"
#include "vecta/set_background_color.h"
#include "vecta/swf_event.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

// Writes both rows of the matrix, three values to a row, so the translation is the third and the
// sixth number: translation(40, 60) comes out as "m(1 0 40 0 1 60)". A null pointer becomes
// "null", which lets a test tell a record without a matrix from one with the identity.
std::string describe(const matrix* m)
{
	if (!m)
		return "null";
	char text[100];
	std::snprintf(text, sizeof(text), "m(%g %g %g %g %g %g)", m->m_[0][0], m->m_[0][1], m->m_[0][2], m->m_[1][0],
		m->m_[1][1], m->m_[1][2]);
	return text;
}

// Puts the four multipliers (column 0) before the four added terms (column 1), with red, green,
// blue and alpha as the rows. A transform that halves the three colours and leaves alpha alone
// reads "cx(0.5 0.5 0.5 1 + 0 0 0 0)".
std::string describe(const cxform* c)
{
	if (!c)
		return "null";
	char text[120];
	std::snprintf(text, sizeof(text), "cx(%g %g %g %g + %g %g %g %g)", c->m_[0][0], c->m_[1][0], c->m_[2][0], c->m_[3][0],
		c->m_[0][1], c->m_[1][1], c->m_[2][1], c->m_[3][1]);
	return text;
}

// Only the blend mode and the number of filters go into the text, so "eff(3 1)" means mode 3 with
// one filter. The settings of a filter have to be checked on the effect itself, as the
// PlaceObject3 test does.
std::string describe(const effect* e)
{
	if (!e)
		return "null";
	return "eff(" + std::to_string(e->m_blend_mode) + " " + std::to_string(e->m_filters.size()) + ")";
}

// Both identity strings must match what describe prints character for character, %g formatting
// included, because the expected lines are built by joining them.
const std::string kIdentityCx = "cx(1 1 1 1 + 0 0 0 0)";
const std::string kIdentityM = "m(1 0 0 0 1 0)";

//! A clip whose display-list operations write their arguments; its previous-record search looks
//! through a definition's frames as a sprite does.
class RecordingClip : public character
{
public:
	// The timeline is kept as a plain pointer without ownership, so the definition must outlive
	// the clip. It may be null, and then the search for an earlier tag finds nothing.
	RecordingClip(player* owner, movie_definition* timeline) : character(owner, nullptr, -1), Timeline(timeline) {}

	// Text standing for the arguments is the only result; nothing is created and the caller gets
	// null. The events count is -1 for a null list and 0 for an empty one, so the two differ in
	// the line. The ratio goes through std::to_string and has six decimals.
	character* add_display_object(int id, const qs_string& name, const array<swf_event*>* events, int depth, bool replace,
		const cxform* cx, const matrix* mat, const effect* eff, float ratio, int clipDepth) override
	{
		Lines.push_back("add " + std::to_string(id) + " '" + name.c_str() + "' events " +
			std::to_string(events ? events->size() : -1) + " depth " + std::to_string(depth) + (replace ? " replace " : " keep ") +
			describe(cx) + " " + describe(mat) + " " + describe(eff) + " ratio " + std::to_string(ratio) + " clip " +
			std::to_string(clipDepth));
		return nullptr;
	}
	void move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff, float ratio, int clipDepth) override
	{
		Lines.push_back("move depth " + std::to_string(depth) + " " + describe(cx) + " " + describe(mat) + " " + describe(eff) +
			" ratio " + std::to_string(ratio) + " clip " + std::to_string(clipDepth));
	}
	// This line begins with "replace", while an add that replaces what stands at its depth has the
	// word in the middle. The expected strings tell the two operations apart by that position.
	void replace_display_object(int id, const qs_string& name, int depth, const cxform* cx, const matrix* mat,
		const effect* eff, float ratio, int clipDepth) override
	{
		Lines.push_back("replace " + std::to_string(id) + " '" + name.c_str() + "' depth " + std::to_string(depth) + " " +
			describe(cx) + " " + describe(mat) + " " + describe(eff) + " ratio " + std::to_string(ratio) + " clip " +
			std::to_string(clipDepth));
	}
	void remove_display_object(int depth, int id) override
	{
		Lines.push_back("remove depth " + std::to_string(depth) + " id " + std::to_string(id));
	}
	// Walks back from the frame before the given one, and inside a frame from the last tag to the
	// first, so the latest match wins. Tags of the given frame itself are not looked at: a search
	// from frame 6 sees frames 5 to 0. The request is logged before the search, so a failed one
	// leaves a line too.
	execute_tag* find_previous_replace_or_add_tag(int frame, int depth, int id) override
	{
		Lines.push_back("find " + std::to_string(frame) + " " + std::to_string(depth) + " " + std::to_string(id));
		// Depth fills the upper 16 bits and id the lower 16. Depth 7 with id -1 gives 0x0007FFFF.
		// Without the mask an id of -1 would set all 32 bits and the key would be -1 at any depth,
		// which is the value a move tag reports for itself.
		const int key = static_cast<int>((static_cast<std::uint32_t>(depth) << 16) | (static_cast<std::uint32_t>(id) & 0xFFFF));
		for (int f = frame - 1; Timeline && f >= 0; --f)
		{
			const array<execute_tag*>& tags = Timeline->get_playlist(f);
			for (int i = tags.size() - 1; i >= 0; --i)
				if (tags[i]->get_depth_id_of_replace_or_add_tag() == key)
					return tags[i];
		}
		return nullptr;
	}
	void set_background_color(const rgba& color) override
	{
		Lines.push_back("background " + std::to_string(color.m_r) + " " + std::to_string(color.m_g) + " " +
			std::to_string(color.m_b) + " " + std::to_string(color.m_a));
	}
	// Gives the alpha the test has set, as a fraction from 0 to 1; set_background_color then
	// receives it as a byte within the colour.
	float get_background_alpha() const override { return BackgroundAlpha; }

	std::vector<std::string> Lines;
	float BackgroundAlpha = 1.0f;

private:
	movie_definition* Timeline;
};

// Holds the definition in a member so that tags taken from its playlists stay usable after
// frameTags returns. Another call to frameTags replaces the definition, so tags must be fetched
// again after it.
class ControlTags : public TagFixture
{
protected:
	//! The control tags of one frame of a movie whose first frame holds the tags fill writes.
	const array<execute_tag*>& frameTags(const SwfWriter& w, int frame = 0)
	{
		// The definition goes into the member first because the returned reference points into it.
		Def = read(w);
		return Def->get_playlist(frame);
	}
	// The index counts all control tags of the frame, not only placements. In the placements movie
	// the background colour has index 0 of the first frame, so the first placement is at 1. The
	// tag is asked for its kind before the cast, and any other kind gives null.
	place_object_2* placeAt(int frame, int index)
	{
		execute_tag* tag = Def->get_playlist(frame)[index];
		return tag->is_place_tag() ? static_cast<place_object_2*>(tag) : nullptr;
	}
	// Runs one tag against a clip made for this call, so the lines come from that tag alone. The
	// frame number matters only in reverse, where it is the point from which earlier tags are
	// searched. The lines are returned by value because the clip ends with the call.
	std::vector<std::string> run(execute_tag* tag, bool reverse = false, int frame = 0)
	{
		smart_ptr<RecordingClip> clip(new (swf::MEMHINT_NONE) RecordingClip(Player.get_ptr(), Def.get_ptr()));
		if (reverse)
			tag->execute_state_reverse(clip.get_ptr(), frame);
		else
			tag->execute(clip.get_ptr());
		return clip->Lines;
	}

	smart_ptr<movie_def_impl> Def;
};

// Sets just the translation and leaves the other fields at their defaults, which the tests see as
// scale 1 and no skew. The numbers arrive in the matrix unscaled: 40 in the file is 40 in
// m_[0][2].
SwfMatrix translation(int x, int y)
{
	SwfMatrix m;
	m.translateX = x;
	m.translateY = y;
	return m;
}

// The older place record ends after its matrix when it has no colour transform, and the tag then
// hands on an identity instead of null. It also adds with "keep", where a PlaceObject2 record adds
// with "replace".
TEST_F(ControlTags, PlaceObjectWithoutColourTransformBytesPassesTheIdentity)
{
	frameTags(oneFrameMovie([](SwfWriter& w) { w.placeObject(5, 7, translation(40, 60)); }));
	ASSERT_EQ(Def->get_playlist(0).size(), 1);
	EXPECT_EQ(run(placeAt(0, 0)), (std::vector<std::string>{"add 5 '' events 0 depth 7 keep " + kIdentityCx +
		" m(1 0 40 0 1 60) null ratio 0.000000 clip 0"}));

	// With added terms only, the multipliers have to come out as 1 and not as 0, or the character
	// would turn into a flat colour.
	SwfCxform cx;
	cx.hasAdd = true;
	cx.add = {10, -20, 30, 0};
	frameTags(oneFrameMovie([&](SwfWriter& w) { w.placeObject(5, 7, translation(0, 0), cx); }));
	EXPECT_EQ(describe(placeAt(0, 0)->get_cxform()), "cx(1 1 1 1 + 10 -20 30 0)");
}

// A record with both the move flag and an id is a replace, and one with an id alone is an add.
// With neither it still counts as an add, of id 0. The transforms are null in all three lines
// because the records carry none.
TEST_F(ControlTags, PlaceObject2FlagsChooseBetweenPlaceMoveAndReplace)
{
	frameTags(oneFrameMovie([](SwfWriter& w) {
		SwfPlace both;
		both.depth = 3;
		both.characterId = 8;
		both.move = true;
		w.placeObject2(both);
		SwfPlace place;
		place.depth = 3;
		place.characterId = 9;
		w.placeObject2(place);
		SwfPlace neither;
		neither.depth = 4;
		w.placeObject2(neither);
	}));
	EXPECT_EQ(placeAt(0, 0)->get_place_type(), place_object_2::REPLACE);
	EXPECT_EQ(run(placeAt(0, 0)), (std::vector<std::string>{"replace 8 '' depth 3 null null null ratio 0.000000 clip 0"}));
	EXPECT_EQ(run(placeAt(0, 1)), (std::vector<std::string>{"add 9 '' events 0 depth 3 replace null null null ratio 0.000000 clip 0"}));
	EXPECT_EQ(run(placeAt(0, 2)), (std::vector<std::string>{"add 0 '' events 0 depth 4 replace null null null ratio 0.000000 clip 0"}));
}

// A move keeps no copy of what it changed. Played backwards it passes on the last transforms set
// earlier at its depth, and the matrix and the colour transform may come from two different
// records.
TEST_F(ControlTags, AMoveIsUndoneWithTheLastEarlierTransformsAtItsDepthOrTheIdentities)
{
	SwfCxform half;
	half.hasMult = true;
	// Multipliers are written in 256ths: 128 is read as 0.5 and 256 as 1.
	half.mult = {128, 128, 128, 256};
	frameTags(oneFrameMovie([&](SwfWriter& w) {
		SwfPlace first;
		first.depth = 2;
		first.characterId = 1;
		first.matrix = translation(100, 0);
		first.cxform = half;
		w.placeObject2(first);
		SwfPlace matrixOnly;
		matrixOnly.depth = 2;
		matrixOnly.matrix = translation(300, 0);
		w.placeObject2(matrixOnly); // sets only the depth's matrix
		SwfPlace move;
		move.depth = 2;
		move.move = true;
		move.matrix = translation(500, 20);
		w.placeObject2(move);
		// Nothing was placed at depth 9 before this move, so undoing it has to give the
		// identities. Null would not do, since a null in these lines stands for a transform the
		// record did not carry.
		SwfPlace lonely;
		lonely.depth = 9;
		lonely.move = true;
		lonely.matrix = translation(1, 2);
		w.placeObject2(lonely);
	}));
	place_object_2* move = placeAt(0, 2);
	EXPECT_EQ(move->get_place_type(), place_object_2::MOVE);
	EXPECT_EQ(run(move), (std::vector<std::string>{"move depth 2 null m(1 0 500 0 1 20) null ratio 0.000000 clip 0"}));
	// The matrix comes from the second record (300) and the colour transform from the first (0.5),
	// as the second has none. Running the same tag forwards gave null for the colour transform,
	// because there only the record's own values count.
	EXPECT_EQ(run(move, true, 1), (std::vector<std::string>{"move depth 2 cx(0.5 0.5 0.5 1 + 0 0 0 0) m(1 0 300 0 1 0) null ratio 0.000000 clip 0"}));
	EXPECT_EQ(run(placeAt(0, 3), true, 1),
		(std::vector<std::string>{"move depth 9 " + kIdentityCx + " " + kIdentityM + " null ratio 0.000000 clip 0"}));
}

// Checks the values twice: as the tag stores them and as they reach the clip. The ratio is stored
// as the raw 16-bit number 32768 and passed on as a fraction, 32768 / 65535 = 0.500008.
TEST_F(ControlTags, PlaceObject3CarriesNameRatioClipDepthFiltersAndBlendMode)
{
	frameTags(placementsMovie());
	place_object_2* p = placeAt(0, 2);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(p->get_tag_code(), 70);
	EXPECT_EQ(*p->get_name(), "clip");
	EXPECT_EQ(p->get_ratio(), 32768);
	EXPECT_EQ(p->get_clip_depth(), 4);
	ASSERT_NE(p->get_effect(), nullptr);
	EXPECT_EQ(p->get_effect()->m_blend_mode, 3);
	ASSERT_EQ(p->get_effect()->m_filters.size(), 1);
	EXPECT_EQ(p->get_effect()->m_filters[0].m_id, filter::BLUR);
	EXPECT_FLOAT_EQ(p->get_effect()->m_filters[0].m_blur_y, 3.0f);
	EXPECT_EQ(run(p), (std::vector<std::string>{"add 1 'clip' events 3 depth 2 replace cx(0.5 1 1 1 + 0 0 0 0) "
		"m(1 0 200 0 1 -40) eff(3 1) ratio 0.500008 clip 4"}));
	// This record is the first at depth 2, so there is no earlier matrix to remember.
	EXPECT_EQ(p->get_previous_matrix(), nullptr);
	EXPECT_FALSE(Def->is_damaged());
}

// A record's flags may name several events, and each set bit gets its own handler. 0x0401 has the
// bits 0x0001 (onLoad) and 0x0400 (onPress); together with the record for 0x0004 that makes three
// handlers. Versions 6 and 5 are both tried because event flags take 32 bits from version 6 on and
// 16 bits before.
TEST_F(ControlTags, ClipEventFlagsGiveOneHandlerPerBitOverOneSharedBuffer)
{
	for (std::uint8_t version : {6, 5})
	{
		SwfPlace p;
		p.depth = 1;
		p.characterId = 2;
		p.hasClipActions = true;
		p.allEventFlags = 0x0401;
		// The fields of an event are its flags, key code, actions and an adjustment of the
		// declared length. The third handler comes from a record whose bit is absent from
		// allEventFlags, so the list follows the records and not that summary.
		p.clipEvents = {{0x0401, 0, {0x06, 0x07, 0x00}, 0}, {0x0004, 0, {0x00}, 0}};
		frameTags(oneFrameMovie([&](SwfWriter& w) { w.placeObject2(p); }, version));
		const array<swf_event*>* events = placeAt(0, 0)->get_event_handlers();
		ASSERT_NE(events, nullptr);
		ASSERT_EQ(events->size(), 3) << "version " << int(version);
		EXPECT_EQ((*events)[0]->m_event.get_function_name(), "onLoad");
		EXPECT_EQ((*events)[1]->m_event.get_function_name(), "onPress");
		EXPECT_EQ((*events)[2]->m_event.get_function_name(), "onUnload");
		as_s_function* load = static_cast<as_s_function*>((*events)[0]->m_method.to_object());
		as_s_function* press = static_cast<as_s_function*>((*events)[1]->m_method.to_object());
		ASSERT_TRUE(load && press && load->is(AS_S_FUNCTION));
		// Comparing addresses and not contents shows that the two handlers of one record share the
		// action bytes, while the handler of the next record has a buffer of its own.
		EXPECT_EQ(load->get_action_buffer().get_buffer(), press->get_action_buffer().get_buffer());
		EXPECT_NE(load->get_action_buffer().get_buffer(), static_cast<as_s_function*>((*events)[2]->m_method.to_object())->get_action_buffer().get_buffer());
		EXPECT_EQ(load->get_length(), 3);
		EXPECT_EQ(load->get_start_pc(), 0);
		const std::uint8_t* code = load->get_action_buffer().get_data();
		EXPECT_EQ(Bytes(code, code + 3), (Bytes{0x06, 0x07, 0x00}));
	}
	EXPECT_FALSE(Log.contains("swf_event")) << Log.text();
}

// The declared length of a key-press record covers the key code byte as well as the actions. The
// adjustment makes that length disagree with the bytes really written, and the second, intact
// event shows whether reading goes on afterwards.
TEST_F(ControlTags, AKeyPressRecordMustHoldExactlyItsActions)
{
	auto keyPress = [](const Bytes& actions, int lengthAdjust) {
		SwfPlace p;
		p.depth = 1;
		p.characterId = 2;
		p.hasClipActions = true;
		p.clipEvents = {{1u << 17, 65, actions, lengthAdjust}, {0x0001, 0, {0x00}, 0}};
		return oneFrameMovie([=](SwfWriter& w) { w.placeObject2(p); });
	};
	// Length 5: the key code and 4 action bytes.
	frameTags(keyPress({0x06, 0x07, 0x04, 0x00}, 0));
	const array<swf_event*>* clean = placeAt(0, 0)->get_event_handlers();
	ASSERT_EQ(clean->size(), 2);
	EXPECT_EQ((*clean)[0]->m_event, event_id(event_id::KEY_PRESS, 65));
	EXPECT_FALSE(Log.contains("swf_event"));

	// Length 5 again, but the actions end after 3 bytes: the list ends there.
	frameTags(keyPress({0x06, 0x07, 0x00}, 1));
	// The declared length is 1 + 3 + 1 = 5. Less the key code that leaves 4 bytes, but the actions
	// stop at their end code after 3. The handler is dropped, and so is the intact event behind
	// it, since the position of the next record can no longer be relied on.
	EXPECT_TRUE(Log.contains("swf_event::read(), event_length = 4, but read 3\n")) << Log.text();
	EXPECT_EQ(placeAt(0, 0)->get_event_handlers()->size(), 0);
}

// Depth 7 gets character 5 in frame 2, a replace by character 6 in frame 6, a move in frame 8 and
// a remove in frame 10. The tests then undo tags from different frames to see which of the earlier
// records is found.
TEST_F(ControlTags, RemoveIsUndoneByRerunningTheLastPlaceOrReplaceAtItsDepth)
{
	SwfWriter w;
	w.setFrameCount(11);
	for (int frame = 0; frame < 11; ++frame)
	{
		SwfPlace p;
		p.depth = 7;
		if (frame == 2)
			p.characterId = 5;
		if (frame == 6)
		{
			p.characterId = 6;
			p.move = true;
		}
		// The move stands between the replace and the remove on purpose. Its key is -1, so a
		// search from frame 10 passes over it and ends at frame 6.
		if (frame == 8)
		{
			p.move = true;
			p.matrix = translation(1, 1);
		}
		if (frame == 2 || frame == 6 || frame == 8)
			w.placeObject2(p);
		if (frame == 10)
			w.removeObject2(7);
		w.showFrame();
	}
	w.end();
	Def = read(w);
	execute_tag* remove = Def->get_playlist(10)[0];
	EXPECT_TRUE(remove->is_remove_tag());
	EXPECT_EQ(run(remove), (std::vector<std::string>{"remove depth 7 id -1"}));
	EXPECT_EQ(run(remove, true, 10), (std::vector<std::string>{"find 10 7 -1", "replace 6 '' depth 7 null null null ratio 0.000000 clip 0"}));
	// The frame passed in decides, not the frame the tag stands in. From frame 5 the replace of
	// frame 6 is still ahead, so the place of frame 2 is run again.
	EXPECT_EQ(run(remove, true, 5), (std::vector<std::string>{"find 5 7 -1", "add 5 '' events 0 depth 7 replace null null null ratio 0.000000 clip 0"}));
	// Only frames 1 and 0 are searched, because frame 2 itself is left out. With no match the clip
	// gets no further call and the failure is logged.
	EXPECT_EQ(run(remove, true, 2), (std::vector<std::string>{"find 2 7 -1"}));
	EXPECT_TRUE(Log.contains("reverse REMOVE can't find previous replace or add tag(2, 7)\n")) << Log.text();

	// A replace finds what stood before it the same way.
	EXPECT_EQ(run(Def->get_playlist(6)[0], true, 6), (std::vector<std::string>{"find 6 7 -1", "add 5 '' events 0 depth 7 replace null null null ratio 0.000000 clip 0"}));
	EXPECT_EQ(run(Def->get_playlist(6)[0], true, 1), (std::vector<std::string>{"find 1 7 -1"}));
	EXPECT_TRUE(Log.contains("reverse REPLACE can't find previous replace or add tag(1, 7)\n"));
}

// Undoing a placement removes it. PlaceObject names its character, the later forms pass -1 for any
// id, and a remove that names an id uses that same id when it looks for the placement to restore.
TEST_F(ControlTags, PlacesAreUndoneByRemovingWhatTheyPlaced)
{
	frameTags(placementsMovie());
	EXPECT_EQ(run(placeAt(0, 1), true, 1), (std::vector<std::string>{"remove depth 1 id 1"}));  // PlaceObject: by id
	EXPECT_EQ(run(placeAt(0, 2), true, 1), (std::vector<std::string>{"remove depth 2 id -1"})); // PlaceObject3
	const array<execute_tag*>& last = Def->get_playlist(2);
	ASSERT_EQ(last.size(), 2);
	EXPECT_EQ(run(last[0]), (std::vector<std::string>{"remove depth 1 id 1"}));
	// The search is for depth 1 and id 1, key 0x00010001, which is the key PlaceObject gives
	// itself. A search with id -1 would look for 0x0001FFFF and miss it.
	EXPECT_EQ(run(last[0], true, 2), (std::vector<std::string>{"find 2 1 1", "add 1 '' events 0 depth 1 keep " + kIdentityCx +
		" m(1 0 200 0 1 -40) null ratio 0.000000 clip 0"}));
}

// The keys must match those RecordingClip computes for a search. At depth 2 with any id the key is
// 131072 + 65535 = 196607. Tags that put no character at a depth, such as a move or the background
// colour, answer -1 and are passed over.
TEST_F(ControlTags, DepthAndIdKeysOfPlacesReplacesAndMoves)
{
	frameTags(placementsMovie());
	EXPECT_EQ(placeAt(0, 1)->get_depth_id_of_replace_or_add_tag(), (1 << 16) | 1);       // PlaceObject: the id
	EXPECT_EQ(placeAt(0, 2)->get_depth_id_of_replace_or_add_tag(), (2 << 16) | 0xFFFF);  // PlaceObject3: any id
	EXPECT_EQ(placeAt(1, 0)->get_depth_id_of_replace_or_add_tag(), -1);                  // a move
	EXPECT_EQ(placeAt(1, 1)->get_depth_id_of_replace_or_add_tag(), (2 << 16) | 0xFFFF);  // a replace
	EXPECT_EQ(placeAt(0, 2)->get_depth(), 2);
	EXPECT_EQ(Def->get_playlist(0)[0]->get_depth_id_of_replace_or_add_tag(), -1); // the background colour
}

TEST_F(ControlTags, BackgroundColourTakesItsAlphaFromTheClip)
{
	frameTags(placementsMovie());
	execute_tag* background = Def->get_playlist(0)[0];
	smart_ptr<RecordingClip> clip(new (swf::MEMHINT_NONE) RecordingClip(Player.get_ptr(), nullptr));
	// The colour stays 10, 20, 30 while alpha follows the clip: 1 gives 255 and 0 gives 0. For 0.5
	// the result is 128, where cutting off 127.5 would give 127. One clip takes all three runs, so
	// its lines also show their order.
	for (float alpha : {0.5f, 1.0f, 0.0f})
	{
		clip->BackgroundAlpha = alpha;
		background->execute_state(clip.get_ptr());
	}
	EXPECT_EQ(clip->Lines, (std::vector<std::string>{"background 10 20 30 128", "background 10 20 30 255", "background 10 20 30 0"}));
}

} // namespace
