/*
 * Checks the listener list, which refers to script objects without owning them, and the player's
 * log functions. Listener tests add objects, let some die or remove themselves, and then look at
 * size, indexing, notification and marking. Handlers are lambdas wrapped by nativeValue, so calls
 * made by the list land in local vectors. Log tests send messages through a callback that VectaLog
 * registers for its lifetime, and read them back from its static line store.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjectModelFixture.h"
#include "vecta/listener.h"
#include "vecta/log.h"
#include "vecta/event_id.h"

using vecta::as_environment;
using vecta::as_object;
using vecta::as_value;
using vecta::listener;
using vecta::qs_string;
using vecta::smart_ptr;
using vecta_test::nativeValue;
using vecta_test::PlayerWithRoot;
using vecta_test::VectaLog;

namespace
{

// Sums the deltas instead of keeping the last one, so an entry advanced twice in one pass would
// show 0.5 instead of 0.25.
struct Advancing : as_object
{
	using as_object::as_object;
	void advance(float delta) override { advanced += delta; }
	float advanced = 0;
};

} // namespace

TEST(Listener, AddsOnceAndReusesTheSlotsOfRemovedObjects)
{
	smart_ptr<as_object> a(new (swf::MEMHINT_NONE) as_object(nullptr));
	smart_ptr<as_object> b(new (swf::MEMHINT_NONE) as_object(nullptr));
	smart_ptr<as_object> c(new (swf::MEMHINT_NONE) as_object(nullptr));
	listener list;
	list.add(a.get_ptr());
	// The duplicate and the null below take no slot, so four calls to add leave two entries.
	list.add(a.get_ptr());
	list.add(nullptr);
	list.add(b.get_ptr());
	EXPECT_EQ(list.size(), 2);
	EXPECT_EQ(list.slot_count(), 2);
	list.remove(a.get_ptr());
	EXPECT_EQ(list.size(), 1);
	EXPECT_EQ(list.slot_count(), 2);
	// Removing a left slot 0 empty. c takes that slot instead of a third one, which is why index 0
	// now gives c, ahead of the older b.
	list.add(c.get_ptr());
	EXPECT_EQ(list.slot_count(), 2);
	EXPECT_EQ(list[qs_string("0")], c.get_ptr());
	EXPECT_EQ(a->get_ref_count(), 1); // the list never holds its objects
}

TEST(Listener, CountsAndIndexesOnlyLiveEntries)
{
	smart_ptr<as_object> first(new (swf::MEMHINT_NONE) as_object(nullptr));
	smart_ptr<as_object> second(new (swf::MEMHINT_NONE) as_object(nullptr));
	smart_ptr<as_object> third(new (swf::MEMHINT_NONE) as_object(nullptr));
	listener list;
	list.add(first.get_ptr());
	list.add(second.get_ptr());
	list.add(third.get_ptr());
	// This was the only counted reference. The entry stops counting without a call to remove, and
	// the later ones move down: second becomes 0 and third becomes 1.
	first = nullptr; // dies
	EXPECT_EQ(list.size(), 2);
	EXPECT_EQ(list[qs_string("1")], third.get_ptr());
	EXPECT_EQ(list[qs_string("0")], second.get_ptr());
	EXPECT_EQ(list[qs_string("2")], nullptr);
	EXPECT_EQ(list[qs_string("-1")], nullptr);
	// Too large for any integer type; it must answer null and not wrap round to a valid index.
	EXPECT_EQ(list[qs_string("99999999999999999999")], nullptr);

	as_environment env(nullptr);
	// Pushes the index of each live entry on the environment's stack, lowest first, with no gap
	// for the dead one.
	list.enumerate(&env);
	ASSERT_EQ(env.get_stack_size(), 2);
	EXPECT_EQ(env.bottom(0).to_number(), 0);
	EXPECT_EQ(env.bottom(1).to_number(), 1);
}

TEST(Listener, HandlersMayChangeTheListWhileItIsNotified)
{
	PlayerWithRoot world;
	listener list;
	std::vector<std::string> calls;
	as_object* a = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* b = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* late = new (swf::MEMHINT_NONE) as_object(world.get());
	// The handlers change the list in the middle of a pass. The pass runs over a copy, so b is
	// still reached after a has gone, and late has to wait for the next pass.
	a->set_member("onPress", nativeValue(world.get(), [&](const vecta::fn_call&) {
		calls.push_back("a");
		list.remove(a);
		list.add(late);
	}));
	b->set_member("onPress", nativeValue(world.get(), [&](const vecta::fn_call&) {
		calls.push_back("b");
		list.remove(b); // removed during the pass, but already in the pass's copy
	}));
	late->set_member("onPress", nativeValue(world.get(), [&](const vecta::fn_call&) { calls.push_back("late"); }));
	list.add(a);
	list.add(b);
	list.notify(vecta::event_id(vecta::event_id::PRESS));
	EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
	calls.clear();
	// Both a and b removed themselves in the first pass, so only late is left to hear this one.
	list.notify(vecta::event_id(vecta::event_id::PRESS));
	EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST(Listener, BroadcastCallsTheNamedMethodWithTheCallsArguments)
{
	PlayerWithRoot world;
	as_environment env(world.get());
	listener list;
	std::vector<std::string> seen;
	as_object* hearing = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* deaf = new (swf::MEMHINT_NONE) as_object(world.get());
	hearing->set_member("onMessage", nativeValue(world.get(), [&](const vecta::fn_call& fn) {
		for (const std::string& t : vecta_test::argTexts(fn))
			seen.push_back(t);
		EXPECT_EQ(fn.this_ptr, hearing);
	}));
	list.add(deaf);
	list.add(hearing);
	// Arguments are pushed last first, so argument 0 lies on top of the stack, where the call's
	// first-argument index points.
	env.push(as_value("second"));
	env.push(as_value("first"));
	vecta::fn_call call(nullptr, nullptr, nullptr, &env, 2, env.get_top_index(), "broadcastMessage");
	// The name differs in case from the member onMessage and still finds it. The object without
	// such a method comes first in the list and must not stop the pass.
	list.notify(qs_string("ONMESSAGE"), call);
	EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));

	world.get()->set_root(nullptr); // no root: nothing is broadcast
	seen.clear();
	list.notify(qs_string("onMessage"), call);
	EXPECT_TRUE(seen.empty());
}

TEST(Listener, AdvancesAndMarksEveryLiveEntry)
{
	PlayerWithRoot world;
	listener list;
	Advancing* one = new (swf::MEMHINT_NONE) Advancing(world.get());
	Advancing* two = new (swf::MEMHINT_NONE) Advancing(world.get());
	list.add(one);
	list.add(two);
	list.advance(0.25f);
	EXPECT_FLOAT_EQ(one->advanced, 0.25f);
	EXPECT_FLOAT_EQ(two->advanced, 0.25f);

	world.get()->set_as_garbage();
	// Marking through the list brings both entries to the player's current collection stamp.
	list.alive();
	EXPECT_EQ(one->get_collection_stamp(), world.get()->get_collection_stamp());
	EXPECT_EQ(two->get_collection_stamp(), world.get()->get_collection_stamp());
}

TEST(Log, MessagesReachTheCallbackCutTo499Characters)
{
	VectaLog log;
	// 600 characters are well over the limit, so exactly 499 must arrive. The short message after
	// it arrives whole, its newline included, and only log_error sets the error flag.
	const std::string longText(600, 'x');
	vecta::log_error("%s", longText.c_str());
	vecta::log_msg("count %d\n", 3);
	ASSERT_EQ(VectaLog::lines().size(), 2u);
	EXPECT_TRUE(VectaLog::lines()[0].error);
	EXPECT_EQ(VectaLog::lines()[0].text, std::string(499, 'x'));
	EXPECT_FALSE(VectaLog::lines()[1].error);
	EXPECT_EQ(VectaLog::lines()[1].text, "count 3\n");
}

TEST(Log, NothingIsDeliveredWithoutACallback)
{
	{
		// The inner scope registers the callback and then sets it to null, so the calls below run
		// after a real unregistration and not merely before a first registration.
		VectaLog log;
	} // unregisters
	// The lines are static and outlive the VectaLog object; old ones would spoil the check for
	// emptiness.
	VectaLog::lines().clear();
	vecta::log_error("dropped %d\n", 1);
	vecta::log_msg("dropped %d\n", 2);
	EXPECT_TRUE(VectaLog::lines().empty());
	EXPECT_FALSE(vecta::get_verbose_parse());
}

TEST(Log, TheStandardLoggerWritesErrorsToStandardError)
{
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	vecta::standard_logger(true, "bad\n");
	vecta::standard_logger(false, "note\n");
	// Both captures end before the checks, so a failure report from the test framework is not
	// swallowed.
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(err, "bad\n");
	EXPECT_EQ(out, "note\n");
}
