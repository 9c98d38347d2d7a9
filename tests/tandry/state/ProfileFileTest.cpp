#include <gtest/gtest.h>

#include <string>

#include "TandryManager/TandryProfileFile.h"
#include "TandryManager/TandryState.h"
#include "keychain/HostCredentialStore.h"
#include "keychain/HostMemoryCredentialStore.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

class ProfileFile : public ::testing::Test
{
protected:
	void SetUp() override { Previous = host::InstallCredentialStore(&Store); }
	void TearDown() override { host::InstallCredentialStore(Previous == &Store ? nullptr : Previous); }

	//! A profile file as an older version wrote it, password included.
	static std::string legacyProfile(const std::string& name, const std::string& password, bool remember)
	{
		std::string file("_Tandry_Profile_Head_V_0.0.0.1", 30);
		file += '\0';
		file += remember ? '\1' : '\0';
		file += name + std::string(16 - name.size(), '\0');
		file += password + std::string(16 - password.size(), '\0');
		return file;
	}

	host::HostMemoryCredentialStore Store;
	host::IHostCredentialStore* Previous = nullptr;
	TandryTestFolders Folders;
	TandryStateTANDRY State;
};

TEST_F(ProfileFile, ThePasswordIsKeptOnlyInTheCredentialStore)
{
	EXPECT_EQ(1, State.SaveUserInfo(true, "anna", "s3cret"));
	const std::string file = Folders.readDocument("profile.sav");
	ASSERT_EQ(64u, file.size());
	EXPECT_EQ(legacyProfile("anna", "", true), file);
	EXPECT_EQ(std::string::npos, file.find("s3cret"));
	std::string kept;
	EXPECT_TRUE(Store.Find(TandryProfileFile::kCredentialService, "anna", kept));
	EXPECT_EQ("s3cret", kept);

	char name[16];
	char password[16];
	EXPECT_EQ(1, State.ReadUserInfo(name, sizeof(name), password, sizeof(password)));
	EXPECT_STREQ("anna", name);
	EXPECT_STREQ("s3cret", password);
}

TEST_F(ProfileFile, ForgettingTheLoginRemovesTheStoredPassword)
{
	State.SaveUserInfo(true, "anna", "s3cret");
	EXPECT_EQ(1, State.SaveUserInfo(false, "anna", "s3cret"));
	EXPECT_EQ(0u, Store.Count());
	char name[16];
	char password[16];
	EXPECT_EQ(1, State.ReadUserInfo(name, sizeof(name), password, sizeof(password)));
	EXPECT_STREQ("anna", name);
	EXPECT_STREQ("", password);
}

TEST_F(ProfileFile, APasswordLeftInAnOldFileIsNeverUsedAndIsWiped)
{
	Folders.writeDocument("profile.sav", legacyProfile("bob", "plaintext", true));
	char name[16];
	char password[16];
	EXPECT_EQ(1, State.ReadUserInfo(name, sizeof(name), password, sizeof(password)));
	EXPECT_STREQ("bob", name);
	EXPECT_STREQ("", password);
	EXPECT_EQ(legacyProfile("bob", "", true), Folders.readDocument("profile.sav"));
}

TEST_F(ProfileFile, LoginsThatDoNotFitAreRefusedNotCut)
{
	const std::string sixteen = "sixteen-chars-ab";
	EXPECT_EQ(1, State.SaveUserInfo(true, sixteen.c_str(), "pw"));
	char small[16];
	char password[16];
	TandryLogCapture log;
	EXPECT_EQ(0, State.ReadUserInfo(small, sizeof(small), password, sizeof(password)));
	EXPECT_STREQ("", small);
	EXPECT_TRUE(log.contains("does not fit"));
	char roomy[17];
	EXPECT_EQ(1, State.ReadUserInfo(roomy, sizeof(roomy), password, sizeof(password)));
	EXPECT_EQ(sixteen, roomy);

	State.SaveUserInfo(true, "anna", "a-password-of-20-chr");
	EXPECT_EQ(0, State.ReadUserInfo(roomy, sizeof(roomy), password, sizeof(password)));

	EXPECT_EQ(0, State.SaveUserInfo(true, "seventeen-chars-x", "pw"));
}

TEST_F(ProfileFile, FilesThatAreNotProfilesGiveNothing)
{
	char name[16] = "keep";
	char password[16] = "keep";
	EXPECT_EQ(0, State.ReadUserInfo(name, sizeof(name), password, sizeof(password))) << "no file";
	Folders.writeDocument("profile.sav", legacyProfile("anna", "", true).substr(0, 31));
	EXPECT_EQ(0, State.ReadUserInfo(name, sizeof(name), password, sizeof(password))) << "31 bytes";
	std::string bad = legacyProfile("anna", "", true);
	bad[3] = 'x';
	Folders.writeDocument("profile.sav", bad);
	EXPECT_EQ(0, State.ReadUserInfo(name, sizeof(name), password, sizeof(password))) << "bad header";
	EXPECT_STREQ("keep", name);
	EXPECT_EQ(0, State.ReadUserInfo(nullptr, 16, password, sizeof(password)));
	EXPECT_EQ(0, State.ReadUserInfo(name, 0, password, sizeof(password)));
}

} // namespace
