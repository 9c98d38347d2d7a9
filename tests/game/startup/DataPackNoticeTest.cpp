#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Core/DataPackNotice.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"

TEST(DataPackNotice, APackIsEitherFolderOrTheScrambledMapBesideTheDataFolder)
{
	const struct
	{
		const char* name;
		const char* folder; // made under the data folder "data"; empty for none
		const char* file;   // written relative to the test folder; empty for none
		bool hasPack;
	} cases[] = {
		{"empty data folder", "", "", false},
		{"plain pack", "data/_packMac", "", true},
		{"scrambled pack", "data/_packMacScrambled", "", true},
		{"scrambled name map beside it", "", "_packMacScrambled/file000000.dat", true},
		{"a file named like the pack", "", "data/_packMac", false},
		{"a pack one level down", "data/sub/_packMac", "", false},
	};
	for (const auto& c : cases)
	{
		TempDir dir;
		ASSERT_TRUE(dir.makeDir("data"));
		if (*c.folder)
		{
			ASSERT_TRUE(dir.makeDir(c.folder));
		}
		if (*c.file)
		{
			ASSERT_TRUE(dir.write(c.file, "x"));
		}
		EXPECT_EQ(DataPackNotice::HasDataPack(dir.file("data")), c.hasPack) << c.name;
	}
}

TEST(DataPackNotice, AGameWithoutItsPackSaysSoOnceFirstAndOneWithItSaysNothing)
{
	TempDir dir;
	ASSERT_TRUE(dir.makeDir("empty"));
	ASSERT_TRUE(dir.makeDir("data/_packMac"));
	const std::string empty = std::filesystem::canonical(dir.file("empty")).string();
	const std::string notice = "warning: " + DataPackNotice::Text(empty);
	EXPECT_NE(notice.find(empty), std::string::npos);
	EXPECT_NE(notice.find("--data DIR"), std::string::npos);

	// From the folder it starts in, and from the one --data names.
	const SProgramRun fromFolder = runGameProgram({"--headless", "--virtual-clock", "--frames", "3"}, empty);
	const SProgramRun fromOption =
		runGameProgram({"--headless", "--virtual-clock", "--frames", "3", "--data", empty}, dir.path());
	for (const SProgramRun* run : {&fromFolder, &fromOption})
	{
		ASSERT_EQ(run->exitCode, 0) << run->describe();
		std::istringstream err(run->err);
		std::string first;
		std::getline(err, first);
		EXPECT_EQ(first, notice) << run->describe();
		EXPECT_EQ(run->err.find("no data pack", run->err.find('\n')), std::string::npos) << "said twice:\n" << run->err;
		// The warnings about the files it could not find still follow.
		EXPECT_NE(run->err.find("not found"), std::string::npos) << run->err;
	}

	const SProgramRun withPack = runGameProgram({"--headless", "--virtual-clock", "--frames", "3", "--data", "data"}, dir.path());
	ASSERT_EQ(withPack.exitCode, 0) << withPack.describe();
	EXPECT_EQ(withPack.err.find("no data pack"), std::string::npos) << withPack.err;
}
