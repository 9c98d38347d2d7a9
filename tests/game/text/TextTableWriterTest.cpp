/*
 * Checks the exact bytes the table writer makes from indexed lines, and the lines it refuses.
 */
#include <string>

#include <gtest/gtest.h>

#include "fixtures/TextTableWriter.h"

namespace
{

TEST(TextTableWriterTest, WritesCountAndLengthPrefixedTextsFromIndexedLines)
{
	TextTableWriter table;
	std::string error;
	ASSERT_TRUE(table.addLines("# a comment\n\n2\tdeux\r\n0\tzéro\n", &error)) << error;
	EXPECT_EQ(table.count(), 3u) << "the index below the highest is present, empty";
	// Counts and lengths are two bytes, low byte first; zéro takes five bytes. The explicit sizes
	// keep the zero bytes in the strings.
	const std::string expected = std::string("\x03\x00", 2) + std::string("\x05\x00", 2) + "zéro" + std::string("\x00\x00", 2) +
								 std::string("\x04\x00", 2) + "deux";
	EXPECT_EQ(table.bytes(), expected);

	for (const char* bad : {"x\ttext\n", "\ttext\n", "5 text\n", "-1\ttext\n", "4096\ttext\n"})
	{
		TextTableWriter other;
		EXPECT_FALSE(other.addLines(bad, &error)) << bad;
		EXPECT_NE(error.find("line 1"), std::string::npos) << error;
	}
}

} // namespace
