#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Core/StartupTrace.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GSSplash.h"
#include "StateMachine/StateMachine.h"
#include "Standins/LevelStandin.h"
#include "Standins/MenuStandin.h"
#include "Standins/ScriptStandin.h"
#include "bridge/HostBridge.h"
#include "fixtures/TempDir.h"
#include "game/startup/AppTestFixture.h"

namespace
{

// The start-up of the game, in the order its steps run, from the first tick to the world.
const std::vector<std::string> kStartupOrder = {
	"input manager", "game file system", "tilt and touch handlers", "engine device", "audio file callbacks",
	"movie wrapper", "data path ./_packMac/", "alternate data folder", "device stored", "working directory",
	"driver options", "event receiver", "sprite transform", "control manager", "state machine", "string manager",
	"state GSLogo", "extra frame sleep", "audio platform", "driver orientation", "menu orientation option",
	"texture streaming", "profile selected by PowerVR SGX", "profile 0 loaded", "tweak groups", "resizable",
	// The logo movie is missing: start-up goes on as if it had finished.
	"movie ended before preload", "language 0", "texts", "hud", "update list", "render list", "random seed",
	"achievements", "resource names", "chapter start-up and story", "menus", "sound manager",
	"preferences defaults", "game info 1.1.5", "late start-up done", "state GSLoading", "state GSSplash",
	"state GS3DStuff"};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
	ScopedEnv(const char* name, const char* value) : Name(name) { setenv(name, value, 1); }
	~ScopedEnv() { unsetenv(Name); }

private:
	const char* Name;
};

TEST_F(AppTest, AMissingLogoMovieStillLeadsThroughLoadingAndSplashIntoTheWorld)
{
	host::HostBridge::Get().preferredLanguages = {"en"};
	ASSERT_TRUE(TickUntilLateInit());
	for (int i = 0; i < 1000 && dynamic_cast<GSSplash*>(StateMachine::GetInstance().GetTopState()) == nullptr; ++i)
		Tick(16);
	ASSERT_NE(dynamic_cast<GSSplash*>(StateMachine::GetInstance().GetTopState()), nullptr);
	Touch(100, 100);
	Tick(16);
	EXPECT_EQ(GS3DStuff::entered, 1);
	EXPECT_EQ(StartupTrace::Steps(), kStartupOrder);
	EXPECT_EQ(device->Driver->getOrientation(), 3);
	EXPECT_TRUE(gRotate);
}

TEST_F(AppTest, TheGpuVersionDecidesTheExtraFrameSleep)
{
	struct Case
	{
		const char* version;
		bool sleeps;
	};
	const Case cases[] = {{"OpenGL ES-CM 1.1 IMGSGX535-63.14.2", false}, {"OpenGL ES-CM 1.1 Mesa 22.3.6", true}, {"", true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.version);
		TearDown();
		SetUp();
		ScopedEnv version("HOST_GL_VERSION", c.version);
		Tick(0);
		EXPECT_EQ(gExtraFrameSleep, c.sleeps);
	}
}

TEST_F(AppTest, TheSelectedProfileReplacesTheHighLaunchOption)
{
	char name[] = "kestrane";
	char high[] = "-high";
	char* argv[] = {name, high, nullptr};
	Application::ParseLaunchOptions(2, argv);
	EXPECT_EQ(perfConfig, 2);
	Tick(0);
	EXPECT_EQ(perfConfig, 0);
	EXPECT_EQ(gPerformanceProfileIndex, 0);
}

TEST_F(AppTest, LanguageComesFromThePreferredListOnlyWhenItHasTwoOrMoreEntries)
{
	struct Case
	{
		std::vector<std::string> preferred;
		int language;      // the game's language
		int reported;      // as the platform views number it
	};
	const Case cases[] = {
		{{"fr", "en"}, 1, 1},
		{{"fr"}, 0, 0},    // one entry reads as English, as the phone did
		{{}, 0, 0},
		{{"es", "en"}, 3, 4},
		{{"it", "en"}, 4, 3},
		{{"ko", "en"}, 6, 0},
		{{"zh-Hans", "en"}, 7, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.language);
		TearDown();
		SetUp();
		Tick(0);
		host::HostBridge::Get().preferredLanguages = c.preferred;
		app->LateInit();
		ASSERT_NE(app->GetStringManager(), nullptr);
		EXPECT_EQ(app->GetStringManager()->getCurrentLanguage(), c.language);
		const auto& sent = host::HostBridge::Get().gameInfoSent;
		ASSERT_EQ(sent.size(), 1u);
		EXPECT_EQ(sent[0].language, c.reported);
		EXPECT_EQ(sent[0].version, "1.1.5");
	}
}

TEST_F(AppTest, MissingPreferencesKeepALanguageGivenAtLaunchAndLockAsianTexts)
{
	char name[] = "kestrane";
	char lang[] = "-lang";
	char german[] = "german";
	char* argv[] = {name, lang, german, nullptr};
	Application::ParseLaunchOptions(3, argv);
	Tick(0);
	host::HostBridge::Get().preferredLanguages = {"ja", "en"};
	app->LateInit();
	EXPECT_EQ(gLanguageSetting, 2);
	EXPECT_FALSE(MenuManager::getInstance().textsLocked);

	TearDown();
	SetUp();
	Tick(0);
	host::HostBridge::Get().preferredLanguages = {"ja", "en"};
	app->LateInit();
	EXPECT_EQ(gLanguageSetting, 5);
	EXPECT_TRUE(MenuManager::getInstance().textsLocked);
	EXPECT_EQ(MenuManager::getInstance().languageReloads, 1);
}

TEST_F(AppTest, BatchBakeThatCannotBakeFailsAndLeavesAnExistingBatchFile)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TempDir dir;
	const std::string batch = dir.file("old.bdae");
	ASSERT_TRUE(dir.write("old.bdae", "previous batch"));
	gSaveBatch = true;
	gBatchPath = batch.c_str();
	EXPECT_EXIT(app->DeferredInit(), ::testing::ExitedWithCode(1), "");
	EXPECT_EQ(dir.read("old.bdae"), "previous batch");
}

} // namespace
