/*
 * Checks the host bridge, a process-wide object reached through Get(), in three areas: languages
 * read from the environment, scripted network requests and the online hub. The object outlives
 * each test, so every test calls Reset() before setting it up and again at the end, and nothing
 * carries over to the next. Recording classes stand in for the connection observer and the hub;
 * they turn each callback into a string, so one vector comparison checks both the calls and their
 * order.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/HostBridge.h"

namespace
{

TEST(HostBridge, PreferredLanguagesComeFromTheLanguageVariableAsThePhoneNamesThem)
{
	struct Case
	{
		const char* value; // null: unset
		std::vector<std::string> languages;
	};
	// Entries are split at colons, an encoding such as ".UTF-8" is cut off and the underscore
	// becomes a hyphen, so "en_GB.UTF-8" gives "en-GB". "C", "POSIX" and empty entries are
	// dropped, and a list with nothing left falls back to "en".
	const Case cases[] = {
		{"en_GB.UTF-8:fr", {"en-GB", "fr"}},
		{"de:C:POSIX::it", {"de", "it"}},
		{"", {"en"}},
		{nullptr, {"en"}},
	};
	const char* before = std::getenv("LANGUAGE");
	// Copied because the pointer from getenv may no longer be valid once setenv or unsetenv has
	// run.
	const std::string saved = before != nullptr ? before : "";
	for (const Case& c : cases)
	{
		if (c.value != nullptr)
			setenv("LANGUAGE", c.value, 1);
		else
			unsetenv("LANGUAGE");
		// The list is filled during Reset(), so the variable has to be set first.
		host::HostBridge::Get().Reset();
		EXPECT_EQ(host::HostBridge::Get().preferredLanguages, c.languages) << (c.value ? c.value : "(unset)");
	}
	if (before != nullptr)
		setenv("LANGUAGE", saved.c_str(), 1);
	else
		unsetenv("LANGUAGE");
	// Runs after the variable is restored, so the bridge does not keep the languages of the last
	// case.
	host::HostBridge::Get().Reset();
}

class RecordingConnection : public host::IHostConnectionObserver
{
public:
	void ConnectionReceivedResponse() override { events.push_back("response"); }
	void ConnectionReceivedData(const std::string& bytes) override { events.push_back("data " + bytes); }
	void ConnectionFinishedLoading() override { events.push_back("finished"); }
	void ConnectionFailed(const std::string& description, const std::string& url) override { events.push_back("failed " + url); }
	std::vector<std::string> events;
};

TEST(HostBridge, RequestsAnswerAsScripted)
{
	struct Case
	{
		host::HostBridge::E_CONNECTION_SCRIPT script;
		bool created;
		std::vector<std::string> events;
	};
	const Case cases[] = {
		{host::HostBridge::ECS_CANNOT_CREATE, false, {}},
		{host::HostBridge::ECS_FAIL, true, {"failed https://a.example/x"}},
		{host::HostBridge::ECS_ANSWER, true, {"response", "data hello", "finished"}},
	};
	for (const Case& c : cases)
	{
		host::HostBridge& bridge = host::HostBridge::Get();
		bridge.Reset();
		bridge.connectionScript = c.script;
		bridge.connectionAnswer = "hello";
		RecordingConnection connection;
		EXPECT_EQ(bridge.StartRequest("https://a.example/x", 13.0, &connection), c.created);
		EXPECT_EQ(connection.events, c.events);
		// A request that could not be created leaves no URL behind, while one that starts and then
		// fails is still recorded.
		EXPECT_EQ(bridge.requestedUrls.size(), c.created ? 1u : 0u);
	}
	host::HostBridge::Get().Reset();
}

} // namespace

namespace
{

class RecordingOnlineHub : public host::IHostOnlineHub
{
public:
	void Open(int language) override
	{
		calls.push_back("open " + std::to_string(language));
		open = true;
	}
	bool IsOpen() const override { return open; }
	void Close() override
	{
		calls.push_back("close");
		open = false;
	}
	void NotifyTrophy(int trophy) override { calls.push_back("trophy " + std::to_string(trophy)); }

	std::vector<std::string> calls;
	bool open = false;
};

TEST(HostBridge, OnlineHubCallsReachTheInstalledHubAndAreRecordedWithoutOne)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.Reset();
	bridge.StartOnlineHub(2);
	EXPECT_TRUE(bridge.IsOnlineHubUp());
	bridge.NotifyOnlineTrophy(5);
	bridge.QuitOnlineHub();
	EXPECT_FALSE(bridge.IsOnlineHubUp());

	RecordingOnlineHub hub;
	// The bridge is given a plain pointer to a local object; the Reset() at the end clears it
	// before the hub goes out of scope.
	bridge.InstallOnlineHub(&hub);
	bridge.StartOnlineHub(3);
	EXPECT_TRUE(bridge.IsOnlineHubUp());
	EXPECT_FALSE(bridge.onlineViewUp) << "the hub answers, not the recording";
	bridge.NotifyOnlineTrophy(6);
	bridge.QuitOnlineHub();
	EXPECT_FALSE(bridge.IsOnlineHubUp());
	EXPECT_EQ((std::vector<std::string>{"open 3", "trophy 6", "close"}), hub.calls);
	// The bridge keeps its own record with or without a hub: language 2 came before the hub was
	// installed, 3 after.
	EXPECT_EQ((std::vector<int>{2, 3}), bridge.onlineOpenLanguages);
	EXPECT_EQ((std::vector<int>{5, 6}), bridge.trophies);
	EXPECT_EQ(2, bridge.onlineQuitCount);
	bridge.Reset();
	EXPECT_EQ(nullptr, bridge.onlineHub);
}

} // namespace
