/*
 * Checks the force factor, engine values and gear choice that GearTable gives, mostly through
 * lists of cases with the expected numbers written out. Table 0 stands for a box with several
 * gears and table 4 for one with a single gear, which follows rules of its own.
 */
#include <gtest/gtest.h>

#include "Game/Vehicles/GearTable.h"

namespace
{
// With a top speed of 100, km/h read directly as percent: table 0's first threshold of 0.35 lies
// at 35 km/h.
constexpr float kGearTopKmh = 100.0f;

// Inside a band the factor runs in a straight line from the gear's own to the next gear's. Table
// 0's gear 2 covers 0.35 to 0.55, so 0.45 is halfway between 1.35 and 0.9, which is 1.125.
TEST(GearTable, ForceFallsAcrossEachBandToTheNextGearsFactor)
{
	struct Case
	{
		const char* name;
		int table, gear;
		float fraction, expected;
	};
	const Case cases[] = {
		{"table 0 gear 1 at 0.2", 0, 1, 0.2f, 2.2f + (1.35f - 2.2f) * (0.2f / 0.35f)},
		{"gear 1 at rest gives its own factor", 0, 1, 0.0f, 2.2f},
		{"reverse counts as gear 1", 0, -1, 0.2f, 2.2f + (1.35f - 2.2f) * (0.2f / 0.35f)},
		{"gear 2 halfway through its band", 0, 2, 0.45f, 1.35f + (0.9f - 1.35f) * 0.5f},
		{"past the band the next factor holds", 0, 2, 0.9f, 0.9f},
		{"one-gear box ignores the speed", 4, 1, 0.7f, 1.0f},
		{"a gear past the box counts as the top", 6, 9, 0.94f, 0.2f * 0.5f},
	};
	for (const Case& c : cases)
		EXPECT_NEAR(GearTable::get(c.table).forceFactor(c.gear, c.fraction), c.expected, 1e-5f) << c.name;
}

// The top gear has no next factor and falls to 0 at full speed, where its band must end; a single
// gear keeps factor 1.
TEST(GearTable, TopGearGivesNoForceAtTopSpeedInEveryMultiGearBox)
{
	for (int i = 0; i < GearTable::kTableCount; ++i)
	{
		const GearTable& t = GearTable::get(i);
		const float atTop = t.forceFactor(t.gearCount, 1.0f);
		EXPECT_FLOAT_EQ(atTop, t.gearCount == 1 ? 1.0f : 0.0f) << "table " << i;
		EXPECT_FLOAT_EQ(t.shiftThresholds[t.gearCount - 1], 1.0f) << "table " << i;
	}
}

TEST(GearTable, IndexOutsideTheSevenGivesTableZero)
{
	// -1 and 7 lie just outside the valid 0 to 6.
	for (int index : {-1, 7, 1000})
	{
		EXPECT_FALSE(GearTable::isValidIndex(index));
		// Comparing addresses shows that it is table 0 itself and not an equal one.
		EXPECT_EQ(&GearTable::get(index), &GearTable::get(0)) << index;
	}
	EXPECT_EQ(GearTable::get(6).gearCount, 4);
}

// In gear 1 the engine speed is a fifth of the km/h plus a part that grows with the share of the
// band: at 17.5 km/h, 3.5 + 100 * (0.28 + 0.5 * 0.92) * 0.6 = 47.9. At 70 km/h the share is 2;
// fraction is capped at 1, but the engine speed and the result use the full 2.
TEST(GearTable, EngineClimbsWithinAGearAndDropsByTheShift)
{
	struct Case
	{
		const char* name;
		int table, gear;
		float kmh, fraction, engineSpeed, result;
	};
	const Case cases[] = {
		{"gear 1 halfway", 0, 1, 17.5f, 0.5f, 47.9f, 0.5f},
		{"gear 2 halfway", 0, 2, 45.0f, 0.5f, 67.32f, 0.0f},
		{"standing", 0, 1, 0.0f, 0.0f, 100.0f * 0.28f * 0.6f, 1.0f},
		// Reverse past gear 1's band holds the top of the curve; the result is not clamped.
		{"reverse fast", 0, -1, 70.0f, 1.0f, 14.0f + 100.0f * 1.2f * 0.6f, -1.0f},
		{"gear 1 past its band", 0, 1, 70.0f, 1.0f, 14.0f + 100.0f * (0.28f + 2.0f * 0.92f) * 0.6f, -1.0f},
	};
	for (const Case& c : cases)
	{
		// The last two arguments make a share of 0, yet fractions above 0 are expected: a box with
		// several gears goes by the km/h.
		const GearTable::SEngine e = GearTable::get(c.table).engine(c.gear, c.kmh, kGearTopKmh, 0.0f, 1.0f);
		EXPECT_NEAR(e.fraction, c.fraction, 1e-4f) << c.name;
		EXPECT_NEAR(e.engineSpeed, c.engineSpeed, 1e-3f) << c.name;
		EXPECT_NEAR(e.result, c.result, 1e-4f) << c.name;
	}
}

// The fraction is 25 / 100 = 0.25 from the last two arguments, not 50 / 100 from the km/h. The
// engine speed is then 10 + 42.6 = 52.6.
TEST(GearTable, OneGearBoxFollowsTheSquaredSpeedShare)
{
	const GearTable::SEngine e = GearTable::get(4).engine(1, 50.0f, kGearTopKmh, 25.0f, 100.0f);
	EXPECT_FLOAT_EQ(e.fraction, 0.25f);
	EXPECT_FLOAT_EQ(e.engineSpeed, 10.0f + 100.0f * (0.28f + 0.25f * 1.72f) * 0.6f);
	EXPECT_FLOAT_EQ(e.result, 1.0f);
	// No top speed: the engine idles instead of dividing by zero.
	EXPECT_FLOAT_EQ(GearTable::get(0).engine(1, 30.0f, 0.0f, 0.0f, 0.0f).fraction, 0.0f);
}

// The same edge serves both ways: 35 km/h moves gear 1 up and keeps gear 2, while 34 moves gear 2
// down.
TEST(GearTable, ShiftsOneStepAtTheBandEdgesWithoutHysteresis)
{
	const GearTable& t = GearTable::get(0);
	struct Case
	{
		const char* name;
		int gear;
		unsigned kmh;
		int expected;
	};
	const Case cases[] = {
		{"up at exactly the threshold", 1, 35, 2},
		{"stays just below", 1, 34, 1},
		{"down one below the lower edge", 2, 34, 1},
		{"stays on the lower edge", 2, 35, 2},
		{"two bands up takes one step", 1, 60, 2},
		{"reverse becomes gear 1 first", -1, 10, 1},
		{"top gear stays at any speed", 5, 500, 5},
		{"gear 1 never goes lower", 1, 0, 1},
	};
	for (const Case& c : cases)
		EXPECT_EQ(t.nextGear(c.gear, c.kmh, kGearTopKmh), c.expected) << c.name;
	// Each call moves one gear at most, so 60 km/h needs two calls to get from gear 1 to 3.
	EXPECT_EQ(t.nextGear(t.nextGear(1, 60, kGearTopKmh), 60, kGearTopKmh), 3);
	EXPECT_EQ(GearTable::get(4).nextGear(1, 500, kGearTopKmh), 1);
}
} // namespace
