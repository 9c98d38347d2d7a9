/*
 * Runs one player: its global script object, its cache of movie definitions, its pools of reusable
 * characters and its heap of script objects. load_file() gets a definition from create_movie(),
 * from the cache or freshly read, and makes an instance of it. Script objects are reference
 * counted, and a garbage pass deals with cycles: set_as_garbage() raises CollectionStamp, marking
 * gives live objects the new stamp, and clear_garbage() drops heap entries that still carry an old
 * one. Pooled characters leave that cycle until reuse() puts them back on the heap.
 */
#include "vecta/player.h"

#include <cstdio>

#include "vecta/array_methods.h"
#include "vecta/as_broadcaster.h"
#include "vecta/as_c_function.h"
#include "vecta/as_color.h"
#include "vecta/as_date.h"
#include "vecta/as_key.h"
#include "vecta/as_mcloader.h"
#include "vecta/as_netconnection.h"
#include "vecta/as_object.h"
#include "vecta/as_selection.h"
#include "vecta/as_sound.h"
#include "vecta/as_stage.h"
#include "vecta/as_textformat.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/qs_random.h"
#include "vecta/qs_timer.h"
#include "vecta/standard_members.h"
#include "vecta/character.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/text_field_methods.h"
#include "vecta/generic_character.h"
#include "vecta/flash_package.h"
#include "vecta/global_ctors.h"
#include "vecta/global_functions.h"
#include "vecta/global_trace.h"
#include "vecta/math_object.h"
#include "vecta/root.h"
#include "vecta/script_limits.h"
#include "vecta/sprite_instance.h"
#include "vecta/sprite_methods.h"
#include "vecta/tag_loaders.h"

namespace vecta
{

// When false, create_movie() neither looks in DefinitionCache nor fills it, so each call reads the
// file again.
bool s_use_cached_movie_def = true;

namespace
{
file_opener_callback s_file_opener = nullptr;
fscommand_callback s_fscommand = nullptr;
bool s_use_cached_data = false;

// Stands for a built-in class or global function that is not built yet: answers undefined.
void as_global_unbuilt(const fn_call& fn)
{
	(void)fn;
}

enum EGlobalKind
{
	GLOBAL_FUNCTION,
	GLOBAL_OBJECT,
	GLOBAL_STRING
};

struct SGlobal
{
	const char* name;
	EGlobalKind kind;
	as_c_function_ptr function; // null: not built yet
	as_object* (*make)(player* p) = nullptr; // GLOBAL_OBJECT; null: a plain placeholder object
};

// The built-ins in the order they are installed; entries without a function are placeholders.
const SGlobal kGlobals[] = {
	{"trace", GLOBAL_FUNCTION, as_global_trace},
	{"Object", GLOBAL_FUNCTION, as_global_object_ctor},
	{"Sound", GLOBAL_FUNCTION, as_global_sound_ctor},
	{"Array", GLOBAL_OBJECT, nullptr, array_init},
	{"MovieClip", GLOBAL_FUNCTION, as_global_movieclip_ctor},
	{"TextField", GLOBAL_FUNCTION, as_global_textfield_ctor},
	{"TextFormat", GLOBAL_FUNCTION, as_global_textformat_ctor},
	{"MovieClipLoader", GLOBAL_FUNCTION, as_global_mcloader_ctor},
	{"String", GLOBAL_FUNCTION, as_global_string_ctor},
	{"Number", GLOBAL_FUNCTION, as_global_number_ctor},
	{"Boolean", GLOBAL_FUNCTION, as_global_boolean_ctor},
	{"Color", GLOBAL_FUNCTION, as_global_color_ctor},
	{"Date", GLOBAL_FUNCTION, as_global_date_ctor},
	{"Selection", GLOBAL_OBJECT, nullptr, selection_init},
	{"ASSetPropFlags", GLOBAL_FUNCTION, as_global_assetpropflags},
	{"NetStream", GLOBAL_FUNCTION, as_global_netstream_ctor},
	{"NetConnection", GLOBAL_FUNCTION, as_global_netconnection_ctor},
	{"math", GLOBAL_OBJECT, nullptr, math_init},
	{"Key", GLOBAL_OBJECT, nullptr, key_init},
	{"AsBroadcaster", GLOBAL_OBJECT, nullptr, broadcaster_init},
	{"flash", GLOBAL_OBJECT, nullptr, flash_init},
	{"setInterval", GLOBAL_FUNCTION, as_global_setinterval},
	{"clearInterval", GLOBAL_FUNCTION, as_global_clearinterval},
	{"getVersion", GLOBAL_FUNCTION, as_global_get_version},
	{"parseFloat", GLOBAL_FUNCTION, as_global_parse_float},
	{"parseInt", GLOBAL_FUNCTION, as_global_parse_int},
	{"isNaN", GLOBAL_FUNCTION, as_global_isnan},
	{"$version", GLOBAL_STRING, nullptr},
	{"getActiveController", GLOBAL_FUNCTION, as_global_get_active_controller},
};
} // namespace

player::player(player_context* context) : Context(context)
{
	// action_init() installs the built-ins on Global, so Global has to exist before that call.
	Global = new (swf::MEMHINT_NONE) as_object(this);
	Stage = new (swf::MEMHINT_NONE) as_stage(this);
	action_init();
	if (Context)
		Context->m_players.push_back(this);
	// Discards a clock-dependent number of draws, so the random sequence can start at a different
	// point from run to run.
	const unsigned warmUp = static_cast<unsigned>(qs_timer::get_systime() % 256);
	for (unsigned i = 0; i < warmUp; ++i)
		qs_random::next_random();
}

player::~player()
{
	// The pools, the root and the globals let go first, so that clear_heap() is left with objects
	// held by the heap, by each other or from outside.
	SpritePool.resize(0);
	GenericPool.resize(0);
	TextFieldPool.resize(0);
	CurrentRoot = nullptr;
	Global = nullptr;
	if (Context)
	{
		const int index = Context->m_players.find(this);
		if (index >= 0)
			Context->m_players.remove(index);
	}
	clear_heap();
	// The library is cleared under the one mutex that all players of the process share, because
	// definitions may be shared between them.
	vecta_engine_mutex().lock();
	clear_library();
	vecta_engine_mutex().unlock();
	BlendModes.resize(0);
	Stage = nullptr;
	SnapshotStack.resize(0);
	// Objects held from outside the heap (the game's values, registered natives, definitions
	// shared with other players) may still be keyed by these strings: they must not be freed.
	adopt_static_strings(StringCache);
}

as_stage* player::get_stage() const
{
	return static_cast<as_stage*>(Stage.get_ptr());
}

void player::set_root(root* r)
{
	CurrentRoot = r;
}

void player::set_workdir(const char* dir)
{
	// A null dir keeps the current work directory.
	if (dir)
		WorkDir = dir;
}

movie_def_impl* player::create_movie(const char* path)
{
	const qs_stringi key(path);
	if (s_use_cached_movie_def)
	{
		smart_ptr<character_def> cached;
		if (DefinitionCache.get(key, &cached))
		{
			// Only whole-movie definitions are cached; anything else is not a movie.
			if (cached && cached->is(AS_MOVIE_DEF))
				return static_cast<movie_def_impl*>(cached.get_ptr());
			// An entry that is not a movie ends the request here; the file is not tried again.
			return nullptr;
		}
	}
	if (!s_file_opener)
	{
		log_error("error: no file opener function; can't create movie.\tSee vecta::register_file_opener_callback\n");
		return nullptr;
	}
	// An import re-enters this function while the outer read() is still running. If A imports B
	// and B imports A, the second request for A finds its key here and gets null instead of
	// recursing.
	if (MoviesBeingRead.find_index(key) >= 0)
	{
		log_error("error: '%s' is being read already; a movie can't import itself\n", key.c_str());
		return nullptr;
	}
	// Each nested movie is another read() on the call stack, so the depth is limited before the
	// next file is opened.
	if (MoviesBeingRead.size() >= kMaxMovieNesting)
	{
		log_error("error: '%s' would be the %dth movie read inside another; not read\n", key.c_str(),
			MoviesBeingRead.size() + 1);
		return nullptr;
	}
	qs_file* in = s_file_opener(key.c_str());
	if (!in)
	{
		log_error("failed to open '%s'; can't create movie.\n", key.c_str());
		return nullptr;
	}
	// The opener may return a file object that carries an error; it has not been passed to read()
	// yet, so it is deleted here.
	if (in->get_error())
	{
		log_error("error: file opener can't open '%s'\n", key.c_str());
		delete in;
		return nullptr;
	}

	ensure_loaders_registered();
	// Count 0 until the cache (or the caller) takes a reference.
	movie_def_impl* definition = new (swf::MEMHINT_NONE) movie_def_impl(
		this, movie_def_impl::DO_LOAD_BITMAPS, movie_def_impl::DO_NOT_LOAD_FONT_SHAPES);
	// The mark covers only the read itself. Once it is erased, the same path may be requested
	// again.
	MoviesBeingRead.set(key, 1);
	definition->read(in);
	MoviesBeingRead.erase(key);

	if (s_use_cached_data)
	{
		qs_string cachePath(key);
		cachePath += ".gsc";
		// This extra file is optional: if it is missing or has an error, the definition stays as
		// read() left it. Deleting a null pointer is harmless.
		qs_file* cache = s_file_opener(cachePath.c_str());
		if (cache && !cache->get_error())
			definition->input_cached_data(cache);
		delete cache;
	}

	// Cached only after reading, so a nested request cannot pick up a half-read definition.
	if (s_use_cached_movie_def)
		DefinitionCache.set(key, smart_ptr<character_def>(definition));
	return definition;
}

smart_ptr<root> player::load_file(const char* path)
{
	// Takes a reference at once, since an uncached definition comes back with a count of 0.
	smart_ptr<movie_def_impl> definition(create_movie(path));
	if (!definition)
	{
		std::fprintf(stderr, "error: can't create a movie from '%s'\n", path ? path : "");
		return smart_ptr<root>();
	}
	smart_ptr<root> r(definition->create_instance());
	if (!r)
	{
		std::fprintf(stderr, "error: can't create movie instance\n");
		return smart_ptr<root>();
	}
	return r;
}

// Null means the kind is not pooled; get_pool_size() then reports 0 and notify_unused_instance()
// keeps nothing.
array<smart_ptr<character>>* player::poolOf(int classKind)
{
	switch (classKind)
	{
	case character::KIND_SPRITE: return &SpritePool;
	case character::KIND_GENERIC: return &GenericPool;
	case character::KIND_EDIT_TEXT: return &TextFieldPool;
	default: return nullptr;
	}
}

int player::get_pool_size(int classKind) const
{
	array<smart_ptr<character>>* pool = const_cast<player*>(this)->poolOf(classKind);
	return pool ? pool->size() : 0;
}

character* player::reuse(array<smart_ptr<character>>& pool, character_def* def, character* parent, int id)
{
	if (pool.empty())
		return nullptr;
	// Stays in the pool until pop_back() below, because the pool's reference may be the only one
	// while the character is set up.
	character* ch = pool.back().get_ptr();
	ch->set_definition(def);
	ch->recycle(parent, id);
	// Only the pool holds it: a garbage pass has taken it off the heap meanwhile.
	if (ch->get_ref_count() == 1)
		add_to_heap(ch);
	// Counts as alive until set_as_garbage() next raises the stamp.
	ch->set_collection_stamp(CollectionStamp);
	// The heap (or another holder) keeps it alive once the pool lets go.
	pool.pop_back();
	return ch;
}

character* player::create_generic_character(character_def* def, character* parent, int id)
{
	character* ch = reuse(GenericPool, def, parent, id);
	if (ch)
		return ch;
	ch = new (swf::MEMHINT_NONE) generic_character(this, def, parent, id);
	ch->set_need_advance(false);
	return ch;
}

sprite_instance* player::create_sprite_instance(movie_definition_sub* def, root* r, character* parent, int id)
{
	if (!SpritePool.empty() && def)
	{
		// reuse() takes no root, so it is set beforehand on the back entry, the very one reuse()
		// will hand out. Without a def a new clip is made even if the pool has some.
		static_cast<sprite_instance*>(SpritePool.back().get_ptr())->set_root(r);
		return static_cast<sprite_instance*>(reuse(SpritePool, def, parent, id));
	}
	sprite_instance* clip = new (swf::MEMHINT_NONE) sprite_instance(this, def, r, parent, id);
	clip->set_collection_stamp(CollectionStamp);
	as_value movieClip;
	// Global is already null while ~player() empties the heap, and handlers running then may still
	// create clips.
	if (Global && Global->get_member(qs_stringi("MovieClip"), &movieClip))
		clip->set_ctor(movieClip);
	return clip;
}

character* player::create_edit_text_character(edit_text_character_def* def, character* parent, int id)
{
	character* ch = reuse(TextFieldPool, def, parent, id);
	if (ch)
		return ch;
	return new (swf::MEMHINT_NONE) edit_text_character(this, parent, def, id);
}

void player::notify_unused_instance(character* ch)
{
	if (!ch)
		return;
	// Comes before the pool check, so characters of kinds that are not pooled are detached too.
	ch->detach_weak_proxy();
	array<smart_ptr<character>>* pool = poolOf(ch->get_class_kind());
	if (!pool)
		return;
	// Keeps an idle generic character from holding on to its definition;
	// create_generic_character() supplies a new one through reuse().
	if (ch->get_class_kind() == character::KIND_GENERIC)
		ch->set_definition(nullptr);
	// The pool takes its reference before the character is emptied, since clearing members and
	// references could otherwise release the last one.
	pool->push_back(smart_ptr<character>(ch));
	ch->clear_members();
	as_object::visited_set visited;
	ch->clear_refs(&visited, ch);
}

void player::add_to_heap(as_object* object)
{
	Heap.push_back(smart_ptr<as_object>(object));
	// Until the next garbage pass the heap keeps every object a script makes.
	script_limits::note_object();
}

// May exceed 1, as add_to_heap() does not look for an existing entry. Each call scans the whole
// heap.
int player::heap_count(const as_object* object) const
{
	int count = 0;
	for (int i = 0; i < Heap.size(); ++i)
		count += Heap[i].get_ptr() == object ? 1 : 0;
	return count;
}

void player::set_as_garbage()
{
	// No object is touched: raising the number makes every stamp given so far out of date at once.
	++CollectionStamp;
}

namespace
{
typedef hash<as_object*, int> reference_counts;

void countReference(as_object* referenced, void* user)
{
	reference_counts* counts = static_cast<reference_counts*>(user);
	// Objects not in the table are ignored rather than added. This keeps already marked ones out
	// and leaves the table's shape alone while markExternallyHeld() iterates over it.
	const int index = counts->find_index(referenced);
	if (index >= 0)
		++(*counts)[referenced];
}
} // namespace

// Finds objects held from outside by comparing each reference count with the references that can
// be accounted for. Say A and B hold each other and each has one heap entry: both are counted
// twice and have a count of 2, so neither is marked. A game pointer to A raises its count to 3,
// and 3 > 2 marks it. The search repeats after every marking, because a marked object no longer
// counts as a holder and whatever it refers to then shows a surplus as well.
void player::markExternallyHeld()
{
	const array<smart_ptr<character>>* pools[] = {&SpritePool, &GenericPool, &TextFieldPool};
	for (;;)
	{
		// What holds each unmarked object among the heap, the pools and the other unmarked ones.
		reference_counts& counts = GarbageCounts;
		counts.clear_keeping_capacity();
		for (int i = 0; i < Heap.size(); ++i)
		{
			as_object* object = Heap[i].get_ptr();
			// The heap's own reference; an object entered twice is counted twice, which matches
			// its reference count.
			if (object && object->get_collection_stamp() != CollectionStamp)
				++counts[object];
		}
		if (counts.is_empty())
			return;
		for (const array<smart_ptr<character>>* pool : pools)
			for (int i = 0; i < pool->size(); ++i)
				countReference((*pool)[i].get_ptr(), &counts);
		for (auto it = counts.begin(); it != counts.end(); ++it)
			it->first->visit_references(countReference, &counts);
		// Any reference beyond those comes from outside: the embedder, native code, a stack.
		bool marked = false;
		for (auto it = counts.begin(); it != counts.end(); ++it)
		{
			as_object* object = it->first;
			// The stamp is tested again because this_alive() on an earlier object in this loop may
			// have reached this one.
			if (object->get_collection_stamp() != CollectionStamp && object->get_ref_count() > it->second)
			{
				object->this_alive();
				object->set_collection_stamp(CollectionStamp);
				marked = true;
			}
		}
		if (!marked)
			return;
	}
}

void player::clear_garbage()
{
	// Marks what scripts can reach from the globals first, which leaves less for the counting
	// rounds. Without a set_as_garbage() since the last marking, objects still carry the current
	// stamp and nothing is dropped.
	if (Global)
		Global->this_alive();
	markExternallyHeld();
	for (int i = Heap.size() - 1; i >= 0; --i)
	{
		as_object* object = Heap[i].get_ptr();
		if (!object || object->get_collection_stamp() == CollectionStamp)
			continue;
		// A count of 1 is just the heap entry, and dropping that is enough. Anything higher means
		// other objects still refer to it, possibly in a cycle, so its own references are cut
		// first.
		if (object->get_ref_count() >= 2)
		{
			GarbageVisited.clear_keeping_capacity();
			object->clear_refs(&GarbageVisited, object);
		}
		// The last entry takes this place; it has been visited already.
		smart_ptr<as_object> removed = Heap[i];
		// Filling the gap avoids shifting: dropping b from a, b, c, d leaves a, d, c. The local
		// reference delays the object's destruction until the array has its new size.
		Heap[i] = Heap[Heap.size() - 1];
		Heap.resize(Heap.size() - 1);
	}
}

void player::clear_heap()
{
	for (int i = 0; i < Heap.size(); ++i)
	{
		// This first loop only cuts references, while the heap still holds every object, so cycles
		// come apart before the entries are dropped.
		as_object* object = Heap[i].get_ptr();
		if (object && object->get_ref_count() > 1)
		{
			as_object::visited_set visited;
			object->clear_refs(&visited, object);
		}
	}
	// Objects die below and their handlers may still run and make objects: the heap stays a
	// whole (empty) array meanwhile, and what they add goes in the next round.
	for (int round = 0; round < kHeapDropRounds && Heap.size() > 0; ++round)
	{
		// The copy takes over the references, so the objects die at the end of the round, when
		// Heap is already empty and can accept new entries.
		array<smart_ptr<as_object>> dropped(Heap);
		Heap.resize(0);
	}
	// Reached with entries left only if destruction kept making objects through all
	// kHeapDropRounds rounds.
	Heap.resize(0);
}

void player::clear_library()
{
	for (auto it = DefinitionCache.begin(); it != DefinitionCache.end(); ++it)
	{
		character_def* definition = it->second.get_ptr();
		// One reference is the cache's own. More only produces a report: the cache lets go
		// regardless, and the other holders keep the definition alive.
		if (definition && definition->get_ref_count() > 1)
		{
			std::printf("memory leaks is found out: on exit movie_definition_sub ref_count > 1\n");
			std::printf("this = 0x%p, ref_count = %d\n", static_cast<void*>(definition), definition->get_ref_count());
		}
	}
	DefinitionCache.clear();
}

void player::action_init()
{
	StartTicks = qs_timer::get_ticks();
	Global->set_collection_stamp(CollectionStamp);
	// Space for 48 members up front, more than the 29 that kGlobals installs.
	Global->reserve_members(48);
	for (const SGlobal& global : kGlobals)
	{
		as_value value;
		switch (global.kind)
		{
		case GLOBAL_FUNCTION:
			value = as_value(new (swf::MEMHINT_NONE) as_c_function(this, global.function ? global.function : as_global_unbuilt));
			break;
		case GLOBAL_OBJECT:
			value = as_value(global.make ? global.make(this) : new (swf::MEMHINT_NONE) as_object(this));
			break;
		case GLOBAL_STRING:
			value = as_value(StringCache.get("vectaSWF"));
			break;
		}
		Global->builtin_member(global.name, value);
	}
}

void register_file_opener_callback(file_opener_callback opener)
{
	// One opener serves all players of the process. While it is null, create_movie() can only
	// return movies that are already cached.
	s_file_opener = opener;
}

file_opener_callback get_file_opener_callback()
{
	return s_file_opener;
}

void register_fscommand_callback(fscommand_callback handler)
{
	s_fscommand = handler;
}

fscommand_callback get_fscommand_callback()
{
	return s_fscommand;
}

void set_use_cached_data(bool use)
{
	s_use_cached_data = use;
}

bool get_use_cached_data()
{
	return s_use_cached_data;
}

const char* get_vecta_version()
{
	return "LINUX";
}

hash<qs_string, qs_loadlib*, string_hash_functor>& get_shared_libs()
{
	// Created on first use and not deleted here, so the table stays usable while other statics are
	// being destroyed.
	static hash<qs_string, qs_loadlib*, string_hash_functor>* s_libs =
		new (swf::MEMHINT_NONE) hash<qs_string, qs_loadlib*, string_hash_functor>();
	return *s_libs;
}

vecta_mutex& vecta_engine_mutex()
{
	static vecta_mutex s_mutex;
	return s_mutex;
}

} // namespace vecta
