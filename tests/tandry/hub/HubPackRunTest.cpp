// Test label: threads
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Hub/SendMailViewController.h"
#include "Hub/SendSmsViewController.h"
#include "Hub/TableViewController.h"
#include "fixtures/TempDir.h"
#include "hostcontacts/HostAddressBook.h"
#include "hostcontacts/HostAddressBookFile.h"
#include "tandry/support/TandryHubFixture.h"

// The hub over the sample pack's pages, the loopback server in its folder mode: the pack's
// pictures and address book in the bundle, each step's view tree equal to the dump kept beside
// this test (packrun/NAME.txt; a differing dump is written to the tests' output folder), and the
// server's log holding exactly the requests of the steps.
namespace
{
namespace fs = std::filesystem;

#ifndef KESTRANE_SAMPLE_DATA_DIR
#error "the hub tests are given the sample data folder (KESTRANE_SAMPLE_DATA_DIR)"
#endif

std::string fileBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HubPackRun : public TandryHubFixture
{
protected:
	::testing::AssertionResult startServer() override
	{
		std::string folder = KESTRANE_SAMPLE_DATA_DIR;
		folder += "/online";
		return Server.start(folder, LogFolder.file("hub.log"));
	}

	void SetUp() override
	{
		TandryHubFixture::SetUp();
		if (HasFatalFailure())
			return;
		// The bundle as the game program has it: the pack's pictures beside the pack.
		for (const fs::directory_entry& entry : fs::directory_iterator(KESTRANE_SAMPLE_DATA_DIR))
		{
			if (entry.is_regular_file() && entry.path().extension() == ".png")
				fs::copy_file(entry.path(), fs::path(Folders.bundle()) / entry.path().filename(), fs::copy_options::overwrite_existing);
		}
		ASSERT_TRUE(host::HostAddressBookFile::read(std::string(KESTRANE_SAMPLE_DATA_DIR) + "/online/addressbook.txt",
													host::HostAddressBook::Get().people));
	}

	void TearDown() override
	{
		host::HostAddressBook::Get().people.clear();
		TandryHubFixture::TearDown();
	}

	//! The hub's view tree equals the dump kept as packrun/name.txt, with the port as PORT.
	void expectScreen(const std::string& name)
	{
		std::string dump = GameView->dump();
		const std::string port = std::to_string(Server.port());
		for (std::size_t at = dump.find(port); at != std::string::npos; at = dump.find(port, at))
			dump.replace(at, port.size(), "PORT");
		const std::string kept = fileBytes(std::string(KESTRANE_SOURCE_DIR) + "/tests/tandry/hub/packrun/" + name + ".txt");
		if (dump != kept)
		{
			std::ofstream(std::string(KESTRANE_TEST_OUTPUT_DIR) + "/packrun-" + name + ".txt", std::ios::binary) << dump;
			ADD_FAILURE() << "the screen after step " << name << " differs from packrun/" << name << ".txt:\n" << dump;
		}
	}

	//! The server's log so far, the port written as PORT.
	std::vector<std::string> logLines()
	{
		EXPECT_TRUE(Server.waitForPageRequests(Server.pageRequests().size()));
		std::vector<std::string> lines;
		std::string text = LogFolder.read("hub.log");
		const std::string port = std::to_string(Server.port());
		std::size_t start = 0;
		while (start < text.size())
		{
			const std::size_t end = text.find('\n', start);
			std::string line = text.substr(start, end - start);
			for (std::size_t at = line.find(port); at != std::string::npos; at = line.find(port, at))
				line.replace(at, port.size(), "PORT");
			lines.push_back(line);
			start = end == std::string::npos ? text.size() : end + 1;
		}
		return lines;
	}

	TempDir LogFolder;
};

const std::string kQuery = "from=TEST&ver=1.0.0&lg=EN&country=FR&d=iPhone2,1&f=3.1.2&udid=TESTUDID0001&VRN=1234"
						   "&device_token=&username=&pass=&remember_me=0";

TEST_F(HubPackRun, TheHomePageLeadsToBobsPageAndTheGamePage)
{
	open();
	expectScreen("01-home");
	click(0);
	EXPECT_EQ("Bob", current().stringByEvaluatingJavaScriptFromString("sUserName"));
	expectScreen("02-friend");
	Hub->goBack(nullptr);
	settle();
	click(1);
	EXPECT_EQ("7", current().stringByEvaluatingJavaScriptFromString("iGameId"));
	expectScreen("03-game");
	// Going back shows the page kept on the stack: no request.
	EXPECT_EQ((std::vector<std::string>{"GET /tandry/?" + kQuery, "GET /tandry/friends/view/uid/42", "GET /tandry/games/view/id/7"}),
			  logLines());
	EXPECT_TRUE(Server.violations().empty());
}

// Bob's page, its sheet, a message to him; then the game page, its sheet, a mail to two contacts
// picked from the pack's address book.
TEST_F(HubPackRun, AMessageToBobAndAMailToZoeAndAdamOverThePacksPages)
{
	open();
	click(0);
	ASSERT_TRUE(Hub->m_interactFriendButton->press());
	settle();
	expectScreen("04-friend-sheet");
	ASSERT_TRUE(Bridge.AnswerActionSheet(1)) << "Send Message";
	settle();
	ASSERT_TRUE(Hub->smsController);
	expectScreen("05-message");
	SendSmsViewController& sms = *Hub->smsController;
	sms.smsContentView->becomeFirstResponder();
	sms.smsContentView->type("hi");
	settle();
	expectScreen("06-message-typed");
	ASSERT_TRUE(sms.sendButton->press());
	settle();
	expectScreen("07-message-sent");

	click(0);
	ASSERT_TRUE(Hub->m_recommendGameButton->press());
	settle();
	expectScreen("08-game-sheet");
	ASSERT_TRUE(Bridge.AnswerActionSheet(0)) << "Email";
	settle();
	ASSERT_TRUE(Hub->sendMailViewController);
	SendMailViewController& mail = *Hub->sendMailViewController;
	expectScreen("09-mail");
	ASSERT_TRUE(mail.addButtonTouchArea->press());
	settle();
	ASSERT_TRUE(mail.mailController);
	expectScreen("10-picker");
	mail.mailController->tableViewDidSelectRow(25, 0); // Z: Zoe
	mail.mailController->tableViewDidSelectRow(0, 0);  // A: adam, ahead of Anna
	ASSERT_TRUE(mail.doneSelectMailBarButton->press());
	settle();
	expectScreen("11-mail-recipients");
	ASSERT_TRUE(mail.doneSendMailBarButton->press());
	settle();
	expectScreen("12-mail-sent");

	// The message goes to the service's send page and the sent page follows its answer; the mail's
	// preview is the template filled with the game id, and the mails go in tick order with their
	// contacts' names ("Zoe " as the picker shows it).
	EXPECT_EQ((std::vector<std::string>{
				  "GET /tandry/?" + kQuery,
				  "GET /tandry/friends/view/uid/42",
				  "POST /tandry/messages/send-message &user_id[]=42&message=hi",
				  "GET /tandry/messages/sent/iDelete=1",
				  "GET /tandry/games/view/id/7",
				  "GET /tandry/games/recommend-via-mail/id/7",
				  "POST /tandry/games/recommend-via-mail/id/7 &email[]=zoe@example.com&email[]=adam@example.com&name[]=Zoe%20&name[]=adam%20",
			  }),
			  logLines());
	EXPECT_TRUE(Server.violations().empty());
}

TEST_F(HubPackRun, TheFolderAnswersTheFriendsPickerWithTheServersOwnAnswerLinks)
{
	open();
	current().navigate(address("/tandry/friends/?select=yes&udid=" + std::string(kUdid)), host::EHNT_OTHER);
	settle();
	EXPECT_EQ((std::vector<std::string>{address("/tandry/signal-back"), address("/tandry/signal-back?user_name=Bob&user_id=42")}),
			  current().page().links());
	current().navigate(address("/tandry/friends/"), host::EHNT_OTHER);
	settle();
	EXPECT_EQ("add-friend", current().stringByEvaluatingJavaScriptFromString("sButton"));
}

TEST_F(HubPackRun, TheLogHoldsAPostsBodyOnTheRequestsLine)
{
	open();
	current().navigate(address("/tandry/messages/send-message"), host::EHNT_OTHER, "POST", "&user_id[]=42&message=h\ni\\");
	settle();
	EXPECT_EQ("Sending", current().page().title()) << "the folder answers a post too";
	const std::vector<std::string> lines = logLines();
	ASSERT_EQ(2u, lines.size());
	EXPECT_EQ("POST /tandry/messages/send-message &user_id[]=42&message=h\\x0ai\\x5c", lines[1]);
}

} // namespace
