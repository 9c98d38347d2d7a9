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
#include "tandry/support/TandryTestServer.h"

// The game run as ./run.sh starts it with --online-base, against the hub tests' loopback server
// serving the sample pack's pages: the main menu's online button opens the hub, which asks for its
// home page with the fixed device identifier; the server hears nothing else.
namespace onlinehubrun
{
namespace ml = menu_layout;

//! The main menu is up at 1090 (as in the menu runs); the online button is tapped at 1100.
constexpr int kPress = 1100;
constexpr int kFrames = 1200;

TEST(OnlineHubRun, TheMenusOnlineButtonOpensTheHubAgainstTheGivenServiceOnly)
{
	TempDir dir;
	TandryTestServer server;
	ASSERT_TRUE(server.start(std::string(samplePackDataDir()) + "/online", dir.file("hub.log")));
	ASSERT_TRUE(dir.write("online.txt", menu_run::tapOn(kPress, ml::kTandryButton)));
	std::vector<std::string> args = menu_run::runArgs(true, kFrames, {}, "online.txt", "online.csv");
	args.insert(args.end(), {"--dev-start", "menu", "--online-base", server.base()});
	const SProgramRun run = runGameProgram(args, dir.path());
	ASSERT_EQ(0, run.exitCode) << run.describe();

	const std::vector<std::string> lines = game_run::allLines(dir.read("hub.log"));
	ASSERT_EQ(1u, lines.size()) << dir.read("hub.log");
	EXPECT_EQ(0u, lines[0].find("GET /tandry/?from=")) << lines[0];
	// The bridge's fixed identifier setting, as the game starts with it.
	host::HostBridge::Get().Reset();
	const std::string udid = "&udid=" + host::HostBridge::Get().deviceIdentifier + "&";
	EXPECT_NE(std::string::npos, lines[0].find(udid)) << lines[0];
	// The client read the bundle's "oconf.bar" beside the pack, although the start-up entered the pack.
	EXPECT_NE(std::string::npos, lines[0].find("&VRN=1234&")) << lines[0];
	EXPECT_TRUE(server.violations().empty());
	EXPECT_EQ(std::string::npos, run.err.find("missing data file")) << run.err;
}

} // namespace onlinehubrun
