#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/HostTouchScript.h"

namespace
{

struct Args
{
	std::vector<std::string> text;
	std::vector<char*> argv;
	int argc = 0;

	explicit Args(std::vector<std::string> words) : text(std::move(words))
	{
		for (std::string& s : text)
			argv.push_back(s.data());
		argv.push_back(nullptr);
		argc = int(text.size());
	}
};

} // namespace

TEST(HostOptions, TakesItsOwnOptionsAndLeavesLaunchOptions)
{
	Args a({"game", "-loadBatch", "--headless", "--frames", "120", "--save-frame", "60", "f.png", "-lang", "--tablet",
			"--virtual-clock", "--save-frame", "0", "logo.png", "--save-frame", "60", "again.png"});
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
	ASSERT_EQ(a.argc, 3);
	EXPECT_STREQ(a.argv[1], "-loadBatch");
	EXPECT_STREQ(a.argv[2], "-lang");
	EXPECT_EQ(a.argv[3], nullptr);
}

TEST(HostOptions, RefusesMalformedValuesWithoutTouchingArgv)
{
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
	};
	for (const auto& words : bad)
	{
		Args a(words);
		host::SHostOptions o;
		EXPECT_FALSE(host::ParseHostOptions(a.argc, a.argv.data(), o)) << words.back();
		EXPECT_EQ(a.argc, int(words.size()));
		EXPECT_EQ(std::string(a.argv[1]), words[1]);
	}
}

TEST(HostTouchScript, ReadsTicksPhasesAndPointsAndRefusesBadLines)
{
	host::HostTouchScript script;
	ASSERT_TRUE(script.Parse("# splash tap\n5 began 7 10.5 20\n5 ended 7 10.5 20\n\n9 moved 1 0 0\n", "t"));
	ASSERT_EQ(script.Size(), 3u);
	auto five = script.EntriesForTick(5);
	ASSERT_EQ(five.size(), 2u);
	EXPECT_EQ(five[0].phase, host::HostTouchScript::EP_BEGAN);
	EXPECT_EQ(five[1].phase, host::HostTouchScript::EP_ENDED);
	EXPECT_EQ(five[0].touch.id, 7u);
	EXPECT_FLOAT_EQ(five[0].touch.x, 10.5f);

	for (const char* bad : {"1 tapped 1 0 0\n", "1 began 1 0\n", "-1 began 1 0 0\n", "1 began 1 0 0 extra\n"})
	{
		host::HostTouchScript s;
		EXPECT_FALSE(s.Parse(bad, "bad")) << bad;
	}
	host::HostTouchScript missing;
	EXPECT_FALSE(missing.Load("/nonexistent/touches.txt"));
}
