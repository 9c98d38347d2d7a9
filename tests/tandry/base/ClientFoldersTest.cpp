#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/TRQPaths.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

TEST(ClientFolders, ComeFromTheFrameworksDataAndHomeFolders)
{
	TandryTestFolders folders;
	char path[kTRQPathSize];
	TRQGetConfigFilePath(path, "oconf.bar");
	EXPECT_EQ(folders.bundle() + "/oconf.bar", path);
	TRQGetSaveFilePath(path, "trophy.sav");
	EXPECT_EQ(folders.documents() + "/trophy.sav", path);
}

TEST(ClientFolders, TheSavePathSetsTheFoldersUpWhenStillEmpty)
{
	TandryTestFolders folders;
	g_trqSavePath[0] = '\0';
	char path[kTRQPathSize];
	TRQGetSaveFilePath(path, "profile.sav");
	EXPECT_EQ(folders.documents() + "/profile.sav", path);
}

TEST(ClientFolders, AFolderTooLongForItsTextStaysEmpty)
{
	TandryTestFolders folders;
	brix::Fs longRoots;
	const std::string longFolder = "/" + std::string(600, 'd') + "/";
	longRoots.SetHomeDir(longFolder.c_str());
	longRoots.SetDataDir(folders.bundle().c_str());
	InitMacPathForTRQ();
	EXPECT_STREQ("", g_trqSavePath);
	EXPECT_EQ(folders.bundle() + "/", g_trqResourcePath) << "a '/' is added when the folder has none";
}

} // namespace
