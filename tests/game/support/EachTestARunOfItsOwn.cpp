// Every test of the game's program runs as a run of its own, as it does alone under ctest.
// Much of the game makes a manager on first use through its getInstance (the story for a mission
// message, the camera for a frame, the wanted level for a crime, the lock for a target, the map for
// a page, the model cache for a loaded object, the characters' sounds for a voice), and such a
// manager outlived the test that made it: a later test met its listener of vehicle events, its
// camera slots or its wanted stars, and a level loaded over another test's registered models kept
// blocks at its second unload. What a test made goes when it ends; what it found stays. The missing
// data files are said once a run: each test's run says its own again.
#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/World/SceneNodeManager.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "lumora/io/CMissingDataFile.h"

namespace each_test_a_run_of_its_own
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
	bool models = SceneNodeManager::peekInstance() != nullptr;
	bool characterSounds = CharacterSFXManager::peekInstance() != nullptr;
};

//! Notes the managers as each test starts (after its suite's own set-up) and destroys the ones it
//! made once it has ended (after its fixture's teardown), the story first: its missions ask the
//! others as they go.
class EachTestARunOfItsOwn : public ::testing::EmptyTestEventListener
{
public:
	void OnTestStart(const ::testing::TestInfo&) override
	{
		found = SManagersFound();
		lumora::io::CMissingDataFile::reset();
	}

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
		if (!found.models)
			SceneNodeManager::destroyInstance();
		if (!found.characterSounds)
			CharacterSFXManager::destroyInstance();
	}

private:
	SManagersFound found;
};

const bool listening = [] {
	::testing::UnitTest::GetInstance()->listeners().Append(new EachTestARunOfItsOwn());
	return true;
}();
} // namespace each_test_a_run_of_its_own
