// The bounds of a script run: each runaway script stops its run with one log line, what it did
// before stays, and the next run starts afresh; damaged code is cut where it leaves its block.
#include <functional>

#include "ScriptTestSupport.h"
#include "vecta/script_limits.h"

using vecta::script_limits;
using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

struct BoundsFixture : ScriptFixture
{
	void TearDown() override
	{
		script_limits::set_action_budget(script_limits::kDefaultActionBudget);
		ScriptFixture::TearDown();
	}
	int linesWith(const std::string& fragment) const
	{
		int n = 0;
		for (const auto& line : Log.lines())
			n += line.text.find(fragment) != std::string::npos;
		return n;
	}
};

// while (true) { body }, then a trace that is never reached.
SwfActions forever(const std::function<void(SwfActions&)>& body)
{
	SwfActions a;
	a.trace("before").label("top");
	body(a);
	a.jump("top").trace("after");
	return a;
}

} // namespace

TEST_F(BoundsFixture, ARunawayScriptStopsItsRunWithOneLineAndTheNextRunGoesOn)
{
	struct SCase
	{
		const char* name;
		SwfActions script;
		std::string line;
	};
	SwfActions recursion;
	recursion.defineFunction("f", {}, "endF").callFunction("f").op(SwfOp::Pop).callFunction("f").label("endF");
	recursion.trace("before").callFunction("f").op(SwfOp::Pop).trace("after");
	SwfActions doubling = forever([](SwfActions& a) {
		a.push({"s"}).getVariable("s").getVariable("s").op(SwfOp::Add2).op(SwfOp::SetVariable);
	});
	doubling = SwfActions().push({"s", "x"}).op(SwfOp::SetVariable).raw(doubling.bytes());
	const SCase cases[] = {
		{"an endless loop", forever([](SwfActions&) {}), "more than 50000 actions in one run"},
		{"calls without end", recursion, "script calls nested deeper than 256"},
		{"a string that doubles", doubling, "a string of 2097152 bytes is longer than 1048576"},
		{"objects without end", forever([](SwfActions& a) { a.push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable); }),
			"more than 524288 objects made in one run"},
		{"a stack without end", forever([](SwfActions& a) { a.push({1}); }), "more than 1048576 values on the stack"},
	};
	for (const SCase& c : cases)
	{
		// The loop that only counts meets the budget first; the others need a budget that lets them grow.
		script_limits::set_action_budget(c.line.find("actions") != std::string::npos ? 50000 : script_limits::kDefaultActionBudget);
		Log.lines().clear();
		traces().clear();
		vecta::root* r = play(vecta_test::scriptMovie(c.script));
		ASSERT_NE(r, nullptr);
		frames(r);
		EXPECT_EQ(traces(), Lines{"before"}) << c.name;
		EXPECT_EQ(linesWith("error: script stopped: "), 1) << c.name << "\n" << Log.text();
		EXPECT_EQ(linesWith("error: script stopped: " + c.line), 1) << c.name << "\n" << Log.text();
		EXPECT_FALSE(script_limits::in_run());
		// A script of the next run is not touched by the stop.
		traces().clear();
		run(SwfActions().trace("next"));
		EXPECT_EQ(traces(), Lines{"next"}) << c.name;
	}
}

TEST_F(BoundsFixture, CodeThatLeavesItsBlockIsCutThereAndWhatCameBeforeRuns)
{
	// A Push whose length runs past the tag: the loader keeps the records before it.
	SwfActions pastTag = SwfActions().trace("kept").raw({0x96, 0x40, 0x00, 0x00, 'x'});
	// A function whose body claims more bytes than its section holds.
	SwfActions pastBody = SwfActions().trace("kept").raw({0x9B, 0x06, 0x00, 'f', 0, 0, 0, 0x00, 0x10}).trace("never");
	const struct
	{
		const char* name;
		SwfActions script;
		const char* line;
	} cases[] = {
		{"an action past its tag", pastTag, "runs past the end of its tag"},
		{"a function body past its section", pastBody, "claims 4096 bytes of body"},
	};
	for (const auto& c : cases)
	{
		Log.lines().clear();
		EXPECT_EQ(run(c.script).front(), "kept") << c.name;
		EXPECT_TRUE(Log.contains(c.line)) << c.name << "\n" << Log.text();
		traces().clear();
	}
}

TEST_F(BoundsFixture, ExtendsOfANonObjectSaysSoAndLeavesTheStackBelow)
{
	SwfActions a;
	a.push({"below", 5, 6}).op(SwfOp::Extends).op(SwfOp::Trace);
	EXPECT_EQ(run(a), Lines{"below"});
	EXPECT_TRUE(Log.contains("error: extends: the subclass is no object\n"));
}
