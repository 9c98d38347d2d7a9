// The Array class: the constructor, InitArray, element access by name, the methods of the Array
// method table and their bounds, seen through the traces of movies.
#include "BuiltinTestSupport.h"
#include "vecta/as_array.h"

using namespace vecta_test;

namespace
{
// trace(name[i]) for each index.
void traceElements(SwfActions& a, const std::string& name, std::vector<SwfPush> indexes)
{
	for (const SwfPush& i : indexes)
		a.getVariable(name).push({i}).op(SwfOp::GetMember).op(SwfOp::Trace);
}

void traceLength(SwfActions& a, const std::string& name)
{
	traceMember(a, name, "length");
}
} // namespace

TEST_F(BuiltinFixture, ArrayConstructorJoinAndElementNames)
{
	expectCases({
		scriptCase("new Array(3)", [](SwfActions& a) {
			setTo(a, "x", [](SwfActions& b) { construct(b, "Array", {3}); });
			traceLength(a, "x");
			traceElements(a, "x", {2});
		}, {"3", "undefined"}),
		scriptCase("new Array(1, 2) and ('x')", [](SwfActions& a) {
			setTo(a, "x", [](SwfActions& b) { construct(b, "Array", {1, 2}); });
			traceElements(a, "x", {0, 1});
			setTo(a, "y", [](SwfActions& b) { construct(b, "Array", {"x"}); });
			traceLength(a, "y");
			// Called without new it makes an array too.
			setTo(a, "z", [](SwfActions& b) { call(b, "Array", {"p", "q"}); });
			traceOn(a, "z", "join");
		}, {"1", "2", "0", "p,q"}),
		scriptCase("joins use the own strings", [](SwfActions& a) {
			setArray(a, "n", {1, 2, 3});
			traceOn(a, "n", "join");
			a.getVariable("n").op(SwfOp::Trace);
			traceOn(a, "n", "toString");
			setArray(a, "s", {"a", "b"});
			traceOn(a, "s", "join");
			traceOn(a, "s", "join", {"-"});
			traceOn(a, "s", "join", {5});
			setTo(a, "e", [](SwfActions& b) { construct(b, "Array"); });
			traceOn(a, "e", "join");
		}, {",,", ",,", ",,", "a,b", "a-b", "ab", ""}),
		scriptCase("digit names address elements", [](SwfActions& a) {
			setTo(a, "x", [](SwfActions& b) { construct(b, "Array"); });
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
			a.label("endF");
			call(a, "f", {"a", "b", "c"}).op(SwfOp::Pop);
		}, {"3", "b"}),
	});
}

TEST_F(BuiltinFixture, ArrayMethodsChangeAndCopyAsTheirTableSays)
{
	expectCases({
		scriptCase("push pop shift unshift reverse", [](SwfActions& a) {
			setArray(a, "x", {"b"});
			traceOn(a, "x", "push", {"c", "d"});
			traceOn(a, "x", "unshift", {"a"});
			traceOn(a, "x", "pop");
			traceOn(a, "x", "shift");
			traceOn(a, "x", "join");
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
			setTo(a, "z", [](SwfActions& b) { callOn(b, "x", "concat", {SArg::var("y"), "skipped", SArg::var("x")}); });
			traceOn(a, "z", "join");
			traceOn(a, "x", "join");
		}, {"a,b,c,a", "a"}),
		scriptCase("slice", [](SwfActions& a) {
			setArray(a, "x", {"a", "b", "c", "d", "e"});
			callOn(a, "x", "slice", {-2}).push({"join"}).op(SwfOp::CallMethod);
			a.op(SwfOp::Trace);
			setTo(a, "s", [](SwfActions& b) { callOn(b, "x", "slice", {3, 1}); });
			traceLength(a, "s");
			setTo(a, "s", [](SwfActions& b) { callOn(b, "x", "slice", {-1e300, 1e300}); });
			traceOn(a, "s", "join");
			setTo(a, "s", [](SwfActions& b) { callOn(b, "x", "slice", {1, -3}); });
			traceOn(a, "s", "join");
			traceOn(a, "x", "join");
		}, {"d,e", "0", "a,b,c,d,e", "b", "a,b,c,d,e"}),
		scriptCase("splice", [](SwfActions& a) {
			setArray(a, "x", {"a", "b", "c", "d"});
			setTo(a, "r", [](SwfActions& b) { callOn(b, "x", "splice", {1, 2}); });
			traceOn(a, "r", "join");
			traceOn(a, "x", "join");
			setArray(a, "x", {"a", "b", "c", "d"});
			callOn(a, "x", "splice", {4, 0, "x"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			callOn(a, "x", "splice", {1, 1, "y"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			// Extreme numbers clamp.
			callOn(a, "x", "splice", {1e300, 1e300, "z"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			setTo(a, "r", [](SwfActions& b) { callOn(b, "x", "splice", {-1e300}); });
			traceOn(a, "r", "join");
			traceLength(a, "x");
			callOn(a, "x", "splice", {0, 0, "only"}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
		}, {"b,c", "a,d", "a,b,c,d,x", "a,y,c,d,x", "a,y,c,d,x,z", "a,y,c,d,x,z", "0", "only"}),
	});
}

TEST_F(BuiltinFixture, ArraySortOrdersByFlagsOrByTheCompareFunction)
{
	expectCases({
		scriptCase("plain, descending, case-insensitive", [](SwfActions& a) {
			setArray(a, "x", {"b", "a", "c"});
			callOn(a, "x", "sort").op(SwfOp::Pop);
			traceOn(a, "x", "join");
			a.getVariable("Array").push({"DESCENDING"}).op(SwfOp::GetMember).storeRegister(1).op(SwfOp::Pop);
			callOn(a, "x", "sort", {SwfPush::reg(1)}).op(SwfOp::Pop);
			traceOn(a, "x", "join");
			setArray(a, "y", {"b", "C", "a", "B"});
			callOn(a, "y", "sort").op(SwfOp::Pop);
			traceOn(a, "y", "join");
			callOn(a, "y", "sort", {1}).op(SwfOp::Pop);
			traceOn(a, "y", "join");
		}, {"a,b,c", "c,b,a", "B,C,a,b", "a,B,b,C"}),
		scriptCase("numeric", [](SwfActions& a) {
			setArray(a, "x", {10, 9, 1});
			a.getVariable("Array").push({"NUMERIC"}).op(SwfOp::GetMember).storeRegister(1).op(SwfOp::Pop);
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
			callOn(a, "y", "sort").op(SwfOp::Pop);
			traceOn(a, "y", "join");
		}, {"a,b,c", "4", "a,a,b,c"}),
		scriptCase("a compare function that changes the array", [](SwfActions& a) {
			// function meddle() { x.pop(); x.push(1, 2, 3); x.splice(0); return 1; }
			a.defineFunction("meddle", {}, "endMeddle");
			callOn(a, "x", "pop").op(SwfOp::Pop);
			callOn(a, "x", "push", {1, 2, 3}).op(SwfOp::Pop);
			callOn(a, "x", "splice", {0}).op(SwfOp::Pop);
			a.push({1}).op(SwfOp::Return);
			a.label("endMeddle");
			setArray(a, "x", {"c", "b", "a", "d", "e"});
			callOn(a, "x", "sort", {SArg::var("meddle")}).op(SwfOp::Pop);
			traceLength(a, "x");
		}, {"5"}),
	});
}

TEST_F(BuiltinFixture, ArraysRefuseHugeSizesAndIndexes)
{
	expectCases({
		scriptCase("constructor sizes", [](SwfActions& a) {
			for (const SArg& n : {SArg(-1), SArg(2147483647), SArg(1e300), SArg(-1e300)})
			{
				setTo(a, "x", [&](SwfActions& b) { construct(b, "Array", {n}); });
				traceLength(a, "x");
			}
		}, {"0", "0", "0", "0"}),
		scriptCase("huge digit names are ordinary members", [](SwfActions& a) {
			setArray(a, "x", {});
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
	});
	EXPECT_TRUE(Log.contains("beyond the 1048576 an array may hold"));
}

TEST_F(BuiltinFixture, InitArrayTakesNoMoreElementsThanTheStackHolds)
{
	SwfActions a;
	a.push({"x", "a", "b", 1000}).op(SwfOp::InitArray).op(SwfOp::SetVariable);
	EXPECT_TRUE(runOnce(a).empty());
	EXPECT_TRUE(Log.contains("error: InitArray of 1000 elements finds only 3 on the stack\n"));
}
