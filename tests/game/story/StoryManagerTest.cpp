// The story manager: its object lists, what counts as lost or done, and starting a story.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ServicePoint.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Persistence/Persistence.h"
#include "game/support/RecordedCalls.h"
#include "game/support/StatTable.h"

namespace
{
// Keys into the model tables; SetUp gives the character's category 8 and the car's category 3.
constexpr int kPedMetatype = 201;
constexpr int kCarMetatype = 200;

// Gives each test a newly made manager and two metatypes with known categories. The story pointer
// is valid until destroyInstance runs, so a test that destroys the manager must not use it
// afterwards.
class StoryManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kPedMetatype, 8);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		// createInstance hands back an existing manager, so the old one has to go first or its
		// lists would carry over into this test.
		StoryManager::destroyInstance();
		story = StoryManager::createInstance();
	}
	void TearDown() override
	{
		// A fresh instance stays behind, as the start-up leaves one: later suites count live blocks.
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		LevelObject::resetModelTables();
	}
	// Takes the category from the table SetUp filled and adds the enabled bit to the flags already
	// there. A car without that bit counts as lost, as the disabled case in the table below shows.
	static void makeLive(LevelObject& object, int metatype)
	{
		object.setMetatype(metatype);
		object.setCategory(LevelObject::categoryOf(metatype));
		object.setFlags(static_cast<std::uint16_t>(object.getFlags() | LevelObject::kFlagEnabled));
	}

	StoryManager* story = nullptr;
};

// Car::speed is in units per ms; getSpeed reads km/h.
constexpr float kSpeedOf(float kmh)
{
	// For example, 36 km/h becomes 10.
	return kmh / 3.6f;
}

TEST_F(StoryManagerTest, CreateMakesOneInstanceWithNoLostText)
{
	EXPECT_EQ(StoryManager::createInstance(), story);
	EXPECT_EQ(StoryManager::peekInstance(), story);
	EXPECT_EQ(story->getLostObjectText(), -1);
	// TearDown calls destroyInstance again after this, so the call must also cope with there being
	// no manager.
	StoryManager::destroyInstance();
	EXPECT_EQ(StoryManager::peekInstance(), nullptr);
}

// A wrecked car is lost even while moving at 10 km/h, but a sunk one has to have nearly stopped:
// 0.5 km/h is still too fast and 0.09 is slow enough. For a character the collapsed flag decides,
// and fallen forward alone does not.
TEST_F(StoryManagerTest, ProtectedObjectIsLostByKind)
{
	struct SCase
	{
		const char* what;
		bool vehicle;
		std::uint32_t characterFlags;
		std::uint8_t sunk;
		std::uint8_t wrecked;
		float kmh;
		bool enabled;
		bool lost;
	};
	const SCase cases[] = {
		{"a car that drives on", true, 0, 0, 0, 30.0f, true, false},
		{"a sunk car still drifting", true, 0, 1, 0, 0.5f, true, false},
		{"a sunk car at 0.09 km/h", true, 0, 1, 0, 0.09f, true, true},
		{"a wrecked car", true, 0, 0, 1, 10.0f, true, true},
		{"a disabled car", true, 0, 0, 0, 0.0f, false, true},
		{"a standing character", false, 0, 0, 0, 0.0f, true, false},
		{"a collapsed character", false, Character::kFlagCollapsed, 0, 0, 0.0f, true, true},
		{"a character fallen forward but not collapsed", false, Character::kFlagFallenForward, 0, 0, 0.0f, true, false},
	};
	for (const SCase& c : cases)
	{
		Car car;
		Character character;
		LevelObject* object = &character;
		if (c.vehicle)
		{
			makeLive(car, kCarMetatype);
			car.sunk = c.sunk;
			car.wrecked = c.wrecked;
			car.speed = kSpeedOf(c.kmh);
			object = &car;
		}
		else
		{
			makeLive(character, kPedMetatype);
			character.flags = c.characterFlags;
		}
		// Has to follow makeLive, which sets the bit that this clears.
		if (!c.enabled)
			object->setFlags(static_cast<std::uint16_t>(object->getFlags() & ~LevelObject::kFlagEnabled));
		EXPECT_EQ(StoryManager::isLost(object), c.lost) << c.what;
	}
}

TEST_F(StoryManagerTest, FirstLostProtectedObjectGivesItsTextAndTheListEmptiesWithTheMission)
{
	Character safe;
	Car sinking;
	Character fallen;
	makeLive(safe, kPedMetatype);
	makeLive(sinking, kCarMetatype);
	makeLive(fallen, kPedMetatype);
	// Sunk but still doing 5 km/h, so not lost yet: the first walk passes over safe and sinking
	// and stops at fallen with text 300.
	sinking.sunk = 1;
	sinking.speed = kSpeedOf(5.0f);
	fallen.flags = Character::kFlagCollapsed;
	story->addProtected(&safe, 100);
	story->addProtected(&sinking, 200);
	story->addProtected(&fallen, 300);

	EXPECT_TRUE(story->anyProtectedObjectLost());
	EXPECT_EQ(story->getLostObjectText(), 300);
	// Now that it has stopped, the sunk car is lost too, and since it was added before fallen, its
	// 200 replaces the 300.
	sinking.speed = 0.0f;
	EXPECT_TRUE(story->anyProtectedObjectLost());
	EXPECT_EQ(story->getLostObjectText(), 200) << "the list is walked in order";

	story->removeProtected(&sinking);
	EXPECT_FALSE(story->isProtected(&sinking));
	EXPECT_TRUE(story->isProtected(&fallen));
	// fallen is still collapsed, so the false answer after this has to come from the list being
	// empty.
	story->completeMission();
	EXPECT_FALSE(story->isProtected(&fallen));
	EXPECT_FALSE(story->anyProtectedObjectLost());

	story->addProtected(&fallen, 300);
	story->clearObjectives();
	EXPECT_FALSE(story->anyProtectedObjectLost());
}

// A mission target is done by other rules than isLost uses: a sunk car goes even at 40 km/h, and a
// character goes when fallen forward. The strict argument decides about a character that is dying.
TEST_F(StoryManagerTest, ReleaseRemovesDoneTargetsAndKeepsADyingOneWhenStrict)
{
	struct SCase
	{
		const char* what;
		bool strict;
		std::size_t left;
	};
	const SCase cases[] = {
		{"non-strict takes the dying character too", false, 1},
		{"strict keeps the dying character", true, 2},
	};
	for (const SCase& c : cases)
	{
		Character healthy;
		Character dying;
		Character dead;
		Car sunk;
		Car driving;
		for (Character* who : {&healthy, &dying, &dead})
			makeLive(*who, kPedMetatype);
		makeLive(sunk, kCarMetatype);
		makeLive(driving, kCarMetatype);
		dying.dying = 1;
		dead.flags = Character::kFlagFallenForward;
		sunk.sunk = 1;
		sunk.speed = kSpeedOf(40.0f);
		// The element type is spelled out because a bare list of Character and Car pointers has no
		// single type to deduce.
		for (LevelObject* object : std::vector<LevelObject*>{&healthy, &dying, &dead, &sunk, &driving})
			story->addMissionObject(object);
		story->removeMissionObject(&driving);
		story->addMissionObject(&driving);
		story->releaseMissionObjects(c.strict);
		// Of five objects, non-strict drops dying, dead and sunk and leaves 2; strict drops dead
		// and sunk and leaves 3. The added 1 is the driving car.
		EXPECT_EQ(static_cast<std::size_t>(story->getMissionObjectCount()), c.left + 1) << c.what;
		// These removals show which objects were left, as the count must reach 0. In the
		// non-strict case dying is already off the list, so removing an absent object must change
		// nothing.
		story->removeMissionObject(&healthy);
		story->removeMissionObject(&driving);
		story->removeMissionObject(&dying);
		EXPECT_EQ(story->getMissionObjectCount(), 0) << c.what;
	}
}

// An object may be on the list more than once. The radii tell the entries apart: of 100, 200 and
// 300, the removal takes the 100 and leaves the same object's 300.
TEST_F(StoryManagerTest, WatchedListRemovesTheFirstEntryOfAnObject)
{
	Character one;
	Character two;
	story->addWatched(&one, 100);
	story->addWatched(&two, 200);
	story->addWatched(&one, 300);
	story->removeWatched(&one);
	ASSERT_EQ(story->getWatched().size(), 2u);
	EXPECT_EQ(story->getWatched()[0].radius, 200);
	EXPECT_EQ(story->getWatched()[1].radius, 300);
	story->clearWatched();
	EXPECT_TRUE(story->getWatched().empty());
}

//! What a new story leaves: the calls reported, the loads and the checkpoint, then the state of the
//! player, missions and scripts.
std::vector<std::string> storyStartTrace(StoryManager& story, bool newGame)
{
	Player player;
	// The state is dirtied before the start, so that a reset shows as a changed value and a kept
	// value can be recognised.
	player.setMoney(900);
	Player::currentPlayer = &player;
	MissionManager& missions = story.getMissionManager();
	missions.getMissionMasks()[0] = 0x21;
	missions.getMissionMasks()[7] = 0x1;
	missions.setFailCount(2);
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->setVariable(4, 9);
	controlsTutorialShown = true;
	weaponTutorialShown = true;
	copBribeDelay = 1234;
	StatTable stats;
	Achievements::getStat(Achievements::kStatMissionsDone)->value = 3;
	std::vector<std::string> trace;
	// Makes sure there is a checkpoint to drop; without one, "dropped" would prove nothing.
	Persistence::storeCheckpoint(nullptr, nullptr);
	const int loads = Persistence::getLoadCount();
	{
		// Scoped so that the recorder lives just for startGame; its list is copied out before it
		// goes.
		RecordedCalls calls;
		story.startGame(newGame);
		trace = calls.calls;
	}
	trace.push_back("loads " + std::to_string(Persistence::getLoadCount() - loads));
	trace.push_back(std::string("checkpoint ") + (Persistence::hasCheckpoint() ? "kept" : "dropped"));
	trace.push_back("money " + std::to_string(player.getMoney()));
	trace.push_back("missions done " + std::to_string(stats.value(Achievements::kStatMissionsDone)));
	trace.push_back("state " + std::to_string(missions.getState()));
	for (int i = 0; i < MissionManager::kChapterCount; ++i)
		trace.push_back("mask " + std::to_string(missions.getMissionMasks()[i]));
	trace.push_back("variable 4 " + std::to_string(scripts->getVariable(4)));
	trace.push_back(std::string("tutorials ") + (controlsTutorialShown ? "controls " : "") + (weaponTutorialShown ? "weapon" : ""));
	trace.push_back("bribe " + std::to_string(copBribeDelay));
	// player is a local, so the static pointer must not outlive this function. The weapon flag is
	// cleared by hand since the start leaves it set.
	Player::currentPlayer = nullptr;
	weaponTutorialShown = false;
	return trace;
}

TEST_F(StoryManagerTest, ContinueWithoutASaveStartsTheStoryAsANewGame)
{
	// Both runs can share one manager because storyStartTrace sets the same starting state each
	// time. Comparing whole traces covers the order of the recorded calls too.
	const std::vector<std::string> asNew = storyStartTrace(*story, true);
	const std::vector<std::string> asContinue = storyStartTrace(*story, false);
	EXPECT_EQ(asContinue, asNew);
	const auto has = [&](const std::string& entry) { return std::count(asNew.begin(), asNew.end(), entry); };
	EXPECT_EQ(has("loads 0"), 1);
	EXPECT_EQ(has("checkpoint dropped"), 1);
	EXPECT_EQ(has("missions done 0"), 1) << "the achievements' mission count starts again";
	EXPECT_EQ(has("money 0"), 1);
	EXPECT_EQ(has("mask 0"), MissionManager::kChapterCount) << "the new story clears every mask";
	EXPECT_EQ(has("variable 4 0"), 1);
	EXPECT_EQ(has("tutorials weapon"), 1) << "the controls tutorial shows again, the weapon one stays seen";
	EXPECT_EQ(has("bribe -9999"), 1);
	EXPECT_EQ(story->getMissionManager().getFailCount(), 2) << "the failures stay with the mission";
}

TEST_F(StoryManagerTest, StartStoryTakesTheStoryMarkersBlipsAndShowsTheHiddenServicePointsAgain)
{
	CHudManager::create()->init();
	GameObjectManager::createInstance();
	auto* marker = new LevelObject();
	marker->setCategory(9);
	auto* other = new LevelObject();
	other->setCategory(8);
	auto* rental = new ServicePoint();
	rental->setCategory(21);
	for (LevelObject* object : {static_cast<LevelObject*>(marker), other, static_cast<LevelObject*>(rental)})
	{
		object->setMapIcon(46); // blips are for objects with a map icon
		GameObjectManager::getInstance()->addObject(object, 0);
	}
	MiniMap* map = CHudManager::currentMiniMap();
	// The rental gets no blip here, so the one found after startStory must come from the start
	// itself.
	map->addBlip(marker);
	map->addBlip(other);
	story->startStory(true, -1);
	EXPECT_FALSE(map->hasBlip(marker)) << "the marker's blip goes";
	EXPECT_TRUE(map->hasBlip(other)) << "only the marker's";
	EXPECT_TRUE(map->hasBlip(rental)) << "the hidden service point is shown with its blip";
	GameObjectManager::destroyInstance();
	CHudManager::destroy();
}

TEST_F(StoryManagerTest, StartStoryEmptiesTheListsAndResetsThePlayersMoneyHealthAndArmour)
{
	Player player;
	Character target;
	player.setMoney(900);
	player.health = 20;
	player.armour = 50;
	Player::currentPlayer = &player;
	// The same object goes into all three lists, and the checks at the end look at each list
	// separately.
	story->addMissionObject(&target);
	story->addWatched(&target, 5);
	story->addProtected(&target, 7);
	story->startStory(false, -1);
	Player::currentPlayer = nullptr;
	EXPECT_EQ(player.getMoney(), 0);
	EXPECT_EQ(player.health, player.maxHealth);
	EXPECT_EQ(player.armour, 0);
	EXPECT_EQ(story->getMissionObjectCount(), 0);
	EXPECT_TRUE(story->getWatched().empty());
	EXPECT_FALSE(story->isProtected(&target));
}

TEST_F(StoryManagerTest, RestartFromMenuMakesTheMainPlayerCurrent)
{
	Player main;
	Player other;
	Player::mainPlayer = &main;
	Player::currentPlayer = &other;
	story->restartFromMenu();
	EXPECT_EQ(Player::currentPlayer, &main);
	// The second call begins with the main player already current and must leave it so.
	story->restartFromMenu();
	EXPECT_EQ(Player::currentPlayer, &main);
	Player::mainPlayer = nullptr;
	Player::currentPlayer = nullptr;
}
} // namespace
