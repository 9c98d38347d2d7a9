/*
 * Checks how DevScript turns text into commands and hands them out. A parse either keeps the
 * commands of the whole text or fails with one message and keeps none. After a good parse, takeDue
 * removes and returns the commands whose tick has been reached, so the tests ask for rising ticks
 * and then read the fields of what they got. Commands share one structure, and which of its fields
 * carry a value depends on the command.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevScript.h"
#include "fixtures/TempDir.h"

TEST(DevScript, ReadsCommandsInTickOrderAndHandsEachOutOnceWhenDue)
{
	DevScript script;
	std::string error;
	// The ticks are out of order on purpose: 20 stands before the two commands at 5. Comment
	// lines, blank lines and a comment behind a command yield no commands, so three remain.
	ASSERT_TRUE(script.parse("# look at the crate\n"
							 "20 camera 1 2 3 4 5 6 30\n"
							 "\n"
							 "5 play   # leaves the menu\n"
							 "5 camera -1.5 0 1e3 0 0 0\n",
							 "look.txt", error))
		<< error;
	EXPECT_EQ(script.size(), 3u);
	// One tick before the earliest command nothing is due, and asking takes nothing away from the
	// later calls.
	EXPECT_TRUE(script.takeDue(4).empty());
	// Due at the first frame at or after the tick; one tick keeps the file's order.
	const std::vector<DevScript::SCommand> first = script.takeDue(7);
	ASSERT_EQ(first.size(), 2u);
	EXPECT_EQ(first[0].command, DevScript::EC_PLAY);
	EXPECT_EQ(first[1].command, DevScript::EC_CAMERA);
	// Lines are counted as in the file, with the comment and the blank line included, so an error
	// or a warning can point at the right one.
	EXPECT_EQ(first[1].line, 5);
	EXPECT_FLOAT_EQ(first[1].eye[0], -1.5f);
	// Numbers may be written with an exponent: 1e3 is 1000.
	EXPECT_FLOAT_EQ(first[1].eye[2], 1000.0f);
	// Without a seventh number the glide is 0 ticks.
	EXPECT_EQ(first[1].glideTicks, 0);
	// Asking again for the same tick gives nothing, as the commands were removed when they were
	// handed out.
	EXPECT_TRUE(script.takeDue(7).empty());
	const std::vector<DevScript::SCommand> last = script.takeDue(500);
	ASSERT_EQ(last.size(), 1u);
	// The command keeps its own tick of 20 even though it is taken at 500.
	EXPECT_EQ(last[0].tick, 20);
	EXPECT_FLOAT_EQ(last[0].target[2], 6.0f);
	EXPECT_EQ(last[0].glideTicks, 30);
	EXPECT_TRUE(script.takeDue(100000).empty());
}

TEST(DevScript, ReadsTheCharacterCommandsAndTheFollowingCamera)
{
	DevScript script;
	std::string error;
	// The first argument decides the form of the camera command: a number starts a fixed pose, a
	// name starts a follow with three offsets.
	ASSERT_TRUE(script.parse("1 camera PedM_01 400 0 100\n"
							 "2 walk-to PedM_01 63000 15800.5 80\n"
							 "3 walk-to Rosa_01 -1 2\n"
							 "4 wander PedF_01\n",
							 "walk.txt", error))
		<< error;
	const std::vector<DevScript::SCommand> all = script.takeDue(10);
	ASSERT_EQ(all.size(), 4u);
	EXPECT_EQ(all[0].command, DevScript::EC_CAMERA);
	EXPECT_EQ(all[0].name, "PedM_01") << "a name makes the camera follow";
	// In the following form eye holds the offset from the object, not a position in the world.
	EXPECT_FLOAT_EQ(all[0].eye[0], 400.0f);
	EXPECT_FLOAT_EQ(all[0].eye[2], 100.0f);
	EXPECT_EQ(all[1].command, DevScript::EC_WALK_TO);
	EXPECT_EQ(all[1].name, "PedM_01");
	EXPECT_FLOAT_EQ(all[1].point[0], 63000.0f);
	EXPECT_FLOAT_EQ(all[1].point[1], 15800.5f);
	EXPECT_FLOAT_EQ(all[1].radius, 80.0f);
	// The third line gives no radius, so the default stands in for it.
	EXPECT_FLOAT_EQ(all[2].radius, DevScript::kDefaultRadius) << "a destination's own default";
	EXPECT_FLOAT_EQ(all[2].point[0], -1.0f);
	EXPECT_EQ(all[3].command, DevScript::EC_WANDER);
	EXPECT_EQ(all[3].name, "PedF_01");
}

TEST(DevScript, ReadsTheDamageWantedPlaceGiveLockHaltAndImmovableCommands)
{
	DevScript script;
	std::string error;
	// Optional and special arguments appear both ways: a source and "-", a weapon with and without
	// ammunition, a lock and its release, and the switch on and off.
	ASSERT_TRUE(script.parse("1100 damage PedM_02 5 0 Thug_01\n"
							 "1101 damage PedF_01 0 7 -\n"
							 "1200 wanted 2\n"
							 "1300 wanted 0\n"
							 "1400 place Velko_00 57000 11000 -5\n"
							 "1500 give 3 36\n"
							 "1501 give 12\n"
							 "1600 lock Thug_02\n"
							 "1601 lock -\n"
							 "1700 halt CarSedan_01\n"
							 "1701 immovable CarSedan_01 1\n"
							 "1702 immovable CarSedan_01 0\n",
							 "react.txt", error))
		<< error;
	// The last command is at tick 1702, so one call at 2000 returns all twelve, in file order as
	// their ticks rise.
	const std::vector<DevScript::SCommand> all = script.takeDue(2000);
	ASSERT_EQ(all.size(), 12u);
	EXPECT_EQ(all[0].command, DevScript::EC_DAMAGE);
	EXPECT_EQ(all[0].name, "PedM_02");
	EXPECT_EQ(all[0].amount, 5);
	EXPECT_EQ(all[0].kind, 0);
	EXPECT_EQ(all[0].source, "Thug_01");
	EXPECT_EQ(all[1].kind, 7);
	EXPECT_EQ(all[1].source, "") << "\"-\" names no source";
	EXPECT_EQ(all[2].command, DevScript::EC_WANTED);
	EXPECT_EQ(all[2].amount, 2);
	EXPECT_EQ(all[3].amount, 0);
	EXPECT_EQ(all[4].command, DevScript::EC_PLACE);
	EXPECT_EQ(all[4].name, "Velko_00");
	// The numbers are whole and small enough for a float to hold exactly, so plain equality works
	// here.
	EXPECT_EQ(all[4].at[1], 11000.0f);
	EXPECT_EQ(all[4].heading, -5.0f);
	EXPECT_EQ(all[5].command, DevScript::EC_GIVE);
	// For give, amount holds the weapon index; wanted keeps its level there and immovable its
	// switch.
	EXPECT_EQ(all[5].amount, 3);
	EXPECT_EQ(all[5].ammo, 36);
	// The script cannot ask for this by a negative count: the table of bad lines below has -4
	// refused.
	EXPECT_EQ(all[6].ammo, -1) << "no ammunition leaves the counter as giving left it";
	EXPECT_EQ(all[7].command, DevScript::EC_LOCK);
	EXPECT_EQ(all[7].name, "Thug_02");
	EXPECT_EQ(all[8].name, "") << "\"-\" releases the lock";
	EXPECT_EQ(all[9].command, DevScript::EC_HALT);
	EXPECT_EQ(all[9].name, "CarSedan_01");
	EXPECT_EQ(all[10].command, DevScript::EC_IMMOVABLE);
	EXPECT_EQ(all[10].amount, 1);
	EXPECT_EQ(all[11].amount, 0);
}

TEST(DevScript, ABadLineNamesTheFileAndLineAndKeepsNothing)
{
	// Each text has one bad line and the full message it must give. The number of arguments is
	// judged before their values, so five camera numbers give the usage line. Ticks must be whole,
	// not negative and within range, which 99999999999 is not. Command names are case-sensitive,
	// so PLAY is unknown. Limits are tried just outside their ends: 6 and -1 for a wanted level of
	// 0 to 5, 0 and 16 for a weapon index of 1 to 15.
	const struct
	{
		const char* text;
		const char* message;
	} cases[] = {
		{"play\n", "look.txt: line 1: expected \"TICK COMMAND ARGS\""},
		{"1 play\n-3 play\n", "look.txt: line 2: bad tick \"-3\""},
		{"1.5 play\n", "look.txt: line 1: bad tick \"1.5\""},
		{"99999999999 play\n", "look.txt: line 1: bad tick \"99999999999\""},
		{"\n# note\n4 jump\n", "look.txt: line 3: unknown command \"jump\""},
		{"1 PLAY\n", "look.txt: line 1: unknown command \"PLAY\""},
		{"1 play now\n", "look.txt: line 1: play takes no arguments"},
		{"1 camera 1 2 3 4 5\n", "look.txt: line 1: camera takes X Y Z TX TY TZ [TICKS] or NAME DX DY DZ"},
		{"1 camera 1 2 3 4 5 6 7 8\n", "look.txt: line 1: camera takes X Y Z TX TY TZ [TICKS] or NAME DX DY DZ"},
		{"1 camera 1 2 x 4 5 6\n", "look.txt: line 1: camera coordinates must be finite numbers"},
		{"1 camera 1 2 3 4 nan 6\n", "look.txt: line 1: camera coordinates must be finite numbers"},
		{"1 camera 1 2 3 4 5 inf\n", "look.txt: line 1: camera coordinates must be finite numbers"},
		{"1 camera 1 2 3 4 5 6 -2\n", "look.txt: line 1: bad glide ticks \"-2\""},
		{"1 camera 1 2 3 1 2 3\n", "look.txt: line 1: the camera cannot look at its own position"},
		{"1 camera PedM_01 400 0 up\n", "look.txt: line 1: camera offsets must be finite numbers"},
		{"1 walk-to PedM_01 63000\n", "look.txt: line 1: walk-to takes NAME X Y [RADIUS]"},
		{"1 walk-to PedM_01 1 2 3 4\n", "look.txt: line 1: walk-to takes NAME X Y [RADIUS]"},
		{"1 walk-to PedM_01 63000 nan\n", "look.txt: line 1: walk-to coordinates must be finite numbers"},
		{"1 walk-to PedM_01 63000 15800 0\n", "look.txt: line 1: bad radius \"0\""},
		{"1 walk-to PedM_01 63000 15800 -5\n", "look.txt: line 1: bad radius \"-5\""},
		{"1 wander\n", "look.txt: line 1: wander takes NAME"},
		{"1 wander PedM_01 PedF_01\n", "look.txt: line 1: wander takes NAME"},
		{"1 damage PedM_02 5 0\n", "look.txt: line 1: damage takes NAME AMOUNT KIND SOURCE"},
		{"1 damage PedM_02 5 0 Thug_01 x\n", "look.txt: line 1: damage takes NAME AMOUNT KIND SOURCE"},
		{"1 damage PedM_02 -5 0 Thug_01\n", "look.txt: line 1: bad damage amount \"-5\""},
		{"1 damage PedM_02 2.5 0 Thug_01\n", "look.txt: line 1: bad damage amount \"2.5\""},
		{"1 damage PedM_02 5 fist Thug_01\n", "look.txt: line 1: bad damage kind \"fist\""},
		{"1 wanted\n", "look.txt: line 1: wanted takes LEVEL"},
		{"1 wanted 1 2\n", "look.txt: line 1: wanted takes LEVEL"},
		{"1 wanted 6\n", "look.txt: line 1: bad wanted level \"6\" (0 to 5)"},
		{"1 wanted -1\n", "look.txt: line 1: bad wanted level \"-1\" (0 to 5)"},
		{"1 place Velko_00 1 2\n", "look.txt: line 1: place takes NAME X Y HEADING"},
		{"1 place Velko_00 1 nan 0\n", "look.txt: line 1: place coordinates must be finite numbers"},
		{"1 place Velko_00 1 2 inf\n", "look.txt: line 1: bad place heading \"inf\""},
		{"1 give\n", "look.txt: line 1: give takes INDEX [AMMO]"},
		{"1 give 3 1 2\n", "look.txt: line 1: give takes INDEX [AMMO]"},
		{"1 give 0\n", "look.txt: line 1: bad weapon index \"0\" (1 to 15)"},
		{"1 give 16\n", "look.txt: line 1: bad weapon index \"16\" (1 to 15)"},
		{"1 give 3 -4\n", "look.txt: line 1: bad ammunition \"-4\""},
		{"1 lock\n", "look.txt: line 1: lock takes NAME"},
		{"1 halt\n", "look.txt: line 1: halt takes NAME"},
		{"1 halt CarSedan_01 now\n", "look.txt: line 1: halt takes NAME"},
		{"1 immovable CarSedan_01\n", "look.txt: line 1: immovable takes NAME 0|1"},
		{"1 immovable CarSedan_01 2\n", "look.txt: line 1: bad immovable switch \"2\" (0 or 1)"},
	};
	for (const auto& c : cases)
	{
		DevScript script;
		std::string error;
		// The script holds a command before the bad text is parsed, so the empty check below shows
		// that a failed parse also drops what an earlier one had kept.
		ASSERT_TRUE(script.parse("0 play\n", "look.txt", error)) << "a good script first";
		EXPECT_FALSE(script.parse(c.text, "look.txt", error)) << c.text;
		// The whole message is compared, so a change to its wording, file name or line number has
		// to be made in the table too.
		EXPECT_EQ(error, c.message) << c.text;
		EXPECT_TRUE(script.empty()) << c.text;
	}
	DevScript missing;
	std::string error;
	TempDir dir;
	// A file that cannot be read fails before there is any line to name, so the message has only
	// the path and the reason.
	EXPECT_FALSE(missing.load(dir.file("none.txt"), error));
	EXPECT_EQ(error, dir.file("none.txt") + ": cannot be read");
}
