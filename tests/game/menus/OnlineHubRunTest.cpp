#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/HostBridge.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/MenuRunFrames.h"
#include "samplepack/MenuMovieLayout.h"
#include "hosthttp/HostHttpClient.h"
#include "tandry/support/TandryTestServer.h"
#include "tandry/support/TestCertificates.h"

// The game run as ./run.sh starts it with --online-base, against the hub tests' loopback server
// serving the sample pack's pages: the main menu's online button opens the hub, which asks for its
// home page with the fixed device identifier; the server hears nothing else.
namespace onlinehubrun
{
namespace ml = menu_layout;

//! The main menu is up at 1090 (as in the menu runs); the online button is tapped at 1100.
constexpr int kPress = 1100;
constexpr int kFrames = 1200;

//! The hub's run against the server, over HTTPS with that certificate when one is given (the
//! client told of the test's CA); the server's log of hub requests is checked.
void runTheHubAgainst(TestCertificates* certificates, TestCertificates::E_SERVER certificate, bool answered)
{
	TempDir dir;
	TandryTestServer server;
	std::vector<std::string> environment;
	if (certificates != nullptr)
	{
		server.useTls(certificates->certificateFile(certificate), certificates->keyFile(certificate));
		environment.push_back(std::string(host::HostHttpClient::kExtraCaVariable) + "=" + certificates->caFile());
	}
	ASSERT_TRUE(server.start(std::string(samplePackDataDir()) + "/online", dir.file("hub.log")));
	ASSERT_TRUE(dir.write("online.txt", menu_run::tapOn(kPress, ml::kTandryButton)));
	std::vector<std::string> args = menu_run::runArgs(true, kFrames, {}, "online.txt", "online.csv");
	args.insert(args.end(), {"--dev-start", "menu", "--online-base", server.base()});
	const SProgramRun run = runGameProgram(args, dir.path(), environment);
	ASSERT_EQ(0, run.exitCode) << run.describe();

	const std::vector<std::string> lines = game_run::allLines(dir.read("hub.log"));
	EXPECT_TRUE(server.violations().empty());
	EXPECT_EQ(std::string::npos, run.err.find("missing data file")) << run.err;
	if (!answered)
	{
		// The refused certificate is one line naming the host and why; no request went through.
		EXPECT_TRUE(lines.empty()) << dir.read("hub.log");
		const std::vector<std::string> errors = game_run::allLines(run.err);
		int refused = 0;
		for (const std::string& line : errors)
			refused += line.find("[host] the secure connection to 127.0.0.1 failed: ") == 0 ? 1 : 0;
		EXPECT_EQ(1, refused) << run.err;
		return;
	}
	ASSERT_EQ(1u, lines.size()) << dir.read("hub.log");
	EXPECT_EQ(0u, lines[0].find("GET /tandry/?from=")) << lines[0];
	// The bridge's fixed identifier setting, as the game starts with it.
	host::HostBridge::Get().Reset();
	const std::string udid = "&udid=" + host::HostBridge::Get().deviceIdentifier + "&";
	EXPECT_NE(std::string::npos, lines[0].find(udid)) << lines[0];
	// The client read the bundle's "oconf.bar" beside the pack, although the start-up entered the pack.
	EXPECT_NE(std::string::npos, lines[0].find("&VRN=1234&")) << lines[0];
}

TEST(OnlineHubRun, TheMenusOnlineButtonOpensTheHubAgainstTheGivenServiceOnly)
{
	runTheHubAgainst(nullptr, TestCertificates::ES_GOOD, true);
}

TEST(OnlineHubRun, TheHubOpensOverHttpsWithACertificateItTrusts)
{
	TestCertificates certificates;
	ASSERT_TRUE(certificates.make());
	runTheHubAgainst(&certificates, TestCertificates::ES_GOOD, true);
}

TEST(OnlineHubRun, ACertificateNotSignedByTheCaFailsTheConnection)
{
	TestCertificates certificates;
	ASSERT_TRUE(certificates.make());
	runTheHubAgainst(&certificates, TestCertificates::ES_UNKNOWN_CA, false);
}

} // namespace onlinehubrun
