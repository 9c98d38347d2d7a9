// The value, object and call actions: each script of the tables runs as a movie's first frame and
// its traces are compared with the expected lines.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTestSupport.h"
#include "vecta/qs_loadlib.h"

using vecta_test::SScriptCase;

namespace
{

struct ActionFixture : vecta_test::ScriptFixture
{
	void expectCases(const std::vector<SScriptCase>& cases)
	{
		for (const SScriptCase& c : cases)
		{
			traces().clear();
			EXPECT_EQ(run(c.script), c.expected) << c.name;
		}
	}
};

} // namespace

TEST_F(ActionFixture, ValueActionsConvertTheirOperandsAsTheTableSays)
{
	expectCases(vecta_test::valueActionCases());
}

TEST_F(ActionFixture, VariableMemberObjectAndCallActionsLeaveTheirResults)
{
	expectCases(vecta_test::objectActionCases());
}

TEST_F(ActionFixture, FailedCallsAndConstructionsSayWhy)
{
	run(SwfActions().push({0, "nothing"}).op(SwfOp::CallFunction));
	run(SwfActions().push({0, "Nope"}).op(SwfOp::NewObject));
	EXPECT_TRUE(Log.contains("error in call_function: 'nothing' is not a function\n"));
	EXPECT_TRUE(Log.contains("can't create object with unknown class 'Nope'\n"));
	// No plug-in is loaded: the stub was tried once under the name and found nothing.
	vecta::qs_loadlib* library = nullptr;
	EXPECT_TRUE(vecta::get_shared_libs().get("Nope", &library));
	ASSERT_NE(library, nullptr);
	EXPECT_EQ(library->get_function("vecta_module_init"), nullptr);
}

TEST_F(ActionFixture, EnumerateLeavesNullAndTheMemberNamesAboveWhatLayUnder)
{
	// o = {a: 1, b: 2}; "marker" stays under what Enumerate leaves.
	SwfActions a;
	a.push({"o", "a", 1, "b", 2, 2}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.push({"marker", "o"}).op(SwfOp::Enumerate);
	for (int i = 0; i < 4; ++i)
		a.op(SwfOp::Trace);
	std::vector<std::string> lines = run(a);
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_EQ(lines[2], "null");
	EXPECT_EQ(lines[3], "marker");
	std::sort(lines.begin(), lines.begin() + 2);
	EXPECT_EQ(lines[0], "a");
	EXPECT_EQ(lines[1], "b");
}

TEST_F(ActionFixture, FunctionCallRunsWithTheGivenThisAndTheRemainingArguments)
{
	// function f(x) { trace(this.n); trace(x); } o = {n: "o"}; f.call(o, 1);
	SwfActions a;
	a.defineFunction("f", {"x"}, "endF");
	a.push({"this"}).op(SwfOp::GetVariable).push({"n"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.getVariable("x").op(SwfOp::Trace);
	a.label("endF");
	a.push({"o", "n", "o", 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.push({1}).getVariable("o").push({2}).getVariable("f").push({"call"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	EXPECT_EQ(run(a), (std::vector<std::string>{"o", "1"}));
}

TEST_F(ActionFixture, NumberAndBooleanResultsReplaceAnObjectOperandHeldOnlyByTheStack)
{
	// Each new object lies only on the stack: its slot takes the result in place and the object is
	// released after it; the value below it stays.
	SwfActions a;
	const std::vector<std::pair<std::uint8_t, bool>> actions = {
		{SwfOp::Less2, true}, {SwfOp::Equals2, true}, {SwfOp::Multiply, true}, {SwfOp::And, true},
		{SwfOp::Not, false},  {SwfOp::Increment, false}};
	for (const auto& [op, twoOperands] : actions)
	{
		a.push({"below", 0}).op(SwfOp::InitObject);
		if (twoOperands)
			a.push({2});
		a.op(op).op(SwfOp::Trace).op(SwfOp::Trace);
	}
	EXPECT_EQ(run(a), (std::vector<std::string>{"false", "below", "false", "below", "NaN", "below", "true", "below",
												"false", "below", "NaN", "below"}));
}
