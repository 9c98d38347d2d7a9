/*
 * Checks that a failed assertion ends the program with its message on standard error, while a true
 * one passes.
 */
#include <gtest/gtest.h>

#include "brix/Assert.h"

namespace {

TEST(AssertDeathTest, StopsTheProgramNamingFileLineAndMessage)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(brix::Assert("Game.cpp", 12, "folder %d out of range", 9), "Game\\.cpp\\(12\\): folder 9 out of range");
	const int folders = 8;
	EXPECT_DEATH(BRIX_ASSERT(folders < 8), "folders < 8");
	BRIX_ASSERT(folders == 8);
}

} // namespace
