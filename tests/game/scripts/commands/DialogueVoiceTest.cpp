// Dialogue lines with real voices: the phone audio engine plays sox-made tones, and a line waits
// for its own voice only.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/AppGlobals.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsDialogue.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/RequiredTools.h"
#include "game/audio/SoundTestSupport.h"
#include "game/scripts/commands/CommandRecords.h"

namespace dialoguevoicetest
{
constexpr int kTextA = 20500;
constexpr int kTextB = 20501;
constexpr int kFrameMs = 50;

std::string int32s(const std::vector<std::int32_t>& values)
{
	std::string bytes;
	for (std::int32_t v : values)
		for (int b = 0; b < 4; ++b)
			bytes.push_back(char((std::uint32_t(v) >> (8 * b)) & 0xFF));
	return bytes;
}

class DialogueVoices : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
		useSounds = true;
		gStopCountdown = 0;
		sounds = SoundManager::getInstance();
		sounds->loadSounds();
		manager->reset();
		// The voices of the two texts: "cin_voice_a.wav" and "cin_voice_b.wav", the first sounds.
		const int voiceA = sounds->getBase();
		ASSERT_TRUE(rig.tree.writeData("dialogSounds.array", int32s({2, kTextA, kTextB, 2, voiceA, voiceA + 1})));
		char buffer[4096];
		ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
		home = buffer;
		ASSERT_EQ(chdir(rig.tree.data.c_str()), 0);
		manager->loadDialogSounds();
		ASSERT_EQ(manager->getDialogSound(kTextA), voiceA);
	}
	void TearDown() override
	{
		manager->reset();
		EXPECT_EQ(chdir(home.c_str()), 0);
		useSounds = true;
	}
	DialogCommand* line(int textId, int displayMs)
	{
		auto* command = commandrecords::addCommand<DialogCommand>(script);
		command->m_field1 = -1;
		command->m_field4 = -1;
		command->m_field6 = textId;
		command->m_field7 = displayMs;
		return command;
	}
	//! One frame: the engine's round, the sound manager's update (which reports finished voices),
	//! then the line's poll.
	bool frame(DialogCommand& command)
	{
		rig.tick(kFrameMs / 1000.0);
		sounds->Update(kFrameMs);
		return command.poll(kFrameMs);
	}
	int runToEnd(DialogCommand& command)
	{
		for (int elapsed = kFrameMs; elapsed <= 10000; elapsed += kFrameMs)
			if (frame(command))
				return elapsed;
		return -1;
	}

	soundtest::SoundRig rig{{"dir/first.wav", "cin_voice_a.wav", "cin_voice_b.wav", "dir/last.wav"},
							{{"cin_voice_a.wav", 1.5}, {"cin_voice_b.wav", 2.0}}};
	SoundManager* sounds = nullptr;
	ScriptManager* manager = ScriptManager::getInstance();
	Script script{8, Script::kStoryBank};
	std::string home;
};

TEST_F(DialogueVoices, ALineWithAVoiceWaitsForItAndATenthOfItsLength)
{
	struct SCase
	{
		const char* name;
		int displayMs;
		int earliest;
		int latest;
	};
	// A 1.5 s voice: the engine reports its end within a frame or two of 1500 ms (it mixes a little
	// ahead), then a tenth of the time so far follows.
	const SCase cases[] = {{"the voice is the longer", 1000, 1550, 1850},
						   {"the display time is the longer", 3000, 3000, 3000}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		DialogCommand* command = line(kTextA, c.displayMs);
		command->enter();
		ASSERT_GE(command->m_voiceSlot, 0) << "the voice plays";
		EXPECT_EQ(command->m_voiceDone, 0);
		const int endsAt = runToEnd(*command);
		EXPECT_GE(endsAt, c.earliest);
		EXPECT_LE(endsAt, c.latest);
		EXPECT_EQ(command->m_voiceDone, 1);
	}
}

TEST_F(DialogueVoices, AnEarlierLinesVoiceEndingLateLeavesTheNextLineAlone)
{
	DialogCommand* first = line(kTextA, 0);
	first->enter();
	for (int i = 0; i < 4; ++i)
		ASSERT_FALSE(frame(*first));
	manager->setScreenTapped(true);
	ASSERT_TRUE(frame(*first)) << "a tap ends the first line with its voice still playing";
	manager->setScreenTapped(false);
	manager->setTapReady(true);

	DialogCommand* second = line(kTextB, 0);
	second->enter();
	ASSERT_GE(second->m_voiceSlot, 0);
	// The first voice is reported done in these frames; the second (2 s) plays on.
	for (int elapsed = kFrameMs; elapsed <= 1500; elapsed += kFrameMs)
	{
		ASSERT_FALSE(frame(*second)) << elapsed;
		ASSERT_EQ(second->m_voiceDone, 0) << elapsed;
		ASSERT_EQ(second->m_pauseTimer, -elapsed) << "still running down with its own voice";
	}
	const int endsAt = runToEnd(*second);
	EXPECT_GE(endsAt + 1500, 2200);
	EXPECT_LE(endsAt + 1500, 2400);
}

TEST_F(DialogueVoices, AVoiceThatCannotPlayLeavesTheLineItsOtherTimes)
{
	useSounds = false;
	DialogCommand* command = line(kTextA, 400);
	command->enter();
	EXPECT_EQ(command->m_voiceSlot, -1);
	EXPECT_EQ(runToEnd(*command), 400) << "no callback would ever come";
}

} // namespace dialoguevoicetest
