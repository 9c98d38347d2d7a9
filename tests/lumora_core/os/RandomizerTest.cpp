/*
 * Checks the random number generator against fixed values and against its defining formula, so
 * that a given seed yields the same sequence on each platform.
 */
#include <gtest/gtest.h>

#include "lumora/os/Randomizer.h"

using lumora::os::Randomizer;

TEST(Randomizer, DrawsTheFixedSequenceFromTheSeedAtLoad)
{
	Randomizer::reset();
	EXPECT_EQ(Randomizer::rand(), 632802407);
	EXPECT_EQ(Randomizer::rand(), 1669591634);
	EXPECT_EQ(Randomizer::rand(), 1237959964);
}

TEST(Randomizer, EachValueIsThePreviousTimesTheMultiplierModuloThePrime)
{
	const std::int64_t modulus = 2147483399;
	struct Case { std::int32_t seed; };
	// 52774 is the largest seed whose product with 40692 stays below the modulus (2147479608), and
	// 2147483398 is the largest valid seed.
	const Case starts[] = {{Randomizer::InitialSeed}, {1}, {52773}, {52774}, {2147483398}};
	for (const Case& c : starts)
	{
		std::int32_t seed = c.seed;
		for (int i = 0; i < 2000; ++i)
		{
			const std::int32_t next = Randomizer::next(seed);
			// The product can pass 32 bits, so the reference value is computed in 64.
			ASSERT_EQ(next, static_cast<std::int32_t>(static_cast<std::int64_t>(seed) * 40692 % modulus)) << seed;
			ASSERT_GE(next, 1);
			ASSERT_LE(next, 2147483398);
			seed = next;
		}
	}
}
