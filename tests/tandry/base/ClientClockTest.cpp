#include <gtest/gtest.h>

#include "TandryManager/client/TRQPaths.h"
#include "brix/Clock.h"

namespace
{

TEST(ClientClock, RunsInMillisecondsAndStartsAgainEvery65536Seconds)
{
	brix::ManualClock clock;
	clock.SetWallOffsetMicroseconds((3ull * 65536u + 65535u) * 1000000u + 999000u);
	EXPECT_EQ(65535999, TRQGetMSTime());
	EXPECT_EQ(65535999, KY_API_GET_TIME());
	clock.AdvanceMilliseconds(1);
	EXPECT_EQ(0, TRQGetMSTime());
	clock.AdvanceMicroseconds(2500);
	EXPECT_EQ(2, TRQGetMSTime());
}

TEST(ClientClock, ElapsedTimeCountsAcrossTheWrap)
{
	brix::ManualClock clock;
	clock.SetWallOffsetMicroseconds(65530ull * 1000000u);
	const int start = KY_API_GET_TIME();
	clock.AdvanceMilliseconds(18001);
	ASSERT_LT(KY_API_GET_TIME(), start);   // the clock wrapped in between
	EXPECT_EQ(18001, KY_API_ELAPSED(start));
}

} // namespace
