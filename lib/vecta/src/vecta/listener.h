#ifndef VECTA_LISTENER_H
#define VECTA_LISTENER_H

//! A list of objects that want to hear about something (keys, loader progress, advancing,
//! broadcasts), held weakly: the list never keeps an object alive. Slots of dead or removed
//! objects stay as empty slots and are reused by later additions. Calls out run over a copy of
//! the list, so handlers may add or remove listeners while they are called.

#include "vecta/array.h"
#include "vecta/as_object.h"
#include "vecta/qs_string.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_environment;
struct event_id;
struct fn_call;

class listener
{
public:
	//! Nothing for null or an object already listed; else the last empty slot or a new one.
	void add(as_object* object);
	//! Clears every slot of the object (the slots stay).
	void remove(as_object* object);
	//! Live entries.
	int size() const;
	//! The n-th live entry for the decimal name n; null when out of range.
	as_object* operator[](const qs_string& name) const;
	//! Pushes 0, 1, 2, ... (one per live entry) for a for-in loop.
	void enumerate(as_environment* env) const;
	//! on_event on every live entry.
	void notify(const event_id& id) const;
	//! Calls the method of that name on every live entry that has it (broadcastMessage), with
	//! the call's arguments; nothing unless the call's environment has a player with a root.
	void notify(const qs_string& methodName, const fn_call& fn) const;
	void advance(float deltaSeconds) const;
	//! Marks every live entry for the garbage pass.
	void alive() const;

	//! Slots, live or empty.
	int slot_count() const { return Listeners.size(); }

private:
	mutable array<weak_ptr<as_object>> Listeners;
};

} // namespace vecta

#endif
