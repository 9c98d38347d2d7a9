/*
 * Checks how a resource name becomes a picture, a path or an open stream when a file of that name
 * lies in the bundle, in the documents folder, in both or in neither. Each test fills its folders
 * through TandryTestFolders and then calls the lookups, and the sizes or paths that come back tell
 * which copy was taken.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Hub/TandryHubResources.h"
#include "Hub/tandryViewController.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

TEST(HubResources, PicturesComeFromTheBundleFirstThenTheDocuments)
{
	TandryTestFolders folders;
	// The two copies of both.png differ in size, so the decoded width names the source: 10 is the
	// bundle's, 30 the documents'.
	ASSERT_TRUE(folders.writePicture("both.png", 10, 11));
	ASSERT_TRUE(folders.writePicture("both.png", 30, 31, true));
	ASSERT_TRUE(folders.writePicture("mine.png", 5, 6, true));
	ASSERT_TRUE(folders.writeDocument("notes.png", "not a picture"));

	host::HostImageRef both = tandryViewController::loadImageFromRes("both.png");
	ASSERT_TRUE(both);
	EXPECT_EQ(10, both->width) << "the bundle's copy wins";
	EXPECT_EQ(11, both->height);
	host::HostImageRef mine = tandry::loadImageFromRes("mine.png");
	ASSERT_TRUE(mine);
	EXPECT_EQ(5, mine->width);
	EXPECT_FALSE(tandry::loadImageFromRes("missing.png"));
	EXPECT_FALSE(tandry::loadImageFromRes("notes.png")) << "bytes that are no picture give none";
	EXPECT_FALSE(tandry::loadImageFromRes(nullptr));
}

TEST(HubResources, FileNamesResolveAsTheyCan)
{
	TandryTestFolders folders;
	ASSERT_TRUE(folders.writePicture("in-bundle.png", 1, 1));
	char out[tandry::kResourcePathSize];

	tandry::getFileName("in-bundle.png", false, out);
	EXPECT_EQ(folders.bundle() + "/in-bundle.png", out);
	tandry::getFileName("elsewhere.png", false, out);
	EXPECT_STREQ("elsewhere.png", out) << "a resource that is not there keeps its name";
	tandry::getFileName("elsewhere.png", true, out);
	EXPECT_EQ(folders.documents() + "/elsewhere.png", out);
	tandry::getFileName("/abs/olute.png", false, out);
	EXPECT_STREQ("/abs/olute.png", out);

	// The documents folder is asked for, yet the expected result holds no folder: the name itself
	// is copied, cut to kResourcePathSize - 1 characters so that the closing zero fits.
	const std::string longName(300, 'x');
	tandry::getFileName(longName.c_str(), true, out);
	EXPECT_EQ(longName.substr(0, tandry::kResourcePathSize - 1), out) << "a path that does not fit is not found";
	EXPECT_EQ(nullptr, tandry::openFileLive(longName.c_str()));

	std::FILE* file = tandry::openFileLive("in-bundle.png");
	ASSERT_NE(nullptr, file);
	std::fclose(file);
}

} // namespace
