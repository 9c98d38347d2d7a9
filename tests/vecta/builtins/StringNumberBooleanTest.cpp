// The methods of string, number and boolean values and the String, Number and Boolean
// conversions, seen through the traces of movies.
#include "BuiltinScriptCases.h"
#include "BuiltinTestSupport.h"

using namespace vecta_test;

TEST_F(BuiltinFixture, StringMethodsCountCharactersAndLengthCountsBytes)
{
	expectCases(stringMethodCases());
	// length is a property of the value: bytes, not characters.
	SwfActions a;
	set(a, "s", "h\xC3\xA9llo");
	traceMember(a, "s", "length");
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"6"}));
}

TEST_F(BuiltinFixture, SplitFollowsItsDelimiterAndLimit)
{
	expectCases(stringSplitCases());
}

TEST_F(BuiltinFixture, FromCharCodeWritesUtf8AndNumbersWriteInARadix)
{
	SwfActions a;
	set(a, "s", "");
	traceOn(a, "s", "fromCharCode", {72, 105});
	traceOn(a, "s", "fromCharCode", {233, 0x20AC});
	// Beyond the last code point the replacement character; negative and NaN give code point 0.
	callOn(a, "s", "fromCharCode", {0x110000, 4294967296.0, -1, "x"}).push({"length"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	const std::vector<std::pair<double, SArg>> radixes{{255, 16}, {35, 36}, {0, 2}, {5, 1}, {2.9, 10}, {-255, 16},
		{-2147483648.0, 2}, {1.0 / 0.0, 16}, {-1.0 / 0.0, 36}, {0.0 / 0.0, 16}, {5, 37}};
	for (const auto& [number, radix] : radixes)
	{
		set(a, "n", number);
		traceOn(a, "n", "toString", {radix});
	}
	set(a, "n", 1.0 / 3.0);
	traceOn(a, "n", "toString");
	set(a, "n", 1.0 / 0.0);
	traceOn(a, "n", "toString");
	set(a, "n", 0.0 / 0.0);
	traceOn(a, "n", "toString");
	callOn(a, "n", "valueOf").op(SwfOp::Trace);
	set(a, "b", true);
	traceOn(a, "b", "toString");
	set(a, "b", false);
	traceOn(a, "b", "toString");
	callOn(a, "b", "valueOf").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"Hi", "\xC3\xA9\xE2\x82\xAC", "8" /* 3 + 3 + 1 + 1 bytes */,
		"FF", "Z", "0", "", "2", "-FF", "-10000000000000000000000000000000", "7FFFFFFF", "-ZIK0ZK", "0", "",
		"0.33333333333333", "inf", "NaN", "undefined", "true", "false", "undefined"}));
}

TEST_F(BuiltinFixture, ConversionFunctionsAnswerPrimitives)
{
	SwfActions a;
	traceCall(a, "Number");
	traceCall(a, "Number", {"12"});
	traceCall(a, "Number", {"1", "2"});
	call(a, "String").op(SwfOp::TypeOf).op(SwfOp::Trace);
	traceCall(a, "String", {12});
	traceCall(a, "String", {SwfPush::undefined()});
	traceCall(a, "Boolean");
	traceCall(a, "Boolean", {0});
	traceCall(a, "Boolean", {"x"});
	call(a, "Boolean", {1}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	// A primitive is an instance of its conversion function.
	a.push({"s"}).getVariable("String").op(SwfOp::InstanceOf).op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"0", "12", "0", "string", "12", "undefined", "false", "false",
		"true", "boolean", "true"}));
}
