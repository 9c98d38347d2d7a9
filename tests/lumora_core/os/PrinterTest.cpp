/*
 * Follows log lines from the static Printer through its level filter to whichever logger is
 * installed, and checks the text CLogger writes to stderr. LogCapture installs itself as Printer's
 * logger while it lives and puts the previous one back at its end, so captures have to end in
 * reverse order of their creation.
 */
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/os/Printer.h"

using lumora::os::Printer;

TEST(Printer, WithoutLoggerDropsLinesAndAnswersNone)
{
	// Needs a run in which no earlier test left a logger behind; otherwise the lines below would
	// reach it.
	ASSERT_EQ(Printer::Logger, nullptr);
	Printer::setLogLevel(lumora::ELL_WARNING);
	EXPECT_EQ(Printer::getLogLevel(), lumora::ELL_NONE);
	Printer::log("dropped", lumora::ELL_ERROR);
	Printer::logf(lumora::ELL_ERROR, "dropped %d", 1);
}

TEST(Printer, ForwardsLinesThatPassTheLevelToTheInstalledLogger)
{
	LogCapture capture(lumora::ELL_WARNING);
	EXPECT_EQ(Printer::getLogLevel(), lumora::ELL_WARNING);
	Printer::log("quiet", lumora::ELL_INFORMATION);
	Printer::log("cannot open", "a.zip", lumora::ELL_WARNING);
	Printer::logf(lumora::ELL_ERROR, "bad count %d", -7);
	Printer::log(L"wide", lumora::ELL_ERROR);
	// Four lines were sent, but the information line lies below the warning level, which leaves
	// three.
	ASSERT_EQ(capture.lines().size(), 3u) << capture.text();
	EXPECT_EQ(capture.lines()[0].text, "cannot open: a.zip");
	EXPECT_EQ(capture.lines()[1].text, "bad count -7");
	EXPECT_EQ(capture.lines()[1].level, lumora::ELL_ERROR);
	EXPECT_EQ(capture.lines()[2].text, "wide");

	// At ELL_NONE even an error is held back, so the count stays at three.
	Printer::setLogLevel(lumora::ELL_NONE);
	Printer::log("nothing passes", lumora::ELL_ERROR);
	EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(Printer, CaptureRestoresThePreviousLogger)
{
	{
		LogCapture outer;
		{
			LogCapture inner;
			EXPECT_EQ(Printer::Logger, &inner);
		}
		EXPECT_EQ(Printer::Logger, &outer);
	}
	EXPECT_EQ(Printer::Logger, nullptr);
}

TEST(CLogger, WritesEachPassingLineWithItsLevelName)
{
	struct SCase
	{
		int level;
		const char* expected;
	};
	// A level outside the enum (a bad cast) gets a neutral name, never a read past the table.
	const SCase cases[] = {
		{lumora::ELL_INFORMATION, "information: line\n"},
		{lumora::ELL_ERROR, "error: line\n"},
		{7, "log: line\n"},
	};
	lumora::CLogger* logger = new lumora::CLogger(lumora::ELL_INFORMATION);
	for (const SCase& c : cases)
	{
		// Starts a new capture for each case, so the text compared holds one line only.
		testing::internal::CaptureStderr();
		logger->log("line", static_cast<lumora::ELOG_LEVEL>(c.level));
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.level;
	}
	logger->drop();
}
