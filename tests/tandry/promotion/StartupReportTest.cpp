#include <string>

#include <gtest/gtest.h>

#include "Promotion/ZeboFilePath.h"
#include "Promotion/sendInfoInterface.h"
#include "tandry/support/PromotionFixture.h"

namespace StartupReportTest
{

class StartupReport : public PromotionFixture
{
protected:
	void SetUp() override
	{
		PromotionFixture::SetUp();
		sendInfoInterface::setSettings(Settings);
	}
	void TearDown() override
	{
		sendInfoInterface::waitForReport();
		sendInfoInterface::setSettings(STandryPromotionSettings());
		PromotionFixture::TearDown();
	}

	//! Sends one report and answers the target the server read.
	std::string report(int language, const char* version)
	{
		const std::size_t before = Server.pageRequests().size();
		sendInfoInterface::ZEBOSendGameInfo(language, version);
		sendInfoInterface::waitForReport();
		if (!Server.waitForPageRequests(before + 1))
			return "(no request)";
		const std::string raw = Server.pageRequests()[before];
		return raw.substr(0, raw.find(" HTTP/1.1"));
	}
};

TEST_F(StartupReport, TheServerReadsTheExactAddress)
{
	ASSERT_TRUE(Root.write("home/Documents/dateI", "2024-05-01_10:00:00"));
	struct SCase
	{
		const char* name;
		const char* country;
		int language;
		const char* version;
		const char* expectedCountry;
		const char* expectedLanguage;
	};
	const SCase cases[] = {
		{"plain", "FR", 0, "1.1.5", "FR", "EN"},
		{"spaces removed", "FR", 4, " 1. 1.5 ", "FR", "SP"},
		{"a locale without a country", "", 5, "1.1.5", "XX", "JP"},
		{"index 6", "FR", 6, "1.1.5", "FR", "EN"},
		{"index -1", "FR", -1, "1.1.5", "FR", "EN"},
	};
	for (const SCase& c : cases)
	{
		Bridge.localeCountry = c.country;
		EXPECT_EQ(report(c.language, c.version),
			std::string("GET /redir/iphoneloading.php?game=KSTR&country=") + c.expectedCountry + "&lg=" + c.expectedLanguage +
				"&ver=1.5.0&d=iPhone2,1&f=3.1.2&udid=" + kUdid + "&date_r=2024-05-01_10:00:00&g_ver=1.1.5")
			<< c.name;
	}
}

TEST_F(StartupReport, TheFirstReportKeepsTheInstallDateForTheNext)
{
	const std::string first = report(0, "1.1.5");
	const std::string kept = home("Documents/dateI");
	ASSERT_EQ(kept.size(), 19u);
	EXPECT_EQ(kept[10], '_');
	EXPECT_NE(first.find("&date_r=" + kept + "&"), std::string::npos) << first;
	EXPECT_EQ(report(0, "1.1.5"), first);

	// A damaged file gives an empty date and is left alone.
	ASSERT_TRUE(Root.write("home/Documents/dateI", "2024-05-01 10:00:00&x=1"));
	EXPECT_NE(report(0, "1.1.5").find("&date_r=&g_ver="), std::string::npos);
	EXPECT_EQ(home("Documents/dateI"), "2024-05-01 10:00:00&x=1");
}

TEST_F(StartupReport, NothingIsSentWithoutAConfiguredHost)
{
	sendInfoInterface::setSettings(STandryPromotionSettings());
	sendInfoInterface::ZEBOSendGameInfo(0, "1.1.5");
	sendInfoInterface::waitForReport();
	EXPECT_TRUE(Server.pageRequests().empty());
}

TEST(ZeboFilePath, ResolvesInTheDocumentsAndTheBundle)
{
	TempDir root;
	root.write("bundle/inbundle.txt", "x");
	root.makeDir("home");
	brix::Fs folders;
	folders.SetDataDir((root.file("bundle") + "/").c_str());
	folders.SetHomeDir((root.file("home") + "/").c_str());
	char path[kZeboPathSize];
	GetZeboFilePath("dateI", true, path);
	EXPECT_EQ(std::string(path), root.file("home/Documents/dateI"));
	GetZeboFilePath("inbundle.txt", false, path);
	EXPECT_EQ(std::string(path), root.file("bundle/inbundle.txt"));
	GetZeboFilePath("missing.txt", false, path);
	EXPECT_EQ(std::string(path), "missing.txt");
	GetZeboFilePath("/abs/name", false, path);
	EXPECT_EQ(std::string(path), "/abs/name");
	const std::string longName(300, 'n');
	GetZeboFilePath(longName.c_str(), true, path);
	EXPECT_EQ(std::string(path), longName.substr(0, kZeboPathSize - 1));
}

} // namespace StartupReportTest
