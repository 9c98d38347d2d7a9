// Loading saves the writer made: whole, damaged and out-of-range files.

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "game/persistence/SaveWorld.h"

namespace saveloadtest
{
using saveworld::SaveWorld;
using W = SaveFileWriter;

class SaveLoad : public SaveWorld
{
};

//! A save of the version, the cash, a field under test and the end.
W around(const std::function<void(W&)>& middle)
{
	W w;
	w.version().intField("CASH", 321);
	middle(w);
	return w.end();
}

// A load applies field after field: what was read whole before a fault stays applied, the field
// cut short is not, and every file answered false is kept aside. The story reset comes first for
// every file that has bytes.
TEST_F(SaveLoad, EachPlaceAFileEndsGivesItsResultAndTheFieldsReadBeforeIt)
{
	struct SCase
	{
		const char* what;
		std::string bytes;
		bool result;
		//! The money after the load: 321 from CASH, 0 from the story reset alone, 777 untouched.
		int money;
		//! A file ending anywhere but at its end field is named in one log line.
		bool logged;
	};
	const W whole = around([](W&) {});
	// The version, CASH, then the end field.
	const std::size_t cashStart = whole.fieldStart(1);
	const std::size_t endStart = whole.fieldStart(2);
	const SCase cases[] = {
		{"whole", whole.bytes(), true, 321, false},
		{"empty: nothing applies, not even the reset", "", false, 777, true},
		{"five bytes: the reset alone", whole.cut(5), true, 0, true},
		{"only the version", whole.cut(cashStart), true, 0, true},
		{"version and a cut header", whole.cut(cashStart + 5), true, 0, true},
		{"cut between fields keeps the fields before", whole.cut(endStart), true, 321, true},
		{"cut inside CASH: it is not applied", whole.cut(cashStart + 10), false, 0, true},
		{"first tag 1", W().intFieldTag(1, 0).end().bytes(), false, 0, true},
		{"negative text length", around([](W& w) { w.text("USHP", "abc", -5).intField("CASH", 999); }).bytes(), false, 321, true},
		{"text length past the file", around([](W& w) { w.text("USHP", "abc", 0x7FFFFFF0); }).bytes(), false, 321, true},
		{"huge text length", around([](W& w) { w.text("USHP", "", 0x7FFFFFFF); }).bytes(), false, 321, true},
		{"text read and ignored", around([](W& w) { w.text("USHP", "abc"); }).bytes(), true, 321, false},
		{"unknown tag: nothing after it", around([](W& w) { w.intField("ZZZZ", 1).intField("CASH", 999); }).bytes(), false, 321, true},
		{"a wrong version is not checked", W().version(7).intField("CASH", 321).end().bytes(), true, 321, false},
		{"fields in a strange order", W().intField("CASH", 5).version().end().raw("junk").bytes(), true, 5, false},
	};
	const std::string damagedPath = tree.home + "Kestrane2.sav.damaged";
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		std::remove(damagedPath.c_str());
		player.setMoney(777);
		ScriptManager::getInstance()->setVariable(5, 9);
		ASSERT_TRUE(writeSave(c.bytes));
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_EQ(load(), c.result);
		EXPECT_EQ(Persistence::getLastLoadResult(), c.result ? 1 : 0);
		EXPECT_EQ(player.getMoney(), c.money);
		EXPECT_EQ(ScriptManager::getInstance()->getVariable(5), c.money == 777 ? 9 : 0) << "the story reset";
		EXPECT_EQ(log.contains("Kestrane2.sav"), c.logged) << log.text();
		std::ifstream aside(damagedPath, std::ios::binary);
		EXPECT_EQ(aside.good(), !c.result) << "kept aside exactly when answered false";
		if (aside.good())
		{
			EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.bytes);
		}
		EXPECT_EQ(savedBytes(), c.bytes) << "the load leaves the save as it was";
	}
}

TEST_F(SaveLoad, TheFieldsBeforeACutComeBackAndTheCutOneDoesNot)
{
	// The sample save cut inside the statistics: money, armour, place and the tutorial flags are back.
	const W sample = W::missionOneDone();
	ASSERT_TRUE(writeSave(sample.cut(125)));
	EXPECT_FALSE(load());
	EXPECT_EQ(player.getMoney(), 500);
	EXPECT_EQ(masks()[0], 0u) << "the masks come after the cut";
}

TEST_F(SaveLoad, ADamagedFileIsNamedWithItsFieldAndByteAndKeptAside)
{
	const W whole = W::missionOneDone();
	const std::string damaged = whole.cut(124);
	ASSERT_TRUE(writeSave(damaged));
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(load());
	EXPECT_TRUE(log.contains("Kestrane2.sav: field 9 (STAT) at byte 116 is cut short, the file ends at 124: the "
							 "fields before it are loaded, kept aside as Kestrane2.sav.damaged"))
		<< log.text();
	EXPECT_EQ(tree.dir.read("Documents/Kestrane2.sav.damaged"), damaged);
	// The second read of the same file in a run says nothing new.
	log.clear();
	EXPECT_FALSE(load());
	EXPECT_FALSE(log.contains("Kestrane2.sav")) << log.text();
	// The first new save replaces the damaged file; the copy stays.
	EXPECT_TRUE(save());
	EXPECT_TRUE(load());
	EXPECT_EQ(tree.dir.read("Documents/Kestrane2.sav.damaged"), damaged);
}

TEST_F(SaveLoad, ValuesOutsideTheirTablesAreClampedOrIgnoredAndTheLoadGoesOn)
{
	masks()[0] = 0x40;
	ASSERT_TRUE(writeSave(around([](W& w) {
							  w.vec3("PPOS", 300000.0f, -250000.0f, 5.0f);
							  w.indexed("STAT", 100000, 9);
							  w.indexed("MMSK", 8, 0x7);
							  w.indexed("MMSK", -1, 0x7);
							  w.indexed("MMSK", 3, 0x5);
							  w.indexed("MINT", 18, 4);
							  w.indexed("MINT", 2, 6);
							  w.indexed("RUSC", kScripts, 0);
							  w.indexed("RUSC", 5, -1);
							  w.ammo(11, 99);
							  w.ammo(4, 30);
							  w.weapon(16, 1, 1, 0);
							  w.weapon(4, 20, 7, 0);
							  w.intField("ACHI", 100000);
						  }).bytes()));
	EXPECT_TRUE(load());
	const lumora::core::vector3df at = player.getPosition();
	EXPECT_FLOAT_EQ(at.X, 200000.0f);
	EXPECT_FLOAT_EQ(at.Y, -200000.0f);
	EXPECT_FLOAT_EQ(at.Z, 5.0f);
	EXPECT_EQ(masks()[3], 0x5u);
	EXPECT_EQ(masks()[0], 0u) << "a mask the file does not hold starts empty";
	EXPECT_EQ(ScriptManager::getInstance()->getVariable(2), 6);
	EXPECT_EQ(Persistence::recordedVariableIndices(), std::vector<std::int32_t>{2});
	EXPECT_EQ(scripts[5]->getState(), 2);
	EXPECT_EQ(WeaponManager::getAmmo(4, player.getInventory()), 30);
	const Weapon* four = WeaponManager::getWeapon(4, player.getInventory());
	ASSERT_NE(four, nullptr);
	EXPECT_FALSE(four->isLocked());
	EXPECT_EQ(four->getClipSize(), 20);
	EXPECT_EQ(four->getRoundsInClip(), 7);
	EXPECT_EQ(player.getMoney(), 321) << "the fields after the ignored ones still apply";
}

TEST_F(SaveLoad, EveryFlagComesBackFromItsValue)
{
	for (const int stored : {0, 1})
	{
		SCOPED_TRACE(stored);
		ASSERT_TRUE(writeSave(around([stored](W& w) {
								  for (const char* name : Persistence::E_SAVE_FLAGNames)
									  w.intField(name, stored);
							  }).bytes()));
		for (int flag = 0; flag < Persistence::ESF_COUNT; ++flag)
			Persistence::setFlag(static_cast<Persistence::E_SAVE_FLAG>(flag), stored == 0);
		EXPECT_TRUE(load());
		for (int flag = 0; flag < Persistence::ESF_COUNT; ++flag)
			// mended: TWEP and TSAV stored 0 stay clear
			EXPECT_EQ(Persistence::getFlag(static_cast<Persistence::E_SAVE_FLAG>(flag)), stored == 1)
				<< Persistence::E_SAVE_FLAGNames[flag];
	}
}

TEST_F(SaveLoad, TwentyCollectibleFieldsLeaveTheLastTen)
{
	ASSERT_TRUE(writeSave(around([](W& w) {
							  for (int i = 0; i < 20; ++i)
								  w.intField("CCOL", i * 16 + (i == 10 || i == 12 || i == 19 ? 1 : 0));
							  w.intField("BCOL", 0 * 16 + 1);
						  }).bytes()));
	EXPECT_TRUE(load());
	// Fields 11..20 are entries 0..9: 10, 12 and 19 give bits 0, 2 and 9.
	EXPECT_EQ(Persistence::getTakenBits(Persistence::kHiddenFamily), (std::vector<std::uint8_t>{0x05, 0x02}));
	EXPECT_EQ(Persistence::getTakenBits(Persistence::kBadgeFamily), (std::vector<std::uint8_t>{0x01}));
}

TEST_F(SaveLoad, BeforeTheWorldExistsOnlyTheProgressComesBack)
{
	setInGame(false);
	player.setMoney(777);
	ASSERT_TRUE(writeSave(around([](W& w) {
							  w.indexed("MMSK", 1, 0x3);
							  w.intField("BCOL", 1);
							  w.indexed("MINT", 2, 6);
							  w.intField("TWEP", 1);
						  }).bytes()));
	EXPECT_TRUE(load());
	EXPECT_EQ(player.getMoney(), 777);
	EXPECT_EQ(masks()[1], 0x3u);
	EXPECT_EQ(Persistence::getTakenBits(Persistence::kBadgeFamily), (std::vector<std::uint8_t>{0x01}));
	EXPECT_EQ(ScriptManager::getInstance()->getVariable(2), 0);
	EXPECT_FALSE(Persistence::getFlag(Persistence::ESF_TWEP));
	// And no save is written while the world is not there.
	EXPECT_FALSE(save());
}

TEST_F(SaveLoad, AMissingFileIsFalseAndQuiet)
{
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(Persistence::saveFileExists());
	EXPECT_FALSE(load());
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u);
}
} // namespace saveloadtest
