/*
 * Checks how command line arguments change the start-up globals. Each table row holds an argument
 * list and the value expected of every checked global afterwards; one test resets the globals,
 * parses the row and compares.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Core/Application.h"

namespace
{

// Expected globals after parsing args; args[0] stands for the program name. Untouched settings
// show as perf -1, language 8 and "rezar.bdae".
struct OptionCase
{
	const char* name;
	std::vector<const char*> args;
	bool loadBatch;
	bool bakeMode;
	const char* batchPath;
	int perf;
	int language;
	bool trackMemory;
};

const OptionCase kCases[] = {
	{"no options keep the defaults", {"game"}, true, false, "rezar.bdae", -1, 8, false},
	{"names ignore case", {"game", "-TRACKMEM", "-High"}, true, false, "rezar.bdae", 2, 8, true},
	{"saveBatch takes the next argument", {"game", "-saveBatch", "out.bdae"}, false, true, "out.bdae", -1, 8, false},
	{"loadBatch skips a following option", {"game", "-loadBatch", "-low"}, true, false, "rezar.bdae", 0, 8, false},
	{"loadBatch takes a path", {"game", "-loadBatch", "city.bdae"}, true, false, "city.bdae", -1, 8, false},
	{"lang by name", {"game", "-lang", "Korean"}, true, false, "rezar.bdae", -1, 6, false},
	{"unknown language is English", {"game", "-lang", "klingon"}, true, false, "rezar.bdae", -1, 0, false},
	{"lang without a value changes nothing", {"game", "-lang"}, true, false, "rezar.bdae", -1, 8, false},
	{"arguments without a dash are ignored", {"game", "high", "--frames", "3"}, true, false, "rezar.bdae", -1, 8, false},
	{"saveBatch at the end keeps the path", {"game", "-saveBatch"}, false, true, "rezar.bdae", -1, 8, false},
};

TEST(LaunchOptions, OptionsSetTheStartUpGlobals)
{
	for (const OptionCase& c : kCases)
	{
		// Without this, a row would inherit the last one's settings, such as perf 2 from "-High".
		ResetAppGlobals();
		std::vector<char*> argv;
		for (const char* a : c.args)
			argv.push_back(const_cast<char*>(a));
		Application::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
		EXPECT_EQ(gLoadBatch, c.loadBatch) << c.name;
		EXPECT_EQ(gSaveBatch, c.bakeMode) << c.name;
		EXPECT_STREQ(gBatchPath, c.batchPath) << c.name;
		EXPECT_EQ(perfConfig, c.perf) << c.name;
		EXPECT_EQ(gLanguageSetting, c.language) << c.name;
		EXPECT_EQ(trackMem, c.trackMemory) << c.name;
	}
	// The last row leaves gSaveBatch set, which must not reach other tests in the process.
	ResetAppGlobals();
}

} // namespace
