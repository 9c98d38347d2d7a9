/*
 * Delivers game events to listeners, either at once through sendEvent or later from a queue that
 * Update empties. Subscription requests collect in pending and reach the sorted listeners table
 * only at depth 0, so a list never changes while a dispatch walks it. Queued events go through
 * sendEvent too, so both paths share the same rules.
 */
#include "Game/Events/EventDispatcher.h"

#include <algorithm>

EventDispatcher* EventDispatcher::getInstance()
{
	// Lives for the whole process: listeners may still unsubscribe while statics are torn down.
	static EventDispatcher* instance = new EventDispatcher();
	return instance;
}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::Update(double)
{
	// A listener may queue another event meanwhile: the index walk delivers it in this pass too.
	for (std::size_t i = 0; i < queued.size(); ++i)
	{
		// The event is moved out first, because a listener that queues another one may make the
		// vector reallocate during the send.
		std::unique_ptr<GameEvent> event = std::move(queued[i]);
		sendEvent(*event);
	}
	queued.clear();
}

bool EventDispatcher::addListener(GameEventType type, IEventListener* listener)
{
	pending.push_back({type, listener, true});
	return true;
}

bool EventDispatcher::removeListener(GameEventType type, IEventListener* listener)
{
	pending.push_back({type, listener, false});
	return true;
}

void EventDispatcher::flushPending()
{
	if (depth > 0)
		return;
	applyPending();
}

const EventDispatcher::STypeList* EventDispatcher::find(std::int32_t type) const
{
	auto at = std::lower_bound(listeners.begin(), listeners.end(), type,
							   [](const STypeList& entry, std::int32_t t) { return entry.type < t; });
	return at != listeners.end() && at->type == type ? &*at : nullptr;
}

void EventDispatcher::applyPending()
{
	for (const SRequest& request : pending)
	{
		auto at = std::lower_bound(listeners.begin(), listeners.end(), request.type,
								   [](const STypeList& entry, std::int32_t t) { return entry.type < t; });
		const bool known = at != listeners.end() && at->type == request.type;
		if (request.add)
		{
			if (!known)
				at = listeners.insert(at, STypeList{request.type, {}});
			std::vector<IEventListener*>& list = at->listeners;
			if (std::find(list.begin(), list.end(), request.listener) == list.end())
				list.push_back(request.listener);
			continue;
		}
		if (!known)
			continue;
		std::vector<IEventListener*>& list = at->listeners;
		auto entry = std::find(list.begin(), list.end(), request.listener);
		if (entry == list.end())
			continue;
		// An emptied list is dropped with its type, so an entry in the table means at least one
		// listener; hasListeners relies on that.
		list.erase(entry);
		if (list.empty())
			listeners.erase(at);
	}
	pending.clear();
}

bool EventDispatcher::isBeingRemoved(std::int32_t type, const IEventListener* listener) const
{
	// Walking from the newest request lets the last one win: a removal followed by an addition
	// leaves the listener called.
	for (auto it = pending.rbegin(); it != pending.rend(); ++it)
	{
		if (it->type == type && it->listener == listener)
			return !it->add;
	}
	return false;
}

int EventDispatcher::sendEvent(const GameEvent& event)
{
	if (sendObserver != nullptr)
		sendObserver(event, observerUser);
	// A nested send sees depth 1 or more and leaves the requests waiting.
	if (depth < 1 && !pending.empty())
		applyPending();
	++depth;
	const std::int32_t type = event.getType();
	if (const STypeList* found = find(type))
	{
		// The lists cannot change here: requests wait for depth 0, and this dispatch holds depth 1+.
		for (IEventListener* listener : found->listeners)
		{
			if (!pending.empty() && isBeingRemoved(type, listener))
				continue;
			listener->handleEvent(event, *this);
		}
	}
	// The depth left is 0 for an outermost send and 1 for one made from its handler.
	return --depth;
}

void EventDispatcher::queueEvent(std::unique_ptr<GameEvent> event)
{
	if (event != nullptr)
		queued.push_back(std::move(event));
}
