/*
 * Checks one heading through three readings: the turn computed from it, the facing of a character
 * given that turn, and the row the world trace writes for that character. A table drives the loop,
 * and each case builds its own object manager, character and trace file. The manager is a single
 * shared instance, so it is created before the character is added and destroyed at the end of the
 * case.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "samplepack/PackHeading.h"

// A compass heading (0 south, 90 east, 180 north, 270 west) written through the pack's record turn
// makes the model face that way, and the world trace reads the same heading back from the facing.
TEST(WalkHeading, ARecordTurnFacesItsCompassHeadingAndTheTraceReadsItBack)
{
	struct SCase
	{
		int Heading;
		// The turn runs against the heading and wraps into one circle: 450 gives 360 - 450 = -90,
		// which is 270.
		float Rz;
		const char* Traced;
	};
	const SCase cases[] = {
		{0, 0.0f, "0.00"},	   {90, 270.0f, "90.00"}, {180, 180.0f, "180.00"}, {270, 90.0f, "270.00"},
		{45, 315.0f, "45.00"}, {-90, 90.0f, "270.00"}, {450, 270.0f, "90.00"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Heading);
		EXPECT_FLOAT_EQ(sample_town::recordTurnOf(c.Heading), c.Rz);

		GameObjectManager* objects = GameObjectManager::createInstance();
		auto* walker = new Character();
		walker->setName("Velko_00");
		auto* node = new lumora::scene::CEmptySceneNode();
		walker->setSceneNode(node);
		node->drop();
		walker->setRotationEuler(lumora::core::vector3df(0.0f, 0.0f, sample_town::recordTurnOf(c.Heading)));
		// No frame loop runs here, so the node's absolute transform is refreshed by hand, after
		// the rotation it must include.
		node->updateAbsolutePosition(false);
		objects->addObject(walker, GameObjectManager::kActive);

		const float radians = static_cast<float>(c.Heading) * 3.14159265f / 180.0f;
		const lumora::core::vector3df facing = walker->getDirection();
		EXPECT_NEAR(facing.X, std::sin(radians), 1e-5f);
		EXPECT_NEAR(facing.Y, -std::cos(radians), 1e-5f);

		TempDir dir;
		WorldTrace trace;
		std::string error;
		ASSERT_TRUE(trace.open(dir.file("walk.csv"), error)) << error;
		trace.update(1);
		trace.close();
		// The closing newline pins the last digit, so a longer number would not match.
		const std::string row = std::string("1,Velko_00,heading,") + c.Traced + "\n";
		EXPECT_NE(dir.read("walk.csv").find(row), std::string::npos) << row;
		GameObjectManager::destroyInstance();
	}
}
