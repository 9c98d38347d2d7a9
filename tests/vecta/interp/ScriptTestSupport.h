#ifndef KESTRANE_TESTS_VECTA_INTERP_SCRIPTTESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_INTERP_SCRIPTTESTSUPPORT_H

// The fixture of the interpreter, MovieClip and button tests: a player over an in-memory file
// system with the engine's render handler on the null driver, the traces of its scripts collected
// whole, the FSCommands it sends and its log; movies are the writer's bytes, played frame by frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../MovieTestSupport.h"
#include "../ObjectModelFixture.h"
#include "ScriptMovies.h"
#include "vecta/action_buffer.h"
#include "vecta/as_environment.h"
#include "vecta/builtin_methods.h"
#include "vecta/global_trace.h"
#include "vecta/null_render_handler.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/root.h"
#include "vecta/smart_ptr.h"
#include "vecta/sprite_instance.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"

namespace vecta_test
{

//! One FSCommand as the player sent it.
struct SFsCommand
{
	vecta::character* movie;
	std::string command;
	std::string args;
};

class ScriptFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		vecta::ensure_loaders_registered();
		vecta::standard_method_map_init();
		traces().clear();
		commands().clear();
		vecta::register_trace_sink(collectTrace);
		Host = vecta::get_fscommand_callback();
		vecta::register_fscommand_callback(collectCommand);
	}
	void TearDown() override
	{
		Movies.clear();
		Player = nullptr;
		vecta::register_trace_sink(nullptr);
		vecta::register_fscommand_callback(Host); // the facade's, when it was set up
	}

	static std::vector<std::string>& traces()
	{
		static std::vector<std::string> s_traces;
		return s_traces;
	}
	static std::vector<SFsCommand>& commands()
	{
		static std::vector<SFsCommand> s_commands;
		return s_commands;
	}

	//! The writer's movie stored as path (a new name of its own when none is given; the player
	//! caches definitions by path) and loaded: its root, kept by the fixture, frame 0's tags run.
	vecta::root* play(const SwfWriter& w, std::string path = std::string())
	{
		if (path.empty())
			path = "movie" + std::to_string(++MovieCount) + ".swf";
		Files.add(path, w.bytes());
		vecta::smart_ptr<vecta::root> r = Player->load_file(path.c_str());
		Movies.push_back(r);
		return r.get_ptr();
	}
	//! frames frame periods of r's clock, each followed by a display.
	static void frames(vecta::root* r, int count = 1)
	{
		for (int i = 0; i < count; ++i)
		{
			r->advance(r->get_frame_period(), false);
			r->display();
		}
	}
	//! The traces of a movie whose first frame runs script, after its first frame.
	std::vector<std::string> run(const SwfActions& script)
	{
		vecta::root* r = play(scriptMovie(script));
		if (r)
			frames(r);
		return traces();
	}
	static vecta::sprite_instance* movieOf(vecta::root* r)
	{
		vecta::character* movie = r ? r->get_root_movie() : nullptr;
		return movie && movie->is(vecta::AS_SPRITE) ? static_cast<vecta::sprite_instance*>(movie) : nullptr;
	}
	//! A code block read from the assembler's bytes, as a DoAction tag's loader reads it.
	static vecta::action_buffer assemble(const SwfActions& script)
	{
		SwfWriter w;
		w.doAction(script);
		const std::vector<std::uint8_t> bytes = w.tagBytes();
		vecta::qs_file* file = vecta::get_memory_file(bytes.data(), static_cast<int>(bytes.size()));
		vecta::action_buffer buffer;
		{
			vecta::stream in(file);
			in.open_tag();
			buffer.read(&in);
			in.close_tag();
		}
		delete file;
		return buffer;
	}

	VectaLog Log;
	MemoryFileSystem Files;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
	vecta::null_render_handler Render;
	std::vector<vecta::smart_ptr<vecta::root>> Movies;
	int MovieCount = 0;
	vecta::fscommand_callback Host = nullptr;

private:
	static void collectTrace(const char* text, int length) { traces().emplace_back(text, static_cast<std::size_t>(length)); }
	static void collectCommand(vecta::character* movie, const char* command, const char* args)
	{
		commands().push_back(SFsCommand{movie, command, args});
	}
};

} // namespace vecta_test

#endif
