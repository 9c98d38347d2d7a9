// Math and Date, seen through the traces of movies; the program's clock is a manual one, the
// local zone UTC.
#include <cstdlib>
#include <ctime>

#include "../RandomModel.h"
#include "BuiltinTestSupport.h"
#include "brix/Clock.h"
#include "vecta/qs_random.h"

using namespace vecta_test;

namespace
{
struct ClockFixture : BuiltinFixture
{
	void SetUp() override
	{
		BuiltinFixture::SetUp();
		setenv("TZ", "UTC", 1);
		tzset();
	}
	// A fresh player whose warm-up sees the clock at that many seconds since 1970.
	void restartPlayerAt(std::uint64_t seconds)
	{
		Clock.SetWallOffsetMicroseconds(seconds * 1000000u);
		Movies.clear();
		Player = new (swf::MEMHINT_NONE) vecta::player(&Context);
	}
	brix::ManualClock Clock{0};
};

// trace(Math.name(args)).
void traceMath(SwfActions& a, const char* name, const std::vector<SArg>& args)
{
	traceOn(a, "Math", name, args);
}
} // namespace

TEST_F(BuiltinFixture, MathConstantsAndFunctions)
{
	SwfActions a;
	for (const char* spelling : {"PI", "pi", "Pi"})
	{
		a.getVariable("Math").push({spelling}).op(SwfOp::GetMember).push({3.141592653589793}).op(SwfOp::StrictEquals).op(SwfOp::Trace);
	}
	traceMember(a, "math", "Pi");
	traceMath(a, "round", {2.5});
	traceMath(a, "round", {-2.5});
	traceMath(a, "round", {-2.6});
	traceMath(a, "abs", {-0.0});
	traceMath(a, "abs", {-3});
	traceMath(a, "sqrt", {-1});
	traceMath(a, "sqrt", {16});
	traceMath(a, "max", {1, 2, 3});
	traceMath(a, "max", {0.0 / 0.0, 1});
	traceMath(a, "max", {1, 0.0 / 0.0});
	traceMath(a, "min", {1, 2});
	traceMath(a, "min", {0.0 / 0.0, 1});
	traceMath(a, "max", {});
	traceMath(a, "floor", {-1.5});
	traceMath(a, "ceil", {1.2});
	traceMath(a, "pow", {2, 10});
	traceMath(a, "cos", {});
	// atan2(1, 0) == Math.PI / 2
	callOn(a, "Math", "atan2", {1, 0});
	a.getVariable("Math").push({"PI"}).op(SwfOp::GetMember).push({2}).op(SwfOp::Divide).op(SwfOp::StrictEquals).op(SwfOp::Trace);
	// The constants are ordinary values: a script may change them.
	a.getVariable("Math").push({"E", 3}).op(SwfOp::SetMember);
	traceMember(a, "math", "e");
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"true", "true", "true", "3.1415926535898", "3", "-2", "-3", "0", "3",
		"NaN", "4", "2", "1", "NaN", "1", "1", "NaN", "-2", "2", "1024", "NaN", "true", "3"}));
}

TEST_F(ClockFixture, RandomFollowsThePlayersGenerator)
{
	// Three warm-up draws, one for the frame, then the script's.
	vecta::qs_random::reset();
	restartPlayerAt(3);
	SwfActions a;
	callOn(a, "Math", "random");
	a.op(SwfOp::Trace);
	ModelCmwc model;
	for (int i = 0; i < 4; ++i)
		model.next();
	const double expected = model.next() / 4294967295.0;
	char text[50];
	std::snprintf(text, sizeof text, "%.14g", expected);
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{text}));
}

TEST_F(ClockFixture, ADateAnswersTheCalendarFieldsOfItsMoment)
{
	static const char* const kGetters[] = {"getFullYear", "getYear", "getMonth", "getDate", "getDay", "getHours",
		"getMinutes", "getSeconds", "getMilliseconds", "getTime"};
	SwfActions a;
	setTo(a, "d", [](SwfActions& b) { construct(b, "Date"); });
	for (const char* getter : kGetters)
		traceOn(a, "d", getter);
	a.op(SwfOp::Stop);
	struct SCase
	{
		std::uint64_t moment;
		std::vector<std::string> fields;
	};
	const SCase cases[] = {
		{5, {"1970", "70", "0", "1", "4", "0", "0", "5", "0", "5000"}},
		// After 2038, and past 32 bits of seconds: all 64 bits of the moment count.
		{2225018096u, {"2040", "140", "6", "4", "3", "12", "34", "56", "0", "2225018096000"}},
		{4423075200u, {"2110", "210", "2", "1", "6", "0", "0", "0", "0", "4423075200000"}},
	};
	for (const SCase& c : cases)
	{
		restartPlayerAt(c.moment);
		traces().clear();
		EXPECT_EQ(run(a), c.fields) << c.moment;
	}
}

TEST_F(ClockFixture, DateArgumentsAreLoggedAndGettersWantADate)
{
	restartPlayerAt(100);
	SwfActions a;
	setTo(a, "d", [](SwfActions& b) { call(b, "Date", {2010, 1, 1}); });
	traceOn(a, "d", "getTime");
	setTo(a, "e", [](SwfActions& b) { construct(b, "Date"); });
	// Two Dates of the same second answer the same time.
	callOn(a, "d", "getTime");
	callOn(a, "e", "getTime");
	a.op(SwfOp::StrictEquals).op(SwfOp::Trace);
	// A getter on an object that is no Date answers undefined.
	a.push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.getVariable("o").push({"f"}).getVariable("d").push({"getTime"}).op(SwfOp::GetMember).op(SwfOp::SetMember);
	traceOn(a, "o", "f");
	a.getVariable("d").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (std::vector<std::string>{"100000", "true", "undefined", "[object Object]"}));
	int logged = 0;
	for (const VectaLog::SLine& line : Log.lines())
		logged += line.text == "Additional parameters are not supported yet\n" ? 1 : 0;
	EXPECT_EQ(logged, 1);
}
