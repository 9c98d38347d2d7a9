/*
 * Calls script functions from C++ by name, through the printf-like call_method_parsed, the array
 * form of call_method and its overload that takes a function value. The fixture puts one native
 * function on the root clip as "method"; when called, it records its arguments, this and name, and
 * hands back a preset answer. Tests then compare those records with the returned string and the
 * stack size. The records are overwritten by the next call but not cleared between calls.
 */
#include <cstdarg>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjectModelFixture.h"
#include "vecta/call_method.h"

using vecta::as_environment;
using vecta::as_object;
using vecta::as_value;
using vecta_test::argTexts;
using vecta_test::nativeValue;
using vecta_test::PlayerWithRoot;
using vecta_test::VectaLog;

namespace
{

struct CallMethodFixture : ::testing::Test
{
	PlayerWithRoot world;
	as_environment env{world.get()};
	std::vector<std::string> args;
	as_object* seenThis = nullptr;
	bool thisValueIsNull = false;
	const char* seenName = nullptr;
	// Copied into the result when the function runs, so a test can change it between two calls.
	as_value answer{"answer"};

	void SetUp() override
	{
		// Method names are looked up from the target, so it has to be the clip that carries
		// "method".
		env.set_target(world.Movie);
		world.Movie->set_member("method", nativeValue(world.get(), [this](const vecta::fn_call& fn) {
			args = argTexts(fn);
			seenThis = fn.this_ptr;
			// An object value holding null is told apart here from undefined, for which
			// is_object() would not hold.
			thisValueIsNull = fn.this_value && fn.this_value->is_object() && !fn.this_value->to_object();
			seenName = fn.name;
			*fn.result = answer;
		}));
	}
	void TearDown() override { env.set_target(nullptr); }

	// The variadic arguments are not converted to fit the format: pass an int for %d, a double for
	// %f and a wide string for %ls.
	const char* parsed(const char* name, const char* format, ...)
	{
		va_list list;
		va_start(list, format);
		const char* result = vecta::call_method_parsed(&env, nullptr, name, format, list);
		va_end(list);
		return result;
	}
};

} // namespace

TEST_F(CallMethodFixture, ParsedCallsPushArgumentsInOrderAndLeaveTheStackAsFound)
{
	// Stands for a value the caller already had on the stack. The size of 1 at the end shows that
	// both arguments were taken off again and no result was left behind.
	env.push(as_value("below"));
	EXPECT_STREQ(parsed("method", "%d, %s", 3, "text"), "answer");
	EXPECT_EQ(args, (std::vector<std::string>{"3", "text"}));
	EXPECT_STREQ(seenName, "???");
	EXPECT_EQ(env.get_stack_size(), 1);
}

TEST_F(CallMethodFixture, ParsedFormatsReportBadDirectivesAndGoOn)
{
	struct Case
	{
		const char* format;
		std::vector<std::string> args;
		const char* logged; // null: nothing logged
	};
	VectaLog log;
	// Every row passes the single int 7. A bad directive or character takes no argument, so in
	// "%x%d" the 7 still reaches %d.
	const Case cases[] = {
		{"%x%d", {"7"}, "call_method_parsed('method','%x%d') -- invalid fmt '%x'\n"},
		{"%d%", {"7"}, "call_method_parsed('method','%d%') -- invalid fmt '%'\n"},
		{"%d%l", {"7"}, "call_method_parsed('method','%d%l') -- invalid fmt '%l'\n"},
		{"%lx%d", {"7"}, "call_method_parsed('method','%lx%d') -- invalid fmt '%lx'\n"},
		{"a%d", {"7"}, "call_method_parsed('method','a%d') -- invalid char 'a'\n"},
		{" \t,%d", {"7"}, nullptr},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.format);
		VectaLog::lines().clear();
		parsed("method", c.format, 7);
		EXPECT_EQ(args, c.args);
		if (c.logged)
			EXPECT_EQ(log.text(), c.logged);
		else
			EXPECT_TRUE(VectaLog::lines().empty());
	}
}

TEST_F(CallMethodFixture, ParsedCallsTakeDoublesAndWideStrings)
{
	parsed("method", "%f %ls %d", 2.5, L"w\u00e9", -4);
	// U+00E9 arrives as the two UTF-8 bytes C3 A9.
	EXPECT_EQ(args, (std::vector<std::string>{"2.5", "w\xC3\xA9", "-4"}));
}

TEST_F(CallMethodFixture, ByNameCallsAnswerOnlyStringResults)
{
	const as_value values[] = {as_value(1), as_value("two")};
	as_object* self = new (swf::MEMHINT_NONE) as_object(world.get());
	EXPECT_EQ(std::string(vecta::call_method(&env, self, "method", values, 2).c_str()), "answer");
	EXPECT_EQ(args, (std::vector<std::string>{"1", "two"}));
	EXPECT_EQ(seenThis, self);
	EXPECT_STREQ(seenName, "method");

	// The function still runs, but its number is not turned into "12": a result that is no string
	// reads as empty.
	answer = as_value(12);
	EXPECT_EQ(std::string(vecta::call_method(&env, self, "method", values, 2).c_str()), "");
	EXPECT_STREQ(parsed("method", ""), "");
	EXPECT_EQ(env.get_stack_size(), 0);
}

TEST_F(CallMethodFixture, ByNameCallsFindMethodsByPathFromTheTarget)
{
	vecta_test::TestClip* clip = world.clip("menu", 1);
	std::vector<std::string> clipArgs;
	clip->set_member("show", nativeValue(world.get(), [&](const vecta::fn_call& fn) { clipArgs = argTexts(fn); }));
	const as_value one[] = {as_value("x")};
	// The last dot splits the name, so "show" is looked up on the clip that "menu" leads to.
	vecta::call_method(&env, nullptr, "menu.show", one, 1);
	EXPECT_EQ(clipArgs, std::vector<std::string>{"x"});
	parsed("menu.show", "%d", 5);
	EXPECT_EQ(clipArgs, std::vector<std::string>{"5"});
}

TEST_F(CallMethodFixture, ANullThisGivesANullThisValue)
{
	vecta::call_method(&env, nullptr, "method", nullptr, 0);
	EXPECT_EQ(seenThis, nullptr);
	EXPECT_TRUE(thisValueIsNull);
}

TEST_F(CallMethodFixture, NamesOfNoFunctionCallNothing)
{
	// This name exists but holds no function, while "missing" does not exist at all; both give an
	// empty string.
	world.Movie->set_member("number", as_value(3));
	env.push(as_value(1));
	EXPECT_EQ(std::string(vecta::call_method(&env, nullptr, "number", nullptr, 0).c_str()), "");
	EXPECT_STREQ(parsed("missing", "%d", 1), "");
	// The overload takes the function itself as a value, and 3 cannot be called, so the result is
	// undefined.
	const as_value result = vecta::call_method(as_value(3), &env, as_value(), 0, env.get_top_index(), "v");
	EXPECT_TRUE(result.is_undefined());
	// Only the 1 pushed above remains, so the argument of the failed "missing" call was dropped
	// too.
	EXPECT_EQ(env.get_stack_size(), 1);
	EXPECT_TRUE(args.empty());
}
