// The game's physics per frame against plain references in the same run: a world step with the
// game's contact filter and listener against pass-through callbacks (40 characters and 15 cars
// among walls), updateAll over 200 contact pairs and 20 vehicles against the same TestPoint calls
// in a loop, the driving step of 20 cars at six sub-steps a frame against the same world's bare
// steps, and five flying 200-vertex props against a plain rotation of the same vertices. Each
// reports its ratio and its heap blocks per frame after warm-up. The vehicles are built as the
// tests build theirs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <physics/Box2D.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/IKnockOffMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/PhysicsContactFilter.h"
#include "Game/World/PhysicsContactListener.h"
#include "Game/World/PhysicsUpdate.h"
#include "game/vehicles/DriveTestVehicle.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
// These two metatypes tie the objects to their categories: a scene registers the category with
// setCategoryOf before it gives an object the metatype.
constexpr int kPedestrian = 211;
constexpr int kSedan = 212;

//! A character whose box follows its body.
class BenchCharacter : public Character
{
public:
	const lumora::core::aabbox3df* getBoundingBox() override { return &box; }
	// Nothing updates this by itself: StepScene::place() rewrites it from the body after each
	// step, and until then it describes the previous position.
	lumora::core::aabbox3df box;
};

//! The tests' least vehicle, its box following its body.
class BenchVehicle : public DriveTestVehicle
{
public:
	const lumora::core::aabbox3df* getBoundingBox() override { return &box; }
	// StepScene refreshes this after each step; PairScene fills it once, since its world is never
	// stepped.
	lumora::core::aabbox3df box;
};

//! What the pass-through world is given: the layer's default rule and listeners that count.
struct PassThrough : physics::b2ContactFilter, physics::b2ContactListener
{
	bool ShouldCollide(physics::b2Shape* a, physics::b2Shape* b) override
	{
		++filterCalls;
		// The qualified call runs Box2D's own group and mask rule; an unqualified one would call
		// this override again without end.
		return physics::b2ContactFilter::ShouldCollide(a, b);
	}
	void Add(const physics::b2ContactPoint*) override {}
	void Persist(const physics::b2ContactPoint*) override { ++persistPoints; }
	void Remove(const physics::b2ContactPoint*) override {}
	void Result(const physics::b2ContactResult*) override {}
	long filterCalls = 0;
	long persistPoints = 0;
};

//! The game's filter and listener, counted on the way through.
struct CountedGame : physics::b2ContactFilter, physics::b2ContactListener
{
	bool ShouldCollide(physics::b2Shape* a, physics::b2Shape* b) override
	{
		++filterCalls;
		// Both pointers are borrowed and start null, so they must be set before the world can call
		// in here. StepScene sets them before it installs this object.
		return filter->ShouldCollide(a, b);
	}
	void Add(const physics::b2ContactPoint* p) override { listener->Add(p); }
	void Persist(const physics::b2ContactPoint* p) override
	{
		++persistPoints;
		listener->Persist(p);
	}
	void Remove(const physics::b2ContactPoint* p) override { listener->Remove(p); }
	void Result(const physics::b2ContactResult* r) override { listener->Result(r); }
	physics::b2ContactFilter* filter = nullptr;
	physics::b2ContactListener* listener = nullptr;
	long filterCalls = 0;
	long persistPoints = 0;
};

//! 40 characters and 15 cars steering among 300 walls 120 high, in the level's world.
struct StepScene
{
	// Both modes build the same filter, listener, bodies and owners; the flag decides only which
	// pair of callbacks the world gets. The difference in time is then that of the callbacks and
	// what they cause.
	explicit StepScene(bool game)
	{
		LevelObject::setCategoryOf(kPedestrian, 8);
		LevelObject::setCategoryOf(kSedan, 3);
		PhysicAttributes::createWorld();
		world = PhysicAttributes::world();
		filter = std::make_unique<PhysicsContactFilter>();
		listener = std::make_unique<PhysicsContactListener>();
		counted.filter = filter.get();
		counted.listener = listener.get();
		if (game)
		{
			world->SetContactFilter(&counted);
			world->SetContactListener(&counted);
		}
		else
		{
			world->SetContactFilter(&pass);
			world->SetContactListener(&pass);
		}
		for (int i = 0; i < 300; ++i)
		{
			// The walls form 20 columns and 15 rows, 6 m apart and centred on the origin: i = 0
			// stands at (-57, -42) and i = 299 at (57, 42). Neighbours alternate between lying
			// along x and standing a quarter turn from it.
			const int cx = i % 20, cy = i / 20;
			physics::b2BodyDef def;
			def.position.Set(cx * 6.0f - 57.0f, cy * 6.0f - 42.0f);
			def.angle = (cx + cy) % 2 ? 0.0f : 1.5707963f;
			def.userData = new PhysicsBodyData(nullptr, 0.0f, 120.0f, 120.0f, 120.0f, 0, -1, 120.0f, 120.0f);
			physics::b2PolygonDef wall;
			// These are half extents, so a wall is 4 m by 0.5 m. No mass is set on the body, which
			// leaves it static.
			wall.SetAsBox(2.0f, 0.25f);
			world->CreateBody(&def)->CreateShape(&wall);
		}
		// The fixed seed gives the plain and the game world the same movers. Each mover takes
		// three draws in the order heading, turn, speed, so adding or reordering a draw changes
		// all that follow.
		std::mt19937 random(20240601u);
		std::uniform_real_distribution<float> unit(0.0f, 1.0f);
		for (int i = 0; i < 55; ++i)
		{
			const bool person = i < 40;
			SMover m;
			m.heading = unit(random) * 6.2831853f;
			m.turn = (unit(random) - 0.5f) * 0.05f;
			m.speed = person ? 1.5f + 2.0f * unit(random) : 4.0f + 6.0f * unit(random);
			m.mass = person ? 70.0f : 1000.0f;
			LevelObject* owner = nullptr;
			if (person)
			{
				characters.push_back(std::make_unique<BenchCharacter>());
				owner = characters.back().get();
			}
			else
			{
				vehicles.push_back(std::make_unique<BenchVehicle>());
				owner = vehicles.back().get();
			}
			owner->setMetatype(person ? kPedestrian : kSedan);
			// Movers start on a grid of 11 columns in game units, 100 to the metre. For i = 12,
			// column 1 and row 1 give (-3700, -2000), so the body starts at (-37, -20).
			const float x = (i % 11) * 1000.0f - 4700.0f, y = (i / 11) * 1500.0f - 3500.0f;
			if (person)
			{
				physics::b2BodyDef def;
				def.position.Set(x / 100.0f, y / 100.0f);
				m.body = world->CreateBody(&def);
				physics::b2CircleDef disc;
				disc.radius = 0.3f;
				// The density is the wanted mass over the disc's area, pi times 0.3 squared, so
				// that SetMassFromShapes arrives back at 70 kg. A change of radius needs the 0.09
				// changed with it.
				disc.density = m.mass / (3.14159265f * 0.09f);
				m.body->CreateShape(&disc);
				m.body->SetMassFromShapes();
			}
			else
			{
				// The build call puts the new body into the vehicle, so it has to come before the
				// body is read on the next line.
				sedan_chassis::build(*static_cast<BenchVehicle*>(owner), x, y, false);
				m.body = static_cast<BenchVehicle*>(owner)->body;
			}
			m.body->SetUserData(new PhysicsBodyData(owner, 0, 0, 0, 0, 0, -1, 0, 0));
			auto* attributes = new PhysicAttributes;
			// A person has one record; a car has five, one for the chassis and one for each of its
			// four wheels.
			attributes->create(person ? 1 : 5, m.body, false);
			owner->setPhysicAttributes(attributes);
			m.owner = owner;
			movers.push_back(m);
		}
		// Positions and boxes already match the bodies when the first step makes its callbacks.
		place();
	}
	~StepScene()
	{
		// The attributes were created on the bodies, so they are taken off while the world still
		// exists. The owners go last, because the bodies' user data points to them until the world
		// is destroyed.
		for (SMover& m : movers)
			m.owner->setPhysicAttributes(nullptr);
		PhysicAttributes::destroyWorld();
		vehicles.clear();
		characters.clear();
	}

	//! The owners where their bodies are, with the heights of a person (180) or a car (150).
	void place()
	{
		for (SMover& m : movers)
		{
			const physics::b2Vec2 at = m.body->GetPosition();
			const lumora::core::vector3df p(at.x * 100.0f, at.y * 100.0f, 0.0f);
			m.owner->LevelObject::setPosition(p);
			// The mass tells the two kinds apart: persons weigh 70, cars 1000. A car at (10, -20)
			// m gets a box from (890, -2110) to (1110, -1890), 150 high.
			const float r = m.mass < 100.0f ? 30.0f : 110.0f;
			const lumora::core::aabbox3df box(p.X - r, p.Y - r, 0.0f, p.X + r, p.Y + r, m.mass < 100.0f ? 180.0f : 150.0f);
			if (auto* c = dynamic_cast<BenchCharacter*>(m.owner))
				c->box = box;
			else
				static_cast<BenchVehicle*>(m.owner)->box = box;
		}
	}

	void step()
	{
		for (SMover& m : movers)
		{
			const physics::b2Vec2 v = m.body->GetLinearVelocity();
			m.heading += m.turn;
			// The force is proportional to the gap between wanted and present velocity.
			// Multiplying by the mass makes the acceleration four times the gap for persons and
			// cars alike, so one step of 1/60 s closes about a fifteenth of it: a car at rest that
			// wants 8 m/s gains about 0.53. Pushing at the centre of mass adds no spin.
			const float fx = m.mass * (std::cos(m.heading) * m.speed - v.x) * 4.0f;
			const float fy = m.mass * (std::sin(m.heading) * m.speed - v.y) * 4.0f;
			m.body->ApplyForce(physics::b2Vec2(fx, fy), m.body->GetWorldCenter());
		}
		world->Step(kDt, 10);
		// This runs after Step has returned, outside the world's callbacks, where Box2D allows
		// bodies to be changed. The records are reset and the owners moved after that, ready for
		// the next step. The plain world makes the same calls, so their fixed cost is on both
		// sides.
		PhysicsContactListener::runQueued();
		for (SMover& m : movers)
			m.owner->getPhysicAttributes()->resetState();
		place();
	}

	// Both pointers are borrowed: the world owns the body, and the scene's characters or vehicles
	// vector owns the owner. The heading is in radians and the turn is added to it once per step.
	struct SMover
	{
		float heading, turn, speed, mass;
		physics::b2Body* body;
		LevelObject* owner;
	};
	// The destructor destroys the world before any member goes, so the filter, the listener and
	// both callback objects outlive the world that calls them.
	physics::b2World* world = nullptr;
	std::unique_ptr<PhysicsContactFilter> filter;
	std::unique_ptr<PhysicsContactListener> listener;
	CountedGame counted;
	PassThrough pass;
	std::vector<std::unique_ptr<BenchCharacter>> characters;
	std::vector<std::unique_ptr<BenchVehicle>> vehicles;
	std::vector<SMover> movers;
};

void BM_StepWithTheGameFilterAndListener(benchmark::State& state)
{
	constexpr int kSteps = 300, kWarmUp = 60;
	double gameNs = 0, plainNs = 0, pairs = 0, blocks = 0, plainBlocks = 0;
	long filterCalls = 0, persist = 0;
	for (auto _ : state)
	{
		{
			// The inner block destroys this scene before the other is built. Both use the one
			// world held by PhysicAttributes, so they cannot exist together.
			StepScene plain(false);
			for (int i = 0; i < kWarmUp; ++i)
				plain.step();
			const std::uint64_t before = bench::mallocCalls();
			const auto start = Clock::now();
			for (int i = 0; i < kSteps; ++i)
				plain.step();
			plainNs += elapsedNs(start, Clock::now());
			plainBlocks += double(bench::mallocCalls() - before);
		}
		StepScene game(true);
		for (int i = 0; i < kWarmUp; ++i)
			game.step();
		// Warm-up calls are dropped here, so the per-step averages cover exactly the timed steps.
		game.counted.filterCalls = game.counted.persistPoints = 0;
		const std::uint64_t before = bench::mallocCalls();
		const auto start = Clock::now();
		for (int i = 0; i < kSteps; ++i)
		{
			game.step();
			// The list's length is sampled after each step and later divided by the number of
			// steps, giving an average instead of the final length.
			pairs += ContactPairList::count();
		}
		gameNs += elapsedNs(start, Clock::now());
		blocks += double(bench::mallocCalls() - before);
		filterCalls += game.counted.filterCalls;
		persist += game.counted.persistPoints;
	}
	// Three iterations of 300 steps make 900, the divisor for all the per-step counters.
	const double steps = double(state.iterations()) * kSteps;
	reportRatio(state, gameNs, plainNs, kSteps, "steps");
	state.counters["filter_calls_per_step"] = double(filterCalls) / steps;
	state.counters["persist_points_per_step"] = double(persist) / steps;
	state.counters["pair_list_length"] = pairs / steps;
	// New pairs of moving bodies take list nodes and the library's contacts grow its pools: both
	// counts are shown, the game's beside the pass-through world's.
	state.counters["heap_blocks_per_step"] = blocks / steps;
	state.counters["plain_heap_blocks_per_step"] = plainBlocks / steps;
}
// The time the library prints also covers building both scenes and their warm-up; the ratio is
// taken from the inner clocks and leaves these out.
BENCHMARK(BM_StepWithTheGameFilterAndListener)->Unit(benchmark::kMillisecond)->Iterations(3);

//! 20 vehicles, each inside ten static slabs (200 pairs), none of which the bit rules let meet.
struct PairScene
{
	// No step is ever run here. The pairs are appended by hand, so the list keeps exactly 200
	// entries for the whole benchmark.
	PairScene()
	{
		LevelObject::setCategoryOf(kSedan, 3);
		PhysicAttributes::createWorld();
		physics::b2World* world = PhysicAttributes::world();
		for (int v = 0; v < 20; ++v)
		{
			vehicles.push_back(std::make_unique<BenchVehicle>());
			BenchVehicle& car = *vehicles.back();
			car.setMetatype(kSedan);
			const float x = float(v % 5) * 1000.0f, y = float(v / 5) * 1000.0f;
			physics::b2Shape* shape = sedan_chassis::build(car, x, y, false);
			car.body->SetUserData(new PhysicsBodyData(&car, 0, 0, 0, 0, 0, -1, 0, 0));
			physics::b2FilterData apart;
			// With group 0 on both sides Box2D's rule compares masks with categories: 0 & 2 is 0,
			// so a car and a slab never collide.
			apart.categoryBits = 2;
			apart.maskBits = 0;
			apart.groupIndex = 0;
			shape->SetFilterData(apart);
			car.box = lumora::core::aabbox3df(x - 100.0f, y - 140.0f, 0.0f, x + 100.0f, y + 140.0f, 150.0f);
			const float wx[4] = {-80.0f, 80.0f, -80.0f, 80.0f}, wy[4] = {-120.0f, -120.0f, 120.0f, 120.0f};
			// Contact points are in world units, as the slab tests need, not relative to the car.
			for (int j = 0; j < 4; ++j)
				car.getWheel(j)->contactPoint = lumora::core::vector3df(x + wx[j], y + wy[j], 0.0f);
			auto* attributes = new PhysicAttributes;
			attributes->create(5, car.body, false);
			car.setPhysicAttributes(attributes);
			list.push_back(&car);
			for (int k = 0; k < 10; ++k)
			{
				// Even and odd slabs carry different height data, five of each per car, so both
				// sorts are present in equal number.
				const bool ramp = k % 2 == 0;
				physics::b2BodyDef at;
				// The slabs shift from -0.5 m to +0.4 m across the car. All ten cover its centre,
				// but not every wheel: the first spans -1.5 to 0.5 m, which holds the wheels at
				// -0.8 and misses those at 0.8. The point tests thus give both hits and misses.
				at.position.Set(x / 100.0f + float(k - 5) * 0.1f, y / 100.0f);
				at.userData = new PhysicsBodyData(nullptr, ramp ? -999999.0f : 0.0f, ramp ? 60.0f : 20.0f, 0.0f, 30.0f, 0, -1, 60.0f, 60.0f);
				physics::b2PolygonDef slab;
				slab.SetAsBox(1.0f, 1.5f);
				slab.filter.categoryBits = 2;
				slab.filter.maskBits = 0;
				physics::b2Shape* s = world->CreateBody(&at)->CreateShape(&slab);
				// The static shape goes first and the car's second; the reference loop relies on
				// this when it finds the car through objectShape.
				ContactPairList::append(s, shape);
			}
		}
	}
	~PairScene()
	{
		for (LevelObject* v : list)
			v->setPhysicAttributes(nullptr);
		// The list is global and holds pointers to shapes, so it is emptied before the world that
		// owns them is destroyed.
		ContactPairList::clear();
		PhysicAttributes::destroyWorld();
	}
	std::vector<std::unique_ptr<BenchVehicle>> vehicles;
	std::vector<LevelObject*> list;
};

void BM_UpdateAllOverTwoHundredPairs(benchmark::State& state)
{
	constexpr int kFrames = 2000, kWarmUp = 50;
	PairScene scene;
	for (int i = 0; i < kWarmUp; ++i)
		PhysicsUpdate::updateAll(scene.list);
	double gameNs = 0, plainNs = 0, blocks = 0;
	long hits = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		auto start = Clock::now();
		for (int i = 0; i < kFrames; ++i)
		{
			// Each frame starts from reset records, so what one update leaves behind does not
			// carry into the next.
			for (LevelObject* v : scene.list)
				v->getPhysicAttributes()->resetState();
			PhysicsUpdate::updateAll(scene.list);
		}
		gameNs += elapsedNs(start, Clock::now());
		blocks += double(bench::mallocCalls() - before);
		// The plain reference: the same point tests, pair by pair and record by record.
		start = Clock::now();
		for (int i = 0; i < kFrames; ++i)
		{
			SContactPair* head = ContactPairList::head();
			// The list is circular and its head is a sentinel, not a pair: the walk starts after
			// it and stops on coming back to it. An empty list would do no turns.
			for (SContactPair* p = head->next; p != head; p = p->next)
			{
				auto* car = static_cast<BenchVehicle*>(ContactPairList::ownerOf(p->objectShape));
				const physics::b2XForm form = p->staticShape->GetBody()->GetXForm();
				for (int r = 0; r < 5; ++r)
				{
					// Record 0 is tested at the car's position and records 1 to 4 at wheels 0 to
					// 3. The factor 0.01 turns game units into metres. Over 200 pairs this makes
					// 1000 tests a frame.
					const lumora::core::vector3df at = r == 0 ? car->getPosition() : car->getWheel(r - 1)->contactPoint;
					hits += p->staticShape->TestPoint(form, physics::b2Vec2(at.X * 0.01f, at.Y * 0.01f)) ? 1 : 0;
				}
			}
			benchmark::DoNotOptimize(hits);
		}
		plainNs += elapsedNs(start, Clock::now());
	}
	reportRatio(state, gameNs, plainNs, kFrames, "frames");
	state.counters["pairs"] = ContactPairList::count();
	state.counters["heap_blocks_per_frame"] = blocks / (double(state.iterations()) * kFrames);
}
BENCHMARK(BM_UpdateAllOverTwoHundredPairs)->Unit(benchmark::kMillisecond);

//! 20 cars with the sedan's chassis, wheels and records, each driven by a computer character in
//! a wide circle; or, for the reference, the same bodies pushed by a plain force.
struct DriveScene
{
	static constexpr int kCars = 20;
	static constexpr int kSubSteps = 6;

	explicit DriveScene(bool driving) : driving(driving)
	{
		LevelObject::setCategoryOf(kSedan, 3);
		PhysicAttributes::createWorld();
		const float attach[4][2] = {{-90.0f, -135.0f}, {90.0f, -135.0f}, {-90.0f, 135.0f}, {90.0f, 135.0f}};
		for (int i = 0; i < kCars; ++i)
		{
			cars.push_back(std::make_unique<Car>());
			Car& car = *cars.back();
			car.setMetatype(kSedan);
			// Far apart: the circles they drive never meet, so both worlds step lone bodies.
			const float x = float(i % 5) * 10000.0f, y = float(i / 5) * 10000.0f;
			sedan_chassis::build(car, x, y, false);
			// A sleeping body is skipped by the solver, which would make a world look cheaper than
			// it is; keeping all bodies awake gives both worlds the same load.
			car.body->AllowSleeping(false);
			auto* node = new lumora::scene::CEmptySceneNode();
			node->setPosition(lumora::core::vector3df(x, y, 0.0f));
			node->updateAbsolutePosition(false);
			car.setSceneNode(node);
			// This gives up the reference held since creation, and so must follow setSceneNode.
			node->drop();
			auto* attributes = new PhysicAttributes;
			attributes->create(5, car.body, false);
			car.setPhysicAttributes(attributes);
			for (int j = 0; j < 4; ++j)
			{
				WheelRecord& wheel = car.wheels[j];
				wheel.attachPoint.set(attach[j][0], attach[j][1], 0.0f);
				wheel.contactPoint.set(x + attach[j][0], y + attach[j][1], 0.0f);
				// Each wheel carries a quarter of the mass, so the four loads add up to the whole
				// car from the first driving step.
				wheel.load = sedan_chassis::kMass * 0.25f;
				wheel.grounded = 1;
			}
			car.cruiseSpeed = car.maxSpeed = 15.0f;
			car.maxCompression = car.maxExtension = 20.0f;
			car.maxSteerAngle = 30.0f;
			car.driftThreshold = 100.0f;
			// One character drives all 20 cars. It is declared before them and so outlives them,
			// and the destructor still clears each pointer first.
			car.driver = &driver;
		}
	}
	~DriveScene()
	{
		for (auto& car : cars)
		{
			car->driver = nullptr;
			car->setPhysicAttributes(nullptr);
			// Bodies are destroyed one by one while the world exists, and the pointer is cleared
			// so that the car's own destructor finds no dangling body.
			PhysicAttributes::world()->DestroyBody(car->body);
			car->body = nullptr;
		}
		cars.clear();
		PhysicAttributes::destroyWorld();
	}

	//! One frame: six sub-steps, each the cars' driving step (or the plain push), the world's
	//! step, and the chassis frames (or nothing).
	void frame()
	{
		physics::b2World* world = PhysicAttributes::world();
		// Each sub-step advances the world by the full kDt, so one frame covers 0.1 s of simulated
		// time and the 120 warm-up frames cover 12 s.
		for (int k = 0; k < kSubSteps; ++k)
		{
			for (auto& car : cars)
			{
				car->driveForce = 800.0f;
				car->steerAmount = 0.2f;
				if (driving)
					car->stepDriving(kDt);
				else
				{
					const physics::b2Mat22 r = car->body->GetXForm().R;
					// The push goes against the body's y axis, towards the wheels attached at y =
					// -135. For an unturned car, col2 is (0, 1) and the force is (0, -1600).
					car->body->ApplyForce(physics::b2Vec2(-r.col2.x * 1600.0f, -r.col2.y * 1600.0f),
						car->body->GetWorldCenter());
				}
			}
			world->Step(kDt, 10);
			// The chassis frames come after the world's step, so they are computed from the
			// transforms it has just produced.
			if (driving)
				for (auto& car : cars)
					car->updateChassisFrame();
		}
	}

	bool driving;
	Character driver;
	std::vector<std::unique_ptr<Car>> cars;
};

void BM_StepDrivingOfTwentyCarsAtSixSubSteps(benchmark::State& state)
{
	constexpr int kFrames = 200, kWarmUp = 120;
	double gameNs = 0, plainNs = 0, blocks = 0;
	for (auto _ : state)
	{
		{
			// This scene must be gone before the driving one is built, since both create and
			// destroy the same shared world.
			DriveScene plain(false);
			for (int i = 0; i < kWarmUp; ++i)
				plain.frame();
			const auto start = Clock::now();
			for (int i = 0; i < kFrames; ++i)
				plain.frame();
			plainNs += elapsedNs(start, Clock::now());
		}
		DriveScene game(true);
		for (int i = 0; i < kWarmUp; ++i)
			game.frame();
		const std::uint64_t before = bench::mallocCalls();
		const auto start = Clock::now();
		for (int i = 0; i < kFrames; ++i)
			game.frame();
		gameNs += elapsedNs(start, Clock::now());
		blocks += double(bench::mallocCalls() - before);
	}
	reportRatio(state, gameNs, plainNs, kFrames, "frames");
	state.counters["heap_blocks_per_frame"] = blocks / (double(state.iterations()) * kFrames);
}
BENCHMARK(BM_StepDrivingOfTwentyCarsAtSixSubSteps)->Unit(benchmark::kMillisecond)->Iterations(5);

//! Five segments of 200 vertices in plain arrays, always resident; counts its maps.
class BenchKnockOffMesh : public IKnockOffMesh
{
public:
	// A vertex takes 32 bytes with its position in the first 12; the rest stay zero. Readers must
	// advance by the stride, not by the size of a position.
	static constexpr std::uint32_t kStride = 32;
	BenchKnockOffMesh() : bytes(5 * 200 * kStride)
	{
		for (std::uint32_t v = 0; v < 5 * 200; ++v)
		{
			// The remainders bound the coordinates: at most 16 * 3 = 48, 12 * 3 = 36 and 6 * 3 =
			// 18, which are the upper corners of the boxes set below. Changing a modulus means
			// changing the boxes too.
			const float p[3] = {float(v % 17) * 3.0f, float(v % 13) * 3.0f, float(v % 7) * 3.0f};
			std::memcpy(&bytes[v * kStride], p, sizeof(p));
		}
		for (auto& b : boxes)
			b = lumora::core::aabbox3df(0.0f, 0.0f, 0.0f, 48.0f, 36.0f, 18.0f);
	}
	void lock() override {}
	void unlock() override {}
	bool isResident(std::int32_t s) override { return s >= 0 && s < 5; }
	std::uint32_t vertexCount(std::int32_t) override { return 200; }
	std::uint8_t* mapPositions(std::int32_t s, std::uint32_t& stride) override
	{
		++maps;
		stride = kStride;
		// Segments lie one after another, so segment 2 starts at byte 12800. The vector is never
		// resized, which keeps the pointer valid for the mesh's whole life.
		return &bytes[std::size_t(s) * 200 * kStride];
	}
	void unmapPositions(std::int32_t) override {}
	lumora::core::aabbox3df* box(std::int32_t s) override { return &boxes[s]; }
	void markRestored(std::int32_t) override {}
	void notifyVisibilityChanged() override {}
	std::vector<std::uint8_t> bytes;
	lumora::core::aabbox3df boxes[5];
	long maps = 0;
};

void BM_SyncBatchedBodyOfFiveFlyingProps(benchmark::State& state)
{
	constexpr int kFrames = 2000;
	PhysicAttributes::createWorld();
	BenchKnockOffMesh mesh;
	PhysicsUpdate::setKnockOffMesh(&mesh);
	physics::b2BodyDef def;
	physics::b2Body* propBody = PhysicAttributes::world()->CreateBody(&def);
	physics::b2PolygonDef box;
	box.SetAsBox(0.2f, 0.2f);
	// The prop's shape is made while the definition still has its default density of zero. The
	// density set next applies to the hitter alone, whose 0.4 m square then gives it a mass of
	// 0.16.
	physics::b2Shape* prop = propBody->CreateShape(&box);
	box.density = 1.0f;
	physics::b2Body* hitterBody = PhysicAttributes::world()->CreateBody(&def);
	physics::b2Shape* hitter = hitterBody->CreateShape(&box);
	hitterBody->SetMassFromShapes();
	for (int i = 0; i < 5; ++i)
	{
		SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[i];
		// All five slots share the same two shapes; they differ in their segment and in the
		// hitter's velocity, which runs from 4 to 8 along x.
		s.propShape = prop;
		s.hitterShape = hitter;
		s.hitterVelocity[0] = 4.0f + float(i);
		s.hitterVelocity[1] = 2.0f;
		s.launchVelocity[0] = 0.0f; // in place, so that the numbers stay small for the whole run
		s.launchVelocity[1] = 0.0f;
		s.launchVelocity[2] = 0.0f;
		s.segment = i;
		// The value is far above the 32,000 that 2000 frames of 16 add up to in one iteration, so
		// the props stay in flight while they are timed.
		s.timeLeft = 1 << 30;
	}
	// One call per slot before the counters are read keeps first-use work out of the figures.
	for (int i = 0; i < 5; ++i)
		PhysicsUpdate::syncBatchedBody(i, 16);
	double gameNs = 0, plainNs = 0, blocks = 0;
	long maps = 0;
	std::vector<float> plain(5 * 200 * 3);
	for (std::size_t v = 0; v < plain.size(); ++v)
		plain[v] = float(v % 11);
	for (auto _ : state)
	{
		const long mapsBefore = mesh.maps;
		const std::uint64_t before = bench::mallocCalls();
		auto start = Clock::now();
		for (int f = 0; f < kFrames; ++f)
			for (int i = 0; i < 5; ++i)
				PhysicsUpdate::syncBatchedBody(i, 16);
		gameNs += elapsedNs(start, Clock::now());
		blocks += double(bench::mallocCalls() - before);
		maps += mesh.maps - mapsBefore;
		// The plain reference: the same quaternion turn of every vertex about a centre.
		start = Clock::now();
		for (int f = 0; f < kFrames; ++f)
			for (int i = 0; i < 5; ++i)
			{
				const float half = 0.5f * 0.008726646f * 16.0f;
				// The axis has length 1 (0.2 + 0.8 under the root) and lies at right angles to the
				// first slot's hitter velocity, (4, 2). The half angle is about 0.07 radians, so
				// each frame turns the vertices by about 0.14.
				const float q[3] = {0.4472136f * std::sin(half), -0.8944272f * std::sin(half), 0.0f}, w = std::cos(half);
				float* p = &plain[std::size_t(i) * 600];
				for (int v = 0; v < 200; ++v, p += 3)
				{
					// With t = q x p and u = q x t, the turned point is p + 2wt + 2u. Both
					// products are finished before p is written, because they need its old
					// coordinates. A unit quaternion keeps lengths, so the values do not grow over
					// many frames.
					const float t[3] = {q[1] * p[2] - q[2] * p[1], q[2] * p[0] - q[0] * p[2], q[0] * p[1] - q[1] * p[0]};
					const float u[3] = {q[1] * t[2] - q[2] * t[1], q[2] * t[0] - q[0] * t[2], q[0] * t[1] - q[1] * t[0]};
					for (int k = 0; k < 3; ++k)
						p[k] += 2.0f * w * t[k] + 2.0f * u[k];
				}
			}
		benchmark::DoNotOptimize(plain.data());
		plainNs += elapsedNs(start, Clock::now());
	}
	const double frames = double(state.iterations()) * kFrames;
	reportRatio(state, gameNs, plainNs, kFrames, "frames");
	// Mapping each segment once per call would give 1 here; the warm-up calls are not counted.
	state.counters["maps_per_prop_per_frame"] = double(maps) / (frames * 5);
	state.counters["heap_blocks_per_frame"] = blocks / frames;
	// The mesh is a local object, so the global pointer to it is cleared before the function
	// returns.
	PhysicsUpdate::setKnockOffMesh(nullptr);
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_SyncBatchedBodyOfFiveFlyingProps)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
