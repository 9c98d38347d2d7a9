// Every test of the game's program leaves the level's managers as it found them. Much of the game
// makes a manager on first use through its getInstance (the story for a mission message, the camera
// for a frame, the wanted level for a crime, the lock for a target, the map for a page), and such a
// manager outlived the test that made it: a later test met its listener of vehicle events, its
// camera slots or its wanted stars. What a test made goes when it ends; what it found stays.
#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Lock.h"

namespace managers_made_by_a_test
{
//! The managers that exist, one bit each.
struct SManagersFound
{
	bool story = StoryManager::peekInstance() != nullptr;
	bool sideMissions = SideMissionManager::getInstance() != nullptr;
	bool wanted = WantedLevelManager::peekInstance() != nullptr;
	bool lock = Lock::peekInstance() != nullptr;
	bool camera = CameraManager::peekInstance() != nullptr;
	bool map = Map::peekInstance() != nullptr;
};

//! Notes the managers as each test starts (after its suite's own set-up) and destroys the ones it
//! made once it has ended (after its fixture's teardown), the story first: its missions ask the
//! others as they go.
class ManagersMadeByATest : public ::testing::EmptyTestEventListener
{
public:
	void OnTestStart(const ::testing::TestInfo&) override { found = SManagersFound(); }

	void OnTestEnd(const ::testing::TestInfo&) override
	{
		if (!found.story)
			StoryManager::destroyInstance();
		if (!found.sideMissions)
			SideMissionManager::destroyInstance();
		if (!found.wanted)
			WantedLevelManager::destroyInstance();
		if (!found.lock)
			Lock::destroyInstance();
		if (!found.camera)
			CameraManager::destroyInstance();
		if (!found.map)
			Map::destroyInstance();
	}

private:
	SManagersFound found;
};

const bool listening = [] {
	::testing::UnitTest::GetInstance()->listeners().Append(new ManagersMadeByATest());
	return true;
}();
} // namespace managers_made_by_a_test
