// The game's file system in a temporary data root: which name a file opens as, with the "_hi" and
// "_lo" variants chosen by profile switch 11, and what happens when a variant cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <brix/Fs.h>

#include "Game/LumoraExtensions/CCustomFileSystem.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/IReadFile.h"

namespace customfilesystemtest
{

class CustomFileSystemTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		gPerformanceProfile = PerformanceProfile{};
		roots.SetDataDir(tree.data.c_str());
	}
	void TearDown() override { gPerformanceProfile = PerformanceProfile{}; }

	//! The bytes of the file the system opens for name, or "<null>".
	std::string contentsOf(const char* name)
	{
		lumora::io::IReadFile* file = fileSystem.createAndOpenFile(name);
		if (file == nullptr)
			return "<null>";
		std::string bytes(std::size_t(file->getSize()), '\0');
		const int got = file->read(bytes.data(), unsigned(bytes.size()));
		file->drop();
		bytes.resize(std::size_t(got < 0 ? 0 : got));
		return bytes;
	}

	DataTree tree;
	brix::Fs roots;
	CCustomFileSystem fileSystem{&roots};
};

struct VariantNameCase
{
	bool high;
	std::string name;
	std::string variant; // empty: no variant
};

TEST_F(CustomFileSystemTest, TheVariantGoesBeforeTheLastDotOfTheFileName)
{
	const std::string fits(255 - std::string("_lo.tga").size(), 'n');  // variant of exactly 255 bytes
	const VariantNameCase cases[] = {
		{true, "car_a.pvr", "car_a_hi.pvr"},
		{false, "car_a.pvr", "car_a_lo.pvr"},
		{false, "a.b.tga", "a.b_lo.tga"},
		{true, "./tex/road.pvr", "./tex/road_hi.pvr"},
		{false, "./tex/road", ""},      // the only dots are in folder names
		{false, "tex.d/road", ""},
		{false, "road", ""},
		{false, "tex/.tga", "tex/_lo.tga"},
		{false, fits + ".tga", fits + "_lo.tga"},
		{false, fits + "n.tga", ""},    // 256 bytes with its zero: does not fit
	};
	for (const VariantNameCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		gPerformanceProfile.highResolutionFiles = c.high;
		EXPECT_STREQ(CCustomFileSystem::getVariantSuffix(), c.high ? "_hi" : "_lo");
		char out[CCustomFileSystem::kVariantNameSize] = "stale";
		EXPECT_EQ(CCustomFileSystem::makeVariantName(c.name.c_str(), out, sizeof(out)), !c.variant.empty());
		EXPECT_EQ(std::string(out), c.variant);
	}
	// A small buffer is never written past.
	char small[8];
	EXPECT_FALSE(CCustomFileSystem::makeVariantName("car_a.pvr", small, sizeof(small)));
	EXPECT_STREQ(small, "");
}

struct OpenCase
{
	const char* what;
	bool high;
	std::vector<std::pair<std::string, std::string>> files; // name, bytes
	const char* open;
	std::string read;
};

TEST_F(CustomFileSystemTest, OpensTheVariantWhenItExistsAndTheNameAsAskedOtherwise)
{
	const OpenCase cases[] = {
		{"both present, switch set", true, {{"car_a.pvr", "plain"}, {"car_a_hi.pvr", "high"}, {"car_a_lo.pvr", "low"}},
		 "car_a.pvr", "high"},
		{"both present, switch clear", false, {{"car_a.pvr", "plain"}, {"car_a_hi.pvr", "high"}, {"car_a_lo.pvr", "low"}},
		 "car_a.pvr", "low"},
		{"only the plain file", true, {{"car_a.pvr", "plain"}, {"car_a_lo.pvr", "low"}}, "car_a.pvr", "plain"},
		{"two dots", false, {{"a.b.tga", "plain"}, {"a.b_lo.tga", "low"}, {"a_lo.b.tga", "wrong"}}, "a.b.tga", "low"},
		{"dot only in the prefix", false, {{"tex/road", "plain"}, {"_lo./tex/road", "wrong"}}, "./tex/road", "plain"},
		{"variant in a folder", false, {{"tex/road.pvr", "plain"}, {"tex/road_lo.pvr", "low"}}, "./tex/road.pvr", "low"},
		{"nothing there", false, {}, "car_a.pvr", "<null>"},
	};
	for (const OpenCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		DataTree caseTree;
		roots.SetDataDir(caseTree.data.c_str());
		for (const auto& [name, bytes] : c.files)
			ASSERT_TRUE(caseTree.writeData(name, bytes));
		gPerformanceProfile.highResolutionFiles = c.high;
		EXPECT_EQ(contentsOf(c.open), c.read);
	}
}

TEST_F(CustomFileSystemTest, AVariantThatExistsButDoesNotOpenGivesNullWithoutFallingBack)
{
	ASSERT_TRUE(tree.writeData("car_b.pvr", "plain"));
	ASSERT_TRUE(tree.dir.makeDir("bundle/car_b_lo.pvr")); // exists, but a folder never opens as a file
	LogCapture log;
	EXPECT_EQ(contentsOf("car_b.pvr"), "<null>");
	EXPECT_TRUE(log.contains("car_b_lo.pvr")) << log.text();
}

TEST_F(CustomFileSystemTest, ANameWhoseVariantDoesNotFitOpensThePlainNameWithALogLine)
{
	// 254 bytes: the plain name fits 256 bytes, its variant does not.
	const std::string name = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(48, 'c') + ".tga";
	ASSERT_LT(name.size(), CCustomFileSystem::kVariantNameSize);
	ASSERT_GE(name.size() + 3, CCustomFileSystem::kVariantNameSize);
	ASSERT_TRUE(tree.writeData(name, "plain"));
	ASSERT_TRUE(tree.writeData(name.substr(0, name.size() - 4) + "_lo.tga", "low"));
	LogCapture log;
	EXPECT_EQ(contentsOf(name.c_str()), "plain");
	EXPECT_TRUE(log.contains(std::string(48, 'c') + ".tga")) << log.text();
}

TEST_F(CustomFileSystemTest, TheAbsolutePathIsThePathAsGiven)
{
	EXPECT_EQ(fileSystem.getAbsolutePath("./tex/road.pvr"), lumora::core::stringc("./tex/road.pvr"));
	EXPECT_EQ(fileSystem.getAbsolutePath("a/../b"), lumora::core::stringc("a/../b"));
}

} // namespace customfilesystemtest
