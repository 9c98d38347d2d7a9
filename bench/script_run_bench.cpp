// The AI scripts of 50 characters of a small town, run as the behaviours run them (one shared script
// per routine; for each character: from the first command, the character as subject, one pass, then
// idle again) once per frame: 20 drivers on a looping path in their cars ("drive the path": 16 then
// 23 on "Subject"), 15 walkers ("walk to the destination": 18 on "Subject") and 15 chasers in their
// cars after a target ("chase": 67 then 23 on "Subject"). Beside it, in the same run, a plain loop
// makes the same character and vehicle calls on the same characters, without commands or names.
// 2,000 named objects stand in the lists, as a level's do, so that a name search would show.
// A second run has every command name its character instead (its own script each), resolved among
// those names. Counters: µs per frame, the ratio to the plain loop (target within 3) and heap
// allocations per frame after warm-up (0 expected).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsDriving.h"
#include "Game/Scripts/ScriptCommandsMovement.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/Path.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "memory/TrackedAllocator.h"

namespace
{
using lumora::core::vector3df;

constexpr int kDrivers = 20;
constexpr int kWalkers = 15;
constexpr int kChasers = 15;
constexpr int kObjects = 2000;
constexpr int kElapsedMs = 16;
constexpr int kPersonMetatype = 201;
constexpr int kCarMetatype = 200;
// The arrival radii the commands give: a path point seated, the attack target's position.
constexpr std::int32_t kPathRadiusSeated = 500;
constexpr std::int32_t kTargetRadius = 100;

//! A record string the command frees itself.
void setText(SRecordString& field, const char* text)
{
	releaseRecordString(field);
	field.length = static_cast<std::int32_t>(std::strlen(text));
	field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "bench", __LINE__, EMK_ARRAY));
	std::memcpy(field.text, text, static_cast<std::size_t>(field.length) + 1);
}

//! A command of the opcode's class on the name, appended to the script (which owns it).
template <class Command>
void addOn(Script& script, const char* name)
{
	auto* command = static_cast<Command*>(getScriptCommandFactory(Command::kOpcode)(&script));
	setText(command->m_field1, name);
	script.addCommand(command);
}

float groundDistanceSq(const vector3df& a, const vector3df& b)
{
	const float dx = a.X - b.X;
	const float dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

struct STown
{
	STown()
	{
		PhysicAttributes::createWorld();
		LevelObject::setCategoryOf(kPersonMetatype, 8);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		objects = GameObjectManager::createInstance();
		for (int i = 0; i < kObjects; ++i)
		{
			char text[16];
			std::snprintf(text, sizeof(text), "Obj_%04d", i);
			auto* object = new LevelObject();
			object->setName(text);
			objects->addObject(object, i % 3);
		}
		route.setName("Route");
		for (int p = 0; p < 8; ++p)
			route.addPoint(vector3df(2000.0f * static_cast<float>(p), 1000.0f * static_cast<float>(p % 2), 0));
		objects->addObject(&route, GameObjectManager::kInactive);
		quarry = &person("Quarry", {5000, 5000, 0});

		for (int i = 0; i < kDrivers; ++i)
		{
			Character& driver = person(nullptr, {});
			seat(driver, car({300.0f * static_cast<float>(i), -500, 0}));
			driver.setPath(&route, true, 0);
			drivers.push_back(&driver);
		}
		for (int i = 0; i < kWalkers; ++i)
		{
			Character& walker = person(nullptr, {300.0f * static_cast<float>(i), 2000, 0});
			walker.setDestination(vector3df(300.0f * static_cast<float>(i), 9000, 0), kTargetRadius);
			walkers.push_back(&walker);
		}
		for (int i = 0; i < kChasers; ++i)
		{
			Character& chaser = person(nullptr, {});
			seat(chaser, car({300.0f * static_cast<float>(i), -3000, 0}));
			chaser.target = quarry;
			chasers.push_back(&chaser);
		}

		addOn<FollowPathCommand>(drivePath, "Subject");
		addOn<SteerToStoredPointCommand>(drivePath, "Subject");
		addOn<ScriptedMoveCommand>(walkTo, "Subject");
		addOn<StoreTargetPositionCommand>(chase, "Subject");
		addOn<SteerToStoredPointCommand>(chase, "Subject");

		// The same routines naming each character, one script each, resolved through the lists' names.
		int n = 0;
		const auto own = [this, &n](Character* c) {
			char text[16];
			std::snprintf(text, sizeof(text), "Actor_%02d", n++);
			c->setName(text);
			byName.push_back(std::make_unique<Script>(2, Script::kAiBank));
			return byName.back().get();
		};
		for (Character* c : drivers)
		{
			Script* script = own(c);
			addOn<FollowPathCommand>(*script, c->getName());
			addOn<SteerToStoredPointCommand>(*script, c->getName());
		}
		for (Character* c : walkers)
		{
			Script* script = own(c);
			addOn<ScriptedMoveCommand>(*script, c->getName());
		}
		for (Character* c : chasers)
		{
			Script* script = own(c);
			addOn<StoreTargetPositionCommand>(*script, c->getName());
			addOn<SteerToStoredPointCommand>(*script, c->getName());
		}
	}
	~STown()
	{
		for (LevelObject* object : listed)
			objects->takeOutOfLists(object);
		objects->takeOutOfLists(&route);
		for (auto& c : people)
			c->setVehicle(nullptr);
		people.clear();
		cars.clear();
		GameObjectManager::destroyInstance();
		PhysicAttributes::destroyWorld();
	}

	Character& person(const char* name, const vector3df& at)
	{
		people.push_back(std::make_unique<Character>());
		Character& c = *people.back();
		c.setMetatype(kPersonMetatype);
		c.setCategory(8);
		place(c, name, at);
		return c;
	}
	Car& car(const vector3df& at)
	{
		cars.push_back(std::make_unique<Car>());
		Car& made = *cars.back();
		made.setMetatype(kCarMetatype);
		made.setCategory(3);
		made.cruiseSpeed = made.maxSpeed = 15.0f;
		place(made, nullptr, at);
		return made;
	}
	static void seat(Character& character, Car& ride)
	{
		character.setVehicle(&ride);
		character.flags |= Character::kDriverFlag;
		ride.setDriver(&character);
		character.setPosition(ride.getPosition());
	}
	void place(LevelObject& object, const char* name, const vector3df& at)
	{
		auto* node = new lumora::scene::CEmptySceneNode();
		object.setSceneNode(node);
		node->drop();
		object.setFlags(object.getFlags() | LevelObject::kFlagEnabled);
		object.setPosition(at);
		node->updateAbsolutePosition(false);
		object.setName(name);
		objects->addObject(&object, GameObjectManager::kActive);
		listed.push_back(&object);
	}

	//! One pass of a behaviour's script for the character, as the behaviours make it.
	static void pass(Script& script, Character* character)
	{
		script.reset(ESS_RUNNING);
		script.setSubject(character);
		script.run(kElapsedMs);
		script.reset(ESS_STOPPED);
		script.setSubject(nullptr);
	}
	void runScripts()
	{
		for (Character* c : drivers)
			pass(drivePath, c);
		for (Character* c : walkers)
			pass(walkTo, c);
		for (Character* c : chasers)
			pass(chase, c);
	}

	//! The routines naming their characters.
	void runScriptsByName()
	{
		std::size_t i = 0;
		for (Character* c : drivers)
			pass(*byName[i++], c);
		for (Character* c : walkers)
			pass(*byName[i++], c);
		for (Character* c : chasers)
			pass(*byName[i++], c);
	}

	// The commands' calls, made directly.
	static void followPath(Character& self)
	{
		vector3df point;
		if (self.hasDestination != 0)
		{
			vector3df current;
			vector3df next;
			if (!self.getCurrentPathPoint(current) || !self.peekNextPathPoint(next))
				return;
			if (groundDistanceSq(next, current) > groundDistanceSq(next, self.getPosition()) &&
				self.advancePathPoint(point))
				self.setDestination(point, kPathRadiusSeated);
			return;
		}
		if (!self.advancePathPoint(point))
		{
			self.clearPath();
			return;
		}
		self.setDestination(point, kPathRadiusSeated);
	}
	static void steer(Character& self)
	{
		if (self.isSeatedInVehicle() && self.rideVehicle() != nullptr)
			self.steerVehicleProportional();
	}
	static void scriptedMove(Character& self)
	{
		self.updateScriptedMovement();
		if (self.isDriving())
			return;
		if (!self.checkProgress())
			self.setProperty(112, 0);
		self.turnTowards(self.steerPoint, false);
		if (self.arrived != 0)
			self.onEvent(0);
	}
	void runPlain()
	{
		for (Character* c : drivers)
		{
			followPath(*c);
			steer(*c);
		}
		for (Character* c : walkers)
			scriptedMove(*c);
		for (Character* c : chasers)
		{
			if (c->target != nullptr)
				c->setDestination(c->target->getPosition(), kTargetRadius);
			steer(*c);
		}
	}

	GameObjectManager* objects = nullptr;
	Path route;
	Character* quarry = nullptr;
	std::vector<std::unique_ptr<Character>> people;
	std::vector<std::unique_ptr<Car>> cars;
	std::vector<LevelObject*> listed;
	std::vector<Character*> drivers;
	std::vector<Character*> walkers;
	std::vector<Character*> chasers;
	Script drivePath{2, Script::kAiBank};
	Script walkTo{1, Script::kAiBank};
	Script chase{2, Script::kAiBank};
	std::vector<std::unique_ptr<Script>> byName;
};

//! Frames of the scripts (on "Subject", or naming each character) against the plain loop.
void measure(benchmark::State& state, bool names)
{
	STown town;
	const auto run = [&town, names] { names ? town.runScriptsByName() : town.runScripts(); };
	run(); // warm-up
	town.runPlain();
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	double frames = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		auto t0 = std::chrono::steady_clock::now();
		run();
		auto t1 = std::chrono::steady_clock::now();
		allocations += bench::mallocCalls() - before;
		town.runPlain();
		auto t2 = std::chrono::steady_clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
		frames += 1;
	}
	if (town.drivers.front()->hasDestination == 0 ||
		(town.drivers.front()->rideVehicle()->vehicleFlags & Vehicle::kDriveForward) == 0)
		state.SkipWithError("the drivers were not given their path point and throttle");
	state.counters["us_per_frame"] = engineNs / frames / 1e3;
	state.counters["plain_us_per_frame"] = plainNs / frames / 1e3;
	state.counters["allocs_per_frame"] = double(allocations) / frames;
	reportRatio(state, engineNs, plainNs, 1, "frames");
}

void BM_ScriptRun(benchmark::State& state)
{
	measure(state, false);
}
BENCHMARK(BM_ScriptRun)->Unit(benchmark::kMicrosecond);

//! The same with every command naming its character among the 2,000 named objects.
void BM_ScriptRunByName(benchmark::State& state)
{
	measure(state, true);
}
BENCHMARK(BM_ScriptRunByName)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
