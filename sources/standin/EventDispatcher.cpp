/*
 * Delivers each game event to the listeners registered for its type, in the order they were added.
 * Listeners are held as plain pointers and never deleted here, so they must unsubscribe before
 * they die.
 */
#include "Game/Kestrane/EventDispatcher.h"

#include <algorithm>

EventDispatcher* EventDispatcher::getInstance()
{
	static EventDispatcher instance;
	return &instance;
}

bool EventDispatcher::addListener(GameEventType type, IEventListener* listener)
{
	std::vector<IEventListener*>& list = listeners[type];
	// Adding the same pair twice keeps one entry, so an event arrives once.
	if (std::find(list.begin(), list.end(), listener) == list.end())
		list.push_back(listener);
	return true;
}

bool EventDispatcher::removeListener(GameEventType type, IEventListener* listener)
{
	auto found = listeners.find(type);
	if (found == listeners.end())
		return true;
	std::vector<IEventListener*>& list = found->second;
	list.erase(std::remove(list.begin(), list.end(), listener), list.end());
	if (list.empty())
		listeners.erase(found);
	return true;
}

void EventDispatcher::sendEvent(const GameEvent& event)
{
	auto found = listeners.find(event.getType());
	if (found == listeners.end())
		return;
	// A copy, so a listener may unsubscribe while the event is delivered.
	const std::vector<IEventListener*> list = found->second;
	// A listener removed during this loop is still called from the copy.
	for (IEventListener* listener : list)
		listener->handleEvent(event, *this);
}
