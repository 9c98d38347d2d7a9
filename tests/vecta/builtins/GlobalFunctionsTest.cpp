// The global functions, interval timers and the flash package, seen through the traces of movies
// written by the SWF writer; timers run over a scripted schedule of advances.
#include <algorithm>

#include "BuiltinScriptCases.h"
#include "BuiltinTestSupport.h"

using namespace vecta_test;

namespace
{

// function name(params) { trace(text); trace(each param) }
void defineTracer(SwfActions& a, const std::string& name, const std::string& text, const std::vector<std::string>& params = {})
{
	const std::string end = "end_" + name;
	a.defineFunction(name, params, end);
	a.trace(text);
	for (const std::string& p : params)
		a.getVariable(p).op(SwfOp::Trace);
	a.label(end);
}

struct TimerFixture : BuiltinFixture
{
	vecta::root* Root = nullptr;

	void start(SwfActions script)
	{
		traces().clear();
		script.op(SwfOp::Stop);
		Root = play(scriptMovie(script));
		ASSERT_NE(Root, nullptr);
		frames(Root);
	}
	// The traces of one advance of that many seconds.
	std::vector<std::string> advance(float seconds)
	{
		traces().clear();
		Root->advance(seconds, false);
		return traces();
	}
};

} // namespace

TEST_F(TimerFixture, AFunctionTimerFiresOncePerIntervalPassedWithItsParameters)
{
	SwfActions a;
	a.defineFunction("f", {"x", "y"}, "endF");
	// this == undefined: a script function's this is an object slot, so it reads as null.
	a.push({"this"}).op(SwfOp::GetVariable).push({SwfPush::undefined()}).op(SwfOp::Equals2).op(SwfOp::Trace);
	a.getVariable("x").op(SwfOp::Trace).getVariable("y").op(SwfOp::Trace);
	a.label("endF");
	call(a, "setInterval", {SArg::var("f"), 100, "a", "b"}).op(SwfOp::Pop);
	start(a);
	const std::vector<std::string> fired{"true", "a", "b"};
	EXPECT_TRUE(advance(0.06f).empty());
	EXPECT_EQ(advance(0.05f), fired);
	EXPECT_TRUE(advance(0.05f).empty());
	// One long advance fires once: the excess is dropped.
	EXPECT_EQ(advance(0.35f), fired);
	EXPECT_TRUE(advance(0.09f).empty());
}

TEST_F(TimerFixture, ZeroAndNegativeIntervalsFireOnEveryAdvanceAndNaNNever)
{
	SwfActions a;
	defineTracer(a, "zero", "0");
	defineTracer(a, "negative", "-5");
	defineTracer(a, "never", "x");
	call(a, "setInterval", {SArg::var("zero"), 0}).op(SwfOp::Pop);
	call(a, "setInterval", {SArg::var("negative"), -5}).op(SwfOp::Pop);
	call(a, "setInterval", {SArg::var("never"), "x"}).op(SwfOp::Pop);
	start(a);
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(advance(0.001f), (std::vector<std::string>{"0", "-5"})) << i;
}

TEST_F(TimerFixture, AMethodTimerCallsItsObjectAndBadFormsAnswerNull)
{
	// obj = {n: "obj"}; obj.tick = function () { trace(this.n); }
	SwfActions a;
	a.push({"obj", "n", "obj", 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.getVariable("obj").push({"tick"});
	a.defineFunction("", {}, "endTick");
	a.push({"this"}).op(SwfOp::GetVariable).push({"n"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.label("endTick");
	a.op(SwfOp::SetMember);
	defineTracer(a, "f", "f");
	call(a, "setInterval", {SArg::var("obj"), "tick", 50}).op(SwfOp::Pop);
	call(a, "setInterval", {SArg::var("obj"), "missing", 50}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	call(a, "setInterval", {SArg::var("f")}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	call(a, "setInterval", {7, "tick", 50}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	start(a);
	EXPECT_EQ(traces(), (std::vector<std::string>{"null", "null", "null"}));
	EXPECT_EQ(advance(0.05f), (std::vector<std::string>{"obj"}));
}

TEST_F(TimerFixture, ClearIntervalInsideTheCallbackStopsItAndTwiceIsHarmless)
{
	// function f() { trace("f"); clearInterval(t); clearInterval(t); clearInterval(); }
	SwfActions a;
	a.defineFunction("f", {}, "endF");
	a.trace("f");
	call(a, "clearInterval", {SArg::var("t")}).op(SwfOp::Pop);
	call(a, "clearInterval", {SArg::var("t")}).op(SwfOp::Pop);
	call(a, "clearInterval").op(SwfOp::Pop);
	a.label("endF");
	a.push({"t"});
	call(a, "setInterval", {SArg::var("f"), 10});
	a.op(SwfOp::SetVariable);
	start(a);
	EXPECT_EQ(advance(0.02f), (std::vector<std::string>{"f"}));
	EXPECT_TRUE(advance(0.02f).empty());
	EXPECT_EQ(Root->get_frame_listeners().size(), 0);
}

TEST_F(TimerFixture, ATimerThatClearsAndAddsItselfAgainFiresOncePerAdvance)
{
	// function f() { trace("f"); clearInterval(t); t = setInterval(f, 0); }
	SwfActions a;
	a.defineFunction("f", {}, "endF");
	a.trace("f");
	call(a, "clearInterval", {SArg::var("t")}).op(SwfOp::Pop);
	a.push({"t"});
	call(a, "setInterval", {SArg::var("f"), 0});
	a.op(SwfOp::SetVariable);
	a.label("endF");
	a.push({"t"});
	call(a, "setInterval", {SArg::var("f"), 0});
	a.op(SwfOp::SetVariable);
	start(a);
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(advance(0.01f), (std::vector<std::string>{"f"})) << i;
	EXPECT_EQ(Root->get_frame_listeners().size(), 1);
}

TEST_F(TimerFixture, ATimerWhoseValueWasDroppedKeepsFiringAcrossGarbagePasses)
{
	// function f(p) { trace(p.k); } setInterval(f, 500, {k: "kept"}); nothing else holds either.
	SwfActions a;
	a.defineFunction("f", {"p"}, "endF");
	a.getVariable("p").push({"k"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.label("endF");
	a.push({"k", "kept", 1}).op(SwfOp::InitObject).storeRegister(1).op(SwfOp::Pop);
	call(a, "setInterval", {SArg::var("f"), 500, SwfPush::reg(1)}).op(SwfOp::Pop);
	a.push({"f", SwfPush::undefined()}).op(SwfOp::SetVariable);
	start(a);
	// Each advance fires it and then runs the root's garbage pass (every 2 s of movie time).
	for (int pass = 0; pass < 3; ++pass)
		EXPECT_EQ(advance(2.1f), (std::vector<std::string>{"kept"})) << pass;
}

namespace
{
// o = {a: 1, b: 2, c: 3}; then the flags call; then the names for-in lists, sorted, joined.
SwfActions propFlagsScript(const std::vector<SArg>& args)
{
	SwfActions a;
	a.push({"o", "a", 1, "b", 2, "c", 3, 3}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.push({"names", "k", "a", 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	setArray(a, "list", {"a"});
	call(a, "ASSetPropFlags", args).op(SwfOp::Pop);
	// s = ""; for (k in o) s = s + k; trace(s); o.a = 9; trace(o.a);
	set(a, "s", "");
	a.getVariable("o").op(SwfOp::Enumerate2);
	a.label("loop");
	a.storeRegister(0).push({SwfPush::null()}).op(SwfOp::Equals2).branchIf("done");
	a.push({"s"}).getVariable("s").push({SwfPush::reg(0)}).op(SwfOp::Add2).op(SwfOp::SetVariable);
	a.jump("loop");
	a.label("done");
	a.getVariable("s").op(SwfOp::Trace);
	a.getVariable("o").push({"a", 9}).op(SwfOp::SetMember);
	traceMember(a, "o", "a");
	return a;
}

std::string sorted(std::string s)
{
	std::sort(s.begin(), s.end());
	return s;
}
} // namespace

TEST_F(BuiltinFixture, ASSetPropFlagsChangesTheFlagsOfTheMembersItNames)
{
	struct SCase
	{
		const char* name;
		std::vector<SArg> args;
		std::string listed; // sorted
		std::string a;      // o.a after writing 9
	};
	const SCase cases[] = {
		{"hide all", {SArg::var("o"), SwfPush::null(), 1}, "", "9"},
		{"names object makes a read-only", {SArg::var("o"), SArg::var("names"), 4}, "abc", "1"},
		{"both masks 0 act as hiding all", {SArg::var("o"), SwfPush::null(), 0, 0}, "", "9"},
		{"an array names nothing", {SArg::var("o"), SArg::var("list"), 4}, "abc", "9"},
		{"a string is no names object", {SArg::var("o"), "a,b", 4}, "abc", "1"},
	};
	for (const SCase& c : cases)
	{
		const std::vector<std::string> lines = runOnce(propFlagsScript(c.args));
		ASSERT_EQ(lines.size(), 2u) << c.name;
		EXPECT_EQ(sorted(lines[0]), c.listed) << c.name;
		EXPECT_EQ(lines[1], c.a) << c.name;
	}
	EXPECT_FALSE(Log.contains("assetpropflags for NULL object"));
	runOnce(propFlagsScript({5, SwfPush::null(), 1}));
	EXPECT_TRUE(Log.contains("error: assetpropflags for NULL object\n"));
}

TEST_F(BuiltinFixture, ThreeArgumentsClearEveryFlagFirstOnlyInAVersion5Movie)
{
	// o.a is hidden and read-only, then ASSetPropFlags(o, null, 2) in a movie of each version.
	SwfActions a;
	a.push({"o", "a", 1, 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	call(a, "ASSetPropFlags", {SArg::var("o"), SwfPush::null(), 5, 0}).op(SwfOp::Pop);
	call(a, "ASSetPropFlags", {SArg::var("o"), SwfPush::null(), 2}).op(SwfOp::Pop);
	a.getVariable("o").push({"a", 9}).op(SwfOp::SetMember);
	traceMember(a, "o", "a");
	a.op(SwfOp::Stop);
	for (const int version : {5, 6})
	{
		SwfWriter w(static_cast<std::uint8_t>(version));
		w.setFrameCount(1);
		w.doAction(a);
		w.showFrame();
		w.end();
		traces().clear();
		vecta::root* r = play(w);
		ASSERT_NE(r, nullptr);
		frames(r);
		EXPECT_EQ(traces(), (std::vector<std::string>{version == 5 ? "9" : "1"})) << version;
	}
}

TEST_F(BuiltinFixture, NumberReadersVersionAndPackages)
{
	SwfActions a;
	const std::vector<std::vector<SArg>> floats{{"3.5"}, {"3.5px"}, {" 2"}, {}, {"1", "2"}};
	for (const auto& args : floats)
		traceCall(a, "parseFloat", args);
	const std::vector<std::vector<SArg>> ints{{"42"}, {"42", 16}, {"4.2"}, {}};
	for (const auto& args : ints)
		traceCall(a, "parseInt", args);
	const std::vector<std::vector<SArg>> nans{{}, {"x"}, {3}, {3, 4}};
	for (const auto& args : nans)
		traceCall(a, "isNaN", args);
	traceCall(a, "getVersion");
	// The global's $version; the root clip has its own, the player's version text.
	a.getVariable("_global").push({"$version"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.getVariable("$version").op(SwfOp::Trace);
	traceCall(a, "getActiveController");
	// Math and math are one object; flash.geom is an object.
	a.getVariable("Math").getVariable("math").op(SwfOp::StrictEquals).op(SwfOp::Trace);
	a.getVariable("flash").push({"geom"}).op(SwfOp::GetMember).op(SwfOp::TypeOf).op(SwfOp::Trace);
	a.getVariable("flash").push({"geom"}).op(SwfOp::GetMember).push({"Point"}).op(SwfOp::GetMember).op(SwfOp::TypeOf).op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"3.5", "NaN", "2", "NaN", "NaN", "42", "42", "NaN", "NaN", "true",
		"true", "false", "true", "LINUX", "vectaSWF", "LINUX", "0", "true", "object", "function"}));
	EXPECT_EQ(std::count_if(Log.lines().begin(), Log.lines().end(),
				  [](const VectaLog::SLine& line) { return line.text == "parseInt: radix is not yet supported\n"; }),
		1);
}

TEST_F(BuiltinFixture, OddArgumentsReachEveryBuiltInAndEachCallTraces)
{
	for (const SwfActions& script : builtinOddCallScripts())
	{
		Player->set_as_garbage();
		const std::vector<std::string> lines = runOnce(script);
		// 13 globals, 18 Math functions, 13 string and 11 array methods, 4 number and boolean
		// calls, a Date getter and one on an object that is no Date.
		EXPECT_EQ(lines.size(), 61u);
	}
}
