// Names dispatched by number, the game's native functions, the Stage object, the bitmap factory
// and the render cache's validity.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "MovieTestSupport.h"
#include "ObjectModelFixture.h"
#include "RecordingRenderHandler.h"
#include "fixtures/SwfWriter.h"
#include "vecta/as_object.h"
#include "vecta/as_stage.h"
#include "vecta/builtin_methods.h"
#include "vecta/image.h"
#include "vecta/membuf.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/render.h"
#include "vecta/render_cache.h"
#include "vecta/render_handler.h"
#include "vecta/standard_members.h"
#include "vecta/character.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/default_bitmap_glyph_provider.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/root.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

// Context is declared before Player so that it outlives the player holding its address. No movie
// is loaded here, which the Stage test relies on for its first check.
class MembersFixture : public ::testing::Test
{
protected:
	VectaLog Log;
	player_context Context;
	smart_ptr<player> Player{new (swf::MEMHINT_NONE) player(&Context)};
};

// Lookup ignores letter case, as the repeated names with equal ids show. An unknown name and an
// empty one both give -1.
TEST(StandardMembers, NamesMapToTheirIdsInAnyLetterCase)
{
	struct Case { const char* name; int id; };
	const Case cases[] = {{"_x", 0}, {"_X", 0}, {"_XMOUSE", 19}, {"_parent", 21}, {"TEXT", 22},
		{"backgroundColor", 31}, {"..", 36}, {"stage", 39}, {"STAGE", 39}, {"Enabled", 40}, {"MATRIX", 42},
		{"concatenatedColorTransform", 45},
		{"mystery", -1}, {"", -1}};
	for (const Case& c : cases)
		EXPECT_EQ(get_standard_member(c.name), c.id) << c.name;
}

// Property numbers and member ids part ways after 18. The name _xmouse has id 19 but property
// number 20, and number 21 means _ymouse although id 21 is _parent. Passing a number straight
// through as an id would therefore read the wrong member.
TEST_F(MembersFixture, PropertyNumbersAgreeWithMemberIdsUpToEighteenOnly)
{
	smart_ptr<as_object> obj(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
	obj->set_member("_xmouse", as_value(5));
	obj->set_member("_ymouse", as_value(6));
	obj->set_member("_soundbuftime", as_value(7));
	EXPECT_EQ(get_property(obj.get_ptr(), 20).to_number(), 5);
	EXPECT_EQ(get_property(obj.get_ptr(), 21).to_number(), 6);
	EXPECT_EQ(get_property(obj.get_ptr(), 18).to_number(), 7);

	// Number 19 belongs to no standard name, and it must not fall through to id 19, where _xmouse
	// already holds 5. It reads as undefined until set, and the value then lives under the odd
	// name "@@ mystery".
	EXPECT_TRUE(get_property(obj.get_ptr(), 19).is_undefined());
	set_property(obj.get_ptr(), 19, as_value(9));
	EXPECT_TRUE(obj->has_own_member("@@ mystery"));
	EXPECT_EQ(get_property(obj.get_ptr(), 19).to_number(), 9);
}

TEST_F(MembersFixture, PropertyNumbersOutOfRangeAreLoggedAndTouchNothing)
{
	smart_ptr<as_object> obj(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
	// The first number past the range: 21 still answered in the test above. The write below tries
	// the other end with -1.
	EXPECT_TRUE(get_property(obj.get_ptr(), 22).is_undefined());
	EXPECT_TRUE(Log.contains("error: invalid property query, property number 22\n"));
	set_property(obj.get_ptr(), -1, as_value(1));
	EXPECT_TRUE(Log.contains("error: invalid set_property, property number -1\n"));
	// The object began without members, so a size of 0 shows that neither the refused read nor the
	// refused write created one.
	EXPECT_EQ(obj->get_members().size(), 0);
}

// The result pointer can be null, so it is tested before the value is written. The test below
// compares function objects and does not call this itself.
void gameWatch(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_double(77);
}

TEST_F(MembersFixture, RegisteredNativeShadowsTheSameNameOnEveryObject)
{
	standard_method_map_init();
	// Registration takes no player or object, so it changes the shared table that lookups on every
	// object consult.
	register_as_native_function("watch", gameWatch);
	smart_ptr<as_object> obj(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
	obj->set_member("watch", as_value(1)); // stored, but the table answers first
	as_value member;
	// Asked for in capitals, the name must still find the table's entry ahead of the 1 stored on
	// the object. The comparison with get_builtin shows that it is the very same function object.
	ASSERT_TRUE(obj->get_member(qs_stringi("WATCH"), &member));
	as_value registered;
	ASSERT_TRUE(get_builtin(METHODS_OBJECT, "watch", &registered));
	EXPECT_EQ(member.to_object(), registered.to_object());
	EXPECT_TRUE(obj->has_own_member("watch"));
	// The table outlives this test's player, so the usual function is put back; later tests would
	// otherwise find gameWatch under this name.
	register_as_native_function("watch", as_object_watch);
}

TEST_F(MembersFixture, StageReadsTheMovieSizeAndNothingElse)
{
	as_stage* stage = Player->get_stage();
	as_value width;
	EXPECT_FALSE(stage->get_member(qs_stringi("width"), &width)); // no root yet

	MemoryFileSystem files;
	SwfWriter w;
	// The height shows how fractions are rounded: 6001 twips are 300.05 pixels and must read as
	// 301, so a partial pixel counts as a whole one. The width, 480.5, gives 481 by the same rule.
	w.setFrameRect(0, 9610, 0, 6001);
	w.end();
	files.add("m.swf", w.bytes());
	smart_ptr<root> r = Player->load_file("m.swf");
	ASSERT_NE(r.get_ptr(), nullptr);

	// The same stage object that had no width before now answers, so the size is looked up when
	// asked for and not fixed when the player was made.
	ASSERT_TRUE(stage->get_member(qs_stringi("WIDTH"), &width));
	EXPECT_EQ(width.to_number(), 481);
	as_value height;
	ASSERT_TRUE(stage->get_member(qs_stringi("height"), &height));
	EXPECT_EQ(height.to_number(), 301);

	// Setting a member is accepted, but reading it back fails and leaves the output undefined:
	// get_member does not hand out what was stored here.
	stage->set_member("scaleMode", as_value("noScale"));
	as_value scaleMode;
	EXPECT_FALSE(stage->get_member(qs_stringi("scaleMode"), &scaleMode));
	EXPECT_TRUE(scaleMode.is_undefined());
	EXPECT_TRUE(stage->has_own_member("width")); // enumeration still lists the stored members
}

TEST(BitmapFactory, WithoutARenderHandlerEveryBitmapIsADistinctEmptyOne)
{
	// A precondition, not a result: with a handler installed the factory would pass the calls on
	// to it. Tests that install one must therefore remove it again.
	ASSERT_EQ(s_render_handler, nullptr);
	image_rgb rgb(2, 2);
	image_rgba rgba(2, 2);
	unsigned char alpha[4] = {};
	membuf native;
	// The factory returns bitmaps with a count of 0 and the smart pointers take the first
	// reference. The temporary list is gone once this statement ends, so each bitmap is left with
	// the vector's single reference.
	std::vector<smart_ptr<bitmap_info>> made = {render::create_bitmap_info_rgb(&rgb),
		render::create_bitmap_info_rgba(&rgba), render::create_bitmap_info_alpha(2, 2, alpha),
		render::create_bitmap_info_native(2, 2, &native), render::create_bitmap_info_empty()};
	// Collecting the addresses in a set exposes sharing: had two calls returned one common empty
	// bitmap, the set would be smaller than the vector.
	std::set<bitmap_info*> distinct;
	for (const smart_ptr<bitmap_info>& bi : made)
	{
		ASSERT_NE(bi.get_ptr(), nullptr);
		EXPECT_EQ(bi->get_ref_count(), 1); // the factory's count was 0
		EXPECT_EQ(bi->get_width(), 0);
		EXPECT_EQ(bi->get_internal_width(), 0);
		EXPECT_EQ(bi->get_internal_height(), 0);
		EXPECT_EQ(bi->lock(), nullptr);
		distinct.insert(bi.get_ptr());
	}
	EXPECT_EQ(distinct.size(), made.size());
}

TEST(BitmapFactory, EmptyBitmapIsTwoByTwoWithOneOpaqueTexel)
{
	// Declared before the handler, so the handler is destroyed and uninstalls itself first, and
	// the bitmap then lives on this reference.
	smart_ptr<bitmap_info> empty;
	RecordingRenderHandler handler;
	empty = render::create_bitmap_info_empty();
	ASSERT_EQ(handler.bitmapCount(), 1);
	EXPECT_EQ(handler.bitmap(0), empty.get_ptr());
	EXPECT_EQ(handler.bitmap(0)->Kind, "alpha");
	// Folds both sizes into one check: 2 * 10 + 2 = 22.
	EXPECT_EQ(handler.bitmap(0)->Width * 10 + handler.bitmap(0)->Height, 22);
	// One byte per texel, row by row: the first is fully opaque and the other three are clear.
	EXPECT_EQ(handler.bitmap(0)->Bytes, (std::vector<std::uint8_t>{255, 0, 0, 0}));
}

TEST(RenderCache, InvalidOnceAfterEitherGlyphCacheIsReset)
{
	player_context context;
	// Both providers are in place before the player and the character are made. The cache reaches
	// them by way of the character passed to is_valid.
	context.m_glyph_provider = new glyph_provider(16, 16, false, 1.0f);
	context.m_bitmap_glyph_provider = new default_bitmap_glyph_provider(false, 16, 16);
	smart_ptr<player> p(new (swf::MEMHINT_NONE) player(&context));
	smart_ptr<character> field(new (swf::MEMHINT_NONE) character(p.get_ptr(), nullptr, 1));
	render_cache cache;

	EXPECT_TRUE(cache.is_valid(field.get_ptr()));
	context.m_glyph_provider->get_texture_cache()->reset();
	// The reset raised the version from 0 to 1, so the record is refused. The same call takes over
	// the new version, which is why asking again answers true; a caller must act on the first
	// false, as it is not repeated.
	EXPECT_FALSE(cache.is_valid(field.get_ptr()));
	EXPECT_TRUE(cache.is_valid(field.get_ptr()));
	// Each glyph cache has its own version, so this second reset is noticed although the first was
	// already taken over.
	context.m_bitmap_glyph_provider->get_texture_cache()->reset();
	EXPECT_FALSE(cache.is_valid(field.get_ptr()));
	EXPECT_TRUE(cache.is_valid(field.get_ptr()));
	EXPECT_EQ(cache.m_glyph_version, 1u);
	EXPECT_EQ(cache.m_bitmap_glyph_version, 1u);
}

// An invalidated record is re-recorded once even when no glyph cache changed, or none exists.
TEST(RenderCache, AnInvalidatedRecordAnswersFalseOnceWithOrWithoutGlyphCaches)
{
	player_context context;
	// Just one provider is set, so this test also covers a context without a bitmap-glyph cache.
	context.m_glyph_provider = new glyph_provider(16, 16, false, 1.0f);
	smart_ptr<player> p(new (swf::MEMHINT_NONE) player(&context));
	smart_ptr<character> field(new (swf::MEMHINT_NONE) character(p.get_ptr(), nullptr, 1));
	render_cache cache;
	cache.invalidate();
	EXPECT_TRUE(cache.is_invalidated());
	// No version changed, so this false comes from the invalidation alone. Answering clears the
	// mark, and the versions stay at 0.
	EXPECT_FALSE(cache.is_valid(field.get_ptr()));
	EXPECT_FALSE(cache.is_invalidated());
	EXPECT_TRUE(cache.is_valid(field.get_ptr()));
	EXPECT_EQ(cache.m_glyph_version, 0u) << "the glyph cache's version";
	EXPECT_EQ(cache.m_bitmap_glyph_version, 0u) << "no bitmap-glyph cache";

	cache.invalidate();
	// Without a character there is no version to compare, but the mark must still be reported once
	// and then cleared.
	EXPECT_FALSE(cache.is_valid(nullptr)) << "no player to ask";
	EXPECT_TRUE(cache.is_valid(nullptr));
}

} // namespace
