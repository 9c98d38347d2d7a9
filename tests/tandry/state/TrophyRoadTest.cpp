// Test label: threads
#include <gtest/gtest.h>

#include <string>

#include "tandry/support/TandryStateLoop.h"
#include "tandry/support/TandryStepping.h"

namespace
{

int boundUser(const std::string& file)
{
	if (file.size() < 19)
		return 0;
	unsigned value = 0;
	for (int i = 0; i < 4; ++i)
		value |= static_cast<unsigned>(static_cast<unsigned char>(file[15 + i])) << (8 * i);
	return static_cast<int>(value);
}

using TrophyRoad = TandryStateLoop;

TEST_F(TrophyRoad, AnEarnedTrophyIsAwardedToTheUserThatLogsIn)
{
	EXPECT_EQ(1, State->NotifyTrophy(1));
	State->setUserNumber("4242");
	startLoop();
	State->SetTrophyJob();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText());
	// The list holds trophies 7 (value 10) and 9 (value 20); only the second was earned here.
	EXPECT_EQ("f|85|i|1234|u|u9|t|9|", nextRequestText());
	EXPECT_EQ(4242, boundUser(Folders.readDocument("trophy.sav"))) << "the file is bound to the user";
	EXPECT_TRUE(Server.violations().empty());
}

TEST_F(TrophyRoad, NothingEarnedSendsNoAward)
{
	State->setUserNumber("4242");
	ASSERT_TRUE(Server.answer(86, "normal", "f|86|r|s|7^a^b^10^c|"));
	TandryLogCapture log;
	startLoop();
	State->SetTrophyJob();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText());
	ASSERT_TRUE(stepUntil([] {}, [&] { return log.contains("UploadTrophyData! count  0"); }));
	stopLoop();
	EXPECT_FALSE(log.contains("sendAwardTrophy!"));
}

} // namespace
