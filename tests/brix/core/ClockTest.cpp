/*
 * Checks that the free time functions read the current clock: the innermost living ManualClock, or
 * else the system clock.
 */
#include <gtest/gtest.h>

#include "brix/Clock.h"
#include "brix/Time.h"

namespace {

TEST(Clock, ManualClockIsTheProgramsClockWhileItLives)
{
	ASSERT_TRUE(brix::Clock::Get().IsSystem());
	{
		brix::ManualClock clock(10900);
		EXPECT_EQ(&brix::Clock::Get(), &clock);
		EXPECT_EQ(brix::GetMilliseconds(), 10900u);
		clock.AdvanceMilliseconds(1500);
		EXPECT_EQ(brix::GetMilliseconds(), 12400u);
		// 12400 ms plus 999 microseconds is 12400999 microseconds; the millisecond reading drops
		// the remainder and stays at 12400.
		clock.AdvanceMicroseconds(999);
		EXPECT_EQ(brix::GetMilliseconds(), 12400u);
		EXPECT_EQ(brix::GetMicroseconds(), 12400999u);

		// The offset moves the time of day alone: 10^15 microseconds are 10^12 ms, added to the
		// clock's 12400.
		clock.SetWallOffsetMicroseconds(1000000000ull * 1000000ull);
		EXPECT_EQ(brix::GetTimeOfDayMilliseconds(), 1000000000ull * 1000ull + 12400u);
		{
			brix::ManualClock inner(5);
			EXPECT_EQ(brix::GetMilliseconds(), 5u);
		}
		EXPECT_EQ(&brix::Clock::Get(), &clock) << "the inner clock restores the outer one";
	}
	EXPECT_TRUE(brix::Clock::Get().IsSystem());
}

TEST(Clock, ManualClockStepsOnEveryReadWhenAsked)
{
	brix::ManualClock clock(100);
	clock.SetStepPerRead(250);
	// A read answers first and steps afterwards, so the start value is seen once.
	EXPECT_EQ(brix::GetMicroseconds(), 100000u);
	EXPECT_EQ(brix::GetMicroseconds(), 100250u);
	EXPECT_EQ(clock.GetReadCount(), 2u);
}

TEST(Clock, SystemClockIsMonotonicAndWallTimeIsADate)
{
	const uint64_t first = brix::GetMicroseconds();
	const uint64_t second = brix::GetMicroseconds();
	// Equality is allowed because both reads may fall within one microsecond.
	EXPECT_LE(first, second);
	// Any time of day after 2020 is milliseconds above 1.5e12.
	EXPECT_GT(brix::GetTimeOfDayMilliseconds(), 1500000000000ull);
}

} // namespace
