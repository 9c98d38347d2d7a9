// The movement, path and facing commands on walking figures and a car of a small world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>

#include "CommandWorld.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Scripts/ScriptCommandsMovement.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/Path.h"
#include "fixtures/LogCapture.h"
#include "game/characters/CharacterMovementRig.h"
#include "lumora/os/Randomizer.h"

namespace movementcommandtest
{
using commandworld::addCommand;
using commandworld::setText;
using commandworld::World;
using lumora::core::vector3df;
namespace rig = movementrig;

// Members are destroyed in reverse order of declaration: the world first, then the figures named
// in it, then the paths those figures point to. Keep this order when adding members, so that a
// figure does not outlive its path and the world's names do not outlive their figures.
class MovementCommands : public ::testing::Test
{
protected:
	// Runs after the members have been constructed; the figures are added later, inside the tests,
	// when the categories are registered. Dropping the camera manager keeps one left by an earlier
	// test out of this one.
	void SetUp() override
	{
		rig::registerCategories();
		CameraManager::destroyInstance();
	}
	void TearDown() override
	{
		CameraManager::destroyInstance();
		// The script manager is a singleton that outlives the test, so a cinematic flag left set
		// would carry over into the next one.
		ScriptManager::getInstance()->inCinematic = false;
	}
	// This body runs after TearDown but before the members are destroyed, so the figures and the
	// world still exist while the model tables are reset.
	~MovementCommands() override { LevelObject::resetModelTables(); }

	//! A walking figure of the rig, named and listed.
	Character& walker(const char* name, const vector3df& at = {}, int metatype = rig::kNpcMetatype)
	{
		Character& c = figures.add(at, metatype);
		world.name(c, name);
		return c;
	}
	//! A path of the points (the last one at the given x), owned by the test.
	Path& path(std::initializer_list<vector3df> points)
	{
		// Each path sits behind its own unique_ptr, so a growing vector moves the pointers and not
		// the paths. Addresses already handed to setPath stay valid until the fixture is
		// destroyed.
		paths.push_back(std::make_unique<Path>());
		for (const vector3df& p : points)
			paths.back()->addPoint(p);
		return *paths.back();
	}
	// Fits commands that keep the character's name in m_field1. SetFacingCommand has it in
	// m_field3 and AimAtTargetCommand in m_field2, so the tests fill those by hand. Each call adds
	// a new command to the fixture's script, with its own state.
	template <class Command>
	Command* command(const char* name)
	{
		auto* made = addCommand<Command>(world.script);
		setText(made->m_field1, name);
		return made;
	}

	std::vector<std::unique_ptr<Path>> paths;
	rig::Rig figures;
	World world;
};

// Without a destination, enter() takes the next index: -1 becomes 0, and 2, the last of three
// points, would become 3, past the end. There a path that does not loop is cleared and its index
// goes back to -1, while a looping one starts again at 0. The arrival radius is 100 on foot (100 *
// 100 = 10000) and 500 in a car (500 * 500 = 250000).
TEST_F(MovementCommands, FollowPathStepsClearsAtTheEndAndLoopsToTheStart)
{
	struct SCase
	{
		const char* what;
		bool loops;
		int startIndex;
		bool seated;
		int index;
		bool cleared;
		vector3df point;
		std::int32_t radiusSq;
	};
	const SCase cases[] = {
		{"first point on foot", false, -1, false, 0, false, {100, 0, 0}, 10000},
		{"first point seated", false, -1, true, 0, false, {100, 0, 0}, 250000},
		{"past the last point", false, 2, false, -1, true, {}, 0},
		{"looping past the last point", true, 2, false, 0, false, {100, 0, 0}, 10000},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A world per case keeps the name "Runner" unambiguous. The figures belong to the
		// fixture's rig and outlive each of these worlds.
		World w;
		Character& c1 = figures.add({0, 0, 0});
		w.name(c1, "Runner");
		if (c.seated)
			World::seat(c1, w.car("Car"));
		c1.setPath(&path({{100, 0, 0}, {200, 0, 0}, {300, 0, 0}}), c.loops, 0);
		// Written after setPath, so that enter() starts from the case's index whatever setPath
		// left there.
		c1.pathIndex = c.startIndex;
		auto* follow = addCommand<FollowPathCommand>(w.script);
		setText(follow->m_field1, "Runner");
		follow->enter();
		EXPECT_EQ(w.script.getSubject(), &c1);
		EXPECT_EQ(c1.pathIndex, c.index);
		EXPECT_EQ(c1.path == nullptr, c.cleared);
		// A cleared path gives no new point: the row's point and radius are fillers, and the index
		// is already the -1 that abort() would have to produce.
		if (c.cleared)
			continue;
		EXPECT_EQ(c1.hasDestination, 1);
		EXPECT_EQ(c1.destination, c.point);
		EXPECT_EQ(c1.arrivalRadiusSq, c.radiusSq);
		follow->abort();
		EXPECT_EQ(c1.pathIndex, -1);
	}
}

// The index moves on when the runner is nearer to the next point than the current point is. At x 0
// both distances are 1000, and a tie does not count. At x 400 the runner has 600 left against
// 1000, so point 1 becomes the destination.
TEST_F(MovementCommands, FollowPathWithADestinationMovesOnOnlyWhenNearerToTheNextPoint)
{
	Character& runner = walker("Runner", {0, 0, 0});
	runner.setPath(&path({{0, 0, 0}, {1000, 0, 0}}), false, 0);
	runner.pathIndex = 0;
	// A standing destination makes enter() compare distances instead of stepping at once. The
	// radius is passed plain and stored squared.
	runner.setDestination({0, 0, 0}, 100);
	FollowPathCommand* follow = command<FollowPathCommand>("Runner");
	follow->enter();
	EXPECT_EQ(runner.pathIndex, 0) << "as far from the next point as the current one is";
	World::moveTo(runner, {400, 0, 0});
	follow->enter();
	EXPECT_EQ(runner.pathIndex, 1);
	EXPECT_EQ(runner.destination, vector3df(1000, 0, 0));
}

// A racer heading for the finish has a destination and no next point: reaching the point ends
// its path (the index past the end is what the race counts as finished), short of it nothing moves.
TEST_F(MovementCommands, FollowPathWithADestinationEndsThePathOnReachingItsLastPoint)
{
	struct SCase
	{
		const char* what;
		vector3df at;
		int index;
		std::uint8_t destination;
	};
	// The destination lies at x 1000 with a radius of 100. From x 800 there are 200 left, so
	// nothing changes. {1000, 80, 0} is 80 away, so the destination is dropped and the index goes
	// from 1 to 2, one past the end of a path of two points.
	const SCase cases[] = {
		{"short of the radius", {800, 0, 0}, 1, 1},
		{"inside the radius", {1000, 80, 0}, 2, 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		World w;
		Character& runner = figures.add(c.at);
		w.name(runner, "Runner");
		runner.setPath(&path({{0, 0, 0}, {1000, 0, 0}}), false, 0);
		runner.pathIndex = 1;
		runner.setDestination({1000, 0, 0}, 100);
		auto* follow = addCommand<FollowPathCommand>(w.script);
		setText(follow->m_field1, "Runner");
		follow->enter();
		EXPECT_EQ(runner.pathIndex, c.index);
		EXPECT_EQ(runner.hasDestination, c.destination);
		// Ending a path takes two passes. The first drops the destination but leaves the path in
		// place with its index past the end; the second finds no destination and clears the path.
		// Whoever reads the finished index has to do so between the two.
		follow->enter();
		EXPECT_EQ(runner.path == nullptr, c.destination == 0) << "the next pass clears an ended path";
	}
}

// From index 0 the skip puts the driver's car at point 1, x 700, and advances the index. On a
// looping route both the index and the position stay as they were.
TEST_F(MovementCommands, FollowPathSkipPlacesAtTheNextPointUnlessTheRouteLoops)
{
	for (bool loops : {false, true})
	{
		SCOPED_TRACE(loops ? "looping" : "once");
		World w;
		Character& driver = figures.add({0, 0, 0});
		w.name(driver, "Driver");
		Car& car = w.car("Car", {0, 0, 0});
		World::seat(driver, car);
		driver.setPath(&path({{100, 0, 0}, {700, 50, 0}}), loops, 0);
		driver.pathIndex = 0;
		// skip() is called here without enter() and the command is given no name, so this subject
		// is how it finds the driver.
		w.script.setSubject(&driver);
		auto* follow = addCommand<FollowPathCommand>(w.script);
		follow->skip();
		// Brings the node's absolute position up to date before the car's position is read.
		car.getSceneNode()->updateAbsolutePosition(false);
		EXPECT_EQ(driver.pathIndex, loops ? 0 : 1);
		EXPECT_NEAR(car.getPosition().X, loops ? 0.0f : 700.0f, 1e-3f) << "a driver's car is placed";
	}
}

// The share is (distance * distance - 600 * 600) / 1080000, held at 1 at most. 1000 units give
// 640000 / 1080000, so about 23.7 of a top speed of 40; 2000 units give about 3.37, cut to 1. At
// 700 units a rolling car gets about 4.8 but a standing one gets 0, so a stopped car needs a
// larger gap before it sets off again.
TEST_F(MovementCommands, GoToFollowTargetScalesTheCruiseSpeedWithTheDistance)
{
	struct SCase
	{
		const char* what;
		float distance;
		float speed;
		float share;
	};
	const SCase cases[] = {
		{"700 units, standing", 700.0f, 0.0f, 0.0f},
		{"700 units, rolling", 700.0f, 10.0f, 130000.0f / 1080000.0f},
		{"1000 units", 1000.0f, 0.0f, 640000.0f / 1080000.0f},
		{"2000 units", 2000.0f, 0.0f, 1.0f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		World w;
		Character& driver = figures.add({0, 0, 0});
		w.name(driver, "Driver");
		Car& car = w.car("Car", {0, 0, 0});
		World::seat(driver, car);
		car.maxSpeed = 40.0f;
		// 12 is none of the expected results (0, about 4.8, about 23.7 and 40), so each case shows
		// that the command wrote the speed.
		car.cruiseSpeed = 12.0f;
		car.speed = c.speed;
		LevelObject& leader = w.marker("Leader", {c.distance, 0, 0});
		driver.anchorObject = &leader;
		auto* go = addCommand<GoToFollowTargetCommand>(w.script);
		setText(go->m_field1, "Driver");
		go->enter();
		EXPECT_NEAR(car.cruiseSpeed, 40.0f * c.share, 1e-3f);
		// The limit bit and the destination are expected at share 0 too: the car stands still
		// because its cruise speed is 0, not because it has nowhere to go.
		EXPECT_NE(car.vehicleFlags & Vehicle::kSpeedLimit, 0u);
		EXPECT_EQ(driver.destination, vector3df(c.distance, 0, 0));
		EXPECT_EQ(driver.arrivalRadiusSq, 10000);
	}
}

// On foot the leader itself becomes the destination object, where a driver is sent to the leader's
// position as a point. The passenger has the same leader at the same distance, so the untouched
// car shows that the seat decides.
TEST_F(MovementCommands, GoToFollowTargetOnFootOrAsPassenger)
{
	Character& walkerOne = walker("Walker");
	Character& passenger = walker("Passenger");
	Car& car = world.car("Car");
	World::seat(passenger, car, Character::kPassengerFlag);
	car.cruiseSpeed = 12.0f;
	LevelObject& leader = world.marker("Leader", {1000, 0, 0});
	walkerOne.anchorObject = &leader;
	passenger.anchorObject = &leader;
	command<GoToFollowTargetCommand>("Walker")->enter();
	EXPECT_EQ(walkerOne.destinationObject, &leader);
	command<GoToFollowTargetCommand>("Passenger")->enter();
	EXPECT_EQ(car.cruiseSpeed, 12.0f) << "a passenger changes nothing";
	EXPECT_EQ(car.vehicleFlags & Vehicle::kSpeedLimit, 0u);
	EXPECT_EQ(passenger.hasDestination, 0);
}

TEST_F(MovementCommands, ScriptedMoveOnADriverOnlyRefreshesTheDestination)
{
	Character& driver = walker("Driver");
	Car& car = world.car("Car", {0, 0, 0});
	World::seat(driver, car);
	LevelObject& post = world.marker("Post", {10, 0, 0});
	driver.setDestinationObject(&post);
	// Cleared by hand, so that the 1 expected below comes from the command. The post is 10 units
	// from the car, near enough to count as reached.
	driver.arrived = 0;
	const lumora::core::quaternion before = driver.getRotation();
	ScriptedMoveCommand* move = command<ScriptedMoveCommand>("Driver");
	// Six passes are one more than the five after which a walker without progress is reported as
	// stuck, so a driver that went through the same check would show it.
	for (int i = 0; i < 6; ++i)
		move->enter();
	EXPECT_EQ(driver.destination, vector3df(10, 0, 0));
	EXPECT_EQ(driver.arrived, 1);
	EXPECT_EQ(driver.getRotation(), before) << "not turned";
	EXPECT_EQ(driver.aiFlags & Character::kAiProperty112, 0u) << "no stuck event";
	EXPECT_EQ(driver.progressFrames, 0) << "no progress check";
}

TEST_F(MovementCommands, ScriptedMoveOnFootTurnsReportsBeingStuckAndTakesTheFacingOnArrival)
{
	Character& walkerOne = walker("Walker", {0, 0, 0});
	LevelObject& far = world.marker("Far", {0, 1000, 0}, 8 + 6);
	walkerOne.setDestinationObject(&far);
	ScriptedMoveCommand* move = command<ScriptedMoveCommand>("Walker");
	// The event is sent with 0, which clears the bit. It has to be set beforehand or the event
	// would leave no trace.
	walkerOne.aiFlags = Character::kAiProperty112;
	for (int i = 0; i < 5; ++i)
		move->enter();
	EXPECT_EQ(walkerOne.aiFlags & Character::kAiProperty112, 0u) << "five checks without moving: AI event 112 with 0";
	EXPECT_EQ(walkerOne.arrived, 0);

	// On arrival at a destination of category 14 the walker takes its rotation.
	const lumora::core::quaternion turned(0.0f, 0.0f, std::sin(0.5f), std::cos(0.5f));
	LevelObject& spot = world.marker("Spot", {5, 0, 0});
	// A quaternion holds half the angle, so sin 0.5 and cos 0.5 make a turn of 1 radian about Z.
	// The spot is 5 units from the walker, near enough to arrive in a single pass.
	spot.setRotation(turned);
	walkerOne.setDestinationObject(&spot);
	move->enter();
	EXPECT_EQ(walkerOne.arrived, 1);
	EXPECT_EQ(walkerOne.getRotation(), spot.getRotation());
}

TEST_F(MovementCommands, SideStepAndFacingGoThroughTheStickAtTheirAngle)
{
	// Each command's character ends as a twin given the stick directly: opcode 56 at -pi/2 for an
	// even draw of the game's generator and +pi/2 for an odd one, opcode 61 at the record's angle.
	struct SCase
	{
		int opcode;
		float degrees;
		float speed;
	};
	std::vector<SCase> cases = {{61, 90.0f, 0.3f}, {61, -45.0f, 1.0f}};
	// Drawing eight numbers after a reset and resetting again lets the commands see the same
	// sequence. This holds as long as each opcode 56 command draws one number and nothing else in
	// the loop below draws any, the two opcode 61 cases included, since they run first.
	lumora::os::Randomizer::reset();
	std::vector<float> sideSteps;
	for (int i = 0; i < 8; ++i)
		sideSteps.push_back((lumora::os::Randomizer::rand() & 1) == 0 ? -1.5707964f : 1.5707964f);
	// Both sides must occur among the eight draws, or one of the two angles would go untested.
	ASSERT_NE(std::count(sideSteps.begin(), sideSteps.end(), 1.5707964f), 0);
	ASSERT_NE(std::count(sideSteps.begin(), sideSteps.end(), -1.5707964f), 0);
	// The 0 degrees are a filler, as the angle comes from sideSteps. The speed of 1 is passed to
	// the twin, so it is the speed opcode 56 has to match.
	for (std::size_t i = 0; i < sideSteps.size(); ++i)
		cases.push_back({56, 0.0f, 1.0f});
	lumora::os::Randomizer::reset();
	std::size_t draw = 0;
	int n = 0;
	for (const SCase& c : cases)
	{
		// The cases share the fixture's world, so each figure needs a name of its own for the
		// command to find the right one.
		const std::string name = "Stepper" + std::to_string(n++);
		SCOPED_TRACE(name);
		Character& stepper = walker(name.c_str(), {0, 1000, 0});
		Character& twin = figures.add({0, 1000, 0});
		// The record holds degrees and the stick takes radians: 90 * 0.017453292 is about
		// 1.5707963. The rotations are compared exactly, so even a slightly different factor here
		// could make them differ.
		float angle = c.degrees * 0.017453292f;
		if (c.opcode == 56)
		{
			angle = sideSteps[draw++];
			command<FaceRandomDirectionCommand>(name.c_str())->enter();
		}
		else
		{
			auto* facing = addCommand<SetFacingCommand>(world.script);
			facing->m_field1 = c.degrees;
			facing->m_field2 = c.speed;
			setText(facing->m_field3, name.c_str());
			facing->enter();
		}
		twin.moveByStick(angle, c.speed);
		EXPECT_EQ(stepper.getRotation(), twin.getRotation());
		EXPECT_EQ(stepper.animation.base.animationId, twin.animation.base.animationId);
	}
}

TEST_F(MovementCommands, FacingRefusesNonFiniteValues)
{
	Character& stepper = walker("Stepper", {0, 1000, 0});
	const lumora::core::quaternion before = stepper.getRotation();
	LogCapture log;
	// Each bad value is tried once as the angle and once as the speed, with the other field
	// finite. Two values times two commands give the four refusals expected below.
	for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
	{
		auto* facing = addCommand<SetFacingCommand>(world.script);
		facing->m_field1 = bad;
		facing->m_field2 = 1.0f;
		setText(facing->m_field3, "Stepper");
		facing->enter();
		auto* speed = addCommand<SetFacingCommand>(world.script);
		speed->m_field1 = 10.0f;
		speed->m_field2 = bad;
		setText(speed->m_field3, "Stepper");
		speed->enter();
	}
	EXPECT_EQ(stepper.getRotation(), before);
	EXPECT_EQ(stepper.flags & 0x1u, 0u) << "not moving";
	// Recounts the whole log on each call, so the results add up: 4 after the loop, then 5. The
	// last command repeats a refused value for the same figure and still logs, because the
	// log-once state belongs to the command object.
	auto refusals = [&log] {
		int n = 0;
		for (const LogCapture::SLine& line : log.lines())
			n += line.text.find("refused") != std::string::npos ? 1 : 0;
		return n;
	};
	EXPECT_EQ(refusals(), 4) << "one line per command";
	auto* again = addCommand<SetFacingCommand>(world.script);
	again->m_field1 = std::numeric_limits<float>::infinity();
	setText(again->m_field3, "Stepper");
	again->enter();
	again->enter();
	EXPECT_EQ(refusals(), 5) << "the same command logs once";
}

TEST_F(MovementCommands, TargetPositionCommandsNeedAnAttackTarget)
{
	Character& hunter = walker("Hunter", {0, 0, 0});
	LevelObject& prey = world.marker("Prey", {300, 400, 0});
	hunter.setDestination({1, 2, 3}, 7);
	command<StoreTargetPositionCommand>("Hunter")->enter();
	command<MoveToTargetCommand>("Hunter")->enter();
	EXPECT_EQ(hunter.destination, vector3df(1, 2, 3)) << "no attack target: nothing";
	hunter.target = &prey;
	command<StoreTargetPositionCommand>("Hunter")->enter();
	EXPECT_EQ(hunter.destination, vector3df(300, 400, 0));
	EXPECT_EQ(hunter.arrivalRadiusSq, 10000);
	// The store command has just written the prey's position, so the old destination is put back;
	// otherwise the next check would pass even if MoveToTargetCommand did nothing. The radius of 7
	// shows up below as 7 * 7 = 49.
	hunter.setDestination({1, 2, 3}, 7);
	hunter.flags |= Character::kFlagEveryFrame;
	command<MoveToTargetCommand>("Hunter")->enter();
	EXPECT_EQ(hunter.destination, vector3df(300, 400, 0));
	EXPECT_EQ(hunter.arrivalRadiusSq, 49) << "opcode 12 keeps the radius";
	EXPECT_EQ(hunter.moveMode, 4);
}

TEST_F(MovementCommands, WaitsEndWhenHeldOrArrivedButNeverWhileAPathIsFollowed)
{
	Character& walkerOne = walker("Walker");
	Character& hero = walker("Hero", {}, rig::kPlayerMetatype);
	WaitSubjectHeldCommand* held = command<WaitSubjectHeldCommand>("Walker");
	held->enter();
	EXPECT_EQ(world.script.getSubject(), &walkerOne);
	EXPECT_FALSE(held->poll(40));
	walkerOne.flags |= Character::kFlagVehicleTransition;
	EXPECT_TRUE(held->poll(40));

	WalkToAndWaitCommand* arrive = command<WalkToAndWaitCommand>("Walker");
	arrive->enter();
	// The path is set after enter(), so poll() has to look at it afresh on each call. With arrived
	// at 1 the path alone holds the wait, and clearing it lets the same command finish.
	walkerOne.setPath(&path({{0, 0, 0}}), false, 0);
	walkerOne.arrived = 1;
	EXPECT_FALSE(arrive->poll(40)) << "arrived but on a path";
	walkerOne.clearPath();
	EXPECT_TRUE(arrive->poll(40));
	walkerOne.arrived = 0;
	EXPECT_FALSE(arrive->poll(40));

	// The player's category waits for rest: here its idle animation.
	WalkToAndWaitCommand* rest = command<WalkToAndWaitCommand>("Hero");
	rest->enter();
	EXPECT_FALSE(rest->poll(40));
	// The hero's arrived field is not touched in this test; the change of animation alone turns
	// the answer from false to true.
	rig::Rig::play(hero, 83);
	EXPECT_TRUE(rest->poll(40));
}

TEST_F(MovementCommands, WalkToAndWaitSkipArrivesAndDropsTheDestination)
{
	Character& walkerOne = walker("Walker", {0, 0, 0});
	LevelObject& post = world.marker("Post", {5, 5, 0});
	walkerOne.setDestinationObject(&post);
	WalkToAndWaitCommand* arrive = command<WalkToAndWaitCommand>("Walker");
	arrive->enter();
	// Set by hand, since no frame runs here to start the walk; the skip then has a moving figure
	// to stop.
	walkerOne.flags |= 0x1;
	arrive->skip();
	EXPECT_EQ(walkerOne.flags & 0x1u, 0u) << "the arrival notification stops the walk";
	EXPECT_EQ(walkerOne.destinationObject, nullptr);
	EXPECT_EQ(walkerOne.hasDestination, 0);
}

// One aim command runs three times, and each result is compared with the first rotation: without a
// target, with m_field1 at 1 and with m_field1 at 0. The step that turns the figure has to stay
// last, or the comparisons after it would fail.
TEST_F(MovementCommands, AimAndScriptedStepsOnTheirCharacter)
{
	Character& shooter = walker("Shooter", {0, 0, 0});
	LevelObject& prey = world.marker("Prey", {0, 1000, 0});
	const lumora::core::quaternion before = shooter.getRotation();
	auto* aim = addCommand<AimAtTargetCommand>(world.script);
	setText(aim->m_field2, "Shooter");
	aim->enter();
	EXPECT_EQ(shooter.getRotation(), before) << "no attack target: nothing";
	shooter.target = &prey;
	aim->m_field1 = 1;
	aim->enter();
	EXPECT_EQ(shooter.getRotation(), before) << "aim only";
	aim->m_field1 = 0;
	aim->enter();
	EXPECT_NE(shooter.getRotation(), before) << "turned to the target";

	shooter.steerPoint = {1000, 0, 0};
	// The walk plays through the reaction slot, whose table entry is made equal to entry 5; the
	// run below makes it equal to entry 3. The slot therefore holds whatever the latest step put
	// there.
	command<ScriptedWalkCommand>("Shooter")->enter();
	EXPECT_TRUE(shooter.animation.isPlaying(Character::kReactionSlot));
	EXPECT_EQ(shooter.animation.table.entries[Character::kReactionSlot], shooter.animation.table.entries[5]);
	command<ScriptedRunCommand>("Shooter")->enter();
	EXPECT_EQ(shooter.animation.table.entries[Character::kReactionSlot], shooter.animation.table.entries[3]);
}

TEST_F(MovementCommands, NamesOfTheWrongKindDoNothing)
{
	world.car("Car");
	LogCapture log;
	// "Car" is in the world but is no character, and "Nobody" is not in it at all. For both,
	// poll() has to answer true, since a character that does not exist can never arrive and a
	// false would hold the script for good. skip() has to cope with the missing character as well.
	for (const char* name : {"Car", "Nobody"})
	{
		command<FollowPathCommand>(name)->enter();
		command<GoToFollowTargetCommand>(name)->enter();
		command<ScriptedMoveCommand>(name)->enter();
		WalkToAndWaitCommand* arrive = command<WalkToAndWaitCommand>(name);
		arrive->enter();
		EXPECT_TRUE(arrive->poll(40)) << "no endless wait on " << name;
		arrive->skip();
	}
	EXPECT_TRUE(log.contains("is no character"));
}

} // namespace movementcommandtest
