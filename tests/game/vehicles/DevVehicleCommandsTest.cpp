/*
 * Drives a named car through the dev script and checks what reaches the car, the player, the
 * camera and the world trace. Most tests hand a script text to run() and then step frame() by
 * tick, since a command takes effect at the tick that starts its line. The parser test uses
 * DevScript alone, and the trace test sets the car's fields by hand and reads back the rows
 * written. The fixture's car, player and physics world are shared by the helpers, and the quit
 * hook counts how often a run asks to stop.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <physics/Box2D.h>

#include "Game/Dev/DevRun.h"
#include "Game/Dev/DevScript.h"
#include "Game/Dev/VehicleTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/LogCapture.h"
#include "fixtures/NavMeshWriter.h"
#include "fixtures/TempDir.h"
#include "game/core/DevRunCameraFixture.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace devvehiclecommandstest
{
using lumora::core::vector3df;

// Stands in for the car's model with a fixed box. Its top at 140 is the height the camera test
// expects to look at.
class RoofNode : public lumora::scene::CEmptySceneNode
{
public:
	RoofNode() { Box = lumora::core::aabbox3df(-90.0f, -225.0f, 0.0f, 90.0f, 225.0f, 140.0f); }
};

// Kept at namespace scope because the quit hook is a plain function and can't carry a fixture;
// SetUp sets it back to 0.
int sQuits = 0;
void countQuit() { ++sQuits; }

//! The dev run over a named car with its chassis and the current player.
class DevVehicleCommands : public DevRunCameraFixture
{
protected:
	void SetUp() override
	{
		DevRunCameraFixture::SetUp();
		// The world has to be there before createPhysics builds the chassis in it, and the mass,
		// root node and position are set before that call too.
		PhysicAttributes::createWorld();
		objects = GameObjectManager::createInstance();
		car = new Car();
		car->setName("CarSedan_01");
		car->mass = 1000;
		car->rootNode = &root;
		car->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		car->setPosition(vector3df(1000.0f, 2000.0f, 0.0f));
		car->createPhysics();
		objects->addObject(car, GameObjectManager::kActive);
		Player::currentPlayer = &player;
		sQuits = 0;
		DevRun::getInstance().setQuitHook(&countQuit);
	}
	void TearDown() override
	{
		DevRun::getInstance().setQuitHook(nullptr);
		Player::currentPlayer = nullptr;
		// The manager goes before the world, since the car it holds has its chassis there. The
		// test never deletes the car itself.
		GameObjectManager::destroyInstance();
		PhysicAttributes::destroyWorld();
		DevRunCameraFixture::TearDown();
	}
	// A failed ASSERT leaves only this helper, not the test that called it. The name passed last
	// is the one that error messages start with.
	void run(const std::string& script)
	{
		std::string error;
		ASSERT_TRUE(configure(script, error, "drive.txt")) << error;
	}

	RoofNode root;
	Player player;
	GameObjectManager* objects = nullptr;
	Car* car = nullptr;
};

TEST_F(DevVehicleCommands, BadDrivingLinesAreRefusedWithTheirLine)
{
	// The nan case matters because every ordered comparison with nan is false: a check for below
	// -1 or above 1 alone would let it through.
	const struct
	{
		const char* line;
		const char* reason;
	} cases[] = {
		{"1 enter", "enter takes NAME"},
		{"1 exit A B", "exit takes NAME"},
		{"1 throttle CarSedan_01", "throttle takes NAME V"},
		{"1 throttle CarSedan_01 1.5", "bad throttle value \"1.5\" (-1 to 1)"},
		{"1 steer CarSedan_01 nan", "bad steer value \"nan\" (-1 to 1)"},
		{"1 aux CarSedan_01 -2", "bad aux value \"-2\" (-1 to 1)"},
		{"1 stick CarSedan_01 0.5", "stick takes NAME X Y"},
		{"1 stick CarSedan_01 0.5 x", "stick values must be numbers from -1 to 1"},
	};
	for (const auto& c : cases)
	{
		DevScript script;
		std::string error;
		EXPECT_FALSE(script.parse(std::string("0 play\n") + c.line + "\n", "drive.txt", error)) << c.line;
		EXPECT_EQ(error, std::string("drive.txt: line 2: ") + c.reason);
		EXPECT_TRUE(script.empty());
	}
	DevScript script;
	std::string error;
	// Both ends of the range, -1 and 1, are accepted.
	EXPECT_TRUE(script.parse("1 stick CarSedan_01 -1 1\n2 throttle CarSedan_01 -1\n", "drive.txt", error)) << error;
}

TEST_F(DevVehicleCommands, ACommandNamingNoVehicleStopsTheRunAtTheStart)
{
	LogCapture log(lumora::ELL_ERROR);
	// The unknown name stands on the tick 5 line, yet the run stops at frame 1 before the tick 1
	// enter is carried out: names are checked ahead of the first command.
	run("1 enter CarSedan_01\n5 throttle Taxi_99 1\n");
	frame(1);
	EXPECT_EQ(DevRun::getInstance().getExitCode(), 2);
	EXPECT_EQ(sQuits, 1);
	EXPECT_TRUE(log.contains("drive.txt: line 2: no vehicle Taxi_99")) << log.text();
	EXPECT_EQ(car->getDriver(), nullptr) << "nothing of the script runs";
	frame(2);
	EXPECT_EQ(sQuits, 1);

	// A script of vehicles that are there runs.
	run("1 enter CarSedan_01\n");
	frame(1);
	// Configuring a new script clears the exit code 2 of the stopped run. The quit count stays at
	// 1 from before.
	EXPECT_EQ(DevRun::getInstance().getExitCode(), 0);
	EXPECT_EQ(sQuits, 1);
	EXPECT_EQ(car->getDriver(), &player);
}

TEST_F(DevVehicleCommands, EnterHoldsTheInputsUntilChangedAndExitLetsGo)
{
	run("1 enter CarSedan_01\n1 throttle CarSedan_01 1\n2 steer CarSedan_01 -0.2\n3 stick CarSedan_01 0.5 -0.5\n"
		"4 aux CarSedan_01 0.25\n6 exit CarSedan_01\n");
	frame(1);
	EXPECT_EQ(car->getDriver(), &player);
	EXPECT_EQ(player.getVehicle(), car);
	EXPECT_EQ(player.getCurrentVehicle(), car);
	EXPECT_TRUE(player.isDriving());
	EXPECT_TRUE(player.sitsInVehicle());
	EXPECT_TRUE(player.isInVehicle());
	EXPECT_NE(player.flags & 0x400u, 0u);
	EXPECT_NE(car->vehicleFlags & Vehicle::kDriven, 0u) << "onDriverEnter ran";
	EXPECT_EQ(car->throttleInput, 1.0f);

	// stick sets steerInput2 and auxInputValue together, so tick 3 gives 0.5 and -0.5. The aux
	// command at tick 4 then replaces only the second, with 0.25, and tick 5 has no command, so
	// all four values must hold.
	const struct
	{
		int tick;
		float throttle, steer, steer2, aux;
	} frames[] = {{2, 1.0f, -0.2f, 0.0f, 0.0f}, {3, 1.0f, -0.2f, 0.5f, -0.5f}, {4, 1.0f, -0.2f, 0.5f, 0.25f},
				  {5, 1.0f, -0.2f, 0.5f, 0.25f}};
	for (const auto& f : frames)
	{
		// What cleared them in between (a halt) does not last past the next frame.
		car->throttleInput = car->steerInput = car->steerInput2 = car->auxInputValue = 0.0f;
		frame(f.tick);
		EXPECT_EQ(car->throttleInput, f.throttle) << f.tick;
		EXPECT_EQ(car->steerInput, f.steer) << f.tick;
		EXPECT_EQ(car->steerInput2, f.steer2) << f.tick;
		EXPECT_EQ(car->auxInputValue, f.aux) << f.tick;
	}
	frame(6);
	EXPECT_EQ(car->getDriver(), nullptr);
	EXPECT_FALSE(player.isDriving());
	EXPECT_FALSE(player.isInVehicle());
	EXPECT_EQ(player.flags & 0x400u, 0u);
	EXPECT_EQ(car->vehicleFlags & Vehicle::kDriven, 0u);
	// Tick 5 still had throttle 1 and steer -0.2; after the exit the held values are no longer
	// written back.
	EXPECT_EQ(car->throttleInput, 0.0f);
	EXPECT_EQ(car->steerInput, 0.0f);
}

TEST_F(DevVehicleCommands, PlaceTurnsAVehicleAndTheCameraLooksAtItsRoof)
{
	// 0 faces south, 90 east, 180 north; the body faces its heading.
	const struct
	{
		// x and y are the sine of the heading and minus its cosine, so 90 gives (1, 0).
		float heading;
		float x, y;
	} cases[] = {{0.0f, 0.0f, -1.0f}, {90.0f, 1.0f, 0.0f}, {180.0f, 0.0f, 1.0f}};
	for (const auto& c : cases)
	{
		run("1 place CarSedan_01 61000 12300 " + std::to_string(c.heading) + "\n");
		frame(1);
		EXPECT_EQ(car->getPosition(), vector3df(61000.0f, 12300.0f, 0.0f)) << c.heading;
		// The body works in hundredths of game units: 61000 becomes 610 and 12300 becomes 123.
		const physics::b2Vec2 at = car->body->GetPosition();
		EXPECT_NEAR(at.x, 610.0f, 1e-3f) << c.heading;
		EXPECT_NEAR(at.y, 123.0f, 1e-3f) << c.heading;
		const physics::b2Mat22 r = car->body->GetXForm().R;
		// col2 is the body's own y axis in the world, and the car faces the opposite way. At
		// heading 0 it is (0, 1), so the front points to (0, -1).
		EXPECT_NEAR(-r.col2.x, c.x, 1e-4f) << c.heading;
		EXPECT_NEAR(-r.col2.y, c.y, 1e-4f) << c.heading;
	}

	run("1 camera CarSedan_01 0 900 400\n");
	frame(1);
	// The offset is added in world axes: 12300 + 900 is 13200, although the last case left the car
	// at heading 180. Turned with the car, it would give 11400.
	EXPECT_EQ(node->getAbsolutePosition(), vector3df(61000.0f, 13200.0f, 400.0f));
	const vector3df target = node->getTarget();
	EXPECT_EQ(target, vector3df(61000.0f, 12300.0f, 140.0f)) << "the roof, not a character's chest";
}

TEST_F(DevVehicleCommands, TheTraceShowsDriftGroundWheelsKnocksAndCollisions)
{
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {4000, 0, 0}, c[3] = {4000, 4000, 0}, d[3] = {0, 4000, 0};
	w.addQuad(nav_fixtures::kJunction, a, b, c, d);
	const std::string bytes = w.bytes();
	ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "junction")) << w.error();

	TempDir traceDir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(traceDir.file("cars.csv"), error)) << error;
	const float heights[4] = {1.0f, -0.5f, 0.0f, 12.25f};
	for (int j = 0; j < 4; ++j)
	{
		car->wheels[j].contactPoint.Z = heights[j];
		// Wheels 0 and 2 are grounded, and the trace packs them as bits: 1 + 4 is the 5 expected
		// below.
		car->wheels[j].grounded = j != 1 && j != 3 ? 1 : 0;
	}
	car->drift = 0.5f;
	car->vehicleFlags |= Vehicle::kCollided;
	// A navGroup of -1 is traced as none; the later updates use kinds of the loaded mesh, which
	// come out by name.
	car->getPhysicAttributes()->records[0].navGroup = -1;
	trace.update(1);
	// A segment other than -1 makes the slot count as a knock, so the traced number goes 0, 1 and
	// back to 0 when the slot is freed.
	PhysicAttributes::knockOffSlots()[3].segment = 7;
	car->getPhysicAttributes()->records[0].navGroup = nav_fixtures::kJunction;
	car->vehicleFlags &= ~Vehicle::kCollided;
	trace.update(2);
	PhysicAttributes::knockOffSlots()[3].segment = -1;
	car->getPhysicAttributes()->records[0].navGroup = nav_fixtures::kRoad;
	trace.update(3);
	// Closed before the file is read, so that no row is still waiting in a buffer.
	trace.close();
	PhysicAttributes::navMesh().unload();

	const std::string text = traceDir.read("cars.csv");
	const std::vector<std::string> rows = {
		"1,CarSedan_01,drift,0.50", "1,CarSedan_01,nav,none",	 "1,CarSedan_01,w0,1.00",	 "1,CarSedan_01,w1,-0.50",
		"1,CarSedan_01,w2,0.00",	"1,CarSedan_01,w3,12.25",	 "1,CarSedan_01,grounded,5", "1,CarSedan_01,knock,0",
		"1,CarSedan_01,collided,1", "2,CarSedan_01,nav,junction", "2,CarSedan_01,knock,1",	 "2,CarSedan_01,collided,0",
		"3,CarSedan_01,nav,road",	"3,CarSedan_01,knock,0"};
	// The newline ends the match, so that a value such as knock,1 can't be found inside a longer
	// number. The order of the rows is not checked.
	for (const std::string& row : rows)
		EXPECT_NE(text.find(row + "\n"), std::string::npos) << row << "\n" << text;
}
} // namespace devvehiclecommandstest
