#ifndef VECTA_PLAYER_H
#define VECTA_PLAYER_H

//! One running instance of the Flash runtime: it turns movie files into definitions (cached by
//! path, letter case ignored), makes the movie's root, owns the global and Stage objects and
//! the built-ins installed on the global object, keeps every ActionScript object made for it on
//! its heap (one reference each) and breaks unreachable cycles with a mark-and-sweep pass.
//! Players live in a player_context shared by the program. Main thread only.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/permanent_string_cache.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_object;
class as_stage;
class character;
class character_def;
class edit_text_character_def;
class movie_def_impl;
class movie_definition_sub;
class player_context;
class qs_file;
class qs_loadlib;
class root;
class sprite_instance;

class player : public ref_counted
{
public:
	//! Stamp 1, the global object and the stage, the built-ins; joins the context's list and
	//! warms the random generator.
	explicit player(player_context* context);
	//! Leaves the context, breaks the heap's cycles, releases the definition cache (reporting
	//! definitions still held elsewhere) and hands its permanent strings to the process-wide
	//! cache, since objects held outside the heap may still be keyed by them.
	~player() override;

	player(const player&) = delete;
	player& operator=(const player&) = delete;

	as_object* get_global() const { return Global.get_ptr(); }
	as_stage* get_stage() const;
	//! The current root; null when none or when it has died.
	root* get_root() const { return CurrentRoot.get_ptr(); }
	void set_root(root* r);

	const char* get_workdir() const { return WorkDir.c_str(); }
	//! Copies dir; null changes nothing.
	void set_workdir(const char* dir);

	//! The definition of the movie at path: from the cache (letter case ignored) or read through
	//! the file opener; null when there is no opener or no file (logged). The caller takes its
	//! own reference. A path already being read (a movie importing itself, directly or through
	//! others) and a chain of imports deeper than kMaxMovieNesting give null with a log line.
	movie_def_impl* create_movie(const char* path);
	//! How many movies may be read inside one another (through imports).
	static constexpr int kMaxMovieNesting = 16;
	//! create_movie, then the definition's instance; null on failure (told on standard error).
	smart_ptr<root> load_file(const char* path);

	permanent_string_cache& get_string_cache() { return StringCache; }
	player_context* get_context() const { return Context; }
	void* get_embedder() const { return Embedder; }
	void set_embedder(void* embedder) { Embedder = embedder; }
	//! Milliseconds of the tick clock when the built-ins were installed.
	std::uint64_t get_start_ticks() const { return StartTicks; }
	//! "name=value" pairs separated by commas, set on each root movie before its first frame.
	const qs_string& get_flash_vars() const { return FlashVars; }
	void set_flash_vars(const qs_string& vars) { FlashVars = vars; }
	//! Definitions read so far (cache entries).
	int get_definition_cache_size() const { return DefinitionCache.size(); }

	// Heap and garbage pass.
	//! Appends an object (each object made for this player does so once).
	void add_to_heap(as_object* object);
	int get_heap_size() const { return Heap.size(); }
	//! How many heap entries hold the object (a linear search: tests and diagnostics).
	int heap_count(const as_object* object) const;
	bool is_on_heap(const as_object* object) const { return heap_count(object) > 0; }
	std::int32_t get_collection_stamp() const { return CollectionStamp; }
	//! Starts a pass: from now on every object whose stamp differs is unmarked.
	void set_as_garbage();
	//! Marks from the global object, keeps every object that something outside the heap's objects
	//! (the embedder, native code, the stage) still holds, with what it reaches, then drops every
	//! unmarked heap object, breaking the cycles through those still referenced elsewhere.
	void clear_garbage();
	//! Breaks the cycles of every shared heap object and empties the heap.
	void clear_heap();
	//! Releases the definition cache; definitions held elsewhere are reported and live on.
	void clear_library();

	// Display characters, reused through three pools (sprites, generic characters, text fields).
	//! A generic character showing def: the last pooled one, or a new one. The caller must take
	//! a reference before the next garbage pass.
	character* create_generic_character(character_def* def, character* parent, int id);
	//! A clip playing def in root r: the last pooled one, or a new one (its constructor member
	//! MovieClip). The caller must take a reference before the next garbage pass.
	sprite_instance* create_sprite_instance(movie_definition_sub* def, root* r, character* parent, int id);
	//! A text field showing def, pooled like the others.
	character* create_edit_text_character(edit_text_character_def* def, character* parent, int id);
	//! A character removed from a display list: every weak pointer to it reads null from now on;
	//! sprites, generic characters and text fields go to their pool with no members left.
	void notify_unused_instance(character* ch);
	int get_pool_size(int classKind) const;

	//! The snapshot stack shared by the display lists of this player.
	array<smart_ptr<character>>& get_snapshot_stack() { return SnapshotStack; }
	//! Blend modes of the clips being drawn, outermost first.
	array<std::int32_t>& get_blend_mode_stack() { return BlendModes; }
	//! Whether text fields record their draw calls and replay them while unchanged (off unless set).
	void set_render_caching(bool on) { RenderCaching = on; }
	bool get_render_caching() const { return RenderCaching; }

private:
	void action_init();
	// Marks the unmarked heap objects that hold references from beyond the heap, the pools and
	// the other unmarked objects, until no more are found.
	void markExternallyHeld();
	array<smart_ptr<character>>* poolOf(int classKind);
	// The last pooled character of a kind made ready for parent and id; null when the pool is empty.
	character* reuse(array<smart_ptr<character>>& pool, character_def* def, character* parent, int id);

	array<smart_ptr<as_object>> Heap;
	// The garbage pass's tables, kept between passes so that a steady movie's pass allocates nothing.
	hash<as_object*, int> GarbageCounts;
	hash<as_object*, bool> GarbageVisited;
	// Handlers of dying objects that make objects again at every round are cut off here.
	static constexpr int kHeapDropRounds = 8;
	bool RenderCaching = false;
	array<smart_ptr<character>> SnapshotStack;
	permanent_string_cache StringCache;
	std::int32_t CollectionStamp = 1;
	smart_ptr<as_object> Global;
	smart_ptr<as_object> Stage;
	std::uint64_t StartTicks = 0;
	weak_ptr<root> CurrentRoot;
	qs_string WorkDir;
	hash<qs_stringi, smart_ptr<character_def>, stringi_hash_functor> DefinitionCache;
	hash<qs_stringi, int, stringi_hash_functor> MoviesBeingRead; // the cache is filled after a read ends
	qs_string FlashVars;
	void* Embedder = nullptr;
	array<std::int32_t> BlendModes;
	player_context* Context;
	array<smart_ptr<character>> SpritePool;
	array<smart_ptr<character>> GenericPool;
	array<smart_ptr<character>> TextFieldPool;
};

//! The opener of every movie file: a new qs_file for a path, or null.
typedef qs_file* (*file_opener_callback)(const char* path);
void register_file_opener_callback(file_opener_callback opener);
file_opener_callback get_file_opener_callback();

//! Receives the FSCommands of ActionScript: the character that ran it, command and arguments.
typedef void (*fscommand_callback)(character* movie, const char* command, const char* args);
void register_fscommand_callback(fscommand_callback handler);
//! The handler, or null.
fscommand_callback get_fscommand_callback();

//! When true (the default), create_movie answers repeated paths from its cache.
extern bool s_use_cached_movie_def;
//! When true, create_movie also reads the companion cache file path + ".gsc" (off by default).
void set_use_cached_data(bool use);
bool get_use_cached_data();

//! "LINUX".
const char* get_vecta_version();
//! Plug-in libraries opened by scripts, by name (always empty: none is ever opened).
hash<qs_string, qs_loadlib*, string_hash_functor>& get_shared_libs();

//! The process-wide engine lock; taking it does nothing on this platform (one thread).
struct vecta_mutex
{
	void lock() {}
	void unlock() {}
};
vecta_mutex& vecta_engine_mutex();

} // namespace vecta

#endif
