/*
 * Checks helpers that need no movie: UTF-8 decoding and encoding, the random sequence, calendar
 * fields and ticks, and the refusal to load plugins. Each decoder call advances a cursor, so the
 * tests check where it stops as well as what was decoded. The random generator has one shared
 * state, so its test resets it and then steps it side by side with a separate model.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vecta/qs_loadlib.h"
#include "vecta/qs_random.h"
#include "RandomModel.h"
#include "vecta/qs_timer.h"
#include "vecta/utf8.h"

namespace
{

struct DecodeCase
{
	const char* bytes;
	std::vector<unsigned> codePoints; // decoded until the terminator
	const char* name;
};

} // namespace

TEST(Utf8, DecodesValidAndInvalidSequences)
{
	const DecodeCase cases[] = {
		{"\xC3\xA9", {0xE9}, "two bytes"},
		{"\xC0\x80", {0xFFFD}, "overlong"},
		{"\xE2\x41", {0xFFFD, 0x41}, "a broken sequence leaves its breaker for the next character"},
		{"\xED\xA0\x80", {0xFFFD}, "surrogate"},
		{"\xEF\xBF\xBF", {0xFFFD}, "0xFFFF"},
		{"\x80" "a", {0xFFFD, 'a'}, "a lone continuation byte"},
		{"\xF0\x90\x80\x80", {0x10000}, "four bytes"},
		{"\xF7\xBF\xBF\xBF", {0x1FFFFF}, "the largest four-byte value"},
		{"\xFE" "b", {0xFFFD, 'b'}, "not a lead byte"},
	};
	for (const DecodeCase& c : cases)
	{
		const char* cursor = c.bytes;
		std::vector<unsigned> decoded;
		// A result of 0 ends the loop, so the overlong C0 80 must give 0xFFFD and not the 0 its
		// bits spell, or decoding would stop before the real terminator.
		while (unsigned u = vecta::decode_next_unicode_character(&cursor))
			decoded.push_back(u);
		EXPECT_EQ(decoded, c.codePoints) << c.name;
		EXPECT_EQ(*cursor, 0) << c.name;
	}
	const char twoBytes[] = "\xC3\xA9";
	const char* cursor = twoBytes;
	vecta::decode_next_unicode_character(&cursor);
	EXPECT_EQ(cursor, twoBytes + 2);
}

TEST(Utf8, ATerminatorInsideASequenceStopsOnIt)
{
	const char text[] = "\xE2\x82";
	const char* cursor = text;
	EXPECT_EQ(vecta::decode_next_unicode_character(&cursor), 0u);
	// The cursor rests on the terminator and not behind it, so a caller that goes on decoding
	// doesn't run off the string.
	EXPECT_EQ(cursor, text + 2);
	EXPECT_EQ(*cursor, 0);
}

TEST(Utf8, TheBoundedDecoderNeverReadsAtItsEnd)
{
	const char bytes[] = {'\xE2', '\x82', '\xAC'};
	const char* cursor = bytes;
	// With the third byte E2 82 AC would decode to 0x20AC. The limit hides that byte, so the cut
	// sequence gives 0xFFFD, and only the next call, made at the limit, gives 0.
	EXPECT_EQ(vecta::decode_next_unicode_character(&cursor, bytes + 2), 0xFFFDu);
	EXPECT_EQ(cursor, bytes + 2);
	EXPECT_EQ(vecta::decode_next_unicode_character(&cursor, bytes + 2), 0u);
}

TEST(Utf8, EncodesEachLength)
{
	// Four bytes carry 21 bits, so 0x200000 is the first value that needs five, and six bytes
	// carry the 31 bits of 0x7FFFFFFF.
	const struct { unsigned u; std::string bytes; } cases[] = {
		{0x41, "A"},
		{0xE9, "\xC3\xA9"},
		{0x20AC, "\xE2\x82\xAC"},
		{0x10000, "\xF0\x90\x80\x80"},
		{0x200000, "\xF8\x88\x80\x80\x80"},
		{0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
	};
	for (const auto& c : cases)
	{
		char buffer[8] = {};
		int index = 0;
		vecta::encode_unicode_character(buffer, &index, c.u);
		EXPECT_EQ(std::string(buffer, static_cast<size_t>(index)), c.bytes) << std::hex << c.u;
	}
	char buffer[8] = {};
	int index = 3;
	vecta::encode_unicode_character(buffer, &index, 0x80000000u);
	// A value of 32 bits fits no length, so the index must not move.
	EXPECT_EQ(index, 3);
}


TEST(QsRandom, FollowsTheMultiplyWithCarryRecurrenceFromTheStartState)
{
	vecta::qs_random::reset();
	vecta_test::ModelCmwc model;
	// The first output uses index 0: by hand, t = 0x0ECE59F5 * 716514398 + 362436.
	const unsigned long long t = 0x0ECE59F5ull * 716514398ull + 362436ull;
	const std::uint32_t carry = (std::uint32_t)(t >> 32);
	const std::uint32_t first = 0xFFFFFFFEu - ((std::uint32_t)t + carry);
	EXPECT_EQ(vecta::qs_random::next_random(), first);
	// The model has to draw its first number here too, or the 999 comparisons below would run one
	// step apart.
	EXPECT_EQ(model.next(), first);
	for (int n = 1; n < 1000; ++n)
		ASSERT_EQ(vecta::qs_random::next_random(), model.next()) << n;
}

TEST(QsTimer, CalendarFieldsOfTheEpochInUtc)
{
	setenv("TZ", "UTC", 1);
	// tzset makes the new TZ take effect before the fields are read.
	tzset();
	EXPECT_EQ(vecta::qs_timer::get_fullyear(0), 1970);
	// Years count from 1900 here and months from 0, so February below is 1.
	EXPECT_EQ(vecta::qs_timer::get_year(0), 70);
	EXPECT_EQ(vecta::qs_timer::get_month(0), 0);
	EXPECT_EQ(vecta::qs_timer::get_date(0), 1);
	EXPECT_EQ(vecta::qs_timer::get_day(0), 4); // a Thursday
	// 2001-02-03 04:05:06 UTC
	const std::uint64_t t = 981173106;
	EXPECT_EQ(vecta::qs_timer::get_fullyear(t), 2001);
	EXPECT_EQ(vecta::qs_timer::get_month(t), 1);
	EXPECT_EQ(vecta::qs_timer::get_date(t), 3);
	EXPECT_EQ(vecta::qs_timer::get_hours(t), 4);
	EXPECT_EQ(vecta::qs_timer::get_minutes(t), 5);
	EXPECT_EQ(vecta::qs_timer::get_seconds(t), 6);
	// The input is in whole seconds and the result in milliseconds, hence the factor and the 0
	// from get_milli.
	EXPECT_EQ(vecta::qs_timer::get_time(t), t * 1000);
	EXPECT_EQ(vecta::qs_timer::get_milli(t), 0);
}

TEST(QsLoadlib, NeverLoadsAPlugin)
{
	// The constructor itself prints the message, so the capture must begin before lib exists.
	testing::internal::CaptureStdout();
	vecta::qs_loadlib lib("abc");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "can't load shared library 'libabc.so'\n");
	EXPECT_EQ(lib.get_function("vecta_module_init"), nullptr);
	EXPECT_TRUE(vecta::qs_types_validate());
}

#include "brix/Clock.h"

TEST(QsTimer, TicksFollowTheProgramsSteppableClock)
{
	// The clock is never passed to get_ticks; constructing it is enough to make it the source of
	// the ticks.
	brix::ManualClock clock(5000);
	EXPECT_EQ(vecta::qs_timer::get_ticks(), 5000u);
	clock.AdvanceMilliseconds(16);
	EXPECT_EQ(vecta::qs_timer::get_ticks(), 5016u);
}
