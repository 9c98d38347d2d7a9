#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KYDebugOut.h"
#include "tandry/support/TandryRecorders.h"

namespace
{

TEST(ClientLog, ReplacesDecimalsAndTextsOnly)
{
	TandryLogCapture log;
	KY_DEBUG_OUT("a %d b %s c\n", -12, "x");
	const char* volatile noText = nullptr;
	KY_DEBUG_OUT("[%s]", noText);
	KY_DEBUG_OUT("%d%%", 5);   // a '%' before another character is dropped
	const auto messages = log.messages();
	ASSERT_EQ(3u, messages.size());
	EXPECT_EQ("a -12 b x c\n", messages[0]);
	EXPECT_EQ("[]", messages[1]);
	EXPECT_EQ("5%", messages[2]);
}

TEST(ClientLog, KeepsAtMost1023Characters)
{
	TandryLogCapture log;
	const std::string longText(3000, 'q');
	KY_DEBUG_OUT("<%s>", longText.c_str());
	ASSERT_EQ(1u, log.messages().size());
	EXPECT_EQ(1023u, log.messages()[0].size());
	EXPECT_EQ('<', log.messages()[0][0]);
}

} // namespace
