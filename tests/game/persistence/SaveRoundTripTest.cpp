// Saves the game writes: what they hold, read back by the game and by the independent reader, and
// how a failed or interrupted save keeps the previous one.

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Game/Achievements/AchievementRecords.h"
#include "Game/Achievements/Achievements.h"
#include "fixtures/ShellOutput.h"
#include "fixtures/AchievementsWriter.h"
#include "fixtures/LogCapture.h"
#include "game/persistence/SaveWorld.h"

namespace saveroundtriptest
{
using saveworld::SaveWorld;
using W = SaveFileWriter;

// The returned command ends in a space, so a caller appends the save's path directly, and may add
// a redirection after it.
std::string reader()
{
	return std::string("python3 ") + KESTRANE_SOURCE_DIR + "/tests/game/persistence/read_save.py ";
}

//! The tags of a save in file order, walking the payload lengths.
std::vector<std::string> tagsOf(const std::string& bytes)
{
	std::vector<std::string> tags;
	std::size_t at = 0;
	// A field is an 8-byte header, tag then payload length, followed by the payload. The walk
	// stops once fewer than 8 bytes remain, so no header is read past the end.
	while (at + 8 <= bytes.size())
	{
		// Reads a little-endian word by starting at its highest byte. The cast to unsigned char
		// keeps bytes from 0x80 up from being sign-extended into the bits above them.
		auto word = [&](std::size_t i) {
			std::uint32_t v = 0;
			for (int b = 3; b >= 0; --b)
				v = v << 8 | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(b)]);
			return v;
		};
		const std::uint32_t tag = word(at);
		// The letters are taken from the high byte down, so a tag reads forwards here although the
		// file holds it reversed: 48 53 41 43 ("HSAC") is the word 0x43415348 and gives "CASH".
		// The version field's tag is all ones and has no letters.
		std::string name = tag == 0xFFFFFFFFu ? "-1" : std::string{char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
		tags.push_back(name);
		// The version field has a 4-byte payload, so the walk goes from 0 to 8 + 4 = 12, where
		// CASH starts.
		at += 8 + word(at + 4);
	}
	return tags;
}

// Adds a small set of achievements to the world. The tests pair makeState() with scramble(): what
// was saved is overwritten in memory before the load, so that the values checked afterwards come
// from the file.
class SaveRoundTrip : public SaveWorld
{
protected:
	void SetUp() override
	{
		SaveWorld::SetUp();
		// Achievements are reached through static calls and outlive a single test, so they are
		// released here before this set is loaded, and again in TearDown.
		Achievements::release();
		// c0 statistic 45 >= 1 unlocks achievement 0; c1 statistic 12 >= 10 achievement 1.
		AchievementsWriter w;
		w.Conditions = {{3, 45, 1}, {3, 12, 10}};
		w.Achievements = {{0, {0}, 4200, 4201}, {0, {1}, 4202, 4203}};
		w.addPlainStats(54);
		ASSERT_TRUE(tree.writeData("Achievements.gmap", w.bytes()));
		ASSERT_TRUE(Achievements::load("./Achievements.gmap"));
		Achievements::linkDependencies();
	}
	void TearDown() override
	{
		Achievements::release();
		SaveWorld::TearDown();
	}

	//! A state that touches every row of the table.
	void makeState()
	{
		player.setMoney(4321);
		// Above the cap of 200, so the load brings back 200 and not 250.
		player.armour = 250;
		player.setPosition(lumora::core::vector3df(10.5f, -20.25f, 3.0f));
		Persistence::setFlag(Persistence::ESF_TCON, true);
		Persistence::setFlag(Persistence::ESF_TSAV, true);
		Persistence::setFlag(Persistence::ESF_THEL, true);
		// 11 satisfies achievement 1's condition (at least 10), in agreement with the unlock
		// restored below. Statistic 45 is left alone, so achievement 0 must still be locked after
		// the load.
		Achievements::getStat(12)->value = 11;
		Achievements::getStat(30)->value = 77;
		Achievements::restoreUnlocked(1);
		masks()[0] = 0x1;
		masks()[2] = 0x5;
		scripts[20]->start();
		// Running for the other outfit: it waits for its owner.
		scripts[7]->setState(2, 1);
		// Variable 2 is recorded twice. The list keeps both entries in order, and replaying them
		// must end at the later value, 4.
		Persistence::recordVariable(2, 1);
		Persistence::recordVariable(2, 4);
		Persistence::recordVariable(9, 3);
		ScriptManager::getInstance()->setVariable(2, 4);
		ScriptManager::getInstance()->setVariable(9, 3);
		// Weapon 3 gets only ammunition, weapon 4 is given and has its clip set, and weapon 6
		// stays locked for comparison.
		WeaponInventory* inventory = player.getInventory();
		WeaponManager::setAmmo(3, 40, inventory);
		WeaponManager::giveWeapon(4, inventory, false);
		WeaponManager::setClipSize(4, 20, inventory);
		WeaponManager::setRoundsInClip(4, 9, inventory);
	}
	//! Everything the load must bring back, away.
	void scramble()
	{
		player.setMoney(1);
		player.armour = 3;
		player.setPosition(lumora::core::vector3df(0, 0, 0));
		for (int flag = 0; flag < Persistence::ESF_COUNT; ++flag)
			Persistence::setFlag(static_cast<Persistence::E_SAVE_FLAG>(flag), false);
		for (int i = 0; i < Achievements::getStatCount(); ++i)
			Achievements::getStat(i)->value = 0;
		for (int i = 0; i < Persistence::kMaskCount; ++i)
			masks()[i] = 0;
		for (auto& script : scripts)
			script->reset(0);
		Persistence::clearRecordedVariables();
		WeaponManager::removeAllWeapons(player.getInventory());
	}
};

TEST_F(SaveRoundTrip, ASaveLoadedBackReproducesEveryRow)
{
	makeState();
	// The state is read back instead of assumed to be 2, because the script was set running for an
	// outfit that is not the current one.
	const int waitingState = scripts[7]->getState();
	ASSERT_TRUE(save());
	const std::string first = savedBytes();
	EXPECT_EQ(Persistence::getLastSaveBytes(), static_cast<int>(first.size()));
	// The version field, then the next tag: tag -1, length 4, the value 0x01010530 with its low
	// byte first, and CASH reversed.
	const unsigned char head[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00,
									0x30, 0x05, 0x01, 0x01, 0x48, 0x53, 0x41, 0x43};
	ASSERT_GE(first.size(), 16u);
	EXPECT_EQ(first.substr(0, 16), std::string(reinterpret_cast<const char*>(head), 16));
	EXPECT_EQ(shellOutput("od -An -tx1 -N16 " + tree.home + "Kestrane2.sav"),
			  " ff ff ff ff 04 00 00 00 30 05 01 01 48 53 41 43\n");

	scramble();
	ASSERT_TRUE(load());
	EXPECT_EQ(player.getMoney(), 4321);
	EXPECT_EQ(player.armour, Player::kMaxArmour);
	EXPECT_FLOAT_EQ(player.getPosition().X, 10.5f);
	EXPECT_FLOAT_EQ(player.getPosition().Y, -20.25f);
	EXPECT_FLOAT_EQ(player.getPosition().Z, 3.0f);
	// Checks the flags that must be off as well as the three that must be on.
	for (int flag = 0; flag < Persistence::ESF_COUNT; ++flag)
		EXPECT_EQ(Persistence::getFlag(static_cast<Persistence::E_SAVE_FLAG>(flag)),
				  flag == Persistence::ESF_TCON || flag == Persistence::ESF_TSAV || flag == Persistence::ESF_THEL)
			<< Persistence::E_SAVE_FLAGNames[flag];
	EXPECT_EQ(Achievements::getStat(12)->value, 11);
	EXPECT_EQ(Achievements::getStat(30)->value, 77);
	EXPECT_TRUE(Achievements::isUnlocked(1));
	EXPECT_FALSE(Achievements::isUnlocked(0));
	EXPECT_FALSE(Achievements::hasPending()) << "restored unlocks are not announced";
	EXPECT_EQ(masks()[0], 0x1u);
	EXPECT_EQ(masks()[2], 0x5u);
	EXPECT_EQ(scripts[20]->getState(), 2);
	EXPECT_EQ(scripts[7]->getState(), waitingState);
	EXPECT_EQ(scripts[7]->getOwnerOutfit(), 1) << "a waiting script comes back waiting for its owner";
	EXPECT_EQ(scripts[8]->getState(), 0);
	EXPECT_EQ(ScriptManager::getInstance()->getVariable(2), 4);
	EXPECT_EQ(ScriptManager::getInstance()->getVariable(9), 3);
	EXPECT_EQ(Persistence::recordedVariableIndices(), (std::vector<std::int32_t>{2, 2, 9}));
	EXPECT_EQ(Persistence::recordedVariableValues(), (std::vector<std::int32_t>{1, 4, 3}));
	WeaponInventory* inventory = player.getInventory();
	EXPECT_EQ(WeaponManager::getAmmo(3, inventory), 40);
	const Weapon* four = WeaponManager::getWeapon(4, inventory);
	ASSERT_NE(four, nullptr);
	EXPECT_FALSE(four->isLocked());
	EXPECT_EQ(four->getClipSize(), 20);
	EXPECT_EQ(four->getRoundsInClip(), 9);
	EXPECT_TRUE(WeaponManager::getWeapon(6, inventory)->isLocked());

	// The loaded state saves to the same bytes, but for the armour now capped.
	ASSERT_TRUE(save());
	const std::string second = savedBytes();
	ASSERT_EQ(second.size(), first.size());
	// ARMR starts at 24; its 8-byte header and 4-byte index put the value at 36 to 39. C8 is 200.
	// The explicit length 4 is needed because the string would otherwise end at its first zero
	// byte.
	EXPECT_EQ(second.substr(36, 4), std::string("\xC8\0\0\0", 4));
	EXPECT_TRUE(second.substr(0, 36) == first.substr(0, 36));
	EXPECT_TRUE(second.substr(40) == first.substr(40));
}

TEST_F(SaveRoundTrip, TheIndependentReaderListsTheFieldsInTheTablesOrder)
{
	makeState();
	ASSERT_TRUE(save());
	const std::string json = shellOutput(reader() + tree.home + "Kestrane2.sav");
	ASSERT_FALSE(json.empty());
	std::vector<std::string> order;
	// The searched text is 8 characters long, so the tag's name starts at `at + 8` and runs to the
	// next quote.
	for (std::size_t at = json.find("\"tag\": \""); at != std::string::npos; at = json.find("\"tag\": \"", at + 1))
		order.push_back(json.substr(at + 8, json.find('"', at + 8) - at - 8));
	EXPECT_EQ(order, tagsOf(savedBytes()));
	ASSERT_FALSE(order.empty());
	EXPECT_EQ(order.back(), "ENDX");
	EXPECT_NE(json.find("\"version\": \"0x01010530\""), std::string::npos) << json;
	EXPECT_NE(json.find("\"STAT\": [[0, "), std::string::npos) << json;
	EXPECT_NE(json.find("\"CASH\": 4321"), std::string::npos) << json;
	// The reader tells a damaged file apart.
	ASSERT_TRUE(writeSave(W::missionOneDone().cut(124)));
	// The redirection brings the reader's error output into the captured text.
	EXPECT_NE(shellOutput(reader() + tree.home + "Kestrane2.sav 2>&1").find("byte 116"), std::string::npos);
}

TEST_F(SaveRoundTrip, AFullDiskKeepsThePreviousSaveAndSaysSo)
{
	// The unlock of makeState saves too: the previous save and the full disk come after it.
	makeState();
	const std::string previous = W::missionOneDone().bytes();
	ASSERT_TRUE(writeSave(previous));
	// Writes to /dev/full fail with "no space left". The link sits at the temporary name the save
	// writes to, so the failure strikes there and not in the previous save.
	ASSERT_EQ(0, symlink("/dev/full", tree.dir.file("Documents/Kestrane2.sav.tmp").c_str()));
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(save());
	EXPECT_EQ(Persistence::getLastSaveBytes(), -1);
	// Counts only the warnings about this save, so unrelated ones do not matter, and a message
	// given twice would fail.
	std::size_t mine = 0;
	for (const auto& line : log.lines())
		mine += line.text.find("Kestrane2.sav: the save") != std::string::npos ? 1 : 0;
	EXPECT_EQ(mine, 1u) << log.text();
	EXPECT_TRUE(savedBytes() == previous);
	EXPECT_FALSE(tree.dir.exists("Documents/Kestrane2.sav.tmp"));
	EXPECT_NE(shellOutput(reader() + tree.home + "Kestrane2.sav").find("\"CASH\": 500"), std::string::npos);
	// Sets the money to 1, so the 500 below can only come from the previous save.
	scramble();
	EXPECT_TRUE(load());
	EXPECT_EQ(player.getMoney(), 500);
}

TEST_F(SaveRoundTrip, AProcessEndedInTheMiddleOfASaveLeavesThePreviousOne)
{
	makeState();
	ASSERT_TRUE(save());
	// A complete save gives the number of fields, so the loop can end a child after each of them,
	// the last included.
	const std::size_t fields = tagsOf(savedBytes()).size();
	const std::string previous = W::missionOneDone().bytes();
	ASSERT_TRUE(writeSave(previous));
	for (std::size_t n = 1; n <= fields; ++n)
	{
		SCOPED_TRACE(n);
		// The child inherits the prepared world, and the exit hook it sets stays in its own
		// memory: the parent can still save normally later.
		const pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			FieldSerializer::setExitAfterFields(static_cast<int>(n));
			Persistence persistence;
			persistence.save(Persistence::getSaveFileName());
			// Reached only if the hook did not end the child; status 3 then fails the check for 0.
			// _exit also keeps the child from running on into the rest of the test or the parent's
			// exit handlers.
			_exit(3);
		}
		int status = 0;
		ASSERT_EQ(waitpid(child, &status, 0), child);
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), 0) << "the hook ends the child after field n, before the file is closed";
		// This holds even when n equals `fields`: having written the end field is not yet enough
		// to replace the previous save.
		ASSERT_TRUE(savedBytes() == previous);
	}
	EXPECT_TRUE(tree.dir.exists("Documents/Kestrane2.sav.tmp")) << "the last child left its temporary file";
	scramble();
	EXPECT_TRUE(load());
	EXPECT_EQ(player.getMoney(), 500);
	// The next save replaces the stale temporary file.
	player.setMoney(42);
	EXPECT_TRUE(save());
	EXPECT_FALSE(tree.dir.exists("Documents/Kestrane2.sav.tmp"));
	scramble();
	EXPECT_TRUE(load());
	EXPECT_EQ(player.getMoney(), 42);
}

TEST_F(SaveRoundTrip, ASaveAskedForDuringTheApplyIsWrittenOnceAfterTheLoad)
{
	// Statistic 45 = 1 unlocks achievement 0 while the load applies it; the cash comes later.
	W w;
	// The order matters: STAT comes before CASH, so the unlock asks for its save while the money
	// is not yet applied. A save written at that moment would lack the 900.
	w.version().indexed("STAT", 45, 1).intField("CASH", 900).end();
	ASSERT_TRUE(writeSave(w.bytes()));
	// The counters run on across saves, so the checks compare with the values from before the
	// load.
	const int asked = Persistence::getSaveRequests();
	const int written = Persistence::getSavesWritten();
	ASSERT_TRUE(load());
	EXPECT_EQ(Persistence::getSaveRequests(), asked + 1);
	EXPECT_EQ(Persistence::getSavesWritten(), written + 1);
	EXPECT_TRUE(Achievements::isUnlocked(0));
	EXPECT_FALSE(Achievements::hasPending());
	// The file now holds the whole loaded state, the unlock with it.
	const std::string json = shellOutput(reader() + tree.home + "Kestrane2.sav");
	EXPECT_NE(json.find("\"CASH\": 900"), std::string::npos) << json;
	EXPECT_NE(json.find("\"ACHI\": [0]"), std::string::npos) << json;
	scramble();
	ASSERT_TRUE(load());
	EXPECT_EQ(player.getMoney(), 900);
	EXPECT_EQ(Achievements::getStat(45)->value, 1);
	// One save came from the first load and one from this second load, hence 2.
	EXPECT_EQ(Persistence::getSavesWritten(), written + 2) << "the restored unlock's save, once, after the load";
}
} // namespace saveroundtriptest
