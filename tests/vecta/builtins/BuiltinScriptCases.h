/*
 * Assembles small ActionScript programs opcode by opcode and pairs each with the trace lines it
 * has to print, in order. The helpers at the top append to a SwfActions buffer; the table
 * functions combine them into cases, which the fixture plays and compares line by line. Steps
 * within a case share the movie's variables, so a line often depends on the calls before it, and
 * inserting a trace shifts the expected strings after it. The odd-call scripts carry no expected
 * lines and stay outside the gathered tables.
 */
#ifndef KESTRANE_TESTS_VECTA_BUILTINS_BUILTINSCRIPTCASES_H
#define KESTRANE_TESTS_VECTA_BUILTINS_BUILTINSCRIPTCASES_H

// The scripts of the Array and String tests with the traces they must give; the fuzz seed writer
// writes them as seeds of the interpreter's target.

#include <string>
#include <vector>

#include "BuiltinScriptHelpers.h"

namespace vecta_test
{

// trace(name[i]) for each index.
inline void traceElements(SwfActions& a, const std::string& name, std::vector<SwfPush> indexes)
{
	// An index may be a number or a string, so the same loop reads elements and ordinary members
	// such as "5a". Trace consumes the value read, which leaves the stack as it was.
	for (const SwfPush& i : indexes)
		a.getVariable(name).push({i}).op(SwfOp::GetMember).op(SwfOp::Trace);
}

inline void traceLength(SwfActions& a, const std::string& name)
{
	traceMember(a, name, "length");
}

// s = text; then trace(s.method(args)) for each call.
struct SCall
{
	// Kept as a bare pointer, so the text has to outlive the SCall; the tables pass literals.
	const char* method;
	std::vector<SArg> args;
};

// All calls go into one script on the same s, so expected needs one line per call, in the order of
// calls.
inline SScriptCase onString(const char* name, const char* text, const std::vector<SCall>& calls, std::vector<std::string> expected)
{
	SwfActions a;
	set(a, "s", text);
	for (const SCall& c : calls)
		traceOn(a, "s", c.method, c.args);
	return SScriptCase{name, a, expected};
}

// trace(array.join("|")) of what s.split(args) answers, then its length.
inline SScriptCase splitCase(const char* text, const std::vector<SArg>& args, const std::string& joined, int length)
{
	SwfActions a;
	set(a, "s", text);
	// setTo runs the builder at once on the same assembler, after pushing the name "parts", so
	// capturing args by reference is enough and SetVariable finds the name beneath the array.
	setTo(a, "parts", [&](SwfActions& b) { callOn(b, "s", "split", args); });
	// The bar keeps the joint visible: a comma could be mistaken for one left over from the text
	// that was split.
	traceOn(a, "parts", "join", {"|"});
	// The joined text cannot tell an array without elements from one that holds a single empty
	// string; the length can.
	traceMember(a, "parts", "length");
	// The text doubles as the name of the case, so two cases on "abc" report failures under the
	// same name and differ just in their values.
	return SScriptCase{text, a, {joined, std::to_string(length)}};
}

inline std::vector<SScriptCase> arrayBasicCases()
{
	return {
		scriptCase("new Array(3)", [](SwfActions& a) {
			// A single number is a size, not an element: the length is 3 and element 2 reads as
			// undefined.
			setTo(a, "x", [](SwfActions& b) { construct(b, "Array", {3}); });
			traceLength(a, "x");
			traceElements(a, "x", {2});
			// Arrays made by the constructor and by InitArray are instances of Array.
			a.getVariable("x").getVariable("Array").op(SwfOp::InstanceOf).op(SwfOp::Trace);
			setArray(a, "y", {1});
			a.getVariable("y").getVariable("Array").op(SwfOp::InstanceOf).op(SwfOp::Trace);
		}, {"3", "undefined", "true", "true"}),
		scriptCase("new Array(1, 2) and ('x')", [](SwfActions& a) {
			setTo(a, "x", [](SwfActions& b) { construct(b, "Array", {1, 2}); });
			traceElements(a, "x", {0, 1});
			// A single string does not become an element either: the length traced is 0. Two
			// strings, as in the call for z below, do become elements.
			setTo(a, "y", [](SwfActions& b) { construct(b, "Array", {"x"}); });
			traceLength(a, "y");
			// Called without new it makes an array too.
			setTo(a, "z", [](SwfActions& b) { call(b, "Array", {"p", "q"}); });
			traceOn(a, "z", "join");
		}, {"1", "2", "0", "p,q"}),
		scriptCase("joins use the own strings", [](SwfActions& a) {
			setArray(a, "n", {1, 2, 3});
			// Join gives text just for elements that hold strings, so three numbers leave nothing
			// but their two separators: ",,".
			traceOn(a, "n", "join");
			a.getVariable("n").op(SwfOp::Trace);
			traceOn(a, "n", "toString");
			setArray(a, "s", {"a", "b"});
			traceOn(a, "s", "join");
			traceOn(a, "s", "join", {"-"});
			// A separator that is no string counts as empty, hence "ab" and not "a5b".
			traceOn(a, "s", "join", {5});
			setTo(a, "e", [](SwfActions& b) { construct(b, "Array"); });
			traceOn(a, "e", "join");
		}, {",,", ",,", ",,", "a,b", "a-b", "ab", ""}),
		scriptCase("digit names address elements", [](SwfActions& a) {
			setTo(a, "x", [](SwfActions& b) { construct(b, "Array"); });
			// Writing "5" to the empty array grows it to length 6. Reading "7" past the end
			// answers undefined and does not grow it.
			a.getVariable("x").push({"5", "five"}).op(SwfOp::SetMember);
			traceLength(a, "x");
			traceElements(a, "x", {"5", "7"});
			a.getVariable("x").push({"", "zero"}).op(SwfOp::SetMember);
			traceElements(a, "x", {0, ""});
			// A name with another character is an ordinary member.
			a.getVariable("x").push({"5a", "other"}).op(SwfOp::SetMember);
			traceElements(a, "x", {"5a"});
			traceLength(a, "x");
		}, {"6", "five", "undefined", "zero", "zero", "other", "6"}),
		scriptCase("arguments.length", [](SwfActions& a) {
			// DefineFunction2 without flags: the call makes its arguments array.
			a.defineFunction2("f", 1, 0, {}, "endF");
			a.getVariable("arguments").push({"length"}).op(SwfOp::GetMember).op(SwfOp::Trace);
			traceElements(a, "arguments", {1});
			// The label ends the function body. What comes before it runs when f is called below,
			// with three arguments though none is declared by name.
			a.label("endF");
			call(a, "f", {"a", "b", "c"}).op(SwfOp::Pop);
		}, {"3", "b"}),
	};
}

inline std::vector<SScriptCase> arrayMethodCases()
{
	return {
		scriptCase("push pop shift unshift reverse", [](SwfActions& a) {
			setArray(a, "x", {"b"});
			// Push and unshift answer the new length: b grows to b,c,d (3), then to a,b,c,d (4).
			// Pop and shift then take d and a off the ends, leaving b,c.
			traceOn(a, "x", "push", {"c", "d"});
			traceOn(a, "x", "unshift", {"a"});
			traceOn(a, "x", "pop");
			traceOn(a, "x", "shift");
			traceOn(a, "x", "join");
			// Reverse works in place and answers undefined, so the new order shows up in the join
			// that follows.
			callOn(a, "x", "reverse").op(SwfOp::Trace);
			traceOn(a, "x", "join");
			setArray(a, "e", {});
			traceOn(a, "e", "pop");
			traceOn(a, "e", "shift");
			traceLength(a, "e");
		}, {"3", "4", "d", "a", "b,c", "undefined", "c,b", "undefined", "undefined", "0"}),
		scriptCase("concat takes arrays and skips the rest", [](SwfActions& a) {
			setArray(a, "x", {"a"});
			setArray(a, "y", {"b", "c"});
			// The array y is spread into its elements and the string is dropped. x is receiver and
			// argument at once: a, then b,c, then a again, while x itself keeps its one element.
			setTo(a, "z", [](SwfActions& b) { callOn(b, "x", "concat", {SArg::var("y"), "skipped", SArg::var("x")}); });
			traceOn(a, "z", "join");
			traceOn(a, "x", "join");
		}, {"a,b,c,a", "a"}),
		scriptCase("slice", [](SwfActions& a) {
			setArray(a, "x", {"a", "b", "c", "d", "e"});
			// A negative start counts from the end: 5 - 2 = 3, which leaves d,e.
			callOn(a, "x", "slice", {-2}).push({"join"}).op(SwfOp::CallMethod);
			a.op(SwfOp::Trace);
			// An end before the start gives an empty array; the two are not swapped.
			setTo(a, "s", [](SwfActions& b) { callOn(b, "x", "slice", {3, 1}); });
			traceLength(a, "s");
			setTo(a, "s", [](SwfActions& b) { callOn(b, "x", "slice", {-1e300, 1e300}); });
			traceOn(a, "s", "join");
			// The end becomes 5 - 3 = 2, so just element 1 is copied.
			setTo(a, "s", [](SwfActions& b) { callOn(b, "x", "slice", {1, -3}); });
			traceOn(a, "s", "join");
			traceOn(a, "x", "join");
		}, {"d,e", "0", "a,b,c,d,e", "b", "a,b,c,d,e"}),
		scriptCase("splice", [](SwfActions& a) {
			setArray(a, "x", {"a", "b", "c", "d"});
			// Splice answers the removed elements and changes x itself: b,c go to r and a,d stay.
			setTo(a, "r", [](SwfActions& b) { callOn(b, "x", "splice", {1, 2}); });
			traceOn(a, "r", "join");
			traceOn(a, "x", "join");
			setArray(a, "x", {"a", "b", "c", "d"});
			// A start equal to the length is valid and appends.
			callOn(a, "x", "splice", {4, 0, "x"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			callOn(a, "x", "splice", {1, 1, "y"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			// Extreme numbers clamp.
			callOn(a, "x", "splice", {1e300, 1e300, "z"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			// Without a count everything from the start on is removed. The start clamps to 0, so r
			// receives all six elements and x is left empty.
			setTo(a, "r", [](SwfActions& b) { callOn(b, "x", "splice", {-1e300}); });
			traceOn(a, "r", "join");
			traceLength(a, "x");
			callOn(a, "x", "splice", {0, 0, "only"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
		}, {"b,c", "a,d", "a,b,c,d,x", "a,y,c,d,x", "a,y,c,d,x,z", "a,y,c,d,x,z", "0", "only"}),
	};
}

inline std::vector<SScriptCase> arraySortCases()
{
	return {
		scriptCase("plain, descending, case-insensitive", [](SwfActions& a) {
			setArray(a, "x", {"b", "a", "c"});
			callOn(a, "x", "sort").op(SwfOp::Pop);
			traceOn(a, "x", "join");
			// An SArg can hold a constant, a register or a variable but not a member, so the flag
			// travels through register 1. StoreRegister leaves its value on the stack, hence the
			// Pop.
			a.getVariable("Array").push({"DESCENDING"}).op(SwfOp::GetMember).storeRegister(1).op(SwfOp::Pop);
			callOn(a, "x", "sort", {SwfPush::reg(1)}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			setArray(a, "y", {"b", "C", "a", "B"});
			callOn(a, "y", "sort").op(SwfOp::Pop);
			traceOn(a, "y", "join");
			// Flag 1 ignores case. B and b then compare equal and come out in the order the
			// previous sort left them: a,B,b,C.
			callOn(a, "y", "sort", {1}).op(SwfOp::Pop);
			traceOn(a, "y", "join");
		}, {"a,b,c", "c,b,a", "B,C,a,b", "a,B,b,C"}),
		scriptCase("numeric", [](SwfActions& a) {
			setArray(a, "x", {10, 9, 1});
			a.getVariable("Array").push({"NUMERIC"}).op(SwfOp::GetMember).storeRegister(1).op(SwfOp::Pop);
			// The sorted array is also the answer, printed as ",," because numbers join as
			// nothing. The elements are therefore traced one by one.
			callOn(a, "x", "sort", {SwfPush::reg(1)}).op(SwfOp::Trace);
			traceElements(a, "x", {0, 1, 2});
			callOn(a, "x", "sort", {18}).op(SwfOp::Pop);
			traceElements(a, "x", {0, 1, 2});
		}, {",,", "1", "9", "10", "10", "9", "1"}),
		scriptCase("compare function", [](SwfActions& a) {
			// function desc(p, q) { return p < q ? 1 : 0; }   (p is the later element)
			a.defineFunction("later", {"p", "q"}, "endLater");
			a.getVariable("q").getVariable("p").op(SwfOp::Less2).op(SwfOp::Return);
			a.label("endLater");
			setArray(a, "x", {"b", "c", "a"});
			callOn(a, "x", "sort", {SArg::var("later")}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			// Answering 2 orders no pair; every element stays.
			a.defineFunction("two", {}, "endTwo");
			a.push({2}).op(SwfOp::Return);
			a.label("endTwo");
			setArray(a, "y", {"c", "a", "b", "a"});
			callOn(a, "y", "sort", {SArg::var("two")}).op(SwfOp::Pop);
			traceLength(a, "y");
			// The order left by the odd compare function is not checked; a plain sort afterwards
			// shows that no element was lost or doubled.
			callOn(a, "y", "sort").op(SwfOp::Pop);
			traceOn(a, "y", "join");
		}, {"a,b,c", "4", "a,a,b,c"}),
		scriptCase("a compare function that changes the array", [](SwfActions& a) {
			// function meddle() { x.pop(); x.push(1, 2, 3); x.splice(0); return 1; }
			a.defineFunction("meddle", {}, "endMeddle");
			// x is looked up by name when the function runs, so it may be set after the
			// definition. Each Pop drops a result the script does not use.
			callOn(a, "x", "pop").op(SwfOp::Pop);
			callOn(a, "x", "push", {1, 2, 3}).op(SwfOp::Pop);
			callOn(a, "x", "splice", {0}).op(SwfOp::Pop);
			a.push({1}).op(SwfOp::Return);
			a.label("endMeddle");
			setArray(a, "x", {"c", "b", "a", "d", "e"});
			callOn(a, "x", "sort", {SArg::var("meddle")}).op(SwfOp::Pop);
			// Every callback empties x, yet the sort must end with the five elements it began
			// with. Their order is left open.
			traceLength(a, "x");
		}, {"5"}),
	};
}

// The test that runs this table also expects the log message about the limit of 1048576 elements,
// so some script here has to keep exceeding it.
inline std::vector<SScriptCase> arrayBoundCases()
{
	return {
		scriptCase("constructor sizes", [](SwfActions& a) {
			for (const SArg& n : {SArg(-1), SArg(2147483647), SArg(1e300), SArg(-1e300)})
			{
				setTo(a, "x", [&](SwfActions& b) { construct(b, "Array", {n}); });
				traceLength(a, "x");
			}
		}, {"0", "0", "0", "0"}),
		scriptCase("huge digit names are ordinary members", [](SwfActions& a) {
			setArray(a, "x", {});
			// These names catch wrapped arithmetic: 4294967296 cut to 32 bits would be index 0,
			// and 4294967295 plus one would be length 0. 1048576 is the first index past the
			// limit. Each must read back its own text while the length stays 0.
			for (const char* name : {"4294967296", "99999999999999999999", "4294967295", "1048576"})
			{
				a.getVariable("x").push({name, name}).op(SwfOp::SetMember);
				traceElements(a, "x", {name});
			}
			traceLength(a, "x");
			// The last index an array holds.
			a.getVariable("x").push({"1048575", "last"}).op(SwfOp::SetMember);
			traceLength(a, "x");
		}, {"4294967296", "99999999999999999999", "4294967295", "1048576", "0", "1048576"}),
	};
}

// Positions count characters, not bytes: the two-byte é is one character with code 233. On "abc",
// substring(2, 0) swaps its ends and gives "ab", whereas slice(2, 1) gives nothing.
inline std::vector<SScriptCase> stringMethodCases()
{
	return {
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
	};
}

// An empty piece between separators is kept ("a,b,,c" gives 4), but a trailing separator adds none
// ("a,b," gives 2). A missing separator splits into characters, whereas an undefined one is passed
// on as the text "undefined".
inline std::vector<SScriptCase> stringSplitCases()
{
	return {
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
	};
}

//! Scripts that call every global function and every method of Math, Date, strings, numbers,
//! booleans and arrays with odd arguments: the fuzz seeds that reach each built-in.
inline std::vector<SwfActions> builtinOddCallScripts()
{
	// Each list yields one script and goes to every call in it. The variables o and x are set at
	// the top of the script, before any call reads them.
	const std::vector<std::vector<SArg>> oddArgs{{}, {SwfPush::undefined(), SwfPush::null()},
		{-1e300, 1e300, 0.0 / 0.0}, {"x", SArg::var("o"), -1}, {SArg::var("x"), 4294967296.0, "1,2", 2147483647}};
	// The test on these scripts expects 61 traces from each: 13 + 18 + 13 + 11 names from the four
	// lists, 4 number and boolean calls and 2 getTime-style getters. Adding a name here changes
	// that count.
	const char* const globals[] = {"ASSetPropFlags", "setInterval", "clearInterval", "getVersion", "getActiveController",
		"parseFloat", "parseInt", "isNaN", "String", "Number", "Boolean", "Date", "Array"};
	const char* const math[] = {"abs", "acos", "asin", "atan", "ceil", "cos", "exp", "floor", "log", "random", "round",
		"sin", "sqrt", "tan", "atan2", "max", "min", "pow"};
	const char* const strings[] = {"toString", "fromCharCode", "charCodeAt", "concat", "indexOf", "lastIndexOf",
		"slice", "split", "substring", "substr", "toLowerCase", "toUpperCase", "charAt"};
	const char* const arrays[] = {"toString", "push", "pop", "concat", "join", "reverse", "sort", "shift", "unshift",
		"slice", "splice"};
	std::vector<SwfActions> scripts;
	for (const std::vector<SArg>& args : oddArgs)
	{
		SwfActions a;
		a.push({"o", "a", 1, 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
		setArray(a, "x", {"b", 2, "a"});
		set(a, "s", "h\xC3\xA9llo,");
		set(a, "n", -255);
		set(a, "b", true);
		setTo(a, "d", [](SwfActions& b) { construct(b, "Date"); });
		for (const char* name : globals)
			traceCall(a, name, args);
		for (const char* name : math)
			traceOn(a, "Math", name, args);
		for (const char* name : strings)
			traceOn(a, "s", name, args);
		// The methods run on one x, so each sees what the earlier ones left. With the last list x
		// is its own argument, and push puts the array inside itself.
		for (const char* name : arrays)
			traceOn(a, "x", name, args);
		for (const char* name : {"toString", "valueOf"})
		{
			traceOn(a, "n", name, args);
			traceOn(a, "b", name, args);
		}
		traceOn(a, "d", "getFullYear", args);
		// o is a plain object and no Date; the call still has to trace a line to keep the count.
		traceOn(a, "o", "getTime", args);
		scripts.push_back(a);
	}
	return scripts;
}

//! Every table above, for the seed writer.
inline std::vector<std::vector<SScriptCase>> builtinCaseTables()
{
	// A new table reaches the seed writer through this list, so it has to be added here as well as
	// to its test.
	return {arrayBasicCases(), arrayMethodCases(), arraySortCases(), arrayBoundCases(), stringMethodCases(),
		stringSplitCases()};
}

} // namespace vecta_test

#endif
