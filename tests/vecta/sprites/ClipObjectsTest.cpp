// Clips as display objects and ActionScript objects: the topmost mouse entity, mouse-handler
// names, hit tests and bounds, clips made by attachMovie, createEmptyMovieClip and duplication,
// loadMovie of a movie and of an image, and the host's variable reads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "fixtures/ImageFixtures.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/texturemanager/TextureEnv.h"
#include "vecta/as_environment.h"
#include "vecta/bitmap_character.h"
#include "vecta/sprite_definition.h"
#include "vecta/sprite_mouse_callback.h"
#include "vecta/swf_event.h"
#include "vecta/texture_loader.h"

using namespace vecta;
using namespace vecta_test;
using Lines = std::vector<std::string>;

namespace
{

//! An empty one-frame sprite placed twice: as "evented" with one clip event of an empty action
//! list, and as "plain".
SwfWriter eventsMovie(std::uint32_t eventFlag, std::uint8_t keyCode)
{
	SwfWriter w;
	defineSpriteShowing(w, 5, {});
	SwfPlace p = placing(5, 1, "evented");
	p.hasClipActions = true;
	// The flag appears twice, in the placement's combined flags and in the single event record,
	// and the two must agree.
	p.allEventFlags = eventFlag;
	p.clipEvents = {{eventFlag, keyCode, {0x00}, 0}};
	w.placeObject2(p);
	w.placeObject2(placing(5, 2, "plain"));
	w.showFrame();
	w.end();
	return w;
}

class ClipObjects : public SpriteFixture
{
protected:
	void SetUp() override
	{
		SpriteFixture::SetUp();
		Root = play(mouseMovie());
		Movie = movieOf(Root);
		ASSERT_NE(Movie, nullptr);
	}
	//! An attached "box" (a 100-pixel square shape named "shape") at depth, named name.
	sprite_instance* box(sprite_instance* parent, const char* name, int depth)
	{
		character* made = parent->attach_movie(qs_string("box"), qs_string(name), depth);
		// EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
		// functions returning void. A failed attach is therefore reported and a null goes back to
		// the caller.
		EXPECT_NE(made, nullptr);
		return static_cast<sprite_instance*>(made);
	}
	void handles(character* ch)
	{
		int ignored = 0;
		ch->set_member("onPress", counting(&ignored));
	}

	vecta::root* Root = nullptr;
	sprite_instance* Movie = nullptr;
};

TEST_F(ClipObjects, TopmostMouseEntityFollowsHandlersAndStopsAtAHitzone)
{
	sprite_instance* lower = box(Movie, "lower", 1);
	sprite_instance* upper = box(Movie, "upper", 2);
	handles(lower);
	// In twips, 20 to a pixel: 500 is 25 pixels, inside the 100-pixel box (0 to 2000), and 5000 is
	// 250 pixels, beyond it on both axes.
	const float inside = 500.0f, outside = 5000.0f;

	// An upper child whose entity takes no events, over a lower one that does: the lower one.
	EXPECT_EQ(Movie->get_topmost_mouse_entity(inside, inside), lower);
	// Its own shape takes no events, but the clip does: the clip.
	EXPECT_EQ(lower->get_topmost_mouse_entity(inside, inside), lower);
	// No child answers: null, though the clip would take events.
	EXPECT_EQ(lower->get_topmost_mouse_entity(outside, outside), nullptr);
	EXPECT_EQ(Movie->get_topmost_mouse_entity(outside, outside), nullptr);

	// Until now upper was passed over because it has no handler. Only its name changes here, and
	// that is enough to end the search at it.
	upper->set_member("_name", as_value("hitzone"));
	character* found = Movie->get_topmost_mouse_entity(inside, inside);
	EXPECT_NE(found, lower); // nothing below a hitzone is tested
	EXPECT_EQ(found, upper->get_display_list().get_character_by_name("shape"));

	upper->set_member("_visible", as_value(false)); // invisible children are passed over
	EXPECT_EQ(Movie->get_topmost_mouse_entity(inside, inside), lower);
}

TEST_F(ClipObjects, MouseHandlerNamesMustStartWithOnExactly)
{
	struct Case
	{
		const char* name;
		bool handler;
	};
	// Letter case matters in "on" but not after it, so "onRELEASE" counts and "OnRelease" does
	// not. The rest must match a mouse event as a whole: "onReleased" has one letter too many.
	const Case cases[] = {{"onRELEASE", true}, {"onRollOver", true}, {"onPress", true}, {"OnRelease", false},
		{"ONPRESS", false}, {"onReleased", false}, {"onEnterFrame", false}};
	int depth = 1;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each row gets a fresh clip at its own depth, so a handler flag raised by one row cannot
		// carry over to the next.
		sprite_instance* clip = box(Movie, "clip", depth++);
		// The value is a number, not a function: the member's name alone makes the clip a mouse
		// handler.
		clip->set_member(c.name, as_value(1));
		EXPECT_EQ(clip->get_mouse_handler(), c.handler);
		EXPECT_EQ(clip->can_handle_mouse_event(), c.handler);
	}
}

TEST_F(ClipObjects, TheButtonNameRuleTakesTheSpritesEnabledFlag)
{
	// No handler is set on this clip, so the callback accepts it for its name, and
	// can_handle_mouse_event() follows the callback.
	sprite_instance* clip = box(Movie, "playbtn", 1);
	EXPECT_TRUE(sprite_can_handle_mouse_event_callback(clip));
	EXPECT_TRUE(clip->can_handle_mouse_event());
	clip->set_member("enabled", as_value(false));
	EXPECT_FALSE(sprite_can_handle_mouse_event_callback(clip));
	character* shape = clip->get_display_list().get_character(0);
	// The shape's parent is disabled by now, which does not count against a character that is not
	// a sprite.
	shape->set_name("btnshape");
	EXPECT_TRUE(sprite_can_handle_mouse_event_callback(shape)); // any other character
	EXPECT_FALSE(sprite_can_handle_mouse_event_callback(nullptr));

	sprite_instance* inner = box(clip, "inner", 1); // enabled itself, but not its parent
	// The handler would be enough by itself, so the refusals below come from the disabled parent.
	handles(inner);
	EXPECT_FALSE(inner->is_enabled());
	EXPECT_FALSE(inner->can_handle_mouse_event());
}

TEST_F(ClipObjects, HitTestsBoxAndShapeAndBounds)
{
	sprite_instance* clip = box(Movie, "clip", 1);
	// Members are in pixels and bounds in twips: _x 100 gives a left edge of 2000, the box's own
	// 2000 puts the right edge at 4000, and _y 50 gives a top of 1000.
	clip->set_member("_x", as_value(100));
	clip->set_member("_y", as_value(50));
	rect r;
	clip->get_bound(&r);
	EXPECT_EQ(r.m_x_min, 2000.0f);
	EXPECT_EQ(r.m_x_max, 4000.0f);
	EXPECT_EQ(r.m_y_min, 1000.0f);

	// The point lies 100 twips inside the box's top left corner; 500, 500 further down is left of
	// and above it.
	EXPECT_TRUE(clip->hit_test(2100.0f, 1100.0f, false));
	EXPECT_TRUE(clip->hit_test(2100.0f, 1100.0f, true));
	EXPECT_FALSE(clip->hit_test(500.0f, 500.0f, true));
	clip->set_member("_visible", as_value(false));
	EXPECT_FALSE(clip->hit_test(2100.0f, 1100.0f, true));
	EXPECT_TRUE(clip->hit_test(2100.0f, 1100.0f, false)); // the box ignores visibility

	// Its y range, 0 to 2000, overlaps the clip's 1000 to 3000, so x alone decides. The clip is
	// still invisible here, and the hit at _x 0 shows that the test between two clips ignores that
	// as well.
	sprite_instance* other = box(Movie, "other", 2);
	other->set_member("_x", as_value(-50)); // 0 to 2000 twips less 1000: clear of the clip's 2000
	EXPECT_FALSE(clip->hit_test(other));
	other->set_member("_x", as_value(0)); // edges touching count
	EXPECT_TRUE(clip->hit_test(other));

	character* empty = Movie->add_empty_movieclip("empty", 3);
	ASSERT_NE(empty, nullptr);
	empty->set_member("_x", as_value(10));
	empty->get_bound(&r);
	// A clip with nothing in it has inverted bounds, the least values at the largest finite float
	// and the greatest at its negative. The 10 pixels of _x leave no trace, so code using such a
	// rect must not expect min to be below max.
	EXPECT_EQ(r.m_x_min, 3.4028235e38f);
	EXPECT_EQ(r.m_x_max, -3.4028235e38f);
	EXPECT_EQ(r.m_y_min, 3.4028235e38f);
	EXPECT_EQ(r.m_y_max, -3.4028235e38f);
}

TEST_F(ClipObjects, AttachedClipsAreAdvancedOnceAtTheParentsTransform)
{
	sprite_instance* parent = box(Movie, "parent", 1);
	parent->set_member("_x", as_value(100));
	parent->set_member("_y", as_value(50));
	sprite_instance* attached = static_cast<sprite_instance*>(parent->attach_movie(qs_string("pair"), qs_string("kid"), 5));
	ASSERT_NE(attached, nullptr);
	// No frame has been run by the test: attach_movie itself gives the clip its first advance,
	// which loads it but leaves it on frame 0.
	EXPECT_TRUE(attached->get_loaded());
	EXPECT_EQ(attached->get_current_frame(), 0);
	EXPECT_EQ(attached->get_id(), -1);
	// The new clip starts with its parent's own offset, 100 and 50 pixels, or 2000 and 1000 twips.
	EXPECT_EQ(attached->get_matrix().m_[0][2], 2000.0f);
	EXPECT_EQ(attached->get_matrix().m_[1][2], 1000.0f);
	EXPECT_EQ(parent->attach_movie(qs_string("missing"), qs_string("x"), 6), nullptr);

	character* empty = parent->add_empty_movieclip("empty", 7);
	ASSERT_NE(empty, nullptr);
	// In contrast to attach_movie, an empty clip is not advanced when made and starts at the
	// origin, not at the parent's offset.
	EXPECT_FALSE(static_cast<sprite_instance*>(empty)->get_loaded());
	EXPECT_EQ(empty->get_matrix().m_[0][2], 0.0f);
	EXPECT_EQ(static_cast<sprite_instance*>(empty)->get_frame_count(), 1);

	// After the depth of 8 come x, y, width and height in pixels. The offset becomes 200, 400
	// twips, and the far edges are 200 + 2000 = 2200 and 400 + 600 = 1000.
	character* field = parent->create_text_field("label", 8, 10, 20, 100, 30);
	ASSERT_NE(field, nullptr);
	EXPECT_TRUE(field->is(AS_EDIT_TEXT));
	EXPECT_EQ(field->get_class_kind(), character::KIND_EDIT_TEXT);
	EXPECT_EQ(parent->get_display_list().get_character_at_depth(8), field);
	EXPECT_EQ(field->get_name(), "label");
	EXPECT_EQ(field->get_matrix().m_[0][2], 200.0f);
	EXPECT_EQ(field->get_matrix().m_[1][2], 400.0f);
	// This local hides the fixture's box() for the rest of the test.
	rect box;
	field->get_bound(&box);
	EXPECT_EQ(box.m_x_max, 2200.0f);
	EXPECT_EQ(box.m_y_max, 1000.0f);
}

TEST_F(ClipObjects, DuplicatesCarryMembersAndHandlersAndPlayTheSourcesTimeline)
{
	sprite_instance* source = box(Movie, "source", 1);
	source->set_member("score", as_value(7));
	int loads = 0;
	// The source was loaded when it was attached, before this handler existed, so the single call
	// counted below can only come from the copy.
	source->set_member("onLoad", counting(&loads));
	source->set_member("_x", as_value(30));
	character* made = source->clone_display_object(qs_string("copy"), 9);
	ASSERT_NE(made, nullptr);
	sprite_instance* copy = static_cast<sprite_instance*>(made);
	EXPECT_EQ(Movie->get_display_list().get_character_at_depth(9), copy);
	EXPECT_FALSE(copy->get_loaded());
	EXPECT_EQ(copy->get_matrix().m_[0][2], 600.0f);
	as_value score;
	ASSERT_TRUE(copy->get_member(qs_stringi("score"), &score));
	EXPECT_EQ(score.to_number(), 7);
	// The source was made by attachMovie: the copy still plays the box's timeline.
	EXPECT_EQ(copy->get_definition(), source->get_definition());
	// Each line gives depth, character id and name. The shape is already listed although the copy
	// has not been advanced yet.
	EXPECT_EQ(listOf(copy), (Lines{"1 1 shape"}));
	copy->advance(1.0f);
	EXPECT_EQ(loads, 1); // the copied handler

	// The root movie cannot be duplicated: the call answers null and logs the reason.
	EXPECT_EQ(Movie->clone_display_object(qs_string("again"), 2), nullptr);
	EXPECT_TRUE(Log.contains("can't clone _root\n"));
}

TEST_F(ClipObjects, ClipEventsOfAPlacementBecomeMembersThatDuplicatesKeep)
{
	sprite_instance* clip = clipIn(movieOf(play(eventsMovie(0x0001, 0), "events.swf")), "evented"); // onLoad
	ASSERT_NE(clip, nullptr);
	as_value handler;
	ASSERT_TRUE(clip->get_member(qs_stringi("onLoad"), &handler));
	EXPECT_TRUE(handler.is_function());
	sprite_instance* copy = static_cast<sprite_instance*>(clip->clone_display_object(qs_string("copy"), 2));
	ASSERT_NE(copy, nullptr);
	as_value copied;
	ASSERT_TRUE(copy->get_member(qs_stringi("onLoad"), &copied));
	// Both members hold the same function object: duplication shares the handler and does not
	// build a second one.
	EXPECT_EQ(copied.to_object(), handler.to_object());
}

TEST_F(ClipObjects, ClipsWithAKeyPressHandlerListenToKeysWhileTheyAreListed)
{
	vecta::root* r = play(eventsMovie(1u << 17, 65), "keys.swf"); // a key press
	sprite_instance* movie = movieOf(r);
	// The movie places two clips, but only the one with the key-press event is registered.
	ASSERT_EQ(r->get_key_listeners().size(), 1);
	EXPECT_EQ(r->get_key_listeners()[qs_string("0")], clipIn(movie, "evented"));
	movie->remove_display_object(1, -1);
	// No frame runs in between, so taking the clip off the display list is enough to end its
	// listening.
	EXPECT_EQ(r->get_key_listeners().size(), 0);
}

TEST_F(ClipObjects, ADraggedClipFollowsTheMouseWithinItsBounds)
{
	sprite_instance* clip = box(Movie, "drag", 1);
	clip->set_member("_x", as_value(10));
	clip->set_member("_y", as_value(10));
	auto position = [&] {
		// Twips over 20, so positions compare in pixels like the mouse coordinates.
		return std::vector<float>{clip->get_matrix().m_[0][2] / 20.0f, clip->get_matrix().m_[1][2] / 20.0f};
	};
	Root->advance(1.0f, false);
	Root->notify_mouse_state(50, 50, 0);
	Root->start_drag(clip, false, false, rect());
	Root->advance(1.0f, false); // the first frame keeps the offset from the mouse
	EXPECT_EQ(position(), (std::vector<float>{10, 10}));
	// The clip was at 10, 10 with the mouse at 50, 50, so it keeps 40 pixels behind on each axis:
	// 60 - 40 = 20 and 70 - 40 = 30.
	Root->notify_mouse_state(60, 70, 0);
	Root->advance(1.0f, false);
	EXPECT_EQ(position(), (std::vector<float>{20, 30}));

	rect bounds;
	bounds.m_x_max = 15.0f;
	bounds.m_y_max = 100.0f;
	// The mouse is still at 60, 70. The clip's offset would become 60, 70; x is cut to the limit
	// of 15, and y stays as it is under 100.
	Root->start_drag(clip, true, true, bounds); // the centre on the mouse, x kept to 0..15
	Root->advance(1.0f, false);
	EXPECT_EQ(position(), (std::vector<float>{15, 70}));

	Root->stop_drag();
	// The mouse moves only after the drag has ended, so an unchanged position shows the clip was
	// let go.
	Root->notify_mouse_state(5, 5, 0);
	Root->advance(1.0f, false);
	EXPECT_EQ(position(), (std::vector<float>{15, 70}));
}

TEST_F(ClipObjects, LoadMovieReplacesTheClipByTheMovieOrAnImageAtItsNameAndDepth)
{
	SwfWriter other;
	other.defineShape(7, 0, 100, 0, 100);
	other.placeObject2(placing(7, 3, "fromOther"));
	other.showFrame();
	other.end();
	Files.add("movies/other.swf", other.bytes());
	// File names are resolved against this directory: "other.swf" is found as "movies/other.swf",
	// and the loader callback below is given the prefixed name too.
	Player->set_workdir("movies/");
	box(Movie, "target", 4);
	as_environment* env = Movie->get_environment();

	character* loaded = env->load_file("other.swf", as_value("target"));
	ASSERT_NE(loaded, nullptr);
	ASSERT_TRUE(loaded->is(AS_SPRITE));
	EXPECT_EQ(loaded->get_name(), "target");
	EXPECT_EQ(loaded->get_depth(), 4);
	// The clip now plays a whole movie's definition, not the sprite it was attached from.
	EXPECT_TRUE(static_cast<sprite_instance*>(loaded)->get_movie_def()->is(AS_MOVIE_DEF));
	EXPECT_EQ(listOf(static_cast<sprite_instance*>(loaded)), (Lines{"3 7 fromOther"}));
	EXPECT_EQ(Movie->get_display_list().get_character_at_depth(4), loaded);

	// An image through the texture-loader callback, then through the context's texture manager.
	TextureEnv textures;
	// Static because the callback is a plain function pointer: a lambda converts to one only if it
	// captures nothing, and a static can be used without capture.
	static boost::intrusive_ptr<lumora::video::ITexture> s_icon;
	s_icon = textures.Manager.addTexture(lumora::core::dimension2d<int>(4, 2), "icon", lumora::video::A8R8G8B8);
	register_texture_loader_callback([](const char* name, int, int) -> lumora::video::ITexture* {
		return std::string(name) == "movies/icon.png" ? s_icon.get() : nullptr;
	});
	character* image = env->load_file("icon.png", as_value("target"));
	// Unregistered before any assertion can leave the test, and so that the photo below cannot be
	// served by it.
	register_texture_loader_callback(nullptr);
	ASSERT_NE(image, nullptr);
	EXPECT_TRUE(image->is(AS_GENERIC_CHARACTER));
	EXPECT_EQ(image->get_name(), "target");
	EXPECT_EQ(image->get_depth(), 4);
	rect bounds;
	image->get_character_def()->get_bound(&bounds);
	// The bounds come from the texture's size, 4 × 2 pixels at 20 twips each.
	EXPECT_EQ(bounds.m_x_max, 80.0f);
	EXPECT_EQ(bounds.m_y_max, 40.0f);

	// A 3 × 5 image of 8-bit RGB: five rows of 3 × 3 = 9 bytes.
	textures.Device.Files->add("movies/photo.png", image_fixtures::png(3, 5, 8, 2, std::vector<image_fixtures::Bytes>(5, image_fixtures::Bytes(9, 200))));
	EXPECT_EQ(env->load_file("photo.png", as_value("target")), nullptr); // no callback, no manager
	Context.m_texture_manager = &textures.Manager;
	character* managed = env->load_file("photo.png", as_value("target"));
	// Cleared before the assertion, which may return early: the manager belongs to a local of this
	// test and must not stay reachable from the context.
	Context.m_texture_manager = nullptr;
	ASSERT_NE(managed, nullptr);
	EXPECT_EQ(managed->get_name(), "target");
	managed->get_character_def()->get_bound(&bounds);
	EXPECT_EQ(bounds.m_x_max, 60.0f);
	EXPECT_EQ(bounds.m_y_max, 100.0f);
	// Three loads succeeded, and each took the place of the character before it, so a single child
	// is left.
	EXPECT_EQ(Movie->get_display_list().size(), 1);
	// The static would outlive the local texture environment, so it gives up its texture while the
	// manager still exists.
	s_icon = nullptr;
}

TEST_F(ClipObjects, HostVariableReadsAnswerOnlyStrings)
{
	Root->set_variable("name", "hi");
	Movie->set_member("count", as_value(5));
	EXPECT_STREQ(Root->get_variable("name"), "hi");
	// "count" exists but holds a number, so the host gets the same empty string as for a missing
	// name.
	EXPECT_STREQ(Root->get_variable("count"), "");
	EXPECT_STREQ(Root->get_variable("nothing"), "");
	Root->set_variable("wide", L"w\u00e9");
	// Wide text is stored as UTF-8: U+00E9 becomes the two bytes C3 A9.
	EXPECT_STREQ(Root->get_variable("wide"), "w\xc3\xa9");

	Root->set_variable(nullptr, "x");
	EXPECT_TRUE(Log.contains("error: NULL path_to_var passed to set_variable()\n"));
	// The cast picks the narrow overload; a bare nullptr would fit the wide one equally well.
	Root->set_variable("x", static_cast<const char*>(nullptr));
	EXPECT_TRUE(Log.contains("error: NULL passed to set_variable('x', NULL)\n"));

	sprite_instance* clip = box(Movie, "clip", 1);
	clip->set_member("inner", as_value("value"));
	EXPECT_STREQ(clip->get_variable("inner"), ""); // the host reads through the root movie only
	EXPECT_TRUE(Log.contains("get_variable() is for the root movie")) << Log.text();
	EXPECT_STREQ(Root->get_variable("clip.inner"), "value");
}

} // namespace
