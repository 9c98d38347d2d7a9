#ifndef VECTA_PLAYER_H
#define VECTA_PLAYER_H

//! One running instance of the Flash runtime. This is its object-model core: the heap of every
//! ActionScript object made for it (one reference each), the interned member names, the
//! collection stamp of the mark-and-sweep pass that breaks reference cycles, the global object,
//! the current root and the work directory. Movie reading, pools and the built-in classes
//! extend it as they land.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/permanent_string_cache.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_object;
class movie_definition;
class player_context;
class root;

class player : public ref_counted
{
public:
	//! Stamp 1, the global object and the stage, then the built-ins; the context is recorded.
	explicit player(player_context* context);
	//! Forgets the root, releases the global object, breaks the heap's cycles and empties it.
	~player() override;

	player(const player&) = delete;
	player& operator=(const player&) = delete;

	as_object* get_global() const { return Global.get_ptr(); }
	//! The Stage object (a plain object until the stage class lands).
	as_object* get_stage() const { return Stage.get_ptr(); }
	//! The current root; null when none or when it has died.
	root* get_root() const { return CurrentRoot.get_ptr(); }
	void set_root(root* r);

	const char* get_workdir() const { return WorkDir.c_str(); }
	//! Copies dir; null changes nothing.
	void set_workdir(const char* dir);

	//! The movie definition at path; null when it cannot be made (always, until movie reading
	//! lands: the failure is logged).
	movie_definition* create_movie(const char* path);

	permanent_string_cache& get_string_cache() { return StringCache; }
	player_context* get_context() const { return Context; }
	void* get_embedder() const { return Embedder; }
	void set_embedder(void* embedder) { Embedder = embedder; }

	// Heap and garbage pass.
	//! Appends an object (each object made for this player does so once).
	void add_to_heap(as_object* object);
	int get_heap_size() const { return Heap.size(); }
	std::int32_t get_collection_stamp() const { return CollectionStamp; }
	//! Starts a pass: from now on every object whose stamp differs is unmarked.
	void set_as_garbage();
	//! Marks from the global object, then drops every unmarked heap object, breaking the
	//! cycles through those still referenced elsewhere.
	void clear_garbage();
	//! Breaks the cycles of every shared heap object and empties the heap.
	void clear_heap();

private:
	void action_init();

	array<smart_ptr<as_object>> Heap;
	permanent_string_cache StringCache;
	std::int32_t CollectionStamp = 1;
	smart_ptr<as_object> Global;
	smart_ptr<as_object> Stage;
	std::uint64_t StartTicks = 0;
	weak_ptr<root> CurrentRoot;
	qs_string WorkDir;
	void* Embedder = nullptr;
	player_context* Context;
};

} // namespace vecta

#endif
