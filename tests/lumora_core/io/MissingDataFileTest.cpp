#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/LogCapture.h"
#include "fixtures/NameMapFixture.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/io/CObfuscationRule.h"
#include "lumora/io/IReadFile.h"
#include "lumora_core/io/EngineFilesFixture.h"

namespace
{

using lumora::io::CMissingDataFile;

class MissingDataFileTest : public EngineFilesTest
{
protected:
	void SetUp() override
	{
		EngineFilesTest::SetUp();
		CMissingDataFile::reset();
	}
	void TearDown() override
	{
		for (unsigned long i = 0; i < brix::fs::GetAlternateDataDirCount(); ++i)
			brix::fs::SetAlternateDataDir(i, ".");
		CMissingDataFile::reset();
		EngineFilesTest::TearDown();
	}

	//! The missing-data lines logged, whole.
	static std::vector<std::string> missingLines(const LogCapture& log)
	{
		std::vector<std::string> out;
		for (const LogCapture::SLine& line : log.lines())
			if (line.text.compare(0, 19, "missing data file: ") == 0)
				out.push_back(line.text);
		return out;
	}
};

TEST_F(MissingDataFileTest, NamesTheFileAndItsReaderOncePerNameAtWarningLevel)
{
	LogCapture log;
	EXPECT_TRUE(CMissingDataFile::report("./Res.array", "resource table", "no sounds"));
	// The same file asked for again, with or without "./", by the same or another reader.
	EXPECT_TRUE(CMissingDataFile::report("Res.array", "resource table"));
	EXPECT_TRUE(CMissingDataFile::report("./Res.array", "sound 3"));
	EXPECT_TRUE(CMissingDataFile::report("int_0096.wav", "sound 96"));
	EXPECT_EQ(missingLines(log), (std::vector<std::string>{"missing data file: Res.array (resource table); no sounds",
														   "missing data file: int_0096.wav (sound 96)"}));
	for (const LogCapture::SLine& line : log.lines())
		EXPECT_EQ(line.level, lumora::ELL_WARNING) << line.text;

	// A new run, for the tests.
	CMissingDataFile::reset();
	log.clear();
	EXPECT_TRUE(CMissingDataFile::report("Res.array", "resource table"));
	EXPECT_EQ(missingLines(log), (std::vector<std::string>{"missing data file: Res.array (resource table)"}));
}

TEST_F(MissingDataFileTest, AFileInAnyFolderTheFileSystemTriesIsNotMissing)
{
	// As the game runs: inside the data folder, whose root is ".", with the alternate folders
	// relative to it.
	char previous[4096];
	ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
	ASSERT_EQ(chdir(Dir.path().c_str()), 0);
	Roots.SetDataDir(".");
	ASSERT_TRUE(Dir.write("root.array", "r"));
	ASSERT_TRUE(Dir.write("alternate/alternate.array", "a"));
	brix::fs::SetAlternateDataDir(3, "alternate");
	ASSERT_TRUE(NameMapFixture::writeFolder(Dir.path(), {{"mapped.array", "f000001", "m"}},
											lumora::io::CObfuscationRule::DefaultKey));
	ASSERT_TRUE(FileSystem->addObfuscationFileMap("file000000.dat", lumora::io::CObfuscationRule::DefaultKey, ""));

	LogCapture log;
	// There, but its reader could not use it: the reader's own line, not this one.
	for (const char* name : {"root.array", "./root.array", "alternate.array", "mapped.array"})
	{
		EXPECT_TRUE(CMissingDataFile::isOnDisk(name)) << name;
		EXPECT_FALSE(CMissingDataFile::report(name, "reader")) << name;
	}
	EXPECT_TRUE(missingLines(log).empty()) << log.text();

	// Only once the data root, every alternate folder and the map have failed.
	EXPECT_FALSE(CMissingDataFile::isOnDisk("f000002"));
	EXPECT_TRUE(CMissingDataFile::report("nowhere.array", "reader"));
	EXPECT_EQ(missingLines(log), (std::vector<std::string>{"missing data file: nowhere.array (reader)"}));
	ASSERT_EQ(chdir(previous), 0);
}

TEST_F(MissingDataFileTest, ProbesWhoseFailureIsNormalStaySilent)
{
	LogCapture log;
	// The sheet image tried under each extension, the "_hi" variants and the optional GLSL settings.
	for (const char* name : {"splash.bmp", "splash.png", "splash.tga", "splash.psd", "huds_hi.bsprite", "glsl.config"})
	{
		EXPECT_FALSE(FileSystem->existFile(name)) << name;
		lumora::io::IReadFile* file = FileSystem->createAndOpenFile(name);
		EXPECT_EQ(file, nullptr) << name;
		if (file != nullptr)
			file->drop();
	}
	EXPECT_TRUE(missingLines(log).empty()) << log.text();
}

} // namespace
