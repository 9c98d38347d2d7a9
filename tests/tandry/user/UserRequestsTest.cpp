#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TandryManager/client/KynoPlayerUser.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

//! Keeps the request texts the user component hands to its base instead of sending them.
class CapturingUser : public tandry::KynoPlayerUser
{
public:
	struct SSent
	{
		std::string method;
		std::string text;
	};
	int SendByGet(char* text) override
	{
		sent.push_back({"GET", text});
		return 1;
	}
	int SendByPost(char* text) override
	{
		sent.push_back({"POST", text});
		return 1;
	}
	std::vector<SSent> sent;
};

class UserRequests : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Folders.writeConfig("VRN:1234\nKynoplayerURL:http://127.0.0.1/kp/api.php\nKYPHPVerNo:2\n");
		User = std::make_unique<CapturingUser>();
		User->RegisterObserver(&Observer);
		User->SetUID("u9");
	}

	TandryTestFolders Folders;
	RecordingObserver Observer;
	std::unique_ptr<CapturingUser> User;
};

TEST_F(UserRequests, BuildsTheServicesRequestTexts)
{
	const int ids[] = {3, 5, 8};
	User->sendGetGameTrophyList(-1);
	User->sendGetGameTrophyList(2);
	User->sendAwardTrophy(ids, 3);
	User->sendAwardTrophy(ids, 1);
	User->sendGetUserStoreData("saveFile", nullptr);
	User->sendGetUserStoreData("saveFile", "4242");
	User->sendSetUserStoreData("saveFile", "text");
	User->sendUploadUserPhoto("s12-3");
	User->sendUploadUserPhoto("\"QUJD");

	const std::vector<CapturingUser::SSent> expected = {
		{"GET", "f|86|i|1234|u|u9|"},
		{"GET", "f|86|i|1234|u|u9|p|2|"},
		{"GET", "f|85|i|1234|u|u9|t|3,5,8|"},
		{"GET", "f|85|i|1234|u|u9|t|3|"},
		{"GET", "f|65|i|1234|u|u9|k|saveFile"},   // the base closes it with '|'
		{"GET", "f|65|i|1234|u|u9|k|saveFile|un|4242|"},
		{"POST", "f|66|i|1234|u|u9|k|saveFile|d|text|"},
		{"POST", "f|71|i|1234|u|u9|d|s12|"},
		{"POST", "f|71|i|1234|u|u9|d|\"QUJD|"},
	};
	ASSERT_EQ(expected.size(), User->sent.size());
	for (std::size_t i = 0; i < expected.size(); ++i)
	{
		EXPECT_EQ(expected[i].method, User->sent[i].method) << i;
		EXPECT_EQ(expected[i].text, User->sent[i].text) << i;
	}
	EXPECT_TRUE(Observer.calls.empty());
}

TEST_F(UserRequests, AnUnsetUidIsSentEmpty)
{
	User->SetUID(nullptr);
	User->sendGetGameTrophyList(-1);
	ASSERT_EQ(1u, User->sent.size());
	EXPECT_EQ("f|86|i|1234|u||", User->sent[0].text);
}

TEST_F(UserRequests, RefusesMissingArgumentsAndValuesThatWouldChangeTheRequest)
{
	const int ids[] = {1};
	struct SCase { const char* name; int function; std::function<int()> send; };
	const SCase cases[] = {
		{"no trophy ids", 85, [&] { return User->sendAwardTrophy(nullptr, 3); }},
		{"no trophy count", 85, [&] { return User->sendAwardTrophy(ids, 0); }},
		{"no photo", 71, [&] { return User->sendUploadUserPhoto(nullptr); }},
		{"no key", 65, [&] { return User->sendGetUserStoreData(nullptr, nullptr); }},
		{"no key to store", 66, [&] { return User->sendSetUserStoreData(nullptr, "x"); }},
		{"a separator in the data", 66, [&] { return User->sendSetUserStoreData("saveFile", "a|k|other"); }},
		{"a separator in the user number", 65, [&] { return User->sendGetUserStoreData("saveFile", "1|u|2"); }},
		{"a separator in the uid", 86, [&] { User->SetUID("u9|i|1"); return User->sendGetGameTrophyList(-1); }},
	};
	for (const SCase& c : cases)
	{
		Observer.calls.clear();
		EXPECT_EQ(0, c.send()) << c.name;
		ASSERT_EQ(1u, Observer.calls.size()) << c.name;
		EXPECT_EQ("failure", Observer.calls[0].kind) << c.name;
		EXPECT_EQ(c.function, Observer.calls[0].function) << c.name;
		EXPECT_EQ(-100, Observer.calls[0].code) << c.name;
	}
	EXPECT_TRUE(User->sent.empty());
}

TEST_F(UserRequests, TheUserNumberIsKeptAsTextAndReadAsANumber)
{
	EXPECT_EQ(0, User->getUserNumber());
	User->setUserNumber("4242");
	EXPECT_EQ(4242, User->getUserNumber());
	User->setUserNumber(nullptr);
	EXPECT_EQ("", User->getUserNumberText());
}

} // namespace
