/*
 * Plays short developer scripts against a world of two objects and checks where each one ends up
 * and what is logged. The test creates the object manager, adds a character and a plain object,
 * feeds scripts through run() and destroys the manager at the end. The log capture opens before
 * the first script, so the later log checks search the messages of all the scripts together.
 */
#include <string>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/DevRun.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/core/DevRunCameraFixture.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
class DevWeaponCommands : public DevRunCameraFixture
{
protected:
	// Each call configures a new script and plays one frame, which is enough for commands stamped
	// 1 to take effect. A refused script fails the assertion with its error text.
	void run(const std::string& script)
	{
		std::string error;
		ASSERT_TRUE(configure(script, error, "range.txt")) << error;
		frame(1);
	}
};
} // namespace

TEST_F(DevWeaponCommands, PlaceTurnsACharacterToItsCompassHeadingAndKeepsAPropsHeight)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* walker = new Character();
	walker->setName("Velko_00");
	auto* model = new lumora::scene::CEmptySceneNode();
	walker->setSceneNode(model);
	model->drop();
	objects->addObject(walker, GameObjectManager::kActive);
	LevelObject* crate = new LevelObject();
	crate->setName("Crate_01");
	crate->setPosition(lumora::core::vector3df(0, 0, 40));
	objects->addObject(crate, GameObjectManager::kActive);
	LogCapture log(lumora::ELL_WARNING);

	// 0 faces south, 90 east, 180 north, 270 west; a character off any mesh keeps its height.
	const struct
	{
		// The last row checks wrapping: -90 must give the same facing as 270, which is (-1, 0).
		float heading;
		float x, y;
	} cases[] = {{0.0f, 0.0f, -1.0f}, {90.0f, 1.0f, 0.0f}, {180.0f, 0.0f, 1.0f}, {270.0f, -1.0f, 0.0f}, {-90.0f, -1.0f, 0.0f}};
	// The height 12 must survive every case, because place is given only x and y.
	walker->setPosition(lumora::core::vector3df(5, 5, 12));
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.heading);
		run("1 place Velko_00 61800 12600 " + std::to_string(c.heading) + "\n");
		EXPECT_EQ(walker->getPosition(), lumora::core::vector3df(61800, 12600, 12));
		const lumora::core::vector3df facing = walker->getDirection();
		EXPECT_NEAR(facing.X, c.x, 1e-4f);
		EXPECT_NEAR(facing.Y, c.y, 1e-4f);
		EXPECT_NEAR(facing.Z, 0.0f, 1e-4f);
	}
	EXPECT_TRUE(log.contains("place Velko_00: no navigation triangle under the point")) << log.text();
	run("1 place Crate_01 100 200 90\n");
	EXPECT_EQ(crate->getPosition(), lumora::core::vector3df(100, 200, 40)) << "an object that is no character keeps its height";

	// Without a player neither give nor lock changes anything; each says why once.
	run("1 give 3 36\n1 lock Crate_01\n1 lock Nobody\n");
	EXPECT_TRUE(log.contains("give 3: no player with an inventory")) << log.text();
	EXPECT_TRUE(log.contains("lock: no player")) << log.text();
	GameObjectManager::destroyInstance();
}
