// Test label: threads
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hub/TandryHubHost.h"
#include "hostcontacts/HostAddressBook.h"
#include "tandry/support/TandryHubFixture.h"

// The hub as the game program installs it with --online-base: over the host kit's root view, its
// main loop turned by the game's frame ticks, the address book from the data folder.
namespace
{

constexpr std::uint64_t kSecond = 1000000000ull;

class HubGameHost : public TandryHubFixture
{
protected:
	void TearDown() override
	{
		Host.uninstall();
		host::HostAddressBook::Get().people.clear();
		TandryHubFixture::TearDown();
	}

	//! Frame ticks of 50 ms from `from` until the server has read count page requests (or 200 ticks).
	std::uint64_t tickUntilPages(std::uint64_t from, std::size_t count)
	{
		std::uint64_t now = from;
		for (int tick = 0; tick < 200 && Server.pageRequests().size() < count; ++tick, now += kSecond / 20)
			Host.tick(now);
		return now;
	}

	TandryHubHost Host;
};

TEST_F(HubGameHost, WithoutAServiceBaseNothingIsInstalledAndNothingContacted)
{
	host::HostAddressBook::Get().people.push_back({"Kept", "", {}});
	EXPECT_FALSE(Host.install("", Folders.bundle(), true));
	EXPECT_FALSE(Host.installed());
	EXPECT_EQ(nullptr, Bridge.onlineHub);
	// The menu's button then only records its press, as before the hub existed.
	Bridge.StartOnlineHub(2);
	EXPECT_TRUE(Bridge.IsOnlineHubUp());
	EXPECT_FALSE(Hub->isInTandry());
	for (std::uint64_t now = kSecond; now < 3 * kSecond; now += kSecond / 20)
		Host.tick(now);
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_TRUE(Server.pageRequests().empty());
	ASSERT_EQ(1u, host::HostAddressBook::Get().people.size()) << "no address book was read";
}

TEST_F(HubGameHost, TheBridgeOpensTheHubOverTheRootViewAgainstTheBase)
{
	ASSERT_TRUE(Host.install(Server.base(), Folders.bundle(), true));
	ASSERT_NE(nullptr, Bridge.onlineHub);
	EXPECT_EQ(Server.base() + "/store/", Hub->settings.storePrefix);
	EXPECT_EQ(std::string::npos, Hub->settings.popupMessageList.find("https://")) << "the banners' icons lie on the service";
	EXPECT_FALSE(Host.install(Server.base(), Folders.bundle(), true)) << "a second installation";

	Bridge.StartOnlineHub(1);
	EXPECT_TRUE(Bridge.IsOnlineHubUp());
	ASSERT_EQ(1u, Host.rootView()->subviews().size());
	tickUntilPages(kSecond, 1);
	const std::vector<std::string> lines = pageLines();
	ASSERT_EQ(1u, lines.size());
	EXPECT_EQ(0u, lines[0].find("GET /tandry/?from="));
	EXPECT_NE(std::string::npos, lines[0].find("&lg=FR&"));
	EXPECT_NE(std::string::npos, lines[0].find(std::string("&udid=") + kUdid + "&"));

	Host.uninstall();
	EXPECT_FALSE(Hub->isInTandry());
	EXPECT_EQ(nullptr, Bridge.onlineHub);
}

TEST_F(HubGameHost, TheLoopKeepsTheTicksTimeOnTheVirtualClock)
{
	ASSERT_TRUE(Host.install(Server.base(), Folders.bundle(), true));
	Host.tick(7 * kSecond);
	const double start = Loop.now();
	bool fired = false;
	const auto timer = Loop.scheduleTimer(2.0, false, [&fired](host::HostTimer*) { fired = true; });
	Host.tick(7 * kSecond + kSecond);
	EXPECT_FALSE(fired);
	Host.tick(7 * kSecond + 2 * kSecond + kSecond / 2);
	EXPECT_TRUE(fired);
	EXPECT_DOUBLE_EQ(start + 2.5, Loop.now());
	// A clock that steps back moves nothing.
	Host.tick(kSecond);
	EXPECT_DOUBLE_EQ(start + 2.5, Loop.now());
}

TEST_F(HubGameHost, TheAddressBookComesFromTheDataFolderWithMalformedLinesSkipped)
{
	TempDir data;
	ASSERT_TRUE(data.write("online/addressbook.txt", "Zoe||zoe@x\nbroken line\n\xC3\x89mile|Roy|e@x,,f@y\r\n"));
	testing::internal::CaptureStderr();
	ASSERT_TRUE(Host.install(Server.base(), data.path(), true));
	const std::string err = testing::internal::GetCapturedStderr();
	const std::vector<host::SHostPerson>& people = host::HostAddressBook::Get().people;
	ASSERT_EQ(2u, people.size());
	EXPECT_EQ("Zoe", people[0].firstName);
	EXPECT_EQ("Roy", people[1].lastName);
	EXPECT_EQ((std::vector<std::string>{"e@x", "f@y"}), people[1].emails);
	EXPECT_NE(std::string::npos, err.find(data.file("online/addressbook.txt") + " line 2")) << err;
}

} // namespace
