/*
 * Pins down whom an event dispatcher calls, in which order, and when a change of subscription
 * takes effect. Adding and removing are requests that wait until an outermost send or a flush
 * outside a dispatch applies them, though a listener removed during a dispatch is already skipped
 * for the rest of it. The listeners write their calls into one shared list, so comparing that list
 * checks the order between them too. Queued events belong to the dispatcher and go out in Update.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Events/EventDispatcher.h"

namespace
{

// Writes down each event it gets as "name:type"; an optional reaction runs after that.
class NoteListener : public IEventListener
{
public:
	NoteListener(std::string name, std::vector<std::string>& notes) : name(std::move(name)), notes(notes) {}
	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override
	{
		// The depth follows the type: "a:13@2" means that a got a button event (13) from a send
		// nested in another. A tilt event is type 6.
		notes.push_back(name + ":" + std::to_string(event.getType()) + "@" + std::to_string(dispatcher.getDepth()));
		if (reaction)
			reaction(event, dispatcher);
		return true;
	}
	std::string name;
	std::vector<std::string>& notes;
	std::function<void(const GameEvent&, EventDispatcher&)> reaction;
};

const TiltEvent kTilt(0.0f, 0.0f, 0.0f);
const ButtonEvent kButton(BUTTON_PRESSED, 0);

// The first send shows what the requests do at once and during a dispatch, the second what they
// leave behind.
struct DispatchCase
{
	const char* name;
	// Runs against a dispatcher with listeners a and b (none subscribed), then the event kTilt
	// is sent twice; the notes of both sends are compared.
	std::function<void(EventDispatcher&, NoteListener&, NoteListener&)> setUp;
	std::vector<std::string> expected;
};

TEST(EventDispatcherTest, SubscriptionRequestsAndNestedSends)
{
	const DispatchCase cases[] = {
		{"add then remove before a send ends unsubscribed",
		 [](EventDispatcher& d, NoteListener& a, NoteListener&) {
			 // Both requests are still waiting when the first send comes. The later one wins, so a
			 // is not called at all.
			 d.addListener(EVENT_TILT, &a);
			 d.removeListener(EVENT_TILT, &a);
		 },
		 {}},
		{"remove then add ends subscribed",
		 [](EventDispatcher& d, NoteListener& a, NoteListener&) {
			 d.addListener(EVENT_TILT, &a);
			 // Makes a a real subscriber first, so that the removal and the new addition wait
			 // together and the later one decides.
			 d.flushPending();
			 d.removeListener(EVENT_TILT, &a);
			 d.addListener(EVENT_TILT, &a);
		 },
		 {"a:6@1", "a:6@1"}},
		{"adding twice calls once and one removal unsubscribes",
		 [](EventDispatcher& d, NoteListener& a, NoteListener& b) {
			 // The second request for the same pair adds no second entry, so the single removal
			 // made by b during the first send is enough to keep a out of the second.
			 d.addListener(EVENT_TILT, &a);
			 d.addListener(EVENT_TILT, &a);
			 d.addListener(EVENT_TILT, &b);
			 b.reaction = [&a](const GameEvent&, EventDispatcher& inner) { inner.removeListener(EVENT_TILT, &a); };
		 },
		 {"a:6@1", "b:6@1", "b:6@1"}},
		{"a listener unsubscribing in its handler gets this event and no later one",
		 [](EventDispatcher& d, NoteListener& a, NoteListener& b) {
			 d.addListener(EVENT_TILT, &a);
			 d.addListener(EVENT_TILT, &b);
			 a.reaction = [&a](const GameEvent&, EventDispatcher& inner) { inner.removeListener(EVENT_TILT, &a); };
		 },
		 {"a:6@1", "b:6@1", "b:6@1"}},
		{"a listener removed by an earlier one is not called later in that dispatch",
		 [](EventDispatcher& d, NoteListener& a, NoteListener& b) {
			 d.addListener(EVENT_TILT, &a);
			 d.addListener(EVENT_TILT, &b);
			 // b is subscribed when the dispatch begins but its removal is requested before its
			 // turn, so it gets neither event.
			 a.reaction = [&b](const GameEvent&, EventDispatcher& inner) { inner.removeListener(EVENT_TILT, &b); };
		 },
		 {"a:6@1", "a:6@1"}},
		{"removed and added back during a dispatch is still called",
		 [](EventDispatcher& d, NoteListener& a, NoteListener& b) {
			 d.addListener(EVENT_TILT, &a);
			 d.addListener(EVENT_TILT, &b);
			 a.reaction = [&b](const GameEvent&, EventDispatcher& inner) {
				 // The two requests cancel out before b's turn comes. The reaction runs in both
				 // sends, and b is called in both.
				 inner.removeListener(EVENT_TILT, &b);
				 inner.addListener(EVENT_TILT, &b);
			 };
		 },
		 {"a:6@1", "b:6@1", "a:6@1", "b:6@1"}},
		{"a nested send reaches current subscribers only and its requests wait for the outer send",
		 [](EventDispatcher& d, NoteListener& a, NoteListener& b) {
			 d.addListener(EVENT_TILT, &a);
			 d.addListener(EVENT_BUTTON, &a);
			 a.reaction = [&a, &b](const GameEvent& event, EventDispatcher& inner) {
				 if (event.getType() != EVENT_TILT)
					 return;
				 // b asks for button events just before one is sent from inside the tilt dispatch.
				 // Only a gets it, and b's request is still the one pending afterwards, so neither
				 // the flush nor the nested send has applied it.
				 inner.addListener(EVENT_BUTTON, &b);
				 inner.flushPending(); // does nothing inside a dispatch
				 // sendEvent returns the depth that remains once it is done: 1 here, inside the
				 // tilt dispatch, and 0 for an outermost send.
				 EXPECT_EQ(inner.sendEvent(kButton), 1);
				 EXPECT_EQ(inner.getPendingCount(), 1u);
				 a.reaction = nullptr;
			 };
		 },
		 {"a:6@1", "a:13@2", "a:6@1"}},
	};
	for (const DispatchCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new dispatcher and list for each case, so no subscription or note carries over.
		EventDispatcher dispatcher;
		std::vector<std::string> notes;
		NoteListener a("a", notes), b("b", notes);
		c.setUp(dispatcher, a, b);
		EXPECT_EQ(dispatcher.sendEvent(kTilt), 0);
		EXPECT_EQ(dispatcher.sendEvent(kTilt), 0);
		EXPECT_EQ(notes, c.expected);
	}
}

TEST(EventDispatcherTest, TypesComeAndGoWithTheirListeners)
{
	EventDispatcher dispatcher;
	std::vector<std::string> notes;
	NoteListener a("a", notes);

	// Never subscribed: dropped at depth 0.
	EXPECT_EQ(dispatcher.sendEvent(kButton), 0);
	EXPECT_FALSE(dispatcher.hasListeners(EVENT_BUTTON));

	dispatcher.addListener(EVENT_BUTTON, &a);
	EXPECT_FALSE(dispatcher.hasListeners(EVENT_BUTTON)) << "requests wait for a send or a flush";
	dispatcher.flushPending();
	EXPECT_TRUE(dispatcher.hasListeners(EVENT_BUTTON));

	dispatcher.removeListener(EVENT_BUTTON, &a);
	dispatcher.removeListener(EVENT_TILT, &a); // not subscribed: ignored
	dispatcher.flushPending();
	EXPECT_FALSE(dispatcher.hasListeners(EVENT_BUTTON)) << "the last removal erases the type";

	dispatcher.addListener(EVENT_BUTTON, &a);
	// No flush is needed here: the send applies the waiting request first and so reaches a with
	// this very event.
	dispatcher.sendEvent(kButton);
	EXPECT_TRUE(dispatcher.hasListeners(EVENT_BUTTON));
	EXPECT_EQ(notes, std::vector<std::string>({"a:13@1"}));
}

TEST(EventDispatcherTest, UpdateDeliversAndEmptiesTheOwnedQueue)
{
	EventDispatcher dispatcher;
	std::vector<std::string> notes;
	NoteListener a("a", notes);
	dispatcher.addListener(EVENT_TILT, &a);
	dispatcher.addListener(EVENT_BUTTON, &a);
	// The tilt handler queues a second event while Update is emptying the queue.
	a.reaction = [](const GameEvent& event, EventDispatcher& inner) {
		if (event.getType() == EVENT_TILT)
			inner.queueEvent(std::make_unique<ButtonEvent>(BUTTON_RELEASED, 4));
	};
	dispatcher.queueEvent(std::make_unique<TiltEvent>(1.0f, 2.0f, 3.0f));
	// A null event is ignored, which is why the count stays at 1.
	dispatcher.queueEvent(nullptr);
	EXPECT_EQ(dispatcher.getQueuedCount(), 1u);
	dispatcher.Update(16.0);
	EXPECT_EQ(dispatcher.getQueuedCount(), 0u);
	// The button event queued by the handler goes out in the same Update. Its depth is 1, not 2,
	// because it is sent from the queue after the tilt dispatch has ended.
	EXPECT_EQ(notes, std::vector<std::string>({"a:6@1", "a:13@1"}));
}

} // namespace
