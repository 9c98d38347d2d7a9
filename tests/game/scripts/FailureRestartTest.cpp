#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Kestrane/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"

namespace
{
class FailureRestart : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Player::currentPlayer = nullptr;
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		manager()->reset();
		manager()->clearScripts();
		for (int i = 0; i < 4; ++i)
		{
			scripts.push_back(std::make_unique<Script>(4, Script::kStoryBank));
			manager()->addScript(Script::kStoryBank, scripts.back().get());
		}
	}
	void TearDown() override
	{
		manager()->clearScripts();
		manager()->reset();
		WantedLevelManager::getInstance()->setLevel(0);
		StoryManager::destroyInstance();
	}
	static ScriptManager* manager() { return ScriptManager::getInstance(); }
	std::vector<std::unique_ptr<Script>> scripts;
};

TEST_F(FailureRestart, RestartSetsWaitingAndCallingScriptsRunningAndLeavesStoppedAndPausedOnes)
{
	struct SCase
	{
		int before;
		int after;
	};
	const SCase cases[] = {{ESS_WAITING, ESS_RUNNING}, {ESS_CALLING, ESS_RUNNING}, {ESS_RUNNING, ESS_RUNNING},
		{ESS_STOPPED, ESS_STOPPED}};
	for (std::size_t i = 0; i < std::size(cases); ++i)
		scripts[i]->setState(cases[i].before, -1);
	manager()->restartScripts(130);
	EXPECT_EQ(manager()->getLastRestartChapter(), 130);
	for (std::size_t i = 0; i < std::size(cases); ++i)
		EXPECT_EQ(scripts[i]->getState(), cases[i].after) << "from state " << cases[i].before;
}

TEST_F(FailureRestart, TheUpdateAfterTheFailureScreenRestartsAndClearsTheFlags)
{
	manager()->restartFlags = 5;
	EXPECT_TRUE(manager()->updateFailure(16));
	EXPECT_EQ(manager()->getRestartFlags(), 0u);
	EXPECT_EQ(manager()->getLastRestartChapter(), 130);
}

TEST_F(FailureRestart, WantedRequirementPausesBelowTheLevelAndResumesOneUpdateAfterItReturns)
{
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	wanted->setLevel(2);
	scripts[0]->setState(ESS_RUNNING, -1);
	manager()->setWantedRequirement(2, 500, true);
	manager()->updateRequirements(40);
	EXPECT_EQ(manager()->getWantedRequirement().holdLeft, 500);

	wanted->setLevel(1);
	manager()->updateRequirements(40);
	EXPECT_EQ(scripts[0]->getState(), ESS_PAUSED);
	EXPECT_EQ(manager()->getWantedRequirement().below, 1);

	wanted->setLevel(2);
	manager()->updateRequirements(40);
	EXPECT_EQ(scripts[0]->getState(), ESS_PAUSED) << "resumes only one update later";
	manager()->updateRequirements(40);
	EXPECT_EQ(scripts[0]->getState(), ESS_RUNNING);
	EXPECT_EQ(manager()->getWantedRequirement().below, 0);
	EXPECT_EQ(manager()->getWantedRequirement().holdLeft, 460) << "the hold counts from the return";
}

TEST_F(FailureRestart, ARestartDisarmsTheWantedRequirementAndResumesThePausedScripts)
{
	WantedLevelManager::getInstance()->setLevel(0);
	scripts[0]->setState(ESS_RUNNING, -1);
	manager()->setWantedRequirement(1, 100, true);
	manager()->updateRequirements(40);
	ASSERT_EQ(scripts[0]->getState(), ESS_PAUSED);
	manager()->restartScripts(-1);
	EXPECT_EQ(manager()->getWantedRequirement().active, 0);
	EXPECT_EQ(scripts[0]->getState(), ESS_RUNNING);
}

TEST_F(FailureRestart, AVehicleOfNoSetGetsTheGeneralReturnPromptAndALeavingVehicleIsForgotten)
{
	EXPECT_EQ(ScriptManager::getVehicleReturnText(nullptr), 12391);
	int dummy = 0;
	LevelObject* vehicle = reinterpret_cast<LevelObject*>(&dummy);
	manager()->setScriptedVehicle(vehicle);
	manager()->forgetObject(vehicle);
	EXPECT_EQ(manager()->getScriptedVehicle(), nullptr);
}
}
