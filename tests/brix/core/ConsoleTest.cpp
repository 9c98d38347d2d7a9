#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "brix/Console.h"

// GCC 12 reports -Warray-bounds and -Wstringop-overflow inside the std::string concatenations
// inlined here once the source shares a unity batch (a copy past the string's own 32 bytes that
// cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

namespace {

using brix::Console;

// Sends console output to a temporary file for the test's life and resets the colour state.
class ConsoleOutput : public testing::Test
{
protected:
	void SetUp() override
	{
		File = std::tmpfile();
		ASSERT_NE(File, nullptr);
		Previous = Console::SetOutput(File);
		Console::ResetColors();
	}

	void TearDown() override
	{
		Console::SetOutput(Previous);
		Console::ResetColors();
		std::fclose(File);
	}

	std::string written()
	{
		std::fflush(File);
		std::rewind(File);
		std::string text;
		char chunk[512];
		size_t got;
		while ((got = std::fread(chunk, 1, sizeof(chunk), File)) > 0)
			text.append(chunk, got);
		std::fseek(File, 0, SEEK_END);
		return text;
	}

	FILE* File = nullptr;
	FILE* Previous = nullptr;
};

TEST_F(ConsoleOutput, TagsAreRemovedAndChangeOnlyTheColourState)
{
	Console::PrintRaw("{push:red}warn{pop}");
	EXPECT_EQ(written(), "warn");
	EXPECT_EQ(Console::GetColorLevel(), 0);

	Console::PrintRaw("a{blink}b{clear}c{bgpush:red}d{bgpop}e");
	EXPECT_EQ(written(), "warnabcde");
	EXPECT_EQ(Console::GetColorLevel(), 0);
	EXPECT_EQ(Console::GetCurrentColor(), Console::NO_COLOR);

	Console::PrintRaw("{push:green}{set:blue}x{unclosed");
	EXPECT_EQ(written(), "warnabcdex") << "an unclosed tag is dropped";
	EXPECT_EQ(Console::GetColorLevel(), 1);
	EXPECT_EQ(Console::GetCurrentColor(), Console::BLUE);
}

TEST_F(ConsoleOutput, ColourStackHoldsEightAndIgnoresTheRest)
{
	Console::SetColor(Console::YELLOW);
	EXPECT_EQ(Console::GetCurrentColor(), Console::YELLOW) << "an empty stack sets the default";

	for (int i = 0; i < 10; ++i)
		Console::PushColor(Console::Color(i));
	EXPECT_EQ(Console::GetColorLevel(), 8);
	EXPECT_EQ(Console::GetCurrentColor(), Console::Color(7));

	for (int i = 0; i < 10; ++i)
		Console::PopColor();
	EXPECT_EQ(Console::GetColorLevel(), 0);
	EXPECT_EQ(Console::GetCurrentColor(), Console::YELLOW);
}

TEST_F(ConsoleOutput, LongSegmentsAndTagsLoseTheRest)
{
	const std::string longText(300, 'a');
	Console::PrintRaw((longText + "{pop}b").c_str());
	EXPECT_EQ(written(), std::string(256, 'a') + "b");

	// The tag text is cut to 32 characters; what is left still names a colour.
	Console::PrintRaw(("{push:white" + std::string(40, 'x') + "}").c_str());
	EXPECT_EQ(Console::GetCurrentColor(), Console::WHITE);
}

TEST_F(ConsoleOutput, PrintKeeps1023Characters)
{
	// Runs of seven characters with a tag, so the cut shows through short segments.
	std::string runs;
	for (int i = 0; i < 200; ++i)
		runs += "abcd{x}";

	Console::Print("%s", runs.c_str());
	// 1023 characters: 146 whole runs, then the "a" of the next.
	std::string expected;
	for (int i = 0; i < 146; ++i)
		expected += "abcd";
	EXPECT_EQ(written(), expected + "a");
}

TEST_F(ConsoleOutput, PrintlnKeeps1022AndAddsTheBreak)
{
	std::string runs;
	for (int i = 0; i < 200; ++i)
		runs += "abcd{x}";
	Console::Println("%s", runs.c_str());
	// 1022 characters are exactly 146 runs.
	std::string expected;
	for (int i = 0; i < 146; ++i)
		expected += "abcd";
	EXPECT_EQ(written(), expected + "\n");
}

TEST_F(ConsoleOutput, PrintlnEndsTheLine)
{
	Console::Println("%s %d{push:red}!", "level", 3);
	EXPECT_EQ(written(), "level 3!\n");
	EXPECT_EQ(Console::GetColorLevel(), 1);
}

TEST(GetColor, MatchesTheShorterOfNameAndColourName)
{
	struct SCase { const char* name; int expected; };
	const SCase cases[] = {
		{"l", 0},            // "lblack"
		{"bl", 8},           // "black"
		{"red", 12},
		{"lred", 4},
		{"reddish", 12},     // begins with "red"
		{"white", 15},
		{"purple", 16},
		{"", 0},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(brix::GetColor(c.name, std::char_traits<char>::length(c.name)), c.expected) << c.name;
	EXPECT_EQ(brix::GetColor(nullptr, 3), 16);
	EXPECT_STREQ(brix::ColorNames[Console::LMAGENTA], "lmagenta");
}

} // namespace

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
