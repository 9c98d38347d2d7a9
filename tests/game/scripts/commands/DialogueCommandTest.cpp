// The dialogue, HUD, tutorial and sound commands: how long a line lasts, what it shows and plays,
// and what the tutorial and sound commands hand to the menus and the sound manager.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/HudElement.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/Characters/Character.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsDialogue.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSBlockingTutorial.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "game/scripts/commands/CommandWorld.h"
#include "game/support/PackMenus.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/SoundJournal.h"

namespace dialoguecommandtest
{
using commandworld::addCommand;
using commandworld::setText;

//! A speaker that keeps the animations it was asked to play.
class TalkingCharacter : public Character
{
public:
	bool playAnimation(int id, float speed, int loopArg, int layer, int blendMs, AnimationEndCallback callback) override
	{
		// Stores the id and the layer, so animation 30 on layer 7 reads "30@7". The base class is
		// not called and the callback is dropped, so no animation end is ever reported to the
		// command.
		plays.push_back(std::to_string(id) + "@" + std::to_string(layer));
		return true;
	}
	std::vector<std::string> plays;
};

//! An object or a character that keeps the sound effects it was asked to play.
template <class Base>
class Voiced : public Base
{
public:
	int playSoundEffect(int id) override
	{
		// The base class is not called, so these requests are found in `played` and not among the
		// recorded sound manager calls.
		played.push_back(id);
		return 1;
	}
	std::vector<int> played;
};

// Counts log entries, not matches: an entry that holds the fragment twice still counts once.
int linesWith(const LogCapture& log, const char* fragment)
{
	int n = 0;
	for (const auto& entry : log.lines())
		if (entry.text.find(fragment) != std::string::npos)
			++n;
	return n;
}

// The commands act on process-wide managers, so `reset` runs before and after each test; a test
// can then rely on no open menu, empty text slots and tutorials switched off.
class DialogueCommands : public ::testing::Test
{
protected:
	// The commands play on the sound manager the game made at start.
	void SetUp() override
	{
		reset();
		SoundManager::getInstance();
	}
	void TearDown() override
	{
		// States are popped first, because a blocking page that is still up holds the scripts
		// paused until it leaves. The sound manager is destroyed last, after the states and menus
		// that might still use it.
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		reset();
		SoundManager::destroyInstance();
	}
	static void reset()
	{
		ScriptManager* manager = ScriptManager::getInstance();
		manager->reset();
		manager->setScreenTapped(false);
		// A tap counts only while this is set, and the line that uses the tap clears it. Without
		// setting it here, a test could start with its tap already spent.
		manager->setTapReady(true);
		MenuManager& menus = MenuManager::getInstance();
		menus.closeAllMenus(true);
		// -1 marks a text slot as empty, the value the tests expect once a line has ended.
		for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
			menus.setHudTextId(slot, -1);
		menus.hideDialogArrow();
		// Bit 0x1 of these flags switches the tutorial commands on, so they do nothing until a
		// test sets it.
		StoryManager::getInstance()->firstFlags = 0;
	}
	//! A line of the text id and display time, spoken by `speakerName` ("" for none).
	DialogCommand* line(int textId, int displayMs, const char* speakerName = "")
	{
		DialogCommand* command = addCommand<DialogCommand>(script);
		// -1 in m_field1 and m_field4 means no animation. Tests that want them set m_field4 for
		// the first and m_field1 for the second before calling enter.
		command->m_field1 = -1;
		command->m_field4 = -1;
		command->m_field6 = textId;
		command->m_field7 = displayMs;
		setText(command->m_field3, speakerName);
		return command;
	}
	//! Polls with the step until done; the game time it took, or -1 past the limit.
	static int runToEnd(DialogCommand& command, int stepMs, int limitMs = 20000)
	{
		// Enters the command itself, so a line entered before starts again and its time counts
		// from here. The result is a multiple of stepMs: a line of 550 ms polled in steps of 50
		// ends at the eleventh poll.
		command.enter();
		for (int elapsed = stepMs; elapsed <= limitMs; elapsed += stepMs)
			if (command.poll(stepMs))
				return elapsed;
		return -1;
	}

	// Named in the world, so made before it and gone after it.
	TalkingCharacter talkers[3];
	Voiced<Character> voiced;
	Voiced<LevelObject> radio;
	// Its destructor takes every listed object out of the manager's lists, so the characters and
	// the radio must still exist then. Members are destroyed in reverse order, which is why they
	// stand above it.
	commandworld::World world;
	// The world has an AI bank script of its own; the tests here put their commands in this story
	// bank one.
	Script script{16, Script::kStoryBank};
	RecordedCalls calls;
	// Passes each journal line on to `calls`, so tests read sounds from the same record as other
	// calls. It must be declared after `calls`, which its function uses.
	SoundJournal sounds{[this](const std::string& line) { calls.called(line); }};
	menus_test::SPackMenus menusUp;
};

// A line lasts the longer of its two times, not their sum. "#7" needs 2 x 50 = 100 ms of reading,
// so its 1000 ms of display decide; "#1234567890" needs 550 ms, which wins over 100 and loses to
// 600. All the end times are multiples of the 50 ms step, so runToEnd reports them exactly.
TEST_F(DialogueCommands, ALineWithoutVoiceLastsItsReadingAndItsDisplayTime)
{
	// Without the application's texts a text reads "#id": "#7" is 2 bytes, "#1234567890" 11.
	struct SCase
	{
		const char* name;
		int textId;
		int displayMs;
		int endsAt;
	};
	const SCase cases[] = {{"the display time is the longer", 7, 1000, 1000},
						   {"the reading time is the longer: 50 ms a byte", 1234567890, 100, 550},
						   {"no display time", 1234567890, 0, 550},
						   {"a display time just past the reading", 1234567890, 600, 600}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		DialogCommand* command = line(c.textId, c.displayMs);
		ASSERT_NE(command, nullptr);
		EXPECT_EQ(runToEnd(*command, 50), c.endsAt);
	}
}

// The height of the box decides two things: which slot shows the speaker's name, 20 or 21, and
// which pair of bar animations runs, 0 and 1 or 6 and 7. When the line ends, the pair goes back to
// 0 and 1 in both cases.
TEST_F(DialogueCommands, ALineShowsItsTextNameAndArrowUntilItEnds)
{
	struct SCase
	{
		const char* name;
		int fieldY;
		int nameSlot;
		int barsIn;
		int barsOut;
	};
	// The box stays where the movie put it while the text and its margin of 4 fit under it; the
	// empty text of the test fits under the pack's y of 270 and not under 318.
	const SCase cases[] = {{"a box with room", 270, 20, 0, 1}, {"a box low on the stage", 318, 21, 6, 7}};
	TalkingCharacter& speaker = talkers[0];
	speaker.nameTextId = 777;
	world.name(speaker, "Contact_01");
	ScriptManager* manager = ScriptManager::getInstance();
	MenuManager& menus = MenuManager::getInstance();
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The movie stores y in twentieths of the table's unit, so 270 is written as 5400. The
		// menus are loaded anew for each case so that the box takes its new place.
		menusUp.load(false, [&](menu_movie::SMenuMovie& m) { menus_test::findIn(m.top, "txtCutsceneDialog")->y = c.fieldY * 20; });
		// Hidden before the line starts, so the check after enter shows that the line itself put
		// the arrow up.
		menus.hideDialogArrow();
		DialogCommand* command = line(20500, 300, "Contact_01"); // "#20500": 300 ms of reading
		command->enter();
		EXPECT_EQ(menus.getHudTextId(MenuManager::kDialogSlot), 20500);
		EXPECT_EQ(menus.getHudTextId(c.nameSlot), 777);
		// Only one of the two name slots may be filled; the other has to stay empty.
		EXPECT_EQ(menus.getHudTextId(c.nameSlot == 20 ? 21 : 20), -1);
		EXPECT_TRUE(menus_test::clipVisible("dialogArrow"));
		EXPECT_EQ(manager->barsInAnim, c.barsIn);
		EXPECT_EQ(manager->barsOutAnim, c.barsOut);
		EXPECT_EQ(script.getSubject(), &speaker);
		EXPECT_EQ(manager->getCurrentDialog(), command);

		// Half of the 300 ms. The second poll of 150 reaches the end exactly, and a line that has
		// used up its time is done in that same poll.
		EXPECT_FALSE(command->poll(150));
		EXPECT_EQ(manager->barsInAnim, c.barsIn) << "held while the line runs";
		EXPECT_TRUE(command->poll(150));
		for (int slot : {MenuManager::kDialogSlot, 20, 21})
			EXPECT_EQ(menus.getHudTextId(slot), -1) << slot;
		EXPECT_FALSE(menus_test::clipVisible("dialogArrow"));
		EXPECT_EQ(manager->barsInAnim, 0);
		EXPECT_EQ(manager->barsOutAnim, 1);
	}
}

TEST_F(DialogueCommands, ATapEndsExactlyOneLinePerUpdate)
{
	ScriptManager* manager = ScriptManager::getInstance();
	// Both lines would last 5000 ms, so within a few polls of 16 ms only a tap can end them.
	DialogCommand* first = line(7, 5000);
	DialogCommand* second = line(7, 5000);
	first->enter();
	EXPECT_FALSE(first->poll(16));
	// The tapped flag stays up for the rest of the test. What protects the second line is the
	// ready flag, which the first line clears when it uses the tap; once that is set again, the
	// same tap ends the second line too.
	manager->setScreenTapped(true);
	EXPECT_TRUE(first->poll(16)) << "the tap ends the line at once";
	EXPECT_FALSE(manager->getTapReady());
	second->enter();
	EXPECT_FALSE(second->poll(16)) << "the same tap in the same update";
	manager->setTapReady(true); // the end of the script update
	EXPECT_TRUE(second->poll(16));
}

TEST_F(DialogueCommands, SkipEndsTheLineAndHidesItsBox)
{
	MenuManager& menus = MenuManager::getInstance();
	DialogCommand* command = line(7, 5000);
	command->enter();
	// No poll follows, so skip alone has to clear the text and the arrow and put the timer and the
	// voice into their finished state.
	command->skip();
	EXPECT_EQ(menus.getHudTextId(MenuManager::kDialogSlot), -1);
	EXPECT_FALSE(menus_test::clipVisible("dialogArrow"));
	EXPECT_EQ(command->m_displayTimer, -1);
	EXPECT_EQ(command->m_voiceDone, 1);
}

// A free speaker plays animation 30 at enter and 31 at the first poll, both on layer 7. A speaker
// who sits in a car, or whose flags have bit 0x1, gets neither, so a line does not disturb its
// seat or pose.
TEST_F(DialogueCommands, TheSpeakersAnimationsFollowItsSeatAndPose)
{
	struct SCase
	{
		const char* name;
		std::uint32_t flags;
		bool seated;
		int firstCount;
		std::vector<std::string> atEnter;
		std::vector<std::string> afterFirstPoll;
	};
	// A fixed first animation (count 0) starts the second at the first poll, in the enter's update.
	const SCase cases[] = {
		{"free, both fixed", 0, false, 0, {"30@7"}, {"30@7", "31@7"}},
		{"seated in a car", 0, true, 0, {}, {}},
		{"holding its own pose", 0x1, false, 0, {}, {}},
	};
	int index = 0;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case uses its own speaker, since the animations played and the listing in the world
		// would otherwise carry over. A new row needs a larger `talkers` array.
		TalkingCharacter& speaker = talkers[index];
		const std::string name = "Speaker" + std::to_string(index++);
		// Assigned before seating, because `seat` adds the driver bit to these flags and a later
		// assignment would erase it.
		speaker.flags = c.flags;
		Car& car = world.car(c.name);
		if (c.seated)
			commandworld::World::seat(speaker, car);
		world.name(speaker, name.c_str());
		DialogCommand* command = line(7, 5000, name.c_str());
		command->m_field4 = 30;
		command->m_field5 = c.firstCount;
		command->m_field1 = 31;
		command->m_field2 = 0;
		command->enter();
		EXPECT_EQ(speaker.plays, c.atEnter);
		EXPECT_FALSE(command->poll(16));
		EXPECT_EQ(speaker.plays, c.afterFirstPoll);
		command->skip();
		// The world deletes its cars while the speakers still exist, so both sides of the link are
		// cut before the test ends.
		speaker.setVehicle(nullptr);
		car.setDriver(nullptr);
	}
}

TEST_F(DialogueCommands, ARandomTalkTakesATalkSlotForTheLine)
{
	ScriptManager* manager = ScriptManager::getInstance();
	TalkingCharacter& speaker = talkers[0];
	world.name(speaker, "Speaker");
	DialogCommand* command = line(7, 100, "Speaker");
	command->m_field4 = 40;
	// With a count other than 0 the first animation is not fixed: the line takes a talk slot
	// holding base animation 40 and a range of 3.
	command->m_field5 = 3;
	command->enter();
	EXPECT_EQ(manager->getTalkSlot(0).character, &speaker);
	EXPECT_EQ(manager->getTalkSlot(0).baseAnim, 40);
	EXPECT_EQ(manager->getTalkSlot(0).animRange, 3);
	// This enters the line a second time; the 100 ms run from that second enter.
	EXPECT_EQ(runToEnd(*command, 50), 100);
	// The slot belongs to the script manager, which outlives this test's speaker, so the pointer
	// to it is removed.
	manager->forgetTalker(&speaker);
}

TEST_F(DialogueCommands, AMissingSpeakerIsLoggedOnceAndTheLineStillRuns)
{
	LogCapture log;
	DialogCommand* command = line(7, 100, "Nobody");
	// Running the same command twice gives one log entry, so the command remembers that it has
	// reported the name. Its length is the usual 100 ms, and the script's subject stays unset.
	EXPECT_EQ(runToEnd(*command, 50), 100);
	EXPECT_EQ(runToEnd(*command, 50), 100);
	EXPECT_EQ(linesWith(log, "Nobody"), 1);
	EXPECT_EQ(script.getSubject(), nullptr);
}

TEST_F(DialogueCommands, TheVoiceCallbackTakesOnlyALineWaitingForItsVoice)
{
	ScriptManager* manager = ScriptManager::getInstance();
	DialogCommand* command = line(7, 0);
	command->enter();
	// A line whose voice plays: the pause has run down 1500 ms with it.
	command->m_voiceSound = 5;
	// A voice that is set and not done is what makes the line wait: the 1500 ms poll goes far past
	// its 100 ms of reading and still does not end it.
	command->m_voiceDone = 0;
	EXPECT_FALSE(command->poll(1500));
	// The callback is static and takes no argument, so it has to find the line through shared
	// state. 1500 ms of voice leave a pause of 150, which the polls of 100 and 50 below use up
	// exactly.
	DialogCommand::onVoiceFinished();
	EXPECT_EQ(command->m_pauseTimer, 150) << "a tenth of the voice's length";
	EXPECT_EQ(command->m_voiceDone, 1);
	// The line is already marked as done, so this second report must not start the pause again.
	DialogCommand::onVoiceFinished(); // a finished emitter reports its end again
	EXPECT_EQ(command->m_pauseTimer, 150);
	EXPECT_FALSE(command->poll(100));
	EXPECT_TRUE(command->poll(50));
	EXPECT_EQ(manager->getCurrentDialog(), command) << "kept after the line ended";
}

// The row with tutorials on comes second because it leaves a state on the machine and the scripts
// paused; TearDown clears both.
TEST_F(DialogueCommands, TutorialCommandsDoNothingWhileTutorialsAreOff)
{
	MenuManager& menus = MenuManager::getInstance();
	StateMachine& machine = StateMachine::GetInstance();
	for (bool on : {false, true})
	{
		SCOPED_TRACE(on ? "tutorials on" : "tutorials off");
		StoryManager::getInstance()->firstFlags = on ? 0x1 : 0;
		calls.clear();
		menus.closeAllMenus(true);
		auto* highlight = addCommand<HighlightHudWidgetsCommand>(script);
		// No HUD is created in this test, so the command has to finish without widgets to light.
		highlight->m_field1 = 4;
		highlight->enter();
		EXPECT_TRUE(highlight->poll(16)) << "done at once either way";

		auto* page = addCommand<ShowTutorialCommand>(script);
		page->m_field1 = 12000;
		page->m_field2 = 12001;
		page->enter();
		EXPECT_EQ(menus.isTutorialOpen(), on);
		EXPECT_EQ(menus.getMenuDepth(), on ? 1 : 0) << "the page is pushed";

		auto* blocking = addCommand<ShowBlockingTutorialCommand>(script);
		// m_field1 is the body text and m_field2 the title, as the checks below show.
		blocking->m_field1 = 12002;
		blocking->m_field2 = 12003;
		blocking->enter();
		EXPECT_EQ(machine.GetStateCount(), on ? 1 : 0);
		if (on)
		{
			EXPECT_EQ(menus.getTutorialTitleId(), 12003);
			EXPECT_EQ(menus.getTutorialBodyId(), 12002);
			EXPECT_FALSE(menus.isTutorialOpen()) << "the blocking page closes the tutorial first";
			EXPECT_TRUE(menus.isCurrentState(GSBlockingTutorial::kMenu));
			EXPECT_TRUE(ScriptManager::getInstance()->arePaused());
		}
	}
}

TEST_F(DialogueCommands, TheBlockingPageHoldsTheScriptsUntilItsMenuCloses)
{
	MenuManager& menus = MenuManager::getInstance();
	StateMachine& machine = StateMachine::GetInstance();
	// A menu and an open tutorial are up before the page arrives. Pushing the state closes both,
	// so its own menu is the only one left open.
	menus.pushMenu("Map", true);
	menus.openTutorial();
	machine.PushState(new GSBlockingTutorial());
	ScriptManager* manager = ScriptManager::getInstance();
	EXPECT_TRUE(manager->arePaused());
	EXPECT_EQ(menus_test::openMenuNames(), std::vector<std::string>{GSBlockingTutorial::kMenu});
	EXPECT_FALSE(menus_test::clipVisible("Texts"));
	// Updates alone do not end the page, however many pass; it waits for its menu to close.
	machine.Update(16.0);
	machine.Update(16.0);
	EXPECT_EQ(machine.GetStateCount(), 1) << "the page is still up";
	// Once the menu is gone, the next update pops the state, lets the scripts run again and shows
	// the "Texts" clip.
	menus.popMenu(true);
	machine.Update(16.0);
	EXPECT_EQ(machine.GetStateCount(), 0);
	EXPECT_FALSE(manager->arePaused());
	EXPECT_TRUE(menus_test::clipVisible("Texts"));
}

TEST_F(DialogueCommands, CloseTutorialPopsOnlyWhenAMenuIsOpen)
{
	MenuManager& menus = MenuManager::getInstance();
	RecordedMenuSteps steps;
	auto* close = addCommand<CloseTutorialCommand>(script);
	// With no menu open the command must not reach the close step at all.
	close->enter();
	EXPECT_EQ(steps.count("close tutorial"), 0);
	menus.pushMenu("MainMenu", true);
	menus.openTutorial();
	// The tutorial now lies under another menu. Closing it takes away both and leaves only
	// "MainMenu".
	menus.pushMenu("OptionVolumes", true);
	close->enter();
	EXPECT_EQ(steps.count("close tutorial"), 1);
	EXPECT_EQ(menus_test::openMenuNames(), std::vector<std::string>{"MainMenu"});
}

// The sound starts or stops in the first poll, not in enter. Aborting a play command stops its
// sound with a fade of 1000 ms for music and 500 ms for a jingle, while aborting a stop command
// does nothing.
TEST_F(DialogueCommands, MusicAndJinglesPlayAndStopWithTheirFades)
{
	struct SCase
	{
		const char* name;
		int opcode;
		int field1;
		int field2;
		std::vector<std::string> atPoll;
		std::vector<std::string> atAbort;
	};
	const SCase cases[] = {
		// The music-playback flag is up around every music start.
		{"music looping", PlayMusicCommand::kOpcode, 1, 40, {"SoundManager::playSound 40 loop under the music flag"},
		 {"SoundManager::stopSound 40 -1 1000"}},
		{"music with 2 plays once", PlayMusicCommand::kOpcode, 2, 40,
		 {"SoundManager::playSound 40 once under the music flag"}, {"SoundManager::stopSound 40 -1 1000"}},
		{"a jingle", PlayJingleCommand::kOpcode, 41, 0, {"SoundManager::playSound 41 once under the music flag"},
		 {"SoundManager::stopSound 41 -1 500"}},
		{"stop the music", StopMusicCommand::kOpcode, 40, 0, {"SoundManager::stopSound 40 -1 1000"}, {}},
		{"stop a jingle", StopJingleCommand::kOpcode, 41, 0, {"SoundManager::stopSound 41 -1 500"}, {}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The class comes from the row's opcode, so the casts below find out which fields to fill.
		// PlayMusicCommand has its mode in m_field1 and the sound in m_field2; the other three
		// have the sound in m_field1.
		ScriptCommand* command = getScriptCommandFactory(c.opcode)(&script);
		ASSERT_NE(command, nullptr);
		ASSERT_TRUE(script.addCommand(command));
		if (auto* music = dynamic_cast<PlayMusicCommand*>(command))
		{
			music->m_field1 = c.field1;
			music->m_field2 = c.field2;
		}
		else if (auto* jingle = dynamic_cast<PlayJingleCommand*>(command))
			jingle->m_field1 = c.field1;
		else if (auto* stopMusic = dynamic_cast<StopMusicCommand*>(command))
			stopMusic->m_field1 = c.field1;
		else if (auto* stopJingle = dynamic_cast<StopJingleCommand*>(command))
			stopJingle->m_field1 = c.field1;
		calls.clear();
		command->enter();
		EXPECT_TRUE(calls.starting("SoundManager::").empty()) << "nothing before the poll";
		EXPECT_TRUE(command->poll(16));
		EXPECT_EQ(calls.starting("SoundManager::"), c.atPoll);
		EXPECT_EQ(SoundManager::getInstance()->musicPlayback, 0) << "and down again";
		// Cleared again so that the calls made by abort are compared apart from those of the poll.
		calls.clear();
		command->abort();
		EXPECT_EQ(calls.starting("SoundManager::"), c.atAbort);
	}
}

TEST_F(DialogueCommands, AnExplosionNeedsItsObject)
{
	LevelObject& barrel = world.marker("Barrel", {100.0f, 200.0f, 0.0f});
	(void)barrel;
	auto* boom = addCommand<ExplodeAtObjectCommand>(script);
	setText(boom->m_field1, "Barrel");
	boom->enter();
	// The sound is the trace by which this test recognizes an explosion. The count must still be 1
	// after the command that names no object has been entered twice.
	EXPECT_EQ(calls.count("SoundManager::play 286"), 1);

	LogCapture log;
	auto* none = addCommand<ExplodeAtObjectCommand>(script);
	setText(none->m_field1, "Nowhere");
	none->enter();
	none->enter();
	EXPECT_EQ(calls.count("SoundManager::play 286"), 1);
	EXPECT_EQ(linesWith(log, "Nowhere"), 1);
}

TEST_F(DialogueCommands, ObjectSoundsPlayEveryTimeAndCharacterVoicesWaitTheirCooldown)
{
	Voiced<Character>& speaker = voiced;
	world.name(speaker, "Speaker");
	world.name(radio, "Radio");
	// Far enough in the past that the first voice is outside the 2000 ms cooldown even when the
	// timer stands at 0.
	speaker.lastVoiceTime = -100000;
	// In the first round the speaker plays 11 and 13. In the second the voice is refused and only
	// 13 plays, so PlayObjectSoundCommand ignores the cooldown even for a character. The radio
	// plays 12 both times.
	for (int i = 0; i < 2; ++i)
	{
		auto* voice = addCommand<PlayVoiceCommand>(script);
		voice->m_field1 = 11;
		setText(voice->m_field2, "Speaker");
		voice->enter();
		auto* thing = addCommand<PlayVoiceCommand>(script);
		thing->m_field1 = 12;
		setText(thing->m_field2, "Radio");
		thing->enter();
		auto* effect = addCommand<PlayObjectSoundCommand>(script);
		effect->m_field1 = 13;
		setText(effect->m_field2, "Speaker");
		effect->enter();
	}
	EXPECT_EQ(speaker.played, (std::vector<int>{11, 13, 13})) << "the second voice came within 2000 ms";
	EXPECT_EQ(radio.played, (std::vector<int>{12, 12})) << "an object has no cooldown";

	LogCapture log;
	auto* none = addCommand<PlayObjectSoundCommand>(script);
	setText(none->m_field2, "Nobody");
	none->enter();
	EXPECT_EQ(linesWith(log, "Nobody"), 1);
}

TEST_F(DialogueCommands, TheClockIsSetToTheHour)
{
	struct SCase
	{
		int hour;
		int expected;
	};
	// Hours wrap at 24, so 25 becomes 1. Zero is a real hour, midnight, and does not mean that the
	// clock is left alone.
	for (const SCase& c : {SCase{7, 7}, SCase{25, 1}, SCase{0, 0}})
	{
		SCOPED_TRACE(c.hour);
		auto* clock = addCommand<SetTimeOfDayCommand>(script);
		clock->m_field1 = c.hour;
		clock->enter();
		ClockTime now;
		gDayNightCycle.getTimeOfDay(now);
		EXPECT_EQ(now.hour, c.expected);
		EXPECT_EQ(now.minute, 0);
	}
}

TEST_F(DialogueCommands, TheScriptWidgetAndTheTutorialHighlightReachTheHud)
{
	// The HUD keeps using this driver, so it must live until the destroy call at the end of the
	// test.
	RecordingDriver driver;
	CHudManager* hud = CHudManager::create();
	hud->SetVideoDriver(&driver);
	hud->init();
	HudElement* widget = hud->getAimOverlay();
	ASSERT_NE(widget, nullptr);

	// Opcode 86: a value shows the script widget with it, 0 hides it.
	for (int value : {3, 0, 1})
	{
		auto* show = addCommand<SetHudWidgetVisibleCommand>(script);
		show->m_field1 = value;
		show->enter();
		EXPECT_TRUE(show->poll(16));
		EXPECT_EQ(widget->isVisible(), value != 0) << value;
		if (value != 0)
		{
			EXPECT_EQ(widget->getShownValue(), value);
		}
	}

	// Opcode 95: the group's widgets lit while tutorials are on (groups 4 and 5 even when hidden).
	struct SCase
	{
		int group;
		HudElement* widget;
	};
	const SCase cases[] = {{4, hud->getEnterVehicleButton()}, {5, hud->getContextButton()}};
	for (bool on : {false, true})
		for (const SCase& c : cases)
		{
			SCOPED_TRACE(std::to_string(c.group) + (on ? " tutorials on" : " tutorials off"));
			ASSERT_NE(c.widget, nullptr);
			// The light is put out before each command, so a lit widget can only come from the
			// command under test and not from an earlier pass.
			c.widget->setHighlighted(false, true);
			StoryManager::getInstance()->firstFlags = on ? 0x1 : 0;
			auto* highlight = addCommand<HighlightHudWidgetsCommand>(script);
			highlight->m_field1 = c.group;
			highlight->enter();
			EXPECT_TRUE(highlight->poll(16));
			EXPECT_EQ(c.widget->isHighlighted(), on);
		}
	// Destroyed while the local driver still exists; the widget pointers above are not used after
	// this.
	CHudManager::destroy();
}

} // namespace dialoguecommandtest
