// Function.call: its first value becomes this only when it is an object, the rest are the
// arguments, and a call with no value runs nothing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

using namespace vecta_test;

using FunctionCallMethodTest = ScriptFixture;

TEST_F(FunctionCallMethodTest, TheFirstValueIsThisOnlyWhenItIsAnObject)
{
	// function f(x, y) { trace(typeof this); trace(x); trace(y); } o = {}
	SwfActions prelude;
	prelude.defineFunction("f", {"x", "y"}, "endF");
	prelude.push({"this"}).op(SwfOp::GetVariable).op(SwfOp::TypeOf).op(SwfOp::Trace);
	prelude.getVariable("x").op(SwfOp::Trace).getVariable("y").op(SwfOp::Trace).label("endF");
	prelude.push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);

	const struct
	{
		const char* what;
		std::vector<SwfPush> values; // call order
		std::vector<std::string> expected;
	} cases[] = {
		{"no value: nothing runs", {}, {"end"}},
		// No this: the name falls back to the timeline, as in a plain call.
		{"a number first: no this", {5, 1, 2}, {"movieclip", "1", "2", "end"}},
		{"an object first: this", {"o", 1, 2}, {"object", "1", "2", "end"}},
	};
	for (const auto& c : cases)
	{
		traces().clear();
		SwfActions script = prelude;
		// Pushed last first; the object is read from its variable.
		for (auto it = c.values.rbegin(); it != c.values.rend(); ++it)
		{
			if (it->type == SwfPush::String)
				script.getVariable(it->text);
			else
				script.push({*it});
		}
		script.push({static_cast<int>(c.values.size())}).getVariable("f").push({"call"}).op(SwfOp::CallMethod);
		script.op(SwfOp::Pop).trace("end");
		EXPECT_EQ(run(script), c.expected) << c.what;
	}
}
