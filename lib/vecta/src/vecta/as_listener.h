#ifndef VECTA_AS_LISTENER_H
#define VECTA_AS_LISTENER_H

//! The listener list that AsBroadcaster gives an object as its "_listeners": weak references to
//! the listening objects, read by position or "length", and the broadcast that calls a method
//! of that name on each. A broadcast asked for while one of the same list runs waits in a queue
//! and is delivered after the current one, from within the outermost call; the queue and the
//! deliveries of one outermost broadcast are bounded, so a listener that broadcasts again from
//! every delivery cannot hang the player.

#include "vecta/array.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/listener.h"
#include "vecta/qs_queue.h"

namespace vecta
{

struct fn_call;

class as_listener : public as_object
{
public:
	//! Broadcasts waiting at once, and deliveries of one outermost broadcast, at most.
	static constexpr int kMaxPending = 256;
	static constexpr int kMaxDeliveries = 4096;

	explicit as_listener(player* owner);
	~as_listener() override;

	//! Class ids 30 and 0.
	bool is(int classId) const override;
	using as_object::get_member;
	//! "length" (any case): the live listeners; any other name: the live listener at the
	//! position the name reads as (atoi), or null. Always found.
	bool get_member(const qs_stringi& name, as_value* value) override;
	//! The positions of the live listeners.
	void enumerate(as_environment* env) override;

	void add(as_object* object) { Listeners.add(object); }
	void remove(as_object* object) { Listeners.remove(object); }
	int size() const { return Listeners.size(); }
	//! Calls the method named by argument 0 on every live listener with the other arguments.
	void broadcast(const fn_call& fn);

private:
	// Pushes values[last] down to values[1] and calls the method named by values[0].
	void deliver(const fn_call& fn, const array<as_value>& message);

	listener Listeners;
	bool Broadcasting = false;
	qs_queue<array<as_value>> Pending;
};

} // namespace vecta

#endif
