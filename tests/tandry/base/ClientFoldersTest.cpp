#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/TRQPaths.h"
#include "tandry/support/TandryRecorders.h"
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
	TandryLogCapture log;
	InitMacPathForTRQ();
	EXPECT_STREQ("", g_trqSavePath);
	EXPECT_TRUE(log.contains("the documents folder is too long")) << log.text();
	EXPECT_EQ(folders.bundle() + "/", g_trqResourcePath) << "a '/' is added when the folder has none";
}

// A name that does not fit after its folder gives no path at all: cut short, it would name another file.
TEST(ClientFolders, ANameTooLongForThePathGivesNoPath)
{
	TandryTestFolders folders;
	const std::string folder = g_trqSavePath;
	const std::string fits(kTRQPathSize - 1 - folder.size(), 'n');
	char path[kTRQPathSize];
	TRQGetSaveFilePath(path, fits.c_str());
	EXPECT_EQ(folder + fits, path) << "the longest name that fits is kept whole";

	TandryLogCapture log;
	const std::string tooLong = fits + "n";
	TRQGetSaveFilePath(path, tooLong.c_str());
	EXPECT_STREQ("", path);
	TRQGetConfigFilePath(path, std::string(kTRQPathSize, 'n').c_str());
	EXPECT_STREQ("", path);
	EXPECT_EQ(2u, log.messages().size()) << log.text();
	EXPECT_TRUE(log.contains("too long")) << log.text();
}

} // namespace
