#ifndef TESTS_GAME_HUD_HUDRUNPROGRAM_H
#define TESTS_GAME_HUD_HUDRUNPROGRAM_H

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hud/HudRunProbes.h"
#include "game/support/TraceRows.h"

// One HUD run of the game program on the sample town: headless, or in a window under xvfb-run as
// ./run.sh starts it; its trace and saved frames are read back and kept in the tests' output
// folder for a look.
namespace hud_run
{

struct SSavedFrame
{
	const char* name;
	int tick;
};

struct SRunResult
{
	std::string failure; // empty when the run ended well
	bool skipped = false;
	std::vector<trace_rows::SRow> rows;
	std::map<std::string, CHudFrame> frames;
	std::map<std::string, std::string> loadFailures;
};

//! A script file the run reads: its name in the run's folder and its text.
struct SScriptFile
{
	std::string name;
	std::string text;
};

//! Runs the game in a fresh folder holding the scripts, with args and a --save-frame for each
//! saved frame; the trace is the folder's traceFile. Kept as <kept>.csv and <kept>_<name>.png. A
//! window run without xvfb-run is skipped.
SRunResult runGame(bool window, const std::vector<SScriptFile>& scripts, std::vector<std::string> args,
				   const std::string& traceFile, const std::string& kept, const std::vector<SSavedFrame>& saved);

//! Each kind runs once a test program, whichever of its tests comes first.
template <class Kind, SRunResult (*Run)(const Kind&)>
class CRunFixture : public ::testing::TestWithParam<Kind>
{
protected:
	void SetUp() override
	{
		static std::map<std::string, SRunResult> runs;
		const Kind& kind = this->GetParam();
		auto found = runs.find(kind.name);
		if (found == runs.end())
			found = runs.emplace(kind.name, Run(kind)).first;
		result = &found->second;
		if (result->skipped)
			GTEST_SKIP() << "no xvfb-run";
		ASSERT_EQ(result->failure, "");
	}
	//! The saved frame, failing the test when it could not be read.
	const CHudFrame* frame(const char* name)
	{
		const std::string& failure = result->loadFailures[name];
		EXPECT_EQ(failure, "");
		return failure.empty() ? &result->frames[name] : nullptr;
	}
	SRunResult* result = nullptr;
};

} // namespace hud_run

#endif
