/*
 * Drives the start-up inside the test process and checks what each stage leaves behind. A first
 * Tick(0) runs the deferred part, which sets up the driver, data folder, profile and string
 * manager; LateInit() follows and settles language, texts and preferences. The tests therefore
 * place their inputs around these two calls: launch options and environment before the tick, data
 * folders, preferred languages and preference files before LateInit(). Globals, the working
 * directory and the host bridge are shared by the whole process, so tests with several cases
 * restart the fixture for each one.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "bridge/HostBridge.h"
#include "brix/Fs.h"
#include "Core/AppGlobals.h"
#include "Core/StartupTrace.h"
#include "Data/Text/StringManager.h"
#include "fixtures/DataTree.h"
#include "fixtures/NameMapFixture.h"
#include "fixtures/TextTableWriter.h"
#include "fixtures/TempDir.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "game/startup/AppTestFixture.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/CObfuscationRule.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/video/IVideoDriver.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSSplash.h"
#include "StateMachine/StateMachine.h"

namespace
{

// The start-up of the game, in the order its steps run, from the first tick to the world.
const std::vector<std::string> kStartupOrder = {
	"input manager", "game file system", "tilt and touch handlers", "engine device", "audio file callbacks",
	"movie wrapper", "data path ./_packMac/", "alternate data folder", "documents folder", "device stored", "working directory",
	"driver options", "event receiver", "sprite transform", "control manager", "state machine", "string manager",
	"state GSLogo", "extra frame sleep", "audio platform", "driver orientation", "menu orientation option",
	"texture streaming", "profile selected by PowerVR SGX", "profile loaded 0", "tweak groups",
	"animation streaming budget", "resizable",
	// The logo movie is missing: start-up goes on as if it had finished.
	"movie ended before preload", "language 0", "texts", "hud", "update list", "render list", "random seed",
	"achievements", "resource names", "chapter start-up and story", "menus", "sound manager",
	"preferences defaults", "game info 1.1.5", "late start-up done", "state GSLoading", "state GSSplash",
	"state GS3DStuff"};

std::string currentFolder()
{
	// The buffer has to hold the terminating zero too; if the path doesn't fit, getcwd() returns
	// null and the caller gets an empty string.
	char path[4096];
	return getcwd(path, sizeof(path)) != nullptr ? std::string(path) : std::string();
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
	// An existing value is overwritten, and the destructor removes the variable instead of putting
	// that value back.
	ScopedEnv(const char* name, const char* value) : Name(name) { setenv(name, value, 1); }
	~ScopedEnv() { unsetenv(Name); }

private:
	// Only the pointer is kept, so the name must outlive the object; the callers pass string
	// literals.
	const char* Name;
};

TEST_F(AppTest, AMissingLogoMovieStillLeadsThroughLoadingAndSplashIntoTheWorld)
{
	host::HostBridge::Get().preferredLanguages = {"en"};
	ASSERT_TRUE(TickUntilLateInit());
	// The loop ends as soon as the splash is on top. The limit of 1000 ticks of 16 ms, 16 seconds
	// of game time, keeps a stuck start-up from running forever, and the assertion after it then
	// reports the failure.
	for (int i = 0; i < 1000 && dynamic_cast<GSSplash*>(StateMachine::GetInstance().GetTopState()) == nullptr; ++i)
		Tick(16);
	ASSERT_NE(dynamic_cast<GSSplash*>(StateMachine::GetInstance().GetTopState()), nullptr);
	// The touch is only queued by the fixture's call; the tick after it lets the splash react and
	// the world take over.
	Touch(100, 100);
	Tick(16);
	EXPECT_EQ(menuSteps.count("push MainMenu silent"), 1) << "the world entered and pushed its menu";
	EXPECT_EQ(StartupTrace::Steps(), kStartupOrder);
	EXPECT_EQ(device->Driver->getOrientation(), 3);
	EXPECT_TRUE(gRotate);
}

TEST_F(AppTest, TheFirstTickLeavesTheEngineAsTheStartUpSetsIt)
{
	lumora::video::IVideoDriver* driver = device->Driver;
	// Option, flag and cache size are first set to the opposite of what the start-up should leave,
	// so the checks below can't pass on values that merely happened to be right. The mask 0x10 is
	// 1 << 4, hence flag 4.
	driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, false);
	driver->Flags |= 0x10u; // driver flag 4
	lumora::collada::CAnimationStreamingManager::Instance->setMaximumCacheSize(0);
	const std::string folderBefore = currentFolder();
	Tick(0);
	EXPECT_TRUE(driver->getOption(lumora::video::EVDO_CREATE_MIP_MAPS)) << "driver option 16 ends set";
	EXPECT_EQ(driver->Flags & 0x10u, 0u) << "driver flag 4 is cleared";
	EXPECT_EQ(device->getEventReceiver(), app);
	EXPECT_EQ(driver->getOrientation(), lumora::video::EO_270);
	EXPECT_TRUE(gRotate);
	EXPECT_TRUE(gUseTextureStreaming);
	// 393216 bytes are 384 * 1024.
	EXPECT_EQ(lumora::collada::CAnimationStreamingManager::Instance->getMaximumCacheSize(), 393216);
	// Without the scrambled pack: the plain data folder, no name map, the framework's data
	// folder untouched.
	EXPECT_EQ(lumora::io::CBrixFileSystem::getFileNameMapSize(), 0u);
	EXPECT_EQ(currentFolder(), folderBefore) << "there is no ./_packMac/ to enter";
	EXPECT_NE(app->GetTouchHandler(), nullptr);
	EXPECT_NE(app->GetGameFileSystem(), nullptr);
	EXPECT_NE(app->GetMovieWrapper(), nullptr);
	// No language is current yet, since that is settled in LateInit(), which a single tick doesn't
	// reach.
	EXPECT_EQ(app->GetStringManager()->getCurrentLanguage(), -1);
}

// A bundle folder with a scrambled pack: the map beside the bundle, which the start-up looks
// for, and the data folder inside it, which the start-up enters and reads the map from.
class ScrambledPackTest : public AppTest
{
protected:
	// The order matters: the old folder is noted before leaving it, and the process must stand in
	// the bundle folder before the application starts, because the start-up looks for its packs by
	// relative paths.
	void SetUp() override
	{
		previousFolder = currentFolder();
		ASSERT_TRUE(root.makeDir("_packMacScrambled") && root.makeDir("bundle/_packMacScrambled"));
		ASSERT_TRUE(NameMapFixture::writeFolder(root.file("_packMacScrambled"), kFiles, lumora::io::CObfuscationRule::DefaultKey));
		ASSERT_TRUE(NameMapFixture::writeFolder(root.file("bundle/_packMacScrambled"), kFiles,
												lumora::io::CObfuscationRule::DefaultKey));
		ASSERT_EQ(chdir(root.file("bundle").c_str()), 0);
		AppTest::SetUp();
	}
	void TearDown() override
	{
		// The application goes first, while its folder still exists. The name map is static and
		// would otherwise carry over into the next test. The process leaves the temporary folder
		// last, before the member root is destroyed and removes it.
		AppTest::TearDown();
		lumora::io::CBrixFileSystem::resetFileNameMap();
		lumora::io::CBrixFileSystem(nullptr).changeWorkingDirectoryTo("");
		EXPECT_EQ(chdir(previousFolder.c_str()), 0);
	}

	// Each entry ties a requested name to its stored name and contents: asking for "ologo.txt"
	// must give the bytes "logo".
	const std::vector<NameMapFixture::SFile> kFiles = {{"ologo.txt", "x/0001", "logo"}, {"texts/en.txt", "x/0002", "hello"}};
	TempDir root;
	std::string previousFolder;
};

TEST_F(ScrambledPackTest, TheScrambledPackIsEnteredAndItsNameMapServesTheEngine)
{
	Tick(0);
	const std::vector<std::string>& steps = StartupTrace::Steps();
	EXPECT_NE(std::find(steps.begin(), steps.end(), "data path ./_packMacScrambled/"), steps.end());
	EXPECT_NE(std::find(steps.begin(), steps.end(), "name map file000000.dat"), steps.end());
	EXPECT_EQ(currentFolder(), root.file("bundle/_packMacScrambled"));
	ASSERT_NE(brix::fs::GetRoots(), nullptr);
	// The path is relative to the folder just entered: from bundle/_packMacScrambled,
	// "../_packMacScrambled" leads back to that same folder.
	EXPECT_STREQ(brix::fs::GetRoots()->GetDataDir(), "../_packMacScrambled");
	EXPECT_EQ(lumora::io::CBrixFileSystem::getFileNameMapSize(), kFiles.size());
	// The names the game asks for reach the stored files, unscrambled.
	lumora::io::IFileSystem* files = device->getFileSystem();
	ASSERT_NE(files, nullptr);
	for (const NameMapFixture::SFile& f : kFiles)
	{
		lumora::io::IReadFile* file = files->createAndOpenFile(f.requested.c_str());
		ASSERT_NE(file, nullptr) << f.requested;
		// The buffer is sized from getSize(), and read() must then deliver exactly that many
		// bytes. The string can hold zero bytes, so the comparison covers the full length.
		std::string bytes(static_cast<std::size_t>(file->getSize()), '\0');
		EXPECT_EQ(file->read(bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
		file->drop();
		EXPECT_EQ(bytes, f.contents) << f.requested;
		EXPECT_TRUE(files->existFile(f.requested.c_str())) << f.requested;
	}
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
		// The deferred start-up runs once per application, so each case needs a new one. The first
		// pass takes down the fixture the framework set up, and the framework takes down the last
		// one.
		TearDown();
		SetUp();
		// The variable has to be set before the tick that reads it, and it disappears at the end
		// of the pass.
		ScopedEnv version("HOST_GL_VERSION", c.version);
		Tick(0);
		EXPECT_EQ(gExtraFrameSleep, c.sleeps);
	}
}

TEST_F(AppTest, TheSelectedProfileReplacesTheHighLaunchOption)
{
	// The arguments are writable arrays because argv holds char*, which can't point at string
	// literals. As in main(), a null ends the list and isn't part of the count of 2.
	char name[] = "kestrane";
	char high[] = "-high";
	char* argv[] = {name, high, nullptr};
	Application::ParseLaunchOptions(2, argv);
	// The option alone gives 2. The tick then selects profile 0 and overwrites the value, so this
	// check has to come before it.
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
		// The two numberings differ: Spanish is 3 in the game but reported as 4, Italian is 4 but
		// reported as 3, and Korean and Chinese are reported as 0.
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
	// A language becomes current once its "about" texts load.
	DataTree tree;
	TextTableWriter about;
	about.add("about");
	// The texts are written for each language, so a wrong choice shows up as a wrong number and
	// not as a failed load.
	for (const char* language : LanguageNames)
		tree.writeData(std::string("about.") + language, about.bytes());
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.language);
		TearDown();
		SetUp();
		Tick(0);
		// The folder is set after Tick(0) and before LateInit(), which loads the texts from it.
		// The object must live until LateInit() has returned.
		brix::Fs roots;
		roots.SetDataDir(tree.data.c_str());
		host::HostBridge::Get().preferredLanguages = c.preferred;
		app->LateInit();
		ASSERT_NE(app->GetStringManager(), nullptr);
		EXPECT_EQ(app->GetStringManager()->getCurrentLanguage(), c.language);
		const auto& sent = host::HostBridge::Get().gameInfoSent;
		// Exactly one report may be sent, and the assertion also guards the access to sent[0].
		ASSERT_EQ(sent.size(), 1u);
		EXPECT_EQ(sent[0].language, c.reported);
		EXPECT_EQ(sent[0].version, "1.1.5");
	}
}

// The first half launches with German and expects setting 2 although Japanese is preferred. The
// second half restarts without the option, so the preferred language wins with setting 5 and the
// Asian texts are locked.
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
	EXPECT_FALSE(MenuManager::getInstance().isAsianLanguage());

	TearDown();
	SetUp();
	Tick(0);
	host::HostBridge::Get().preferredLanguages = {"ja", "en"};
	app->LateInit();
	EXPECT_EQ(gLanguageSetting, 5);
	EXPECT_TRUE(MenuManager::getInstance().isAsianLanguage());
	EXPECT_EQ(menuSteps.count("reload texts clearing fonts"), 1);
}

TEST_F(AppTest, ADamagedPreferencesFileAppliesNothingAndTheDefaultsHold)
{
	DataTree tree;
	TextTableWriter about;
	about.add("about");
	for (const char* language : {"about.english", "about.french"})
		tree.writeData(language, about.bytes());
	// Three little-endian words of 4 bytes, 12 in all: the language tag 2, then 4, then language 1
	// for French. Cutting the file at 10 bytes leaves only half of the last word.
	const std::string french = DataTree::int32LE(2) + DataTree::int32LE(4) + DataTree::int32LE(1);
	struct Case
	{
		const char* what;
		std::string file;
		int language;  // the current language after the start-up
		int setting;   // gLanguageSetting
	};
	// A damaged file must not apply even the valid language it begins with. The preferred list
	// starts with English, so a fallback gives 0 and is told apart from the 1 stored in the file.
	const Case cases[] = {
		{"a whole file", french, 1, kLanguageNotSet},
		{"an unknown tag after the language", french + DataTree::int32LE(9) + DataTree::int32LE(4) + DataTree::int32LE(0), 0, 0},
		{"the language cut short", french.substr(0, 10), 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		TearDown();
		SetUp();
		Tick(0);
		brix::Fs roots;
		roots.SetDataDir(tree.data.c_str());
		roots.SetHomeDir(tree.home.c_str());
		ASSERT_TRUE(tree.writeHome("Kestrane2.preferences", c.file));
		host::HostBridge::Get().preferredLanguages = {"en", "fr"};
		app->LateInit();
		EXPECT_EQ(app->GetStringManager()->getCurrentLanguage(), c.language);
		EXPECT_EQ(gLanguageSetting, c.setting);
		EXPECT_EQ(menuSteps.count("reload texts clearing fonts"), 1);
	}
}

TEST_F(AppTest, BatchBakeThatCannotBakeFailsAndLeavesAnExistingBatchFile)
{
	// In this style the child process runs the test again from its beginning instead of continuing
	// from a fork at the statement.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TempDir dir;
	const std::string batch = dir.file("old.bdae");
	ASSERT_TRUE(dir.write("old.bdae", "previous batch"));
	gSaveBatch = true;
	// Only a pointer into the string is stored, so batch must stay alive and unchanged while
	// DeferredInit() uses it.
	gBatchPath = batch.c_str();
	// The death test's child runs this test again with a folder of its own and leaves through
	// exit(), past the folder's destructor: it removes its folder at exit.
	static std::string childFolder;
	EXPECT_EXIT(
		{
			childFolder = dir.path();
			std::atexit([] {
				// The handler is a plain function pointer without captures, so it can reach the
				// folder's name only through a static. That string was built before the handler
				// was registered and is therefore destroyed after it has run. The error code keeps
				// a failed removal from throwing during exit.
				std::error_code ec;
				std::filesystem::remove_all(childFolder, ec);
			});
			app->DeferredInit();
		},
		::testing::ExitedWithCode(1), "");
	EXPECT_EQ(dir.read("old.bdae"), "previous batch");
}

} // namespace
