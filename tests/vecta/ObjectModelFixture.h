#ifndef KESTRANE_TESTS_VECTA_OBJECTMODELFIXTURE_H
#define KESTRANE_TESTS_VECTA_OBJECTMODELFIXTURE_H

// Test helpers of the ActionScript object model: a capture of the player's log, native
// functions made from lambdas, a fake body executor that stands where the interpreter will be,
// and a clip with its own environment.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/builtin_methods.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/action_buffer.h"
#include "vecta/character.h"
#include "vecta/movie_def_impl.h"
#include "vecta/root.h"

namespace vecta_test
{

//! Records the player's log lines while it lives; logging is off again afterwards.
class VectaLog
{
public:
	struct SLine
	{
		bool error;
		std::string text;
	};

	VectaLog()
	{
		lines().clear();
		vecta::register_log_callback(record);
	}
	~VectaLog() { vecta::register_log_callback(nullptr); }

	static std::vector<SLine>& lines()
	{
		static std::vector<SLine> s_lines;
		return s_lines;
	}
	bool contains(const std::string& fragment) const
	{
		for (const SLine& line : lines())
			if (line.text.find(fragment) != std::string::npos)
				return true;
		return false;
	}
	std::string text() const
	{
		std::string all;
		for (const SLine& line : lines())
			all += line.text;
		return all;
	}

private:
	static void record(bool error, const char* message) { lines().push_back(SLine{error, message}); }
};

//! A native function whose body is a lambda; the lambda lives in a table the handler indexes
//! by the function object it was called through.
using NativeBody = std::function<void(const vecta::fn_call&)>;

class LambdaFunction : public vecta::as_c_function
{
public:
	LambdaFunction(vecta::player* owner, NativeBody body) : as_c_function(owner, nullptr), Body(std::move(body)) {}
	void operator()(const vecta::fn_call& fn) override { Body(fn); }

private:
	NativeBody Body;
};

inline vecta::as_value nativeValue(vecta::player* owner, NativeBody body)
{
	return vecta::as_value(new (swf::MEMHINT_NONE) LambdaFunction(owner, std::move(body)));
}

//! The arguments of a call as texts, argument 0 first.
inline std::vector<std::string> argTexts(const vecta::fn_call& fn)
{
	std::vector<std::string> texts;
	for (int i = 0; i < fn.nargs; ++i)
	{
		vecta::qs_string buffer;
		texts.push_back(fn.arg(i).to_string(buffer).c_str());
	}
	return texts;
}

//! Stands where the interpreter will run a function body: calls the test's lambda.
class FakeExecutor : public vecta::action_executor
{
public:
	using Body = std::function<void(vecta::as_environment*, int startPc, int length, vecta::as_value* result, bool isFunction2)>;
	explicit FakeExecutor(Body body) : Run(std::move(body)) {}
	void execute(vecta::as_environment* env, int startPc, int length, vecta::as_value* result,
		const vecta::array<vecta::with_stack_entry>&, bool isFunction2) override
	{
		++Calls;
		Run(env, startPc, length, result, isFunction2);
	}
	int Calls = 0;

private:
	Body Run;
};

//! A clip with its own environment, recording the display-list calls made on it.
class TestClip : public vecta::character
{
public:
	TestClip(vecta::player* owner, vecta::character* parent, int id) : character(owner, parent, id), Env(owner)
	{
		Env.set_target(this);
	}
	~TestClip() override { Env.set_target(nullptr); }
	vecta::as_environment* get_environment() override { return &Env; }
	void remove_display_object(vecta::character* child) override { Removed.push_back(child); }
	void clear_display_objects() override { ++Cleared; }
	// The clip's environment refers back to it; a sprite breaks that cycle the same way.
	void clear_refs(visited_set* visited, vecta::as_object* target) override
	{
		if (visited->find_index(this) >= 0)
			return;
		character::clear_refs(visited, target);
		Env.clear_refs(visited, target);
	}

	vecta::as_environment Env;
	std::vector<vecta::character*> Removed;
	int Cleared = 0;
};

//! A player with a root (of an empty movie) whose root movie is a test clip, and the
//! plain-object methods installed.
struct PlayerWithRoot
{
	vecta::smart_ptr<vecta::player> Player;
	vecta::smart_ptr<vecta::movie_def_impl> Definition;
	vecta::smart_ptr<vecta::root> Root;
	TestClip* Movie = nullptr;

	PlayerWithRoot()
	{
		vecta::standard_method_map_init();
		Player = new (swf::MEMHINT_NONE) vecta::player(nullptr);
		Definition = new (swf::MEMHINT_NONE) vecta::movie_def_impl(Player.get_ptr(),
			vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES);
		Root = new (swf::MEMHINT_NONE) vecta::root(Player.get_ptr(), Definition.get_ptr());
		Movie = new (swf::MEMHINT_NONE) TestClip(Player.get_ptr(), nullptr, -1);
		Root->set_root_movie(Movie);
	}
	~PlayerWithRoot()
	{
		Root = nullptr;
		Definition = nullptr;
		Player = nullptr;
	}
	vecta::player* get() const { return Player.get_ptr(); }

	//! A child clip of the root movie, named and placed at depth.
	TestClip* clip(const char* name, int depth)
	{
		TestClip* child = new (swf::MEMHINT_NONE) TestClip(Player.get_ptr(), Movie, 5);
		child->set_name(name);
		child->set_depth(static_cast<std::uint16_t>(depth));
		Movie->set_member(name, vecta::as_value(child));
		return child;
	}
};

} // namespace vecta_test

#endif
