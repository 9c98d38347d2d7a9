// Variable names, paths and URLs as a movie may hold them, through the environment's
// resolution (with blocks, locals, target, standard names, global object), setTarget,
// loadMovie's path checks, listener indexing and the value conversions. Nothing may read past
// a name or loop without end, whatever separators it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/builtin_methods.h"
#include "vecta/listener.h"
#include "vecta/movie_def_impl.h"
#include "vecta/movie_url.h"
#include "vecta/player.h"
#include "vecta/character.h"
#include "vecta/root.h"

namespace
{

// A clip with an environment of its own; breaks its self-reference when the player clears.
class Clip : public vecta::character
{
public:
	Clip(vecta::player* owner, vecta::character* parent, int id) : character(owner, parent, id), Env(owner) {}
	vecta::as_environment* get_environment() override { return &Env; }
	void clear_refs(visited_set* visited, vecta::as_object* target) override
	{
		if (visited->find_index(this) >= 0)
			return;
		character::clear_refs(visited, target);
		Env.clear_refs(visited, target);
	}
	vecta::as_environment Env;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size == 0)
		return 0;
	static bool s_tables = (vecta::standard_method_map_init(), true);
	(void)s_tables;
	const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
	const char* text = name.c_str(); // stops at the first zero, as names from a movie do

	vecta::smart_ptr<vecta::player> p(new (swf::MEMHINT_NONE) vecta::player(nullptr));
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(p.get_ptr(),
		vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES));
	vecta::smart_ptr<vecta::root> r(new (swf::MEMHINT_NONE) vecta::root(p.get_ptr(), def.get_ptr()));
	Clip* movie = new (swf::MEMHINT_NONE) Clip(p.get_ptr(), nullptr, -1);
	Clip* child = new (swf::MEMHINT_NONE) Clip(p.get_ptr(), movie, 3);
	child->set_depth(2);
	movie->set_member("a", vecta::as_value(child));
	child->set_member("b", vecta::as_value(new (swf::MEMHINT_NONE) vecta::as_object(p.get_ptr())));
	child->set_member("n", vecta::as_value(4));
	r->set_root_movie(movie);
	p->set_workdir("movies/");

	vecta::as_environment env(p.get_ptr());
	env.set_target(movie);
	vecta::array<vecta::with_stack_entry> withStack;
	withStack.push_back(vecta::with_stack_entry(child, 10));
	env.add_local("x", vecta::as_value(1));

	vecta::qs_string path, var;
	vecta::as_environment::parse_path(text, &path, &var);
	const vecta::as_value read = env.get_variable(text, withStack);
	env.set_variable(text, vecta::as_value(text), withStack);
	env.set_variable(text, read, vecta::array<vecta::with_stack_entry>());
	movie->find_target(text);
	env.set_target(vecta::as_value(text), movie);
	env.set_target(movie);
	if (data[0] & 1)
		env.load_file(text, vecta::as_value("a"));
	vecta::get_file_type(text);
	vecta::get_full_url(vecta::qs_string("movies/"), text);
	vecta::is_confined_url(text);

	vecta::listener list;
	list.add(child);
	list[vecta::qs_string(text)];

	const vecta::as_value value(text);
	value.to_number();
	value.to_bool();
	(void)(value == vecta::as_value(4.0));
	(void)(vecta::as_value(true) == value);

	env.set_target(nullptr);
	movie->Env.set_target(nullptr);
	child->Env.set_target(nullptr);
	r = nullptr;
	return 0;
}
