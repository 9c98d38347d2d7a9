#include <gtest/gtest.h>

#include <string>

#include "TandryManager/TandryState.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

class SaveFile : public ::testing::Test
{
protected:
	TandryTestFolders Folders;
	TandryStateTANDRY State;
};

TEST_F(SaveFile, FilesAreKeptUnderTheirLowerCasedName)
{
	char lower[16];
	TandryStateTANDRY::ToLower("MySave-1.SAV", lower);
	EXPECT_STREQ("mysave-1.sav", lower);

	EXPECT_EQ(1, State.SaveFileToLocal("MySave", "some text", 9));
	EXPECT_EQ("some text", Folders.readDocument("mysave"));
	char* data = nullptr;
	int length = 0;
	EXPECT_EQ(1, State.LoadFileFromLocal("MYSAVE", data, length));
	EXPECT_EQ("some text", std::string(data, static_cast<std::size_t>(length)));
	delete[] data;
}

TEST_F(SaveFile, NamesThatLeaveTheDocumentsFolderAreRefused)
{
	Folders.writeDocument("../outside", "x");
	for (const char* name : {"", ".", "..", "../outside", "sub/file", "/etc/passwd"})
	{
		EXPECT_EQ(0, State.SaveFileToLocal(name, "x", 1)) << name;
		char* data = nullptr;
		int length = -1;
		EXPECT_EQ(0, State.LoadFileFromLocal(name, data, length)) << name;
		EXPECT_EQ(nullptr, data);
		EXPECT_EQ(0, length);
	}
	EXPECT_EQ(0, State.SaveFileToLocal(nullptr, "x", 1));
}

TEST_F(SaveFile, NoDataAndMissingFilesFail)
{
	EXPECT_EQ(0, State.SaveFileToLocal("empty", "", 0));
	EXPECT_EQ(0, State.SaveFileToLocal("empty", nullptr, 4));
	EXPECT_FALSE(Folders.hasDocument("empty"));
	char* data = nullptr;
	int length = 0;
	EXPECT_EQ(0, State.LoadFileFromLocal("missing", data, length));
}

TEST_F(SaveFile, TheNameIsTakenAsPlainText)
{
	EXPECT_EQ(5, State.saveSaveFile("a%s%n"));
	EXPECT_EQ(1023, State.loadSaveFile(std::string(2000, 'n').c_str())) << "at most 1023 characters are kept";
	EXPECT_EQ(0, State.saveSaveFile(nullptr));
}

TEST(StateInstances, ASecondLiveInstanceIsReportedAndTheLastOneDestroysTheComponent)
{
	TandryTestFolders folders;
	auto first = std::make_unique<TandryStateTANDRY>();
	EXPECT_EQ(first.get(), TandryStateTANDRY::Singleton);
	ASSERT_NE(nullptr, TandryStateTANDRY::m_user);
	tandry::KynoPlayerUser* const component = TandryStateTANDRY::m_user;
	{
		TandryStateTANDRY second;
		EXPECT_EQ(&second, TandryStateTANDRY::Singleton);
		EXPECT_EQ(component, TandryStateTANDRY::m_user) << "the component is shared";
		EXPECT_EQ(2, TandryStateTANDRY::m_instanceCount);
	}
	EXPECT_EQ(component, TandryStateTANDRY::m_user);
	first.reset();
	EXPECT_EQ(nullptr, TandryStateTANDRY::m_user);
	EXPECT_EQ(nullptr, TandryStateTANDRY::Singleton);
}

} // namespace
