// Key, Selection, AsBroadcaster and the event objects, driven by writer-made movies whose traces
// are compared with the lines written here.
#include "../interp/ScriptTestSupport.h"
#include "vecta/as_key.h"
#include "vecta/as_listener.h"

using vecta::as_value;
using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

//! name = {n: name}.
SwfActions& namedObject(SwfActions& a, const std::string& name)
{
	return a.push({name, "n", name, 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
}

//! object.method(variables...), the result dropped.
SwfActions& callWithVariables(SwfActions& a, const std::string& object, const std::string& method,
	const std::vector<std::string>& variables)
{
	for (auto it = variables.rbegin(); it != variables.rend(); ++it)
		a.getVariable(*it);
	a.push({static_cast<int>(variables.size())}).getVariable(object).push({method});
	return a.op(SwfOp::CallMethod).op(SwfOp::Pop);
}

//! object.member = function (params) { trace(this.n + ':' + each param); } with the body given.
template <typename Body>
SwfActions& method(SwfActions& a, const std::string& object, const std::string& member,
	const std::vector<std::string>& params, Body body)
{
	const std::string end = "end_" + object + "_" + member;
	a.getVariable(object).push({member}).defineFunction("", params, end);
	a.push({"this"}).op(SwfOp::GetVariable).push({"n"}).op(SwfOp::GetMember);
	for (const std::string& p : params)
		a.push({":"}).op(SwfOp::Add2).getVariable(p).op(SwfOp::Add2);
	a.op(SwfOp::Trace);
	body(a);
	return a.label(end).op(SwfOp::SetMember);
}

struct InputObjectsFixture : ScriptFixture
{
	Lines runOnce(SwfActions script)
	{
		traces().clear();
		script.op(SwfOp::Stop);
		return run(script);
	}
};

} // namespace

TEST_F(InputObjectsFixture, KeyAnswersItsConstantsAndAnUntouchedKeyboard)
{
	SwfActions a;
	for (const char* name : {"PGUP", "PGDN", "LEFT", "DELETEKEY", "BACKSPACE"})
		a.getVariable(std::string("Key.") + name).op(SwfOp::Trace);
	a.push({"Key.LEFT"}).op(SwfOp::GetVariable);
	a.push({1}).getVariable("Key").push({"isDown"}).op(SwfOp::CallMethod).op(SwfOp::Trace);
	a.callMethod("Key", "getCode").op(SwfOp::Trace);
	a.callMethod("Key", "getAscii").op(SwfOp::Trace);
	a.callMethod("Key", "isToggled", {20}).op(SwfOp::Trace);
	a.callMethod("Key", "isDown").op(SwfOp::Trace);
	a.getVariable("Key").push({"PGUP", 1}).op(SwfOp::SetMember).getVariable("Key.PGUP").op(SwfOp::Trace); // scripts may change them
	EXPECT_EQ(runOnce(a), (Lines{"34", "33", "37", "46", "8", "false", "0", "undefined", "false", "undefined", "1"}));
	EXPECT_TRUE(Log.contains("key_is_down needs one argument (the key code)\n"));

	as_value key;
	ASSERT_TRUE(Player->get_global()->get_member("Key", &key));
	ASSERT_TRUE(key.to_object() && key.to_object()->is(vecta::AS_KEY));
	vecta::as_key* k = static_cast<vecta::as_key*>(key.to_object());
	k->set_key_down(65, true);
	EXPECT_TRUE(k->is_key_down(65));
	EXPECT_FALSE(k->is_key_down(64));
	EXPECT_FALSE(k->is_key_down(223));
	EXPECT_FALSE(k->is_key_down(-1));
	EXPECT_EQ(k->get_last_key(), 65);
	traces().clear();
	SwfActions ascii;
	ascii.callMethod("Key", "getAscii").op(SwfOp::Trace).callMethod("Key", "isDown", {65}).op(SwfOp::Trace);
	EXPECT_EQ(runOnce(ascii), (Lines{"A", "true"}));
}

TEST_F(InputObjectsFixture, KeyListenersAreKeptOnceAndBadOnesAreLogged)
{
	SwfActions a;
	namedObject(a, "o");
	callWithVariables(a, "Key", "addListener", {"o"});
	callWithVariables(a, "Key", "addListener", {"o"});
	a.push({0}).getVariable("Key").push({"addListener"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	a.push({SwfPush::null(), 1}).getVariable("Key").push({"addListener"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	a.push({0}).getVariable("Key").push({"removeListener"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	runOnce(a);
	EXPECT_TRUE(Log.contains("key_add_listener needs one argument (the listener object)\n"));
	EXPECT_TRUE(Log.contains("key_add_listener passed a NULL object; ignored\n"));
	EXPECT_TRUE(Log.contains("key_remove_listener needs one argument (the listener object)\n"));
	as_value key;
	ASSERT_TRUE(Player->get_global()->get_member("Key", &key));
	EXPECT_EQ(static_cast<vecta::as_key*>(key.to_object())->get_listeners().size(), 1);
}

TEST_F(InputObjectsFixture, ABroadcasterKeepsItsListenersInOrder)
{
	SwfActions a;
	for (const char* name : {"o", "a", "b"})
		namedObject(a, name);
	callWithVariables(a, "AsBroadcaster", "initialize", {"o"});
	a.getVariable("o._listeners.length").op(SwfOp::Trace);
	callWithVariables(a, "o", "addListener", {"a"});
	callWithVariables(a, "o", "addListener", {"b"});
	callWithVariables(a, "o", "addListener", {"a"});
	a.getVariable("o._listeners.length").op(SwfOp::Trace);
	a.getVariable("o._listeners").push({"1"}).op(SwfOp::GetMember).push({"n"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.getVariable("o._listeners").push({"foo"}).op(SwfOp::GetMember).push({"n"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.getVariable("o._listeners").push({"7"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	callWithVariables(a, "o", "removeListener", {"a"});
	a.getVariable("o._listeners.length").op(SwfOp::Trace);
	// Anything but one object argument does nothing.
	namedObject(a, "p");
	a.push({0}).getVariable("AsBroadcaster").push({"initialize"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	a.getVariable("p._listeners").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"0", "2", "b", "a", "null", "1", "undefined"}));
}

TEST_F(InputObjectsFixture, BroadcastMessageCallsEachListenerThatHasTheMethod)
{
	SwfActions a;
	for (const char* name : {"o", "a", "b", "c"})
		namedObject(a, name);
	callWithVariables(a, "AsBroadcaster", "initialize", {"o"});
	for (const char* name : {"a", "b", "c"})
		callWithVariables(a, "o", "addListener", {name});
	method(a, "a", "onPing", {"x", "y"}, [](SwfActions&) {});
	method(a, "c", "onPing", {"x", "y"}, [](SwfActions&) {});
	a.callMethod("o", "broadcastMessage", {"onPing", 1, 2}).op(SwfOp::Pop);
	a.callMethod("o", "broadcastMessage").op(SwfOp::Pop);
	a.callMethod("o", "broadcastMessage", {"onNothing"}).op(SwfOp::Pop);
	a.trace("done");
	EXPECT_EQ(runOnce(a), (Lines{"a:1:2", "c:1:2", "done"}));
}

TEST_F(InputObjectsFixture, ABroadcastFromInsideADeliveryWaitsForTheOuterRound)
{
	SwfActions a;
	for (const char* name : {"o", "a", "b"})
		namedObject(a, name);
	callWithVariables(a, "AsBroadcaster", "initialize", {"o"});
	callWithVariables(a, "o", "addListener", {"a"});
	callWithVariables(a, "o", "addListener", {"b"});
	method(a, "a", "onPing", {"x"}, [](SwfActions& f) { f.callMethod("o", "broadcastMessage", {"onSecond", 3}).op(SwfOp::Pop); });
	method(a, "b", "onPing", {"x"}, [](SwfActions&) {});
	method(a, "a", "onSecond", {"x"}, [](SwfActions&) {});
	method(a, "b", "onSecond", {"x"}, [](SwfActions&) {});
	a.push({"kept"});
	a.callMethod("o", "broadcastMessage", {"onPing", 1}).op(SwfOp::Pop);
	a.trace("returned");
	a.op(SwfOp::Trace); // the value pushed before the call is still on top
	EXPECT_EQ(runOnce(a), (Lines{"a:1", "b:1", "a:3", "b:3", "returned", "kept"}));
}

TEST_F(InputObjectsFixture, AListenerThatRemovesItselfFromItsOwnCallbackHearsNothingMore)
{
	// a leaves the list and loses its last reference while its own onPing runs.
	SwfActions a;
	for (const char* name : {"o", "a", "b"})
		namedObject(a, name);
	callWithVariables(a, "AsBroadcaster", "initialize", {"o"});
	callWithVariables(a, "o", "addListener", {"a"});
	callWithVariables(a, "o", "addListener", {"b"});
	method(a, "a", "onPing", {"x"}, [](SwfActions& f) {
		callWithVariables(f, "o", "removeListener", {"this"});
		f.push({"a", SwfPush::null()}).op(SwfOp::SetVariable);
	});
	method(a, "b", "onPing", {"x"}, [](SwfActions&) {});
	a.callMethod("o", "broadcastMessage", {"onPing", 1}).op(SwfOp::Pop);
	a.callMethod("o", "broadcastMessage", {"onPing", 2}).op(SwfOp::Pop);
	a.getVariable("o._listeners.length").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"a:1", "b:1", "b:2", "1"}));
	Player->set_as_garbage();
	Player->clear_garbage();
}

TEST_F(InputObjectsFixture, AListenerThatBroadcastsFromEveryDeliveryEnds)
{
	SwfActions a;
	for (const char* name : {"o", "a"})
		namedObject(a, name);
	callWithVariables(a, "AsBroadcaster", "initialize", {"o"});
	callWithVariables(a, "o", "addListener", {"a"});
	a.getVariable("a").push({"onPing"}).defineFunction("", {}, "endPing");
	a.callMethod("o", "broadcastMessage", {"onPing"}).op(SwfOp::Pop);
	a.callMethod("o", "broadcastMessage", {"onPing"}).op(SwfOp::Pop);
	a.label("endPing").op(SwfOp::SetMember);
	a.callMethod("o", "broadcastMessage", {"onPing"}).op(SwfOp::Pop);
	a.trace("after");
	runOnce(a); // ends: the deliveries of one call are bounded, and so is the queue
	EXPECT_TRUE(Log.contains("broadcastMessage"));
}

TEST_F(InputObjectsFixture, SetFocusSendsOnSetFocusToAClipThatExists)
{
	SwfActions a;
	a.push({"clip"}).op(SwfOp::GetVariable).push({"onSetFocus"}).defineFunction("", {}, "endFocus");
	a.trace("focused");
	a.label("endFocus").op(SwfOp::SetMember);
	a.callMethod("Selection", "setFocus", {"_root.clip"}).op(SwfOp::Trace);
	a.callMethod("Selection", "setFocus", {"_root.missing"}).op(SwfOp::Trace);
	a.callMethod("Selection", "setFocus").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"focused", "true", "false", "undefined"}));
}

TEST_F(InputObjectsFixture, FlashEventsHoldsMouseEventWhoseClickIsClick)
{
	SwfActions a;
	a.getVariable("flash").push({"Events"}).op(SwfOp::GetMember).op(SwfOp::TypeOf).op(SwfOp::Trace);
	a.getVariable("flash").push({"Events"}).op(SwfOp::GetMember).push({"MouseEvent"}).op(SwfOp::GetMember);
	a.push({"CLICK"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"object", "click"}));
}
