// The staging and side-mission subjects of the world trace: each stays silent while at rest, so
// the kept traces of runs without fades, dialogue, streaming waits or jobs keep their rows, and is
// written from the first update it leaves its rest, then on every change.

#include <atomic>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsCamera.h"
#include "Game/Scripts/ScriptCommandsDialogue.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/World/LevelObject.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/TempDir.h"
#include "game/scripts/commands/CommandRecords.h"

namespace stagingtracetest
{
// Metatype given to the fixture's vehicle so that the side-mission manager offers a job for it,
// which the trace shows as kind 0.
constexpr int kCab = 242;

// Stands in for the random source, so that the side mission's picks are the same on every run.
int drawZero()
{
	return 0;
}

//! The rows of one subject, without the header.
std::vector<std::string> rowsOf(const std::string& csv, const std::string& subject)
{
	std::vector<std::string> rows;
	std::istringstream lines(csv);
	// The commas on both sides match the subject as a whole column: ",fade," is found in
	// "2,fade,alpha,255" but not inside a longer word.
	const std::string marker = "," + subject + ",";
	for (std::string line; std::getline(lines, line);)
		if (line.find(marker) != std::string::npos)
			rows.push_back(line);
	return rows;
}

class StagingTrace : public ::testing::Test
{
protected:
	void SetUp() override { reset(); }
	// The side-mission manager goes first, while the player and the cab it worked with still
	// exist. The global player pointer is cleared before the fixture's Player is destroyed.
	void TearDown() override
	{
		SideMissionManager::destroyInstance();
		SideMissionManager::setRandomSource(nullptr);
		Player::currentPlayer = nullptr;
		reset();
	}
	// Puts every traced value back to its rest: no fade, no dialogue text or arrow, yield 1 and
	// limit 15. It runs before each test, after it and between cases, since all of this state is
	// global.
	static void reset()
	{
		ScriptManager* manager = ScriptManager::getInstance();
		manager->reset();
		manager->setScreenTapped(false);
		manager->setTapReady(true);
		MenuManager& menus = MenuManager::getInstance();
		menus.closeAllMenus(true);
		menus.setHudTextId(MenuManager::kDialogSlot, -1);
		menus.hideDialogArrow();
		CCustomBatchGridSceneNode::streamYield.store(1);
		g_collisionIterations = 15;
		savedStreamBatchLimit = 0;
	}

	Script script{16, Script::kStoryBank};
	LevelObject cab;
	Player player;
	menus_test::SPackMenus menusUp;
};

TEST_F(StagingTrace, EachSubjectIsSilentAtRestAndWrittenOnceItLeavesIt)
{
	ScriptManager* manager = ScriptManager::getInstance();
	// Declared outside the table because the first dialogue step creates the command and the
	// second, run a tick later, polls it. Both reach it by reference.
	DialogCommand* line = nullptr;
	struct SStep
	{
		std::function<void()> act;
		// Rows expected from this step's tick alone. An empty list means that the step must write
		// nothing.
		std::vector<std::string> rows;
	};
	struct SCase
	{
		const char* subject;
		std::vector<SStep> steps; // traced at ticks 2, 3, ...
	};
	const SCase cases[] = {
		{"fade",
		 {{[&] { manager->setFade(1000, 255); }, {"2,fade,alpha,255", "2,fade,timeLeft,1000"}},
		  // The script layer draws a stored value past 255 as 255: no change to write.
		  {[&] { manager->setFade(400, 300); }, {"3,fade,timeLeft,400"}},
		  {[&] { manager->setFade(-999, -999); }, {"4,fade,alpha,-999", "4,fade,timeLeft,-999"}},
		  {[] {}, {}}}},
		{"dialog",
		 {{[&]
		   {
			   line = commandrecords::addCommand<DialogCommand>(script);
			   line->m_field1 = -1;
			   line->m_field4 = -1;
			   // The text id appears in the trace as "#20500".
			   line->m_field6 = 20500;
			   line->m_field7 = 2500;
			   line->enter();
			   // As a line whose text has a voice in the dialogue table.
			   line->m_voiceSound = 1790;
		   },
		   {"2,dialog,text,#20500", "2,dialog,voice,1790", "2,dialog,tapped,0"}},
		  {[&]
		   {
			   // The tap is what ends the line: the poll answers true, and text and voice return
			   // to "-" and -1. The tapped flag stays 1 until the next step clears it.
			   manager->setScreenTapped(true);
			   ASSERT_TRUE(line->poll(16)) << "a tap ends the line";
		   },
		   {"3,dialog,text,-", "3,dialog,voice,-1", "3,dialog,tapped,1"}},
		  {[&] { manager->setScreenTapped(false); }, {"4,dialog,tapped,0"}}}},
		{"streaming",
		 {{[]
		   {
			   // The old limit of 15 is saved before it is raised to 1500, and the last step
			   // restores it from there.
			   savedStreamBatchLimit = g_collisionIterations;
			   g_collisionIterations = 1500;
			   CCustomBatchGridSceneNode::streamYield.store(0);
		   },
		   {"2,streaming,limit,1500", "2,streaming,yield,0"}},
		  {[] {}, {}},
		  {[]
		   {
			   g_collisionIterations = savedStreamBatchLimit;
			   savedStreamBatchLimit = 0;
			   CCustomBatchGridSceneNode::streamYield.store(1);
		   },
		   {"4,streaming,limit,15", "4,streaming,yield,1"}}}},
		{"sidemission",
		 {{[&]
		   {
			   // Seated in a cab: the first update picks its kind and plans the offer.
			   SideMissionManager::setRandomSource(drawZero);
			   cab.setMetatype(kCab);
			   player.flags = Player::kInVehicleFlag;
			   // The vehicle pointer and the in-vehicle flag are set together, so that the manager
			   // sees a player seated in the cab.
			   player.currentVehicle = &cab;
			   Player::currentPlayer = &player;
			   SideMissionManager::createInstance()->update(16);
		   },
		   {"2,sidemission,state,1", "2,sidemission,kind,0", "2,sidemission,round,1",
			"2,sidemission,timeLeft,-9999", "2,sidemission,reward,0", "2,sidemission,result,0",
			"2,sidemission,message,-"}},
		  {[] { SideMissionManager::getInstance()->update(SideMissionManager::kOfferDelayMs); },
		   {"3,sidemission,state,2"}},
		  {[&]
		   {
			   // The player is out of the vehicle before the mission ends. Only the state, kind
			   // and round change, so the other four fields get no row.
			   player.flags = 0;
			   SideMissionManager::getInstance()->endActiveMission(false);
		   },
		   {"4,sidemission,state,0", "4,sidemission,kind,-1", "4,sidemission,round,0"}}}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.subject);
		TempDir dir;
		WorldTrace trace;
		std::string error;
		ASSERT_TRUE(trace.open(dir.file("staging.csv"), error)) << error;
		// The first update finds everything at rest. A row written here would carry tick 1 and
		// fail the comparison, whose rows start at tick 2.
		trace.update(1); // at rest
		std::vector<std::string> expected;
		int tick = 2;
		for (const SStep& step : c.steps)
		{
			step.act();
			trace.update(tick++);
			expected.insert(expected.end(), step.rows.begin(), step.rows.end());
		}
		// Closed before the file is read, so that all rows are on disk.
		trace.close();
		EXPECT_EQ(rowsOf(dir.read("staging.csv"), c.subject), expected) << dir.read("staging.csv");
		// A value left changed by one case would appear at tick 1 of the next, whose trace is new.
		SideMissionManager::destroyInstance();
		Player::currentPlayer = nullptr;
		reset();
	}
}

TEST_F(StagingTrace, ARunThatStaysAtRestWritesNoneOfTheSubjects)
{
	// Made and updated, but nobody sits in a job vehicle.
	SideMissionManager::createInstance()->update(16);
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("rest.csv"), error)) << error;
	// Repeated updates show that an existing manager without a job stays silent, not only on the
	// first tick.
	for (int tick = 1; tick <= 3; ++tick)
	{
		SideMissionManager::getInstance()->update(16);
		trace.update(tick);
	}
	trace.close();
	const std::string csv = dir.read("rest.csv");
	for (const char* subject : {"fade", "dialog", "streaming", "sidemission"})
		EXPECT_TRUE(rowsOf(csv, subject).empty()) << subject << "\n" << csv;
}
} // namespace stagingtracetest
