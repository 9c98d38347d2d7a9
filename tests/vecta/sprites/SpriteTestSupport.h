#ifndef KESTRANE_TESTS_VECTA_SPRITES_SPRITETESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_SPRITES_SPRITETESTSUPPORT_H

// The fixture of the sprite and root tests: a player over an in-memory file system, the player's
// log, a recording render handler, movies loaded from the SWF writer's bytes, and the loaders of
// the test tags: frame and init actions that run numbered scripts (standing where the byte-code
// interpreter will run DoAction tags) and a definition that draws.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../MovieTestSupport.h"
#include "../ObjectModelFixture.h"
#include "../RecordingRenderHandler.h"
#include "SpriteMovies.h"
#include "vecta/action_buffer.h"
#include "vecta/as_environment.h"
#include "vecta/character_def.h"
#include "vecta/execute_tag.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/rect.h"
#include "vecta/render_handler.h"
#include "vecta/root.h"
#include "vecta/smart_ptr.h"
#include "vecta/sprite_instance.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"

namespace vecta_test
{

//! The numbered scripts of the test action tags and how often each ran. A script gets the clip
//! it runs in.
struct Scripts
{
	using Body = std::function<void(vecta::sprite_instance* clip)>;

	static std::map<int, Body>& bodies()
	{
		static std::map<int, Body> s_bodies;
		return s_bodies;
	}
	static std::map<int, int>& runs()
	{
		static std::map<int, int> s_runs;
		return s_runs;
	}
	static void reset()
	{
		bodies().clear();
		runs().clear();
	}
	static void run(int number, vecta::as_environment* env)
	{
		++runs()[number];
		auto it = bodies().find(number);
		vecta::character* target = env ? env->get_target() : nullptr;
		if (it != bodies().end() && target && target->is(vecta::AS_SPRITE))
			it->second(static_cast<vecta::sprite_instance*>(target));
	}
	static int count(int number) { return runs().count(number) ? runs()[number] : 0; }
};

class ScriptExecutor : public vecta::action_executor
{
public:
	explicit ScriptExecutor(int number) : Number(number) {}
	void execute(vecta::as_environment* env, int, int, vecta::as_value*, const vecta::array<vecta::with_stack_entry>&,
		bool) override
	{
		Scripts::run(Number, env);
	}

private:
	int Number;
};

//! The frame action of a DoAction tag: queues its buffer on the clip, as the interpreter's does.
class ScriptTag : public vecta::execute_tag
{
public:
	explicit ScriptTag(int number) : Buffer(new ScriptExecutor(number)) {}
	void execute(vecta::character* m) override { m->add_action_buffer(&Buffer); }
	bool is_action_tag() const override { return true; }

private:
	vecta::action_buffer Buffer;
};

//! A definition whose instances draw one bitmap (none) over a rectangle 0..id twips wide.
class DrawnDef : public vecta::character_def
{
public:
	DrawnDef(vecta::player* owner, int id) : character_def(owner), Id(id) {}
	void display(vecta::character* instance) override
	{
		if (!vecta::s_render_handler)
			return;
		vecta::rect r;
		r.m_x_max = static_cast<float>(Id);
		vecta::s_render_handler->draw_bitmap(instance->get_world_matrix(), nullptr, r, vecta::rect(),
			vecta::rgba(255, 255, 255, 255));
	}
	void get_bound(vecta::rect* r) override
	{
		*r = vecta::rect();
		r->m_x_max = r->m_y_max = 200.0f;
	}
	bool point_test_local(float x, float y) override { return x >= 0 && x <= 200 && y >= 0 && y <= 200; }

private:
	int Id;
};

inline void loadScriptTag(vecta::stream* in, int, vecta::movie_definition_sub* m)
{
	m->add_execute_tag(new ScriptTag(in->read_u8()));
}

inline void loadInitScriptTag(vecta::stream* in, int, vecta::movie_definition_sub* m)
{
	const int sprite = in->read_u16();
	m->add_init_action(sprite, new ScriptTag(in->read_u8()));
}

inline void loadDrawnDef(vecta::stream* in, int, vecta::movie_definition_sub* m)
{
	const int id = in->read_u16();
	m->add_character(id, new (swf::MEMHINT_NONE) DrawnDef(m->get_player(), id));
}

class SpriteFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		vecta::ensure_loaders_registered();
		vecta::register_tag_loader(kScriptActionTag, loadScriptTag);
		vecta::register_tag_loader(kScriptInitActionTag, loadInitScriptTag);
		vecta::register_tag_loader(kDrawnDefineTag, loadDrawnDef);
		vecta::standard_method_map_init();
		Scripts::reset();
	}
	void TearDown() override
	{
		Movies.clear();
		Player = nullptr;
		vecta::register_tag_loader(kScriptActionTag, nullptr);
		vecta::register_tag_loader(kScriptInitActionTag, nullptr);
		vecta::register_tag_loader(kDrawnDefineTag, nullptr);
		Scripts::reset();
	}

	//! The writer's movie stored as path and loaded through the player: its root, kept by the
	//! fixture, with frame 0 run.
	vecta::root* play(const SwfWriter& w, const char* path = "movie.swf")
	{
		Files.add(path, w.bytes());
		vecta::smart_ptr<vecta::root> r = Player->load_file(path);
		Movies.push_back(r);
		return r.get_ptr();
	}
	static vecta::sprite_instance* movieOf(vecta::root* r)
	{
		vecta::character* movie = r ? r->get_root_movie() : nullptr;
		return movie && movie->is(vecta::AS_SPRITE) ? static_cast<vecta::sprite_instance*>(movie) : nullptr;
	}
	//! The child of that name, when it is a clip.
	static vecta::sprite_instance* clipIn(vecta::sprite_instance* parent, const char* name)
	{
		vecta::character* child = parent ? parent->get_display_list().get_character_by_name(name) : nullptr;
		return child && child->is(vecta::AS_SPRITE) ? static_cast<vecta::sprite_instance*>(child) : nullptr;
	}
	//! The display list as "depth id name" lines, in list order.
	static std::vector<std::string> listOf(vecta::sprite_instance* clip)
	{
		std::vector<std::string> lines;
		const vecta::display_list& list = clip->get_display_list();
		for (int i = 0; i < list.size(); ++i)
		{
			vecta::character* ch = list.get_character(i);
			lines.push_back(std::to_string(ch->get_depth()) + " " + std::to_string(ch->get_id()) + " " +
				ch->get_name().c_str());
		}
		return lines;
	}
	//! A native function counting its calls into counter.
	vecta::as_value counting(int* counter)
	{
		return nativeValue(Player.get_ptr(), [counter](const vecta::fn_call&) { ++*counter; });
	}

	VectaLog Log;
	MemoryFileSystem Files;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
	RecordingRenderHandler Render;
	std::vector<vecta::smart_ptr<vecta::root>> Movies;
};

//! The timelines movie playing: its root, root movie and the clip "clip".
class TimelinesFixture : public SpriteFixture
{
protected:
	void SetUp() override
	{
		SpriteFixture::SetUp();
		Root = play(timelinesMovie());
		ASSERT_NE(Root, nullptr);
		Movie = movieOf(Root);
		ASSERT_NE(Movie, nullptr);
		Clip = clipIn(Movie, "clip");
		ASSERT_NE(Clip, nullptr);
	}
	//! One frame of the root's clock.
	void frame() { Root->advance(Root->get_frame_period(), false); }

	vecta::root* Root = nullptr;
	vecta::sprite_instance* Movie = nullptr;
	vecta::sprite_instance* Clip = nullptr;
};

} // namespace vecta_test

#endif
