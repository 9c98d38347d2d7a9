/*
 * Checks that randomString gives exactly the length asked for, 0 included, from letters and digits
 * only, and that two calls differ.
 */
#include <gtest/gtest.h>

#include "lumora/core/RandomString.h"

TEST(RandomString, GivesTheLengthAskedFromTheSixtyTwoCharacters)
{
	for (std::size_t length : {0u, 1u, 14u, 20u})
	{
		const lumora::core::stringc name = lumora::core::randomString(length);
		EXPECT_EQ(name.size(), length);
		EXPECT_EQ(name.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
			lumora::core::stringc::npos) << name;
	}
	EXPECT_NE(lumora::core::randomString(14), lumora::core::randomString(14));
}
