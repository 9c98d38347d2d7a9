// The methods of string, number and boolean values and the String, Number and Boolean
// conversions, seen through the traces of movies.
#include "BuiltinTestSupport.h"

using namespace vecta_test;

namespace
{
// s = text; then trace(s.method(args)) for each call.
struct SCall
{
	const char* method;
	std::vector<SArg> args;
};

SScriptCase onString(const char* name, const char* text, const std::vector<SCall>& calls, std::vector<std::string> expected)
{
	SwfActions a;
	set(a, "s", text);
	for (const SCall& c : calls)
		traceOn(a, "s", c.method, c.args);
	return SScriptCase{name, a, expected};
}

// trace(array.join("|")) of what s.split(args) answers, then its length.
SScriptCase splitCase(const char* text, const std::vector<SArg>& args, const std::string& joined, int length)
{
	SwfActions a;
	set(a, "s", text);
	setTo(a, "parts", [&](SwfActions& b) { callOn(b, "s", "split", args); });
	traceOn(a, "parts", "join", {"|"});
	traceMember(a, "parts", "length");
	return SScriptCase{text, a, {joined, std::to_string(length)}};
}
} // namespace

TEST_F(BuiltinFixture, StringMethodsCountCharactersAndLengthCountsBytes)
{
	expectCases({
		onString("héllo", "h\xC3\xA9llo", {{"charAt", {1}}, {"charCodeAt", {1}}, {"substring", {1, 3}},
			{"toUpperCase", {}}, {"slice", {1, -1}}, {"substr", {4}}},
			{"\xC3\xA9", "233", "\xC3\xA9l", "H\xC3\xA9LLO", "\xC3\xA9ll", "o"}),
		onString("abc", "abc", {{"charAt", {3}}, {"substr", {3}}, {"charCodeAt", {-1}}, {"charCodeAt", {}},
			{"substr", {-1, 2}}, {"slice", {-2}}, {"substring", {2, 0}}, {"substr", {}}, {"toString", {}},
			{"concat", {1, "x", true}}, {"charAt", {-1}}, {"slice", {2, 1}}, {"substring", {-5, 99}}},
			{"undefined", "undefined", "NaN", "97", "ab", "bc", "ab", "undefined", "abc", "abc1xtrue", "undefined", "",
				"abc"}),
		onString("search", "abcabc", {{"indexOf", {"c"}}, {"lastIndexOf", {"c"}}, {"lastIndexOf", {"c", 3}},
			{"indexOf", {}}, {"lastIndexOf", {}}, {"indexOf", {"c", 3}}, {"indexOf", {"z"}},
			// Starts outside the text and empty patterns stay inside it.
			{"indexOf", {"a", -5}}, {"indexOf", {"a", 99}}, {"lastIndexOf", {"a", 2147483647}}, {"indexOf", {""}},
			{"lastIndexOf", {""}}},
			{"2", "5", "5", "-1", "-1", "5", "-1", "-1", "-1", "-1", "0", "6"}),
	});
	// length is a property of the value: bytes, not characters.
	SwfActions a;
	set(a, "s", "h\xC3\xA9llo");
	traceMember(a, "s", "length");
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"6"}));
}

TEST_F(BuiltinFixture, SplitFollowsItsDelimiterAndLimit)
{
	expectCases({
		splitCase("a,b,,c", {","}, "a|b||c", 4),
		splitCase("a,b,", {","}, "a|b", 2),
		splitCase("", {","}, "", 1),
		splitCase("abc", {""}, "a|b|c", 3),
		splitCase("a,b,c", {",", 2}, "a|b", 2),
		splitCase("abc", {}, "a|b|c", 3),
		splitCase("a,b", {",", 0}, "", 0),
		splitCase("a,b", {",", 2147483647}, "a|b", 2),
		splitCase("h\xC3\xA9", {""}, "h|\xC3\xA9", 2),
		splitCase("a::b", {"::"}, "a|b", 2),
		splitCase("aundefinedb", {SwfPush::undefined()}, "a|b", 2),
	});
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
