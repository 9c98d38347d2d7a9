#include <gtest/gtest.h>

#include <string>

#include "TandryManager/TandryState.h"
#include "TandryManager/TandryTrophyFile.h"
#include "TandryManager/TrophyInfo.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

int boundNumber(const std::string& file)
{
	unsigned value = 0;
	for (int i = 0; i < 4; ++i)
		value |= static_cast<unsigned>(static_cast<unsigned char>(file[15 + i])) << (8 * i);
	return static_cast<int>(value);
}

class TrophyFile : public ::testing::Test
{
protected:
	TandryTestFolders Folders;
	TandryStateTANDRY State;
};

TEST_F(TrophyFile, TheFirstTrophyStartsAnUnboundFile)
{
	EXPECT_EQ(1, State.NotifyTrophy(0));
	const std::string file = Folders.readDocument("trophy.sav");
	ASSERT_EQ(1024u, file.size());
	EXPECT_EQ("_Trophy_Header_", file.substr(0, 15));
	EXPECT_EQ(-1, boundNumber(file));
	EXPECT_EQ(1, file[19]);
	EXPECT_EQ(std::string(1004, '\0'), file.substr(20));
}

TEST_F(TrophyFile, IndexesOutsideTheTableLeaveTheFileAlone)
{
	EXPECT_EQ(1, State.NotifyTrophy(1004));
	const std::string before = Folders.readDocument("trophy.sav");
	EXPECT_EQ(1, before[1023]);
	EXPECT_EQ(0, State.NotifyTrophy(1005));
	EXPECT_EQ(0, State.NotifyTrophy(-1));
	EXPECT_EQ(before, Folders.readDocument("trophy.sav"));
}

TEST_F(TrophyFile, ABadHeaderLosesEveryEarlierFlag)
{
	State.NotifyTrophy(3);
	std::string file = Folders.readDocument("trophy.sav");
	file[0] = 'X';
	Folders.writeDocument("trophy.sav", file);
	TandryLogCapture log;
	State.NotifyTrophy(5);
	file = Folders.readDocument("trophy.sav");
	EXPECT_EQ(0, file[19 + 3]);
	EXPECT_EQ(1, file[19 + 5]);
	EXPECT_EQ(-1, boundNumber(file));
	EXPECT_TRUE(log.contains("[NotifyTrophy] Header check failed! Clear ALL RECORD!"));
}

TEST_F(TrophyFile, BindingKeepsTheFlagsAndTheFlagsServeOnlyTheBoundUser)
{
	State.NotifyTrophy(2);
	EXPECT_EQ(nullptr, State.LoadTrophyData(4242)) << "not bound yet";
	EXPECT_EQ(1, State.BindTrophyAccount(4242));
	const std::string file = Folders.readDocument("trophy.sav");
	EXPECT_EQ(4242, boundNumber(file));
	EXPECT_EQ(1, file[19 + 2]);
	unsigned char* flags = State.LoadTrophyData(4242);
	ASSERT_NE(nullptr, flags);
	EXPECT_EQ(1, flags[2]);
	EXPECT_EQ(0, flags[1]);
	delete[] flags;
	EXPECT_EQ(nullptr, State.LoadTrophyData(77));
}

TEST_F(TrophyFile, BindingWithoutAFileStartsOneWithoutFlags)
{
	EXPECT_EQ(1, State.BindTrophyAccount(9));
	const std::string file = Folders.readDocument("trophy.sav");
	ASSERT_EQ(1024u, file.size());
	EXPECT_EQ(9, boundNumber(file));
	EXPECT_EQ(std::string(1005, '\0'), file.substr(19));
}

TEST(TrophyList, EntriesAreSplitByBarsAndTheirItemsByCarets)
{
	int count = 0;
	const char text[] = "7^a^b^10^c|9^a^b^20^c|";
	TrophyInfo* list = TandryStateTANDRY::processTrophyList(text, sizeof(text) - 1, count);
	ASSERT_EQ(3, count) << "a closing '|' adds an empty entry";
	EXPECT_EQ(7, list[0].id);
	EXPECT_EQ(10, list[0].value);
	EXPECT_STREQ("a", list[0].text1);
	EXPECT_STREQ("c", list[0].text4);
	EXPECT_EQ(9, list[1].id);
	EXPECT_EQ(0, list[2].id);
	EXPECT_STREQ("", list[2].text2);
	delete[] list;

	EXPECT_EQ(nullptr, TandryStateTANDRY::processTrophyList("", 0, count));
	EXPECT_EQ(0, count);
	list = TandryStateTANDRY::processTrophyList(text, 5, count);
	EXPECT_EQ(1, count) << "only the first length characters count";
	delete[] list;
}

} // namespace

namespace
{

TEST_F(TrophyFile, UploadAwardsOnlyTheTrophiesEarnedForTheBoundUser)
{
	State.NotifyTrophy(1);
	State.setUserNumber("4242");
	int count = 0;
	const char text[] = "7^a^b^10^c|9^a^b^20^c";
	TrophyInfo* list = TandryStateTANDRY::processTrophyList(text, sizeof(text) - 1, count);
	EXPECT_EQ(-1, State.UploadTrophyData(list, count)) << "the file is not bound to this user yet";
	EXPECT_EQ(nullptr, list) << "the list is destroyed in any case";

	State.BindTrophyAccount(4242);
	list = TandryStateTANDRY::processTrophyList(text, sizeof(text) - 1, count);
	EXPECT_EQ(20, State.UploadTrophyData(list, count));
	EXPECT_EQ(nullptr, list);
}

} // namespace
