#ifndef GAME_KESTRANE_EVENTDISPATCHER_H
#define GAME_KESTRANE_EVENTDISPATCHER_H

#include <map>
#include <vector>

#include "Core/IUpdatable.h"
#include "Game/Kestrane/GameEvent.h"

class EventDispatcher;

//! Reacts to the game events of the types it subscribed to.
class IEventListener
{
public:
	virtual ~IEventListener() = default;
	virtual bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) = 0;
};

//! Stands in for the game's event dispatcher until the controls are built: subscriptions take
//! effect at once (the real one queues them until the next dispatch), and sending calls the
//! listeners of the event's type in subscription order.
class EventDispatcher : public IUpdatable
{
public:
	static EventDispatcher* getInstance();
	void Update(double dtMs) override {}

	//! Subscribes the listener to a type once; true.
	bool addListener(GameEventType type, IEventListener* listener);
	//! Unsubscribes it; true.
	bool removeListener(GameEventType type, IEventListener* listener);
	//! Calls every listener of the event's type; an event without listeners is dropped.
	void sendEvent(const GameEvent& event);

private:
	std::map<GameEventType, std::vector<IEventListener*>> listeners;
};

#endif
