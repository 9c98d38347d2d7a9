#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KynoPlayerConfig.h"
#include "TandryManager/client/KynoPlayerWebComponent.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

tandry::KynoPlayerConfig parsed(const std::string& text)
{
	return tandry::KynoPlayerConfig::Parse(text.data(), static_cast<int>(text.size()));
}

TEST(ConfigFile, ReadsTheServiceAddressGameIdAndVersions)
{
	const auto config = parsed("VRN: 1234\r\nKynoplayerURL:http://H/a/b.php\r\nKYPHPVerNo:2\nGameVer:  1.1.5 \n");
	EXPECT_EQ(1234, config.vrn);
	EXPECT_EQ("http://H/a/b.php", config.url);
	EXPECT_EQ("H", config.host);
	EXPECT_EQ("/a/b.php", config.path);
	EXPECT_EQ("2", config.phpVersion);
	EXPECT_EQ("1.1.5 ", config.gameVersion) << "trailing spaces stay";
}

TEST(ConfigFile, LineRules)
{
	struct SCase { const char* name; std::string text; int vrn; bool hasURL; std::string url; };
	const SCase cases[] = {
		{"a blank line ends it", "VRN:1\n\nKynoplayerURL:http://h/x\n", 1, false, ""},
		{"a trailing space keeps a key apart", "VRN :12\n", 0, false, ""},
		{"keys match case", "vrn:12\n", 0, false, ""},
		{"a later line replaces", "VRN:1\nVRN:2\n", 2, false, ""},
		{"a value keeps further colons", "KynoplayerURL:http://h:80/p\n", 0, true, "http://h:80/p"},
		{"a line without a value", "KynoplayerURL\nVRN:3\n", 3, true, ""},
		{"an empty first line does not end the file", "\nVRN:5", 5, false, ""},
		{"an empty first line, CR-separated", "\r\nVRN:5\n", 0, false, ""},
		{"a zero byte ends the text", std::string("VRN:7\n\0VRN:8\n", 13), 7, false, ""},
	};
	for (const SCase& c : cases)
	{
		const auto config = parsed(c.text);
		EXPECT_EQ(c.vrn, config.vrn) << c.name;
		EXPECT_EQ(c.hasURL, config.hasURL) << c.name;
		EXPECT_EQ(c.url, config.url) << c.name;
	}
}

TEST(ConfigFile, TheHostIsTheUrlsThirdField)
{
	struct SCase { const char* url; const char* host; const char* path; };
	const SCase cases[] = {
		{"http://H", "H", ""},
		{"http://127.0.0.1:8080/kp/api.php", "127.0.0.1:8080", "/kp/api.php"},
		{"no-slashes", "", ""},
	};
	for (const SCase& c : cases)
	{
		const auto config = parsed(std::string("KynoplayerURL:") + c.url + "\n");
		EXPECT_EQ(c.host, config.host) << c.url;
		EXPECT_EQ(c.path, config.path) << c.url;
	}
}

TEST(ConfigFile, TheWebComponentReadsItFromTheBundle)
{
	TandryTestFolders folders;
	folders.writeConfig("VRN:1234\nKynoplayerURL:http://H/a/b.php\nKYPHPVerNo:2\n");
	tandry::KynoPlayerWebComponent component;
	EXPECT_EQ(1234, component.GetVRN());
	EXPECT_STREQ("H", component.GetHost());
	EXPECT_STREQ("/a/b.php", component.GetPath());
	EXPECT_STREQ("2", component.GetPHPVersion());
	EXPECT_EQ(nullptr, component.GetGameVersion());
}

TEST(ConfigFile, AMissingFileLeavesTheComponentUnconfigured)
{
	TandryTestFolders folders;
	TandryLogCapture log;
	tandry::KynoPlayerWebComponent component;
	EXPECT_EQ(0, component.GetVRN());
	EXPECT_EQ(nullptr, component.GetURL());
	EXPECT_TRUE(log.contains("[KynoPlayerUser] load config - oconf.bar not found"));
}

} // namespace
