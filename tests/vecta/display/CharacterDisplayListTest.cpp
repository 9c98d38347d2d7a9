// Display properties of characters, reuse, and the display list's ordering, removal, masks and
// advance snapshot.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ObjectModelFixture.h"
#include "../RecordingRenderHandler.h"
#include "vecta/character_def.h"
#include "vecta/display_list.h"
#include "vecta/generic_character.h"
#include "vecta/rect.h"
#include "vecta/render_handler.h"
#include "vecta/event_id.h"

using namespace vecta;
using vecta_test::PlayerWithRoot;
using vecta_test::RecordingRenderHandler;

namespace
{

//! A definition with fixed bounds (twips).
class BoxDef : public character_def
{
public:
	BoxDef(player* p, float w, float h) : character_def(p) { Box.m_x_max = w, Box.m_y_max = h; }
	void get_bound(rect* r) override { *r = Box; }
	rect Box;
};

//! Writes the drawing calls it gets as text.
//! A character that records its draws, advances and unload events in a shared log.
class Probe : public character
{
public:
	// Probes have no parent and share the id 1, which matters where a removal asks for a certain
	// id.
	Probe(player* p, const char* tag, std::vector<std::string>* log) : character(p, nullptr, 1), Tag(tag), Log(log) {}
	void display() override { Log->push_back(std::string("draw ") + Tag); }
	void advance(float) override
	{
		Log->push_back(std::string("advance ") + Tag);
		// The hook runs after the advance is logged and lets a test change the display list in the
		// middle of a pass.
		if (OnAdvance)
			OnAdvance();
	}
	bool on_event(const event_id& id) override
	{
		Log->push_back(std::string(Tag) + " " + id.get_function_name().c_str());
		return false;
	}
	std::string Tag;
	std::vector<std::string>* Log;
	std::function<void()> OnAdvance;
};

// A failed lookup marks the test as failed and names the member, but the function goes on and
// converts the value as it stands.
double num(character* ch, const char* name)
{
	as_value v;
	EXPECT_TRUE(ch->get_member(qs_stringi(name), &v)) << name;
	return v.to_number();
}

std::string text(character* ch, const char* name)
{
	as_value v;
	EXPECT_TRUE(ch->get_member(qs_stringi(name), &v)) << name;
	return v.to_string();
}

} // namespace

TEST(CharacterProperties, PositionScaleAlphaAndSizeFollowTheScriptUnits)
{
	PlayerWithRoot world;
	// Bounds are in twips, 20 to a pixel: 100.75 pixels are 2015 twips, which makes the width read
	// below a fraction that has to be cut to 100.
	smart_ptr<BoxDef> def(new (swf::MEMHINT_NONE) BoxDef(world.get(), 100.75f * 20, 40 * 20));
	smart_ptr<character> ch(def->create_character_instance(world.Movie, 3));
	EXPECT_FALSE(ch->get_need_advance());
	EXPECT_TRUE(ch->is(AS_GENERIC_CHARACTER) && ch->is(AS_CHARACTER));

	ch->set_member(qs_stringi("_x"), as_value(10.5));
	// 10.5 pixels are stored as 210 twips in the translation column of the matrix.
	EXPECT_FLOAT_EQ(ch->get_matrix().m_[0][2], 210.0f);
	EXPECT_DOUBLE_EQ(num(ch.get_ptr(), "_x"), 10.5);

	EXPECT_DOUBLE_EQ(num(ch.get_ptr(), "_width"), 100.0); // truncated toward zero
	// A width of zero is ignored, so the character keeps its size and can still be scaled.
	ch->set_member(qs_stringi("_width"), as_value(0.0));
	EXPECT_DOUBLE_EQ(num(ch.get_ptr(), "_width"), 100.0);

	// The sign of a mirrored x scale survives the way through the matrix, and the y scale is left
	// alone.
	ch->set_member(qs_stringi("_xscale"), as_value(-100.0));
	EXPECT_NEAR(num(ch.get_ptr(), "_xscale"), -100.0, 1e-4);
	EXPECT_NEAR(num(ch.get_ptr(), "_yscale"), 100.0, 1e-4);

	// Alpha is not clamped and lives on a private copy.
	const cxform shared;
	ch->set_cxform_ptr(&shared);
	for (double a : {50.0, 150.0, -20.0})
	{
		// The script's percentages become factors: 50 gives 0.5, 150 gives 1.5 and -20 gives -0.2.
		ch->set_member(qs_stringi("_alpha"), as_value(a));
		EXPECT_FLOAT_EQ(ch->get_cxform().m_[cxform::ALPHA][0], static_cast<float>(a / 100));
	}
	// Writing through the pointer would have changed the colour of whatever else uses the same
	// transform.
	EXPECT_FLOAT_EQ(shared.m_[cxform::ALPHA][0], 1.0f);
	EXPECT_NE(ch->get_cxform_ptr(), &shared);
}

TEST(CharacterProperties, NamesTargetsAndStoredMembers)
{
	PlayerWithRoot world;
	vecta_test::TestClip* a = world.clip("a", 1);
	smart_ptr<character> child(new (swf::MEMHINT_NONE) character(world.get(), a, 2));
	// A character without a name appears in the path as "noname", while the root movie is a bare
	// slash.
	EXPECT_EQ(text(child.get_ptr(), "_target"), "/a/noname");
	EXPECT_EQ(text(world.Movie, "_target"), "/");

	// A number is not taken as a name, so the name stays empty.
	child->set_member(qs_stringi("_name"), as_value(12.0));
	EXPECT_EQ(child->get_name().length(), 0);
	// A plain character stores this value like an ordinary member and gives it back.
	child->set_member(qs_stringi("_currentframe"), as_value(7.0));
	EXPECT_DOUBLE_EQ(num(child.get_ptr(), "_currentframe"), 7.0);
	as_value v;
	EXPECT_FALSE(child->get_member(qs_stringi("noSuchMember"), &v));
	EXPECT_EQ(text(child.get_ptr(), "_url"), "vecta");
	EXPECT_EQ(event_id(event_id::ROLL_OVER).get_function_name(), qs_stringi("onRoll_Over"));
}

TEST(CharacterProperties, RecycleResetsTransformsButKeepsTheCustomRecord)
{
	PlayerWithRoot world;
	smart_ptr<character> ch(new (swf::MEMHINT_NONE) character(world.get(), world.Movie, 4));
	ch->set_member(qs_stringi("_x"), as_value(30.0));
	ch->set_member(qs_stringi("_visible"), as_value(false));
	// Depth 9 is set so that the 0 after recycling can be seen as a reset.
	ch->set_depth(9);
	ch->recycle(world.Movie, 8);
	// The matrix pointer must go back to the shared identity, since the custom record that held
	// the moved matrix is kept and would otherwise still supply the old position.
	EXPECT_EQ(ch->get_matrix_ptr(), &matrix::identity);
	EXPECT_TRUE(ch->get_visible());
	EXPECT_EQ(ch->get_depth(), 0);
	EXPECT_EQ(ch->get_id(), 8);
	EXPECT_NE(ch->find_custom(), nullptr);
	// The cached world matrix belongs to the former life and has to be computed again.
	EXPECT_TRUE(ch->is_world_matrix_dirty());
}

TEST(CharacterProperties, WorldMatrixComposesTheParentChain)
{
	PlayerWithRoot world;
	vecta_test::TestClip* a = world.clip("a", 1);
	smart_ptr<character> child(new (swf::MEMHINT_NONE) character(world.get(), a, 2));
	a->set_member(qs_stringi("_x"), as_value(10.0));
	child->set_member(qs_stringi("_x"), as_value(5.0));
	// The offsets add up along the chain, (10 + 5) * 20 = 300 twips; below, the alphas multiply,
	// 0.5 * 0.5 = 0.25.
	EXPECT_FLOAT_EQ(child->get_world_matrix().m_[0][2], 300.0f);
	a->set_member(qs_stringi("_alpha"), as_value(50.0));
	child->set_member(qs_stringi("_alpha"), as_value(50.0));
	EXPECT_FLOAT_EQ(child->get_world_cxform().m_[cxform::ALPHA][0], 0.25f);
}

class DisplayListTest : public ::testing::Test
{
protected:
	Probe* probe(const char* tag, const char* name = "")
	{
		// The raw pointer is handed straight to the list in the tests, which from then on keeps
		// the probe.
		Probe* p = new (swf::MEMHINT_NONE) Probe(World.get(), tag, &Log);
		p->set_name(name);
		return p;
	}
	// Members are destroyed in reverse order: List goes first, while the Log its probes point to
	// and the player are still there. Keep this order.
	PlayerWithRoot World;
	std::vector<std::string> Log;
	display_list List;
};

TEST_F(DisplayListTest, EqualDepthsPutTheNewerCharacterFirstAndReplaceUnloadsTheOld)
{
	List.add_display_object(probe("old"), 5, false, nullptr, nullptr, nullptr, 0, 0);
	List.add_display_object(probe("new"), 5, false, nullptr, nullptr, nullptr, 0, 0);
	List.display();
	EXPECT_EQ(Log, (std::vector<std::string>{"draw new", "draw old"}));

	Log.clear();
	// With the replace flag set, the newcomer takes the place of the first character found at
	// depth 5, which is "new", so "old" survives and the size stays 2.
	List.add_display_object(probe("third"), 5, true, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_EQ(Log, (std::vector<std::string>{"new onKillFocus", "new onUnload"}));
	EXPECT_EQ(List.size(), 2);
}

TEST_F(DisplayListTest, RemovalHandsAnUnreferencedGenericCharacterToItsPool)
{
	smart_ptr<BoxDef> def(new (swf::MEMHINT_NONE) BoxDef(World.get(), 20, 20));
	// A plain pointer is used on purpose: a smart_ptr here would count as a reference, and the
	// character would not be free for the pool after its removal.
	character* ch = World.get()->create_generic_character(def.get_ptr(), World.Movie, 3);
	List.add_display_object(ch, 3, false, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_EQ(World.get()->get_pool_size(character::KIND_GENERIC), 0);
	List.remove_display_object(3, -1);
	EXPECT_EQ(World.get()->get_pool_size(character::KIND_GENERIC), 1);
	EXPECT_EQ(List.size(), 0);
}

TEST_F(DisplayListTest, HighestDepthAndNameLookups)
{
	EXPECT_EQ(List.get_highest_depth(), 16384);
	List.add_display_object(probe("a", "Clip"), 3, false, nullptr, nullptr, nullptr, 0, 0);
	// 16384 is a floor: a character at depth 3 does not move it, while one at 16400 gives the next
	// depth, 16401.
	EXPECT_EQ(List.get_highest_depth(), 16384);
	List.add_display_object(probe("b", "clip"), 16400, false, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_EQ(List.get_highest_depth(), 16401);
	// The exact lookup tells "clip" from "Clip". The lookup that ignores case matches both and
	// returns the one at the lower depth.
	EXPECT_EQ(static_cast<Probe*>(List.get_character_by_name("clip"))->Tag, "b");
	EXPECT_EQ(static_cast<Probe*>(List.get_character_by_name_i("CLIP"))->Tag, "a");

	// Removing one of two same-named characters keeps the survivor's entry; a renamed one
	// leaves no stale entry behind.
	List.remove_display_object(16400, -1);
	EXPECT_EQ(static_cast<Probe*>(List.get_character_by_name_i("clip"))->Tag, "a");
	// The character is renamed while it is in the list, so its removal must not leave the old name
	// pointing at a character that is gone.
	List.get_character(0)->set_name("other");
	List.remove_display_object(3, -1);
	EXPECT_EQ(List.get_character_by_name_i("clip"), nullptr);
}

TEST_F(DisplayListTest, ReplaceKeepsTheScriptChangedTransformOfTheOldCharacter)
{
	const matrix tagMatrix;
	List.add_display_object(probe("old"), 4, false, nullptr, &tagMatrix, nullptr, 0, 0);
	// The script moves the old character by 12 pixels, 240 twips. Because the replacement comes
	// without a matrix, it takes over this position.
	List.get_character(0)->set_member(qs_stringi("_x"), as_value(12.0));
	List.replace_display_object(probe("new"), 4, nullptr, nullptr, nullptr, 0, 0);
	ASSERT_EQ(List.size(), 1);
	character* now = List.get_character(0);
	EXPECT_EQ(static_cast<Probe*>(now)->Tag, "new");
	EXPECT_FLOAT_EQ(now->get_matrix().m_[0][2], 240.0f);
	// The position must sit in the new character's own record, not in that of the character just
	// removed.
	EXPECT_EQ(now->get_matrix_ptr(), &now->find_custom()->m_matrix);

	// Replacing at an empty depth simply adds: depth 9 is sorted in behind depth 4.
	List.replace_display_object(probe("empty"), 9, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_EQ(List.get_display_index(9), 1);
}

TEST_F(DisplayListTest, MovingAndRemovingMissingDepthsLogOnlyWhereTheyShould)
{
	vecta_test::VectaLog log;
	List.move_display_object(1, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_TRUE(log.contains("no objects on display list"));
	List.add_display_object(probe("a"), 2, false, nullptr, nullptr, nullptr, 0, 0);
	List.add_display_object(probe("b"), 6, false, nullptr, nullptr, nullptr, 0, 0);
	vecta_test::VectaLog::lines().clear();
	// Depth 9 lies beyond the last character and is passed over silently, whereas depth 4, in the
	// gap between 2 and 6, is logged.
	List.move_display_object(9, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_TRUE(vecta_test::VectaLog::lines().empty());
	List.move_display_object(4, nullptr, nullptr, nullptr, 0, 0);
	EXPECT_TRUE(log.contains("no object at depth 4"));
	// The probe at depth 6 has id 1, so asking for 77 removes nothing; -1, used elsewhere, accepts
	// any id.
	List.remove_display_object(6, 77);
	EXPECT_TRUE(log.contains("no character at depth 6 with id 77"));
	EXPECT_EQ(List.size(), 2);
}

TEST_F(DisplayListTest, MaskCoversTheDepthsUpToItsClipDepth)
{
	RecordingRenderHandler renderer;
	// Handler and probes write to the same log, which makes the order of mask calls and draws
	// comparable.
	renderer.Lines = &Log;
	List.add_display_object(probe("mask"), 5, false, nullptr, nullptr, nullptr, 0, 8);
	List.add_display_object(probe("d6"), 6, false, nullptr, nullptr, nullptr, 0, 0);
	List.add_display_object(probe("d8"), 8, false, nullptr, nullptr, nullptr, 0, 0);
	List.add_display_object(probe("d9"), 9, false, nullptr, nullptr, nullptr, 0, 0);
	List.display();
	// The clip depth is inclusive: 8 is still masked, and the mask is switched off just before
	// depth 9 is drawn.
	EXPECT_EQ(Log, (std::vector<std::string>{"begin_mask", "draw mask", "end_mask", "draw d6", "draw d8",
		"disable_mask", "draw d9"}));

	// A fully transparent mask masks nothing.
	Log.clear();
	cxform clear;
	clear.m_[cxform::ALPHA][0] = 0.0f;
	List.get_character(0)->set_cxform_ptr(&clear);
	List.display();
	// The mask itself is not drawn either, and no mask call is made.
	EXPECT_EQ(Log, (std::vector<std::string>{"draw d6", "draw d8", "draw d9"}));
	// The character was given the address of a local transform, and the list outlives this
	// function, so it is emptied here.
	List.clear();
}

TEST_F(DisplayListTest, AdvanceRunsOverASnapshot)
{
	Probe* first = probe("first");
	Probe* second = probe("second");
	List.add_display_object(first, 1, false, nullptr, nullptr, nullptr, 0, 0);
	List.add_display_object(second, 2, false, nullptr, nullptr, nullptr, 0, 0);
	// While the first probe advances, the second is removed and a third is added; the pass under
	// way should notice neither.
	first->OnAdvance = [&] {
		List.remove_display_object(2, -1);
		List.add_display_object(probe("late"), 3, false, nullptr, nullptr, nullptr, 0, 0);
	};
	List.advance(0.1f);
	// The second probe is advanced even after its unload, so the snapshot must keep it alive until
	// the pass ends.
	EXPECT_EQ(Log, (std::vector<std::string>{"advance first", "second onKillFocus", "second onUnload",
		"advance second"}));
	// Without this the next pass would add yet another late probe.
	first->OnAdvance = nullptr;
	Log.clear();
	List.advance(0.1f);
	EXPECT_EQ(Log, (std::vector<std::string>{"advance first", "advance late"}));
	// Each pass must take its snapshot off the shared stack again.
	EXPECT_EQ(World.get()->get_snapshot_stack().size(), 0);
}
