#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/HostBridge.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/MenuRunFrames.h"
#include "samplepack/MenuMovieLayout.h"
#include "hosthttp/HostHttpClient.h"
#include "tandry/support/TandryTestServer.h"
#include "tandry/support/TestCertificates.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: PromotionRun PromotionRun.*

// The game run as ./run.sh starts it with --promotion-base, against the loopback server serving
// the sample pack's promotion answers: the start-up report goes out at launch, and the main menu's
// promotion button opens the page, whose page test and update reach that server only.
namespace promotionrun
{
namespace ml = menu_layout;

//! The main menu is up at 1090 (as in the menu runs); the promotion button is tapped at 1100.
constexpr int kPress = 1100;
constexpr int kFrames = 1400;

//! One run of the game for every test here: it takes a while.
class PromotionRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { runThePromotion(false); }
	//! The run, over HTTPS with a certificate the test's CA signed when secure.
	static void runThePromotion(bool secure)
	{
		Dir = std::make_unique<TempDir>();
		Server = std::make_unique<TandryTestServer>();
		std::vector<std::string> environment;
		if (secure)
		{
			Certificates = std::make_unique<TestCertificates>();
			ASSERT_TRUE(Certificates->make());
			Server->useTls(Certificates->certificateFile(TestCertificates::ES_GOOD), Certificates->keyFile(TestCertificates::ES_GOOD));
			environment.push_back(std::string(host::HostHttpClient::kExtraCaVariable) + "=" + Certificates->caFile());
		}
		ASSERT_TRUE(Server->start(std::string(samplePackDataDir()) + "/online", Dir->file("promo.log")));
		ASSERT_TRUE(Dir->write("promo.txt", menu_run::tapOn(kPress, ml::kMoreButton)));
		std::vector<std::string> args = menu_run::runArgs(true, kFrames, {}, "promo.txt", "promo.csv");
		args.insert(args.end(), {"--dev-start", "menu", "--promotion-base", Server->base()});
		Run = std::make_unique<SProgramRun>(runGameProgram(args, Dir->path(), environment));
		Lines = game_run::allLines(Dir->read("promo.log"));
	}
	static void TearDownTestSuite()
	{
		Certificates.reset();
		Server.reset();
		Run.reset();
		Dir.reset();
		Lines.clear();
	}

	void SetUp() override
	{
		ASSERT_TRUE(Run != nullptr);
		ASSERT_EQ(0, Run->exitCode) << Run->describe();
	}

	static void checkTheReportAndThePageTest();
	static void checkTheUpdate();

	//! The promotion's copy in the run's documents folder.
	static std::string homeFile(const std::string& name) { return Dir->read("docs/Documents/html/" + name); }

	static std::unique_ptr<TempDir> Dir;
	static std::unique_ptr<TandryTestServer> Server;
	static std::unique_ptr<TestCertificates> Certificates;
	static std::unique_ptr<SProgramRun> Run;
	static std::vector<std::string> Lines;
};

std::unique_ptr<TempDir> PromotionRun::Dir;
std::unique_ptr<TandryTestServer> PromotionRun::Server;
std::unique_ptr<TestCertificates> PromotionRun::Certificates;
std::unique_ptr<SProgramRun> PromotionRun::Run;
std::vector<std::string> PromotionRun::Lines;

//! The same run over HTTPS.
class PromotionRunOverHttps : public PromotionRun
{
protected:
	static void SetUpTestSuite() { runThePromotion(true); }
};

TEST_F(PromotionRun, TheReportGoesOutAtLaunchAndThePageTestAtThePress)
{
	checkTheReportAndThePageTest();
}

TEST_F(PromotionRunOverHttps, TheReportAndThePageTestGoOverHttps)
{
	ASSERT_EQ(0u, Server->base().find("https://"));
	checkTheReportAndThePageTest();
	checkTheUpdate();
}

void PromotionRun::checkTheReportAndThePageTest()
{
	// Each request goes out on a thread of its own, so the server logs them in the order the
	// machine's load lets them arrive: each is looked for by itself.
	const auto report = std::find_if(Lines.begin(), Lines.end(), [](const std::string& line) {
		return line.find("GET /redir/iphoneloading.php?") == 0;
	});
	ASSERT_NE(report, Lines.end()) << Dir->read("promo.log");
	// The report: the pack's product code, the game's version and the fixed identifier.
	EXPECT_EQ(0u, report->find("GET /redir/iphoneloading.php?game=KSTR&")) << *report;
	host::HostBridge::Get().Reset();
	const std::string udid = "&udid=" + host::HostBridge::Get().deviceIdentifier + "&";
	EXPECT_NE(std::string::npos, report->find(udid)) << *report;
	EXPECT_NE(std::string::npos, report->find("&lg=EN&")) << *report;
	EXPECT_NE(std::string::npos, report->find("&g_ver=1.1.5")) << *report;
	// The page test loads the reachability host's home page once the page is up.
	EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "GET /"), 1) << Dir->read("promo.log");
	// The first run copied the bundle's page files and cut its response's pages.
	EXPECT_FALSE(homeFile("core/style.css").empty());
	EXPECT_NE(std::string::npos, homeFile("core/index.htm").find("topdeals_EN.htm")) << homeFile("core/index.htm");
	EXPECT_TRUE(Server->violations().empty());
	int reports = 0;
	for (const std::string& line : Lines)
		reports += line.find("GET /redir/iphoneloading.php?") == 0 ? 1 : 0;
	EXPECT_EQ(reports, 1) << Dir->read("promo.log");
}

// The redirect page's refresh is the page's second finished load.
TEST_F(PromotionRun, ThePagesSecondLoadUpdatesItFromTheService)
{
	checkTheUpdate();
}

void PromotionRun::checkTheUpdate()
{
	bool posted = false;
	for (const std::string& line : Lines)
	{
		if (line.find("POST /redir/iphone150.php?") == 0)
		{
			EXPECT_FALSE(posted) << "one update";
			posted = true;
			const std::string body = line.substr(line.rfind(' ') + 1);
			EXPECT_EQ(body, "bundle=AAAA,,BBBB&downloaded=") << line;
		}
	}
	EXPECT_TRUE(posted) << Dir->read("promo.log");
	EXPECT_EQ(homeFile("version.txt"), "4");
	EXPECT_EQ(homeFile("downloaded_EN.txt"), "CCCC,DDDD");
	EXPECT_EQ(homeFile("core/style.css"), ZipFixture::readFile(std::string(samplePackDataDir()) + "/online/redir/zebohtml_res/style.css"));
}

} // namespace promotionrun
