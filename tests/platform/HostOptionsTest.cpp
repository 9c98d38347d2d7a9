/*
 * Checks the host's command line parser, its choice and creation of the documents folder, and its
 * touch script reader. The parser tests share one pattern: Args builds a writable argv,
 * ParseHostOptions fills the options and removes the words it understood, and the test looks at
 * both. The folder tests also depend on the process's working folder and environment, which are
 * shared by the whole test program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "fixtures/TempDir.h"
#include "host/HostDocuments.h"
#include "host/HostOptions.h"
#include "host/HostTouchScript.h"

namespace
{

// Owns the words and an argv pointing into them, because the parser needs writable strings and
// rearranges the array. A copy would still point into the original's strings, so pass it by
// reference.
struct Args
{
	std::vector<std::string> text;
	std::vector<char*> argv;
	int argc = 0;

	explicit Args(std::vector<std::string> words) : text(std::move(words))
	{
		// The pointers are taken once text has its final contents; adding a word later could move
		// the strings and leave them dangling.
		for (std::string& s : text)
			argv.push_back(s.data());
		// The closing null follows the convention of main and is not counted in argc.
		argv.push_back(nullptr);
		argc = int(text.size());
	}
};

} // namespace

TEST(HostOptions, TakesItsOwnOptionsAndLeavesLaunchOptions)
{
	// Host options are mixed with launch options, which begin with a single dash, to show that
	// position does not matter. Only the program name, -loadBatch and -lang are to remain.
	Args a({"game", "-loadBatch", "--headless", "--frames", "120", "--save-frame", "60", "f.png", "-lang", "--tablet",
			"--virtual-clock", "--save-frame", "0", "logo.png", "--dev-script", "look.txt", "--dev-start", "menu", "--save-frame", "60", "again.png",
			"--world-trace", "objects.csv", "--promotion-base", "http://127.0.0.1:8081/", "--frame-stats", "frames.csv"});
	host::SHostOptions o;
	ASSERT_TRUE(host::ParseHostOptions(a.argc, a.argv.data(), o));
	EXPECT_TRUE(o.headless);
	EXPECT_TRUE(o.virtualClock);
	EXPECT_EQ(o.maxFrames, 120);
	// Each picture keeps its own tick and file, in the order given, the same tick twice included.
	ASSERT_EQ(o.saveFrames.size(), 3u);
	const std::pair<int, std::string> saves[] = {{60, "f.png"}, {0, "logo.png"}, {60, "again.png"}};
	for (size_t i = 0; i < 3; ++i)
	{
		EXPECT_EQ(o.saveFrames[i].tick, saves[i].first) << i;
		EXPECT_EQ(o.saveFrames[i].path, saves[i].second) << i;
	}
	EXPECT_EQ(o.screen.idiom, 1);
	EXPECT_EQ(o.devScript, "look.txt");
	EXPECT_EQ(o.devStart, "menu");
	EXPECT_EQ(o.worldTrace, "objects.csv");
	// The base was given with a final slash, which the parser drops so that paths can be appended
	// uniformly.
	EXPECT_EQ(o.promotionBase, "http://127.0.0.1:8081");
	EXPECT_EQ(o.frameStats, "frames.csv");
	ASSERT_EQ(a.argc, 3);
	EXPECT_STREQ(a.argv[1], "-loadBatch");
	EXPECT_STREQ(a.argv[2], "-lang");
	// The null moves up with the remaining words, so code that walks argv to its end stops in the
	// right place.
	EXPECT_EQ(a.argv[3], nullptr);
}

TEST(HostOptions, TheDocumentsFolderIsTakenAgainstTheFolderTheProgramStartedIn)
{
	char cwd[4096];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	// A relative folder is joined to the current one and keeps its own final slash if it has one;
	// an absolute folder is left as it is.
	const struct
	{
		const char* given;
		std::string expected;
	} cases[] = {
		{"docs", std::string(cwd) + "/docs"},
		{"a/b/", std::string(cwd) + "/a/b/"},
		{"/var/tmp/docs", "/var/tmp/docs"},
	};
	for (const auto& c : cases)
	{
		Args a({"game", "--documents", c.given, "-trace"});
		host::SHostOptions o;
		ASSERT_TRUE(host::ParseHostOptions(a.argc, a.argv.data(), o)) << c.given;
		EXPECT_EQ(o.documentsDir, c.expected);
		EXPECT_EQ(o.startFolder, cwd);
		ASSERT_EQ(a.argc, 2);
		EXPECT_STREQ(a.argv[1], "-trace");
	}
	// Without the option the host leaves the choice to the program (the user's data folder).
	Args none({"game"});
	host::SHostOptions o;
	ASSERT_TRUE(host::ParseHostOptions(none.argc, none.argv.data(), o));
	// Empty stands for "not given", which DocumentsFolder takes as the signal to look at the
	// environment.
	EXPECT_EQ(o.documentsDir, "");
}

TEST(HostDocuments, TheUserDataFolderUnlessTheOptionNamesAnother)
{
	const char* savedHome = std::getenv("HOME");
	const char* savedData = std::getenv("XDG_DATA_HOME");
	// Copied into strings because the setenv calls below may invalidate the pointers getenv
	// returned.
	const std::string home = savedHome ? savedHome : "";
	const std::string data = savedData ? savedData : "";
	// The option wins over both variables and only gains a final slash, while the fallbacks get a
	// folder of the game's own beneath them. XDG_DATA_HOME comes next if it is absolute, then
	// HOME; with neither the answer is empty.
	const struct
	{
		const char* option;
		const char* xdg; // null: unset
		const char* home;
		const char* expected;
	} cases[] = {
		{"/tmp/docs", "/x", "/h", "/tmp/docs/"},
		{"", "/x/data", "/h", "/x/data/kestrane/"},
		{"", nullptr, "/h", "/h/.local/share/kestrane/"},
		{"", "relative", "/h/", "/h/.local/share/kestrane/"}, // a relative XDG_DATA_HOME is ignored
		{"", "", "/h", "/h/.local/share/kestrane/"},
		{"", nullptr, "", ""},
	};
	for (const auto& c : cases)
	{
		// Unset and set-but-empty are different states of the environment, so the null case
		// removes the variable; both are expected to fall back to HOME.
		if (c.xdg)
			setenv("XDG_DATA_HOME", c.xdg, 1);
		else
			unsetenv("XDG_DATA_HOME");
		setenv("HOME", c.home, 1);
		host::SHostOptions o;
		o.documentsDir = c.option;
		// An expectation rather than an assertion, so a failed case still reaches the code that
		// restores the environment.
		EXPECT_EQ(host::DocumentsFolder(o), c.expected) << c.option << " " << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
	}
	setenv("HOME", home.c_str(), 1);
	// The null test tells a variable that was unset from one that was empty, which the copied
	// string alone cannot.
	if (savedData)
		setenv("XDG_DATA_HOME", data.c_str(), 1);
	else
		unsetenv("XDG_DATA_HOME");
}

TEST(HostDocuments, MakesTheFolderAndTheOnesAboveIt)
{
	TempDir dir;
	EXPECT_TRUE(host::MakeFolders(dir.file("a/b/c/")));
	EXPECT_TRUE(host::MakeFolders(dir.file("a/b/c"))); // already there
	EXPECT_TRUE(dir.exists("a/b/c"));
	ASSERT_TRUE(dir.write("file", "x"));
	// A regular file stands where a parent folder is needed, so creation has to fail.
	EXPECT_FALSE(host::MakeFolders(dir.file("file/d")));
}

TEST(HostOptions, TheOnlineBaseIsAnHttpAddressWithoutItsFinalSlash)
{
	// All final slashes go, as the doubled one shows, but a path after the host stays.
	const std::pair<const char*, const char*> cases[] = {{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
		{"http://127.0.0.1:8080//", "http://127.0.0.1:8080"}, {"https://tandry.example/hub/", "https://tandry.example/hub"}};
	for (const auto& c : cases)
	{
		Args a({"game", "--online-base", c.first, "-lang"});
		host::SHostOptions o;
		ASSERT_TRUE(host::ParseHostOptions(a.argc, a.argv.data(), o)) << c.first;
		EXPECT_EQ(o.onlineBase, c.second);
		EXPECT_EQ(a.argc, 2);
	}
	Args none({"game", "--headless"});
	host::SHostOptions o;
	ASSERT_TRUE(host::ParseHostOptions(none.argc, none.argv.data(), o));
	EXPECT_TRUE(o.onlineBase.empty());
}

TEST(HostOptions, RefusesMalformedValuesWithoutTouchingArgv)
{
	// The groups are options that lack a value, values that are empty, out of range or not
	// numbers, unknown double-dash words, and bases with a wrong scheme, no host or a space in
	// them.
	const std::vector<std::vector<std::string>> bad = {
		{"game", "--frames"},
		{"game", "--frames", "ten"},
		{"game", "--save-frame", "3"},
		{"game", "--save-frame", "-1", "f.png"},
		{"game", "--save-frame", "3", ""},
		// A misspelt host option is refused rather than passed on as a launch option.
		{"game", "-lang", "french", "--frame", "120"},
		{"game", "--"},
		{"game", "--points", "320by480"},
		{"game", "--screen-scale", "0"},
		{"game", "--documents"},
		{"game", "--documents", ""},
		{"game", "--dev-script"},
		{"game", "--dev-start"},
		{"game", "--dev-start", ""},
		{"game", "--world-trace", ""},
		{"game", "--promotion-base"},
		{"game", "--promotion-base", "ftp://127.0.0.1"},
		{"game", "--online-base"},
		{"game", "--online-base", "127.0.0.1:8080"},
		{"game", "--online-base", "ftp://127.0.0.1"},
		{"game", "--online-base", "http://"},
		{"game", "--online-base", "http:///tandry"},
		{"game", "--online-base", "http://127.0.0.1:80 80"},
		{"game", "--frame-stats"},
		{"game", "--frame-stats", ""},
	};
	for (const auto& words : bad)
	{
		Args a(words);
		host::SHostOptions o;
		EXPECT_FALSE(host::ParseHostOptions(a.argc, a.argv.data(), o)) << words.back();
		// The count and first word must be as before even when a valid word precedes the bad one,
		// so a caller can still report the command line as typed.
		EXPECT_EQ(a.argc, int(words.size()));
		EXPECT_EQ(std::string(a.argv[1]), words[1]);
	}
}

TEST(HostTouchScript, ReadsTicksPhasesAndPointsAndRefusesBadLines)
{
	host::HostTouchScript script;
	// Five lines give three entries, because the comment and the blank line are skipped.
	ASSERT_TRUE(script.Parse("# splash tap\n5 began 7 10.5 20\n5 ended 7 10.5 20\n\n9 moved 1 0 0\n", "t"));
	ASSERT_EQ(script.Size(), 3u);
	// Entries of one tick come back in file order, which keeps the touch's beginning ahead of its
	// end.
	auto five = script.EntriesForTick(5);
	ASSERT_EQ(five.size(), 2u);
	EXPECT_EQ(five[0].phase, host::HostTouchScript::EP_BEGAN);
	EXPECT_EQ(five[1].phase, host::HostTouchScript::EP_ENDED);
	EXPECT_EQ(five[0].touch.id, 7u);
	EXPECT_FLOAT_EQ(five[0].touch.x, 10.5f);

	// In turn: an unknown phase, a missing coordinate, a negative tick and a word too many.
	for (const char* bad : {"1 tapped 1 0 0\n", "1 began 1 0\n", "-1 began 1 0 0\n", "1 began 1 0 0 extra\n"})
	{
		host::HostTouchScript s;
		EXPECT_FALSE(s.Parse(bad, "bad")) << bad;
	}
	host::HostTouchScript missing;
	EXPECT_FALSE(missing.Load("/nonexistent/touches.txt"));
}
