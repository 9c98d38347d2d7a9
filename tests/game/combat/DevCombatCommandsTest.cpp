/*
 * Plays the developer script's impact command against one character and one car placed in a fresh
 * object manager, then reads the outcome from the character's recorded hits and the captured log.
 * The fixture's run() configures a script and advances a single frame, so a command stamped 1 has
 * played by the time it returns. Malformed lines go straight to the parser instead, where the
 * error text can be compared.
 */
#include <string>

#include <gtest/gtest.h>

#include "CharacterFallRig.h"
#include "Game/Dev/DevRun.h"
#include "Game/Dev/DevScript.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/GameObjectManager.h"
#include "fixtures/LogCapture.h"
#include "game/core/DevRunCameraFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace devcombatcommandstest
{
using fallrig::Figure;

class DevCombatCommands : public DevRunCameraFixture
{
protected:
	void SetUp() override
	{
		DevRunCameraFixture::SetUp();
		objects = GameObjectManager::createInstance();
		victim = new Figure();
		victim->setName("Walker_01");
		auto* model = new lumora::scene::CEmptySceneNode();
		victim->setSceneNode(model);
		// Gives up the reference held since creation, leaving the node to its object.
		model->drop();
		objects->addObject(victim, GameObjectManager::kActive);
		car = new Car();
		car->setName("Car_01");
		auto* body = new lumora::scene::CEmptySceneNode();
		car->setSceneNode(body);
		body->drop();
		objects->addObject(car, GameObjectManager::kActive);
	}
	void TearDown() override
	{
		GameObjectManager::destroyInstance();
		DevRunCameraFixture::TearDown();
	}
	void run(const std::string& script)
	{
		std::string error;
		// A failed ASSERT leaves only this helper: the frame is skipped, but the calling test goes
		// on.
		ASSERT_TRUE(configure(script, error, "fight-dev.txt")) << error;
		frame(1);
	}

	GameObjectManager* objects = nullptr;
	Figure* victim = nullptr;
	Vehicle* car = nullptr;
};

TEST_F(DevCombatCommands, ImpactStrikesTheCharacterAlongTheVehiclesFacingAtTheSpeed)
{
	// The car stands still: the command moves it at the speed for the touch only.
	run("1 impact Walker_01 Car_01 49\n");
	ASSERT_EQ(victim->hits.size(), 1u);
	EXPECT_EQ(victim->hits[0].amount, 30);
	EXPECT_EQ(victim->hits[0].kind, 8);
	// Both face -y: the car comes from behind.
	EXPECT_EQ(victim->knockDirection, 1);
	EXPECT_EQ(victim->lastHitVehicle, car);
	EXPECT_EQ(car->speed, 0.0f);

	// The same car again, and a harmless speed for another car, do nothing.
	run("1 impact Walker_01 Car_01 120\n");
	EXPECT_EQ(victim->hits.size(), 1u);
	// Forgetting the car makes it count as a new one, so at 18 it is the speed, not the repeat,
	// that prevents a second hit.
	victim->lastHitVehicle = nullptr;
	run("1 impact Walker_01 Car_01 18\n");
	EXPECT_EQ(victim->hits.size(), 1u);
}

TEST_F(DevCombatCommands, ImpactLinesAreCheckedAndUnknownNamesChangeNothing)
{
	struct SCase
	{
		const char* line;
		const char* reason;
	};
	const SCase cases[] = {
		{"1 impact Walker_01 Car_01\n", "impact takes NAME VEHICLE SPEED"},
		{"1 impact Walker_01 Car_01 fast\n", "bad impact speed \"fast\""},
		{"1 impact Walker_01 Car_01 -5\n", "bad impact speed \"-5\""},
		{"1 impact Walker_01 Car_01 inf\n", "bad impact speed \"inf\""},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.line);
		DevScript script;
		std::string error;
		EXPECT_FALSE(script.parse(c.line, "fight-dev.txt", error));
		EXPECT_NE(error.find(c.reason), std::string::npos) << error;
	}
	// Must exist before the script plays, or the warnings would go uncaught.
	LogCapture log(lumora::ELL_WARNING);
	// Both lines parse, because names are looked up only when the command plays. Walker_01 exists
	// but is no vehicle.
	run("1 impact Nobody Car_01 60\n1 impact Walker_01 Walker_01 60\n");
	EXPECT_TRUE(victim->hits.empty());
	EXPECT_TRUE(log.contains("impact Nobody: no such character")) << log.text();
	EXPECT_TRUE(log.contains("impact Walker_01: no vehicle Walker_01")) << log.text();
}
} // namespace devcombatcommandstest
