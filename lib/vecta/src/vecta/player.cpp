#include "vecta/player.h"

#include "vecta/as_c_function.h"
#include "vecta/as_object.h"
#include "vecta/log.h"
#include "vecta/qs_timer.h"
#include "vecta/standin/root.h"

namespace vecta
{

player::player(player_context* context) : Context(context)
{
	Global = new (swf::MEMHINT_NONE) as_object(this);
	Stage = new (swf::MEMHINT_NONE) as_object(this);
	action_init();
}

player::~player()
{
	CurrentRoot = nullptr;
	Global = nullptr;
	clear_heap();
	Stage = nullptr;
	StringCache.clear();
}

void player::set_root(root* r)
{
	CurrentRoot = r;
}

void player::set_workdir(const char* dir)
{
	if (dir)
		WorkDir = dir;
}

movie_definition* player::create_movie(const char* path)
{
	log_error("error: can't create movie '%s': movie reading is not available\n", path ? path : "");
	return nullptr;
}

void player::add_to_heap(as_object* object)
{
	Heap.push_back(smart_ptr<as_object>(object));
}

void player::set_as_garbage()
{
	++CollectionStamp;
}

void player::clear_garbage()
{
	if (Global)
		Global->this_alive();
	for (int i = Heap.size() - 1; i >= 0; --i)
	{
		as_object* object = Heap[i].get_ptr();
		if (!object || object->get_collection_stamp() == CollectionStamp)
			continue;
		if (object->get_ref_count() >= 2)
		{
			as_object::visited_set visited;
			object->clear_refs(&visited, object);
		}
		// The last entry takes this place; it has been visited already.
		smart_ptr<as_object> removed = Heap[i];
		Heap[i] = Heap[Heap.size() - 1];
		Heap.resize(Heap.size() - 1);
	}
}

void player::clear_heap()
{
	for (int i = 0; i < Heap.size(); ++i)
	{
		as_object* object = Heap[i].get_ptr();
		if (object && object->get_ref_count() > 1)
		{
			as_object::visited_set visited;
			object->clear_refs(&visited, object);
		}
	}
	Heap.resize(0);
}

void player::action_init()
{
	StartTicks = qs_timer::get_ticks();
	Global->set_collection_stamp(CollectionStamp);
	// The built-in classes and global functions join this table as their kinds land.
	Global->builtin_member("Object", as_value(new (swf::MEMHINT_NONE) as_c_function(this, as_global_object_ctor)));
}

} // namespace vecta
