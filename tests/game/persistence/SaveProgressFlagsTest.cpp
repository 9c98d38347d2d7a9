// What a save keeps of the story's one-time bytes, and how a save the game wrote reads when it is
// cut at each place a file can end: the tutorial flags are the game's own variables, a new story
// shows its tutorials and first-failure scenes again, and a cut file keeps what came before it.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "game/persistence/SaveWorld.h"

namespace saveprogressflagstest
{
using saveworld::SaveWorld;

class SaveProgressFlags : public SaveWorld
{
protected:
	void TearDown() override
	{
		controlsTutorialShown = weaponTutorialShown = false;
		WantedLevelManager::setTutorialShown(false);
		SaveWorld::TearDown();
	}
	//! The three tutorials as the game shows them: each sets its own variable.
	static void showTheTutorials()
	{
		controlsTutorialShown = true;
		weaponTutorialShown = true;
		WantedLevelManager::setTutorialShown(true);
	}
	static void forgetTheTutorials()
	{
		controlsTutorialShown = weaponTutorialShown = false;
		WantedLevelManager::setTutorialShown(false);
	}
	std::string damagedBytes() const
	{
		std::ifstream in(tree.home + "Kestrane2.sav.damaged", std::ios::binary);
		return in.good() ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(none)");
	}
};

TEST_F(SaveProgressFlags, TheTutorialsShownBeforeASaveStayShownAfterItsLoad)
{
	showTheTutorials();
	ASSERT_TRUE(save());
	forgetTheTutorials();
	ASSERT_TRUE(load());
	EXPECT_TRUE(controlsTutorialShown) << "TCON";
	EXPECT_TRUE(weaponTutorialShown) << "TWEP";
	EXPECT_TRUE(WantedLevelManager::isTutorialShown()) << "TWAN";

	// A save from before any tutorial brings none back.
	forgetTheTutorials();
	ASSERT_TRUE(save());
	showTheTutorials();
	ASSERT_TRUE(load());
	EXPECT_FALSE(controlsTutorialShown);
	EXPECT_FALSE(weaponTutorialShown);
	EXPECT_FALSE(WantedLevelManager::isTutorialShown());
}

TEST_F(SaveProgressFlags, ANewStoryShowsItsTutorialsAndFirstFailureScenesAgainButNotTheWeaponTutorial)
{
	showTheTutorials();
	for (const Persistence::E_SAVE_FLAG flag : {Persistence::ESF_CDIE, Persistence::ESF_CBUS, Persistence::ESF_CFAL,
												Persistence::ESF_TSAV, Persistence::ESF_THEL})
		Persistence::setFlag(flag, true);
	StoryManager::getInstance()->startStory(true, -1);
	EXPECT_FALSE(controlsTutorialShown);
	EXPECT_FALSE(WantedLevelManager::isTutorialShown());
	for (const Persistence::E_SAVE_FLAG flag : {Persistence::ESF_CDIE, Persistence::ESF_CBUS, Persistence::ESF_CFAL})
		EXPECT_FALSE(Persistence::getFlag(flag)) << Persistence::E_SAVE_FLAGNames[flag];
	EXPECT_TRUE(weaponTutorialShown);
	EXPECT_TRUE(Persistence::getFlag(Persistence::ESF_TSAV));
	EXPECT_TRUE(Persistence::getFlag(Persistence::ESF_THEL));
}

// A save the game wrote (money, flags, masks, a running script), cut where a file can end. The
// column "money" tells which fields came back: 4321 from CASH; 0 from the story reset alone.
TEST_F(SaveProgressFlags, AGameSaveCutAtEachPlaceGivesItsResultAndTheFieldsBeforeTheCut)
{
	player.setMoney(4321);
	showTheTutorials();
	masks()[0] = 0x3;
	scripts[7]->start();
	ASSERT_TRUE(save());
	const std::string whole = savedBytes();
	// Field starts: version 0, CASH 12, ARMR 24, PPOS 40, TCON 60, TWAN 72.
	ASSERT_GT(whole.size(), 200u);
	ASSERT_EQ(whole.substr(12, 4), std::string("HSAC"));
	ASSERT_EQ(whole.substr(60, 4), std::string("NOCT"));
	const std::size_t endStart = whole.size() - 12;
	ASSERT_EQ(whole.substr(endStart, 4), std::string("XDNE"));
	struct SCase
	{
		const char* what;
		std::size_t length;
		bool result;
		int money;
		bool controls;
		std::uint32_t mask0;
		bool scriptRuns;
	};
	const SCase cases[] = {
		{"whole", whole.size(), true, 4321, true, 0x3, true},
		{"1 to 7 bytes: the story reset alone", 5, true, 0, false, 0, false},
		{"only the version", 12, true, 0, false, 0, false},
		{"between fields, after TCON", 72, true, 4321, true, 0, false},
		{"between fields, before the end field", endStart, true, 4321, true, 0x3, true},
		{"inside CASH", 20, false, 0, false, 0, false},
		{"inside the end field's header", endStart + 6, true, 4321, true, 0x3, true},
		{"inside the end field's value", endStart + 10, false, 4321, true, 0x3, true},
	};
	const std::string damagedPath = tree.home + "Kestrane2.sav.damaged";
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		std::remove(damagedPath.c_str());
		player.setMoney(777);
		showTheTutorials();
		const std::string bytes = whole.substr(0, c.length);
		ASSERT_TRUE(writeSave(bytes));
		EXPECT_EQ(load(), c.result);
		EXPECT_EQ(player.getMoney(), c.money);
		EXPECT_EQ(controlsTutorialShown, c.controls);
		EXPECT_EQ(masks()[0], c.mask0);
		EXPECT_EQ(scripts[7]->getState() == 2, c.scriptRuns);
		EXPECT_EQ(damagedBytes(), c.result ? std::string("(none)") : bytes) << "kept aside when false";
		EXPECT_EQ(savedBytes(), bytes) << "the save itself is left as it is";
	}
}
} // namespace saveprogressflagstest
