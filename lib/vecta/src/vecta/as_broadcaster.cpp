#include "vecta/as_broadcaster.h"
#include "vecta/native_call_support.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_listener.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

namespace
{
// The listener list of the called object, or null.
as_listener* listenersOf(const fn_call& fn)
{
	if (!fn.this_ptr)
		return nullptr;
	as_value list;
	if (!fn.this_ptr->get_member("_listeners", &list))
		return nullptr;
	return objectAs<as_listener>(list.to_object(), AS_LISTENER);
}

} // namespace

as_object* broadcaster_init(player* p)
{
	as_object* broadcaster = new (swf::MEMHINT_NONE) as_object(p);
	broadcaster->builtin_member("initialize", nativeFunction(p, as_broadcaster_initialize));
	return broadcaster;
}

void as_broadcaster_initialize(const fn_call& fn)
{
	if (fn.nargs != 1)
		return;
	as_object* object = fn.arg(0).to_object();
	if (!object)
		return;
	player* p = object->get_player();
	object->set_member("_listeners", as_value(new (swf::MEMHINT_NONE) as_listener(p)));
	object->set_member("addListener", nativeFunction(p, as_broadcast_addlistener));
	object->set_member("removeListener", nativeFunction(p, as_broadcast_removelistener));
	object->set_member("broadcastMessage", nativeFunction(p, as_broadcast_sendmessage));
}

void as_broadcast_addlistener(const fn_call& fn)
{
	as_listener* list = listenersOf(fn);
	if (list && fn.arg(0).to_object())
		list->add(fn.arg(0).to_object());
}

void as_broadcast_removelistener(const fn_call& fn)
{
	if (as_listener* list = listenersOf(fn))
		list->remove(fn.arg(0).to_object());
}

void as_broadcast_sendmessage(const fn_call& fn)
{
	as_listener* list = listenersOf(fn);
	if (list && fn.nargs >= 1)
		list->broadcast(fn);
}

} // namespace vecta
