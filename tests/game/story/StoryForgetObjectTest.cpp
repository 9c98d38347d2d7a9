// Objects leaving the game: the race, the scripted vehicle and the objectives let go of them.

#include <vector>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Vehicles/Car.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionObjective.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/TargetWatchObjective.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/Path.h"

namespace storyforgettest
{
//! Holds an object as the objectives do and notes what it was told to forget.
class HoldingObjective : public MissionObjective
{
public:
	explicit HoldingObjective(std::vector<const LevelObject*>& forgotten) : forgotten(forgotten) {}
	bool update(int) override { return true; }
	int getFailureTextId() const override { return -1; }
	void forgetObject(const LevelObject* object) override { forgotten.push_back(object); }
	std::vector<const LevelObject*>& forgotten;
};

TEST(StoryForgetObject, VehicleEventsAndACharactersRemovalReachEveryHolder)
{
	StoryManager* story = StoryManager::getInstance();
	CheckpointRace& race = story->getRace();
	MissionManager& missions = story->getMissionManager();
	std::vector<const LevelObject*> forgotten;
	missions.addObjective(new HoldingObjective(forgotten));
	Path path;
	path.addPoint(lumora::core::vector3df(0, 0, 0));
	Character opponent, other;
	Car opponentCar, otherCar, scriptedCar;
	opponent.vehicle = &opponentCar;
	other.vehicle = &otherCar;
	ASSERT_TRUE(race.addOpponent(&opponent, &path, 40.0f));
	ASSERT_TRUE(race.addOpponent(&other, &path, 40.0f));
	ScriptManager::getInstance()->setScriptedVehicle(&scriptedCar);

	// A destroyed opponent's car takes the opponent out of the race; nothing else is touched.
	EventDispatcher::getInstance()->sendEvent(VehicleDestroyedEvent(&opponentCar));
	ASSERT_EQ(race.getOpponentCount(), 1);
	EXPECT_EQ(race.getOpponent(0).character, &other);
	EXPECT_EQ(ScriptManager::getInstance()->getScriptedVehicle(), &scriptedCar);
	EXPECT_EQ(forgotten, (std::vector<const LevelObject*>{&opponentCar}));

	// A released body lets the scripted vehicle go.
	EventDispatcher::getInstance()->sendEvent(VehicleBodyReleasedEvent(&scriptedCar));
	EXPECT_EQ(ScriptManager::getInstance()->getScriptedVehicle(), nullptr);

	// A character that despawns, and one that is destroyed, are forgotten too.
	other.setFlags(static_cast<std::uint16_t>(other.getFlags() | LevelObject::kFlagEnabled));
	other.despawn();
	EXPECT_EQ(race.getOpponentCount(), 0);
	{
		Character passer;
		ASSERT_TRUE(race.addOpponent(&passer, &path, 40.0f));
		forgotten.clear();
	}
	EXPECT_EQ(race.getOpponentCount(), 0) << "a destroyed opponent";
	EXPECT_EQ(forgotten.size(), 1u);

	race.stop();
	missions.clearObjectives();
	opponent.vehicle = other.vehicle = nullptr;
}

TEST(StoryForgetObject, AWatchedTargetThatIsDestroyedIsLostNotReached)
{
	MissionManager& missions = StoryManager::getInstance()->getMissionManager();
	Car target, bystander;
	auto* watch = new TargetWatchObjective(&target, true);
	missions.addObjective(watch);
	EventDispatcher::getInstance()->sendEvent(VehicleDestroyedEvent(&bystander));
	EXPECT_EQ(watch->getTarget(), &target);
	EventDispatcher::getInstance()->sendEvent(VehicleDestroyedEvent(&target));
	EXPECT_EQ(watch->getTarget(), nullptr);
	EXPECT_FALSE(watch->update(40)) << "a target gone is a target lost";
	missions.clearObjectives();
}

} // namespace storyforgettest
