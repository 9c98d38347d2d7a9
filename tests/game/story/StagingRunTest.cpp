#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// The staged scenes played on the sample town, headless. Runs A and B start a new game, whose
// first mission opens with the contact's cut-scene: A watches it to its end, B cuts it short with
// the skip button. Run C continues the chapter's end save and takes the cab's passenger job, then
// does not drive, so the leg's countdown runs out. The scripts beside this file (staging-*.txt)
// say when what is touched; the runs are deterministic.
namespace stagingrun
{
namespace st = sample_town;
using namespace trace_rows;

//! The virtual clock's updates: 50 ms every three frames.
constexpr int ticksOf(int ms) { return ms * 3 / 50; }
constexpr int kColourTolerance = 3;
//! A line shows at least its display time.
constexpr int kLineDisplayMs = 2500;
//! Without voice a line lasts 50 ms a byte, with one until it ends plus 150 ms.
constexpr int kReadingMsPerByte = 50;
constexpr int kVoiceTailMs = 150;

std::vector<std::string> runArgs(const std::string& dev, const std::string& touch, const std::string& trace, int frames,
								 const std::vector<std::string>& extra = {})
{
	std::vector<std::string> args = {"--headless",	   "--virtual-clock", "--data",		   samplePackDataDir(),
									 "--documents",	   "Documents",		  "--dev-script",  dev,
									 "--dev-start", "menu", "--touch-script", touch,			  "--world-trace", trace,
									 "--frames",	   std::to_string(frames)};
	args.insert(args.end(), extra.begin(), extra.end());
	return args;
}

//! The run's scripts in its folder and, for a continued story, the save in the documents folder
//! as a tester copies it.
bool prepare(TempDir& dir, const std::vector<const char*>& scripts, const char* save = nullptr)
{
	for (const char* name : scripts)
		if (!dir.write(name, testsupport::sourceTreeFile(std::string("tests/game/story/") + name)))
			return false;
	if (!dir.makeDir("Documents"))
		return false;
	if (save == nullptr)
		return true;
	std::ifstream in(std::string(samplePackDataDir()) + "/samples/" + save + "/Kestrane2.sav", std::ios::binary);
	std::stringstream bytes;
	bytes << in.rdbuf();
	return in.is_open() && !bytes.str().empty() && dir.write("Documents/Kestrane2.sav", bytes.str());
}

//! The trace's rows with quoted cells read whole: a line of dialogue may hold a comma.
std::vector<SRow> readQuotedTrace(const std::string& file)
{
	std::vector<SRow> rows;
	std::ifstream in(file);
	std::string line;
	std::getline(in, line); // header
	while (std::getline(in, line))
	{
		std::vector<std::string> cells(1);
		bool quoted = false;
		for (std::size_t i = 0; i < line.size(); ++i)
		{
			const char c = line[i];
			if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
			{
				cells.back() += '"';
				++i;
			}
			else if (c == '"')
				quoted = !quoted;
			else if (c == ',' && !quoted)
				cells.emplace_back();
			else
				cells.back() += c;
		}
		if (cells.size() == 4)
			rows.push_back({std::stoi(cells[0]), cells[1], cells[2], cells[3]});
	}
	return rows;
}

int intAt(const std::vector<SRow>& rows, const std::string& subject, const std::string& field, int tick)
{
	const std::string value = valueAt(rows, subject, field, tick);
	return value.empty() ? -999999 : std::stoi(value);
}

//! A field's changes from `from` on, as (tick, value).
std::vector<std::pair<int, std::string>> changesFrom(const std::vector<SRow>& rows, const std::string& subject,
													 const std::string& field, int from)
{
	std::vector<std::pair<int, std::string>> changes;
	for (const SRow& r : rows)
		if (r.Tick >= from && r.Subject == subject && r.Field == field &&
			(changes.empty() || changes.back().second != r.Value))
			changes.emplace_back(r.Tick, r.Value);
	return changes;
}

//! The ticks a line of dialogue shows: its first and the first without it.
struct SLine
{
	int shown = -1;
	int ended = -1;
	std::string text;
	int voice = -1;
};

//! The lines the dialog subject shows from `from` on, in order.
std::vector<SLine> linesFrom(const std::vector<SRow>& rows, int from)
{
	std::vector<SLine> lines;
	for (const auto& [tick, text] : changesFrom(rows, "dialog", "text", from))
	{
		if (!lines.empty() && lines.back().ended == -1)
			lines.back().ended = tick;
		if (text != "-")
			lines.push_back({tick, -1, text, intAt(rows, "dialog", "voice", tick)});
	}
	return lines;
}

//! The tick the title is tapped away: the cut-scene may start only after it.
constexpr int kTitleTap = 1042;

// ---- run A ----

constexpr int kWatchFrames = 1440;
//! The fade-in's middle (alpha 127) and a frame past its end, from the run's trace.
constexpr int kFadeProbe = 1399;
constexpr int kFadedIn = 1420;
//! The probe points of the view, none near the player or the HUD's buttons: the walkway, the
//! shops' plaster and the street.
constexpr std::array<std::array<int, 2>, 4> kProbePoints = {{{40, 260}, {100, 70}, {350, 260}, {100, 190}}};

struct SWatch
{
	int barsIn = -1;    // cinematic mode 2
	int fadedOut = -1;  // fade alpha 255
	int fadeInEnd = -1; // fade alpha back to -999
};

//! Run A's trace: the bars, both lines with their voices, the bars leaving, the fades around the
//! camera's return.
SWatch checkWatched(const std::vector<SRow>& rows)
{
	SWatch seen;
	const int running = firstTick(rows, "mission", "state", "4", kTitleTap);
	EXPECT_NE(running, -1) << "the first mission never runs";
	std::vector<std::string> modes;
	for (const auto& change : changesFrom(rows, "cinematic", "mode", 0))
		modes.push_back(change.second);
	EXPECT_EQ(modes, (std::vector<std::string>{"1", "2", "3", "0"})) << "the cinematic's modes, once through";
	const int barsComing = firstTick(rows, "cinematic", "mode", "1");
	EXPECT_EQ(barsComing, firstTick(rows, "mission", "state", "3", kTitleTap)) << "the cut-scene begins as the title ends";
	seen.barsIn = firstTick(rows, "cinematic", "mode", "2", barsComing);
	const int barsLeaving = firstTick(rows, "cinematic", "mode", "3", seen.barsIn);
	const int barsOut = firstTick(rows, "cinematic", "mode", "0", barsLeaving);
	EXPECT_EQ(firstTick(rows, "cinematic", "skipping", "1"), -1) << "nothing skips";

	const std::vector<SLine> lines = linesFrom(rows, 0);
	EXPECT_EQ(lines.size(), 2u) << "the contact speaks two lines";
	if (lines.size() != 2)
		return seen;
	for (std::size_t i = 0; i < lines.size(); ++i)
	{
		const SLine& line = lines[i];
		SCOPED_TRACE("line " + std::to_string(i + 1) + " \"" + line.text + "\"");
		EXPECT_NE(line.text.front(), '#') << "the line has its English text";
		EXPECT_GE(line.shown, barsComing) << "spoken once the bars come";
		EXPECT_NE(line.ended, -1) << "the line never ends";
		const int voiceMs = static_cast<int>(st::kContactVoices[i].Ms) + kVoiceTailMs;
		const int lastingMs = std::max({kLineDisplayMs, static_cast<int>(line.text.size()) * kReadingMsPerByte, voiceMs});
		// The enter's update polls the line too: it may end one frame short of its time in ticks.
		EXPECT_GE(line.ended - line.shown, ticksOf(lastingMs) - 1) << "shown its display and reading time";
		EXPECT_LE(line.ended - line.shown, ticksOf(lastingMs) + 6) << "and ends at the update after it";
	}
	EXPECT_EQ(lines[0].voice, st::kContactVoices[0].Id) << "the first line's voice";
	EXPECT_EQ(lines[1].voice, st::kContactVoices[1].Id) << "the second line's voice";
	EXPECT_LE(lines[1].shown - lines[0].ended, 1) << "the second line follows the first";
	EXPECT_GE(barsLeaving, lines[1].ended) << "the bars leave after the lines";
	EXPECT_LE(barsLeaving - lines[1].ended, 6);
	for (const std::string& tapped : valuesFrom(rows, "dialog", "tapped", 0))
		EXPECT_EQ(tapped, "0") << "no line is tapped away";

	// The fade-out follows the bars and hides the camera's return; the fade-in shows the player.
	std::vector<int> alphas;
	for (const auto& change : changesFrom(rows, "fade", "alpha", barsLeaving))
		alphas.push_back(std::stoi(change.second));
	const auto black = std::find(alphas.begin(), alphas.end(), 255);
	EXPECT_NE(black, alphas.end()) << "the view never fades to black";
	EXPECT_TRUE(std::is_sorted(alphas.begin(), black)) << "the fade-out darkens only";
	EXPECT_TRUE(std::is_sorted(black, alphas.end(), [](int a, int b) { return a > b; })) << "the fade-in lightens only";
	EXPECT_EQ(alphas.empty() ? 0 : alphas.back(), -999) << "the fade ends";
	seen.fadedOut = firstTick(rows, "fade", "alpha", "255", barsLeaving);
	seen.fadeInEnd = firstTick(rows, "fade", "alpha", "-999", seen.fadedOut);
	EXPECT_GE(seen.fadedOut, barsOut) << "the fade-out starts once the bars are out";
	EXPECT_NEAR(seen.fadedOut - barsOut, ticksOf(300), 6) << "300 ms of fading out";
	EXPECT_NEAR(seen.fadeInEnd - seen.fadedOut, ticksOf(500), 6) << "500 ms of fading in";

	// The scripted camera looks at the contact from near him (Cam_Intro) and stays there until the
	// view is black; by the fade-in's end it is back with the player, where it was before.
	const float contactX = static_cast<float>(st::kContactPosition.X);
	const float contactY = static_cast<float>(st::kContactPosition.Y);
	for (const int tick : {lines[0].shown, lines[1].ended, seen.fadedOut})
	{
		SCOPED_TRACE("the cut-scene's camera at " + std::to_string(tick));
		EXPECT_NEAR(std::stof(valueAt(rows, "camera", "tx", tick)), contactX, 50.0f) << "it looks at the contact";
		EXPECT_NEAR(std::stof(valueAt(rows, "camera", "ty", tick)), contactY, 50.0f);
		EXPECT_LT(std::hypot(std::stof(valueAt(rows, "camera", "x", tick)) - contactX,
							 std::stof(valueAt(rows, "camera", "y", tick)) - contactY),
				  1500.0f)
			<< "from near him";
		EXPECT_EQ(valueAt(rows, "camera", "x", tick), valueAt(rows, "camera", "x", lines[0].shown)) << "it does not move";
	}
	for (const char* axis : {"x", "y"})
		EXPECT_NEAR(std::stof(valueAt(rows, "camera", axis, seen.fadeInEnd)), std::stof(valueAt(rows, "camera", axis, kTitleTap - 1)),
					50.0f)
			<< "the camera is back with the player (" << axis << ")";

	// Then the mission's van objective, as before the cut-scene was added.
	const int van = firstTick(rows, "mission", "objective", std::to_string(st::kVanObjectiveText), running);
	EXPECT_GE(van, seen.fadeInEnd) << "the van's objective follows the cut-scene";
	return seen;
}

// ---- run B ----

constexpr int kSkipFrames = 1240;
//! The skip's tap, in staging-skip.txt: 30 ticks into the first line.
constexpr int kSkipTap = 1100;

//! The skip ends the cut-scene at the bars' leaving (89): they still leave over 400 ms, and the
//! fade-out and fade-in that follow it play, 300 and 500 ms.
constexpr int kAfterSkipMs = 400 + 300 + 500;

void checkSkipped(const std::vector<SRow>& rows)
{
	const int barsIn = firstTick(rows, "cinematic", "mode", "2");
	ASSERT_NE(barsIn, -1) << "the bars never come in";
	const std::vector<SLine> lines = linesFrom(rows, 0);
	ASSERT_FALSE(lines.empty()) << "the first line is never spoken";
	ASSERT_LT(lines[0].shown, kSkipTap) << "the tap falls in the first line";
	ASSERT_LT(barsIn, kSkipTap) << "once the bars are in";

	// The release skips in its update: the first line ends, the second is never shown, the bars
	// leave. The skip runs its course within that update, which the trace still marks.
	const int skipped = firstTick(rows, "cinematic", "skipping", "1", barsIn);
	ASSERT_NE(skipped, -1) << "the skip button never skips";
	EXPECT_EQ(valueAt(rows, "cinematic", "mode", skipped), "3") << "the bars start leaving in the skip's update";
	EXPECT_EQ(firstTick(rows, "cinematic", "skipping", "0", skipped), skipped + 1) << "one skip, one update";
	EXPECT_GE(skipped, kSkipTap);
	EXPECT_LE(skipped - kSkipTap, 3) << "the skip follows the release";
	EXPECT_EQ(lines.size(), 1u) << "the second line is never shown";
	EXPECT_EQ(lines[0].ended, skipped) << "both lines end at once";
	EXPECT_EQ(valueAt(rows, "dialog", "voice", skipped), "-1") << "no voice goes on";
	for (const std::string& tapped : valuesFrom(rows, "dialog", "tapped", 0))
		EXPECT_EQ(tapped, "0") << "the skip button's touch is no tap on the line";
	const int barsOut = firstTick(rows, "cinematic", "mode", "0", skipped);
	ASSERT_NE(barsOut, -1) << "the bars never leave";
	EXPECT_NEAR(barsOut - skipped, ticksOf(400), 3);

	const int van = firstTick(rows, "mission", "objective", std::to_string(st::kVanObjectiveText), skipped);
	ASSERT_NE(van, -1) << "the van's objective never follows";
	EXPECT_EQ(van, firstTick(rows, "fade", "alpha", "-999", barsOut)) << "once the fade-in is over";
	EXPECT_LE(van - kSkipTap, ticksOf(kAfterSkipMs) + 6) << "the bars' leaving and the fades after the skip";
}

// ---- run C ----

//! Text 12376 in the pack's English texts.
constexpr const char* kJobFailedEnglish = "Time's up! The fare is lost.";

constexpr int kCabFrames = 3600;
//! The side-mission toggle's tap in staging-cab-touch.txt (design (230, 80), script point
//! (240, 230)) and the yes on the dialog's yes button.
constexpr int kToggleTap = 1560;
constexpr int kYesTap = 1590;
//! The leg's least time, which a passenger this near the cab gains.
constexpr int kLeastLegMs = 30000;

void checkCabJob(const std::vector<SRow>& rows)
{
	EXPECT_EQ(firstTick(rows, "save", "load", "1"), 1001) << "the save is loaded";
	const int money = intAt(rows, "player", "money", 1001);
	EXPECT_EQ(money, st::kChapterOneMoney);
	const int boarding = firstTick(rows, "player", "vehicle", st::kCabObjectName);
	ASSERT_NE(boarding, -1) << "the enter button never sends the player to the cab";
	const int seated = firstTick(rows, st::kPlayerObjectName, "seat", "1", boarding);
	ASSERT_NE(seated, -1) << "the player never sits in the cab";
	EXPECT_EQ(valueAt(rows, st::kCabObjectName, "driver", seated), st::kPlayerObjectName);

	// The offer comes 2000 to 3000 ms after the player sits, for the cab's passenger job.
	EXPECT_EQ(firstTick(rows, "sidemission", "state", "1"), seated) << "the seat starts the offer's delay";
	const int offered = firstTick(rows, "sidemission", "state", "2", seated);
	ASSERT_NE(offered, -1) << "the cab never offers its job";
	EXPECT_GE(offered - seated, ticksOf(2000) - 1);
	EXPECT_LE(offered - seated, ticksOf(3000) + 1);
	EXPECT_EQ(valueAt(rows, "sidemission", "kind", offered), "0") << "the passenger job";
	ASSERT_LT(offered, kToggleTap) << "the toggle is tapped once the job is offered";

	// The toggle asks, the yes starts leg 1 at once; its countdown runs while nobody drives.
	const std::vector<std::pair<int, std::string>> states = changesFrom(rows, "sidemission", "state", offered + 1);
	ASSERT_FALSE(states.empty()) << "the offer is never answered";
	EXPECT_EQ(states.front().second, "5") << "the yes runs the leg";
	const int leg = states.front().first;
	EXPECT_GE(leg, kYesTap);
	EXPECT_LE(leg - kYesTap, 6) << "the yes's release starts the leg";
	EXPECT_EQ(valueAt(rows, "sidemission", "round", leg), "1");
	std::vector<int> left;
	for (const auto& change : changesFrom(rows, "sidemission", "timeLeft", leg))
		left.push_back(std::stoi(change.second));
	ASSERT_GT(left.size(), 10u) << "the countdown never counts";
	EXPECT_EQ(left.front(), kLeastLegMs) << "leg 1 gains the least time";
	const auto out = std::find_if(left.begin(), left.end(), [](int ms) { return ms <= 0; });
	EXPECT_TRUE(std::is_sorted(left.begin(), out, [](int a, int b) { return a > b; })) << "counting down";
	const int shown = firstTick(rows, "hud", "text16", "00:30.00", leg);
	EXPECT_NE(shown, -1) << "the countdown is shown from 30 s";

	// It runs out: the job fails, nothing is paid and the countdown goes from the HUD.
	const int failed = firstTick(rows, "sidemission", "result", "2", leg);
	ASSERT_NE(failed, -1) << "the countdown never fails the job";
	EXPECT_NEAR(failed - leg, ticksOf(kLeastLegMs), 3) << "when the leg's time has run out";
	EXPECT_EQ(valueAt(rows, "sidemission", "reward", failed), "0");
	EXPECT_EQ(firstTick(rows, "hud", "text16", "-", shown), failed);
	EXPECT_EQ(valueAt(rows, "sidemission", "message", failed), kJobFailedEnglish) << "the run-out countdown's text 12376";
	EXPECT_EQ(valueAt(rows, st::kPlayerObjectName, "seat", failed), "1") << "the player never left the cab";
	for (const std::string& value : valuesFrom(rows, "player", "money", 1002))
		EXPECT_EQ(value, std::to_string(money)) << "nothing is paid";
}
} // namespace stagingrun

TEST(StagingRun, TheOpeningCutSceneSpeaksBothLinesAndFadesBackToThePlayer)
{
	using namespace stagingrun;
	TempDir dir;
	ASSERT_TRUE(prepare(dir, {"staging-new.txt", "staging-watch.txt"}));
	// The ticks of the frames the fade-in is probed on: its middle and the first frame after it.
	const std::string fading = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/staging-fade-in.png";
	const std::string clear = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/staging-faded-in.png";
	std::remove(fading.c_str());
	std::remove(clear.c_str());
	const SProgramRun run = runGameProgram(runArgs("staging-new.txt", "staging-watch.txt", "watch.csv", kWatchFrames,
												   {"--save-frame", std::to_string(kFadeProbe), fading, "--save-frame",
													std::to_string(kFadedIn), clear}),
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<SRow> rows = readQuotedTrace(dir.file("watch.csv"));
	const SWatch seen = checkWatched(rows);

	// The probed frames lie in the fade-in's middle and past it.
	ASSERT_GT(kFadeProbe, seen.fadedOut);
	ASSERT_GT(kFadedIn, seen.fadeInEnd);
	const int alpha = intAt(rows, "fade", "alpha", kFadeProbe);
	ASSERT_GT(alpha, 64) << "the probe is in the fade-in's middle";
	ASSERT_LT(alpha, 192);
	town_view::SPicture dark, lit;
	ASSERT_TRUE(town_view::read(fading, dark)) << fading;
	ASSERT_TRUE(town_view::read(clear, lit)) << clear;
	for (const std::array<int, 2>& p : kProbePoints)
	{
		const std::array<int, 3> seenColour = town_view::viewPixel(dark, p[0], p[1]);
		const std::array<int, 3> under = town_view::viewPixel(lit, p[0], p[1]);
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(seenColour[c], under[c] * (255 - alpha) / 255, kColourTolerance)
				<< "view point " << p[0] << " " << p[1] << " channel " << c << " under alpha " << alpha;
	}
}

TEST(StagingRun, TheSkipButtonEndsBothLinesAtOnceAndTheVansObjectiveFollows)
{
	using namespace stagingrun;
	TempDir dir;
	ASSERT_TRUE(prepare(dir, {"staging-new.txt", "staging-skip.txt"}));
	const SProgramRun run =
		runGameProgram(runArgs("staging-new.txt", "staging-skip.txt", "skip.csv", kSkipFrames), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	checkSkipped(readQuotedTrace(dir.file("skip.csv")));
}

TEST(StagingRun, TheCabsPassengerJobIsTakenAndFailsWhenNobodyDrives)
{
	using namespace stagingrun;
	TempDir dir;
	ASSERT_TRUE(prepare(dir, {"staging-cab.txt", "staging-cab-touch.txt"}, "chapter1-done"));
	const SProgramRun run =
		runGameProgram(runArgs("staging-cab.txt", "staging-cab-touch.txt", "cab.csv", kCabFrames), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	checkCabJob(readQuotedTrace(dir.file("cab.csv")));
}
