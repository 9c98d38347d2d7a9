#ifndef GAME_EVENTS_EVENTDISPATCHER_H
#define GAME_EVENTS_EVENTDISPATCHER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/IUpdatable.h"
#include "Game/Events/GameEvent.h"

class EventDispatcher;

//! Reacts to the game events of the types it subscribed to. It unsubscribes from every type before
//! it is destroyed: the dispatcher keeps raw pointers.
class IEventListener
{
public:
	virtual ~IEventListener() = default;
	//! The result is not read.
	virtual bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) = 0;
};

//! Hands each event to the listeners of its type, in subscription order. Subscription changes are
//! queued and applied in request order by the next send that is not nested in another one (or by
//! flushPending at depth 0), so a listener may subscribe, unsubscribe or send from its handler.
//! Main thread only.
class EventDispatcher : public IUpdatable
{
public:
	//! The game's one dispatcher.
	static EventDispatcher* getInstance();

	EventDispatcher() = default;
	~EventDispatcher() override;
	EventDispatcher(const EventDispatcher&) = delete;
	EventDispatcher& operator=(const EventDispatcher&) = delete;

	//! Delivers and destroys the queued events, oldest first.
	void Update(double dtMs) override;

	//! Queues a subscription; true.
	bool addListener(GameEventType type, IEventListener* listener);
	//! Queues an unsubscription; true.
	bool removeListener(GameEventType type, IEventListener* listener);
	//! Applies the queued requests, unless a dispatch is running.
	void flushPending();

	//! Applies the queued requests when no dispatch is running, then calls the listeners of the
	//! event's type. A listener whose latest request for that type made during the dispatch is a
	//! removal is not called (it may be gone by then). Answers the depth after the dispatch.
	int sendEvent(const GameEvent& event);
	//! Takes the event and delivers it at the next Update; a null event is ignored.
	void queueEvent(std::unique_ptr<GameEvent> event);

	//! Told of every event at the start of its send, nested sends included (the developer's trace);
	//! null for none.
	using SendObserver = void (*)(const GameEvent& event, void* user);
	void setSendObserver(SendObserver observer, void* user)
	{
		sendObserver = observer;
		observerUser = user;
	}
	void* getSendObserverUser() const { return observerUser; }

	int getDepth() const { return depth; }
	//! True while the type has at least one applied subscription.
	bool hasListeners(GameEventType type) const { return find(type) != nullptr; }
	std::size_t getPendingCount() const { return pending.size(); }
	std::size_t getQueuedCount() const { return queued.size(); }

private:
	struct SRequest
	{
		std::int32_t type;
		IEventListener* listener;
		bool add;
	};

	void applyPending();
	//! True when the latest pending request for (type, listener) is a removal.
	bool isBeingRemoved(std::int32_t type, const IEventListener* listener) const;

	struct STypeList
	{
		std::int32_t type;
		std::vector<IEventListener*> listeners; // subscription order, no duplicates
	};
	//! The list of a type, or null.
	const STypeList* find(std::int32_t type) const;

	// Sorted by type: a send is one binary search over a few hot entries.
	std::vector<STypeList> listeners;
	std::vector<std::unique_ptr<GameEvent>> queued;
	std::vector<SRequest> pending;
	int depth = 0;
	SendObserver sendObserver = nullptr;
	void* observerUser = nullptr;
};

#endif
