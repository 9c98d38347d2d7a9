// A writer-made story bank run by the script manager's update at 33 ms frames: a script starts the
// mission script, which starts a mission, stores a checkpoint, sets the objective, waits at a point
// and completes the mission. The mission's phases, jingles, volume, reward, mask and saves follow.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/ProximityObject.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/ScriptBankWriter.h"
#include "game/audio/SoundTestSupport.h"
#include "game/scripts/support/MissionListFile.h"

namespace missionbankruntest
{
using script_bank::SCommand;
using script_bank::SField;
using lumora::core::vector3df;

SCommand command(int opcode, std::vector<SField> fields = {})
{
	SCommand c;
	c.Opcode = opcode;
	c.Fields = std::move(fields);
	return c;
}

// Sound ids are base (1) + index: id n is the file "snd_(n-1).wav".
std::vector<std::string> tableNames()
{
	// This first entry has no number in its name, so the numbered files start at the second index.
	std::vector<std::string> names{"dir/first.wav"};
	for (int i = 0; i < 120; ++i)
	{
		char name[32];
		std::snprintf(name, sizeof(name), "snd_%03d.wav", i);
		names.push_back(name);
	}
	return names;
}

// The managers used here are singletons shared with other tests, so SetUp starts from a reset
// state and TearDown undoes whatever a run leaves in them.
class MissionBankRun : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready());
		char buffer[4096];
		ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
		// Kept before the directory changes, because the test loads its files by relative paths
		// such as "./bank.bin" and TearDown has to return here.
		home = buffer;
		ASSERT_EQ(0, chdir(rig.tree.data.c_str()));
		manager->reset();
		sounds = SoundManager::getInstance();
		sounds->loadSounds();
		// Neither silent nor full, so a volume of 0.75 later on can only be this setting restored.
		sounds->setEffectsVolume(0.75f);
		Player::currentPlayer = &player;
		// Far from the origin, where the test later moves the player, so the script's wait cannot
		// end at once.
		player.setPosition(vector3df(5000, 0, 0));
		GameObjectManager::createInstance();
		SLevelObjectRecord record;
		record.type = 9;
		record.name = "Goal";
		record.listKind = 1;
		STriggerRecord trigger;
		trigger.values[2] = -1;
		trigger.values[3] = -1;
		trigger.values[4] = 400;
		goal = new ProximityObject();
		goal->initFromData(record, trigger);
		// The mission script's command 142 refers to the point by this same text.
		goal->setName("Goal");
		GameObjectManager::getInstance()->addObject(goal, 0);
	}
	void TearDown() override
	{
		// Scripts are reset first, while the missions and objects they work with still exist.
		manager->reset();
		missions().clear();
		missions().load(nullptr);
		// The completed mission leaves 0x800 in the first mask, which would otherwise carry over
		// into the next test.
		for (int i = 0; i < MissionManager::kChapterCount; ++i)
			missions().getMissionMasks()[i] = 0;
		GameObjectManager::destroyInstance();
		// The global points at this fixture's own member and would dangle once the fixture is
		// destroyed.
		Player::currentPlayer = nullptr;
		SoundManager::destroyInstance();
		EXPECT_EQ(0, chdir(home.c_str()));
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }

	// Declared first, so it is built before the other members and destroyed after them.
	soundtest::SoundRig rig{tableNames(), {{"snd_014.wav", 5.0}, {"snd_016.wav", 5.0}, {"snd_100.wav", 0.2}}};
	ScriptManager* manager = ScriptManager::getInstance();
	SoundManager* sounds = nullptr;
	ProximityObject* goal = nullptr;
	Player player;
	std::string home;
	menus_test::SPackMenus menusUp;
};

TEST_F(MissionBankRun, TheMissionGoesThroughItsPhasesWithJinglesRewardMaskAndTwoSaves)
{
	// Command 99 below picks row 2 counting from zero, {500, 1, 3, 2}: its 500 is the money gained
	// at the end.
	ASSERT_TRUE(rig.tree.writeData("Missions.gmap", missionlist::bytes({{100, 1, 1, 1}, {200, 1, 2, 1}, {500, 1, 3, 2}})));
	missions().load("./Missions.gmap");
	ScriptBankWriter writer;
	ASSERT_TRUE(writer.addCommand(0, command(131, {SField::int32(1)}))) << writer.error();
	// In order: 99 starts the mission, 94 stores the checkpoint, 101 sets the objective, 142 waits
	// at the point and 100 completes. Command 100 is reached only after the wait ends.
	for (const SCommand& c : {command(99, {SField::int32(2)}), command(94), command(101, {SField::int32(20490)}),
							  command(142, {SField::text("Goal")}), command(100)})
		ASSERT_TRUE(writer.addCommand(1, c)) << writer.error();
	ASSERT_TRUE(rig.tree.writeData("bank.bin", writer.bytes()));
	ASSERT_TRUE(manager->loadBank("./bank.bin", Script::kStoryBank));
	Script* mission = manager->getScript(1, Script::kStoryBank);
	ASSERT_NE(mission, nullptr);

	// Money and save requests are compared as differences from these values, so earlier activity
	// does not matter.
	const int moneyBefore = player.getMoney();
	const int savesBefore = Persistence::getSaveRequests();
	manager->getScript(0, Script::kStoryBank)->start();
	struct SPhase
	{
		int state;
		int ms;
		// Sampled once, on the frame the phase is first seen, so the volume must already be right
		// by then.
		float volume;
	};
	std::vector<SPhase> phases{{missions().getState(), 0, sounds->getEffectsVolume()}};
	bool heard17 = false;
	bool heard15 = false;
	int savesAtStart = -1;
	int checkpointsStored = 0;
	bool checkpointHeld = Persistence::hasCheckpoint();
	// The cap of 1000 frames is 33 s of game time; a mission that gets stuck then fails the state
	// check instead of looping forever.
	for (int frame = 0; frame < 1000 && (phases.size() < 7 || missions().getState() != EMS_IDLE); ++frame)
	{
		manager->update(33);
		rig.tick();
		sounds->Update(33.0);
		const int state = missions().getState();
		// The frame that shows a new state counts its 33 ms towards the new phase.
		if (state != phases.back().state)
			phases.push_back({state, 0, sounds->getEffectsVolume()});
		phases.back().ms += 33;
		// Only a change from absent to present counts, so a checkpoint held over many frames adds
		// one.
		if (Persistence::hasCheckpoint() && !checkpointHeld)
			++checkpointsStored;
		checkpointHeld = Persistence::hasCheckpoint();
		// The -1 marks "not taken yet", so only the first fade-out frame is recorded and later
		// saves stay out.
		if (state == EMS_FADE_OUT && savesAtStart < 0)
			savesAtStart = Persistence::getSaveRequests() - savesBefore;
		heard17 = heard17 || (state == EMS_TITLE && sounds->isSoundPlaying(17));
		heard15 = heard15 || (state == EMS_COMPLETED && sounds->isSoundPlaying(15) && !sounds->isSoundPlaying(17));
		// The objective's point is reached once the mission runs a while.
		if (state == EMS_RUNNING && phases.back().ms > 300)
			player.setPosition(vector3df(0, 0, 0));
		if (phases.size() == 7)
			break;
	}
	std::vector<int> states;
	for (const SPhase& p : phases)
		states.push_back(p.state);
	// Fatal on mismatch, since the checks below index phases up to 6.
	ASSERT_EQ(states, (std::vector<int>{EMS_IDLE, EMS_FADE_OUT, EMS_TITLE, EMS_FADE_IN, EMS_RUNNING, EMS_COMPLETED, EMS_IDLE}));
	// Time moves in whole frames, so both 15 frames (495 ms) and 16 frames (528 ms) pass.
	EXPECT_NEAR(phases[1].ms, 500, 33);
	EXPECT_LE(phases[2].ms, 3000 + 33);
	// The update that finds streaming idle after the start's hold runs no mission step.
	EXPECT_GE(phases[3].ms, 1000);
	// With the lower bound, this allows 31 or 32 frames, 1023 or 1056 ms.
	EXPECT_LE(phases[3].ms, 1000 + 2 * 33);
	EXPECT_NEAR(phases[5].ms, 3000, 33);
	EXPECT_TRUE(heard17) << "the start jingle plays through the title";
	EXPECT_TRUE(heard15) << "the completion jingle replaces it";
	for (int i : {1, 2, 3, 5})
		EXPECT_EQ(phases[i].volume, 0.0f) << "effects silent while a jingle plays, state " << states[i];
	EXPECT_FLOAT_EQ(phases[4].volume, 0.75f) << "restored once the mission runs";
	EXPECT_FLOAT_EQ(phases[6].volume, 0.75f) << "restored after the completion";
	EXPECT_EQ(player.getMoney(), moneyBefore + 500);
	EXPECT_EQ(missions().getMissionMasks()[0], 0x800u) << "mission 3, part 2 of chapter 1";
	EXPECT_EQ(checkpointsStored, 1);
	EXPECT_EQ(savesAtStart, 1) << "one save at the mission's start";
	EXPECT_EQ(mission->getState(), ESS_STOPPED);
	// This total includes the save at the start, leaving exactly one for the end.
	EXPECT_EQ(Persistence::getSaveRequests() - savesBefore, 2) << "and one when the script ends";
	EXPECT_EQ(manager->getAutosaveScript(), nullptr);
}
} // namespace missionbankruntest
