// Cost of a step through the physics layer against the same world built on the bare library, in
// the same run: 40 circles (characters) and 15 boxes (cars) steering among 300 static slabs, 600
// steps of 1/60 s with counting callbacks on both sides.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "physics/Box2D.h"

#include <box2d/box2d.h>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 600;
constexpr float kDt = 1.0f / 60.0f;
// Both worlds get this count: the layer's Step takes it once, the bare Step twice, for its
// velocity and its position passes. Changing it on one side only would make the ratio compare
// different amounts of solving.
constexpr int kIterations = 10;

struct SMover
{
	// Angles are in radians, and turn is added to heading once per step. hx and hy are half
	// extents; radius and the half extents are both filled in, and the circle flag decides which
	// of them the worlds use.
	float x, y, heading, turn, speed, radius, hx, hy, mass;
	bool circle;
};

struct SSlab
{
	float x, y, hx, hy, angle;
};

// The scene, the same for both worlds: slabs on a 20 x 15 grid of cells 6 units wide, each a wall
// 4 x 0.5 turned one way or the other; movers in the cells between them.
struct SScene
{
	SScene()
	{
		// The fixed seed gives the same scene on each run, so timings can be compared between
		// runs.
		std::mt19937 random(20240601u);
		std::uniform_real_distribution<float> unit(0.0f, 1.0f);
		for (int i = 0; i < 300; ++i)
		{
			const int cx = i % 20, cy = i / 20;
			// Centres run from -57 to 57 across and from -42 to 42 up. Neighbouring cells
			// alternate: cell (0, 0) has an even sum and gets the quarter turn, cell (1, 0) lies
			// flat.
			slabs.push_back({cx * 6.0f - 57.0f, cy * 6.0f - 42.0f, 2.0f, 0.25f, (cx + cy) % 2 ? 0.0f : 1.5707963f});
		}
		for (int i = 0; i < 55; ++i)
		{
			const bool circle = i < 40;
			SMover m;
			// The movers form 11 columns and 5 rows: i = 12 is column 1, row 1, at (-37, -20).
			m.x = (i % 11) * 10.0f - 50.0f + 3.0f;
			m.y = (i / 11) * 15.0f - 38.0f + 3.0f;
			m.heading = unit(random) * 6.2831853f;
			m.turn = (unit(random) - 0.5f) * 0.05f;
			// Both branches draw one number, so a mover takes three draws whichever kind it is.
			// Circles get speeds from 1.5 to 3.5, boxes from 4 to 10.
			m.speed = circle ? 1.5f + 2.0f * unit(random) : 4.0f + 6.0f * unit(random);
			m.circle = circle;
			m.radius = 0.3f;
			m.hx = 1.0f;
			m.hy = 0.5f;
			m.mass = circle ? 70.0f : 1000.0f;
			movers.push_back(m);
		}
	}

	std::vector<SSlab> slabs;
	std::vector<SMover> movers;
};

const SScene& scene()
{
	// Built on the first call, which comes from a world's constructor while the benchmark's timer
	// is paused. The worlds copy the movers out of it, because steering changes their headings.
	static const SScene s;
	return s;
}

// The force that brings a body's velocity to its heading's within a few steps.
void steer(SMover& m, float vx, float vy, float& fx, float& fy)
{
	m.heading += m.turn;
	// Mass cancels out, leaving an acceleration of 4 times the velocity gap. Over a step of 1/60 s
	// that closes 1/15 of the gap: 3 units per second short gains about 0.2 in one step.
	fx = m.mass * (std::cos(m.heading) * m.speed - vx) * 4.0f;
	fy = m.mass * (std::sin(m.heading) * m.speed - vy) * 4.0f;
}

struct SCounts
{
	long filterCalls = 0;
	long persistPoints = 0;
	long events = 0;
};

// ---- Through the layer -------------------------------------------------------------------------

struct LayerCounters : physics::b2ContactListener, physics::b2ContactFilter
{
	bool ShouldCollide(physics::b2Shape* a, physics::b2Shape* b) override
	{
		++counts.filterCalls;
		// Deferring to the base class keeps its own filtering rule, so the override adds only the
		// count.
		return physics::b2ContactFilter::ShouldCollide(a, b);
	}
	void Add(const physics::b2ContactPoint*) override { ++counts.events; }
	void Persist(const physics::b2ContactPoint*) override { ++counts.persistPoints; }
	void Remove(const physics::b2ContactPoint*) override { ++counts.events; }
	void Result(const physics::b2ContactResult*) override { ++counts.events; }
	SCounts counts;
};

struct LayerWorld
{
	LayerWorld() : movers(scene().movers)
	{
		physics::b2AABB box;
		box.lowerBound.Set(-2000.0f, -2000.0f);
		// At a top speed of 10, the 10 simulated seconds carry a mover about 100 units, far from
		// these bounds.
		box.upperBound.Set(2000.0f, 2000.0f);
		world = new physics::b2World(box, physics::b2Vec2(0.0f, 0.0f), true);
		world->SetWarmStarting(true);
		world->SetContinuousPhysics(false);
		// The world is handed the address of a member, so a LayerWorld must stay where it was
		// built while its world lives.
		world->SetContactListener(&counters);
		world->SetContactFilter(&counters);
		for (const SSlab& s : scene().slabs)
		{
			physics::b2BodyDef def;
			def.position.Set(s.x, s.y);
			def.angle = s.angle;
			physics::b2PolygonDef shape;
			shape.SetAsBox(s.hx, s.hy);
			world->CreateBody(&def)->CreateShape(&shape);
		}
		for (const SMover& m : movers)
		{
			physics::b2BodyDef def;
			def.position.Set(m.x, m.y);
			physics::b2Body* body = world->CreateBody(&def);
			if (m.circle)
			{
				physics::b2CircleDef shape;
				shape.radius = m.radius;
				// Density is worked back from the wanted mass: 70 over an area of about 0.283
				// gives roughly 248. For the boxes below, 1000 over an area of 2 gives 500.
				shape.density = m.mass / (physics::kPi * m.radius * m.radius);
				body->CreateShape(&shape);
			}
			else
			{
				physics::b2PolygonDef shape;
				shape.SetAsBox(m.hx, m.hy);
				shape.density = m.mass / (4.0f * m.hx * m.hy);
				body->CreateShape(&shape);
			}
			// Has to follow CreateShape, as the mass comes from the shapes already on the body.
			body->SetMassFromShapes();
			bodies.push_back(body);
		}
		// Drops whatever was counted while the scene was being built, so the totals cover the
		// steps alone.
		counters.counts = SCounts();
	}
	~LayerWorld() { delete world; }

	void step()
	{
		// bodies[i] belongs to movers[i], since the constructor fills bodies in mover order.
		// Pushing at the centre of mass moves the body without turning it.
		for (size_t i = 0; i < bodies.size(); ++i)
		{
			const physics::b2Vec2 v = bodies[i]->GetLinearVelocity();
			float fx, fy;
			steer(movers[i], v.x, v.y, fx, fy);
			bodies[i]->ApplyForce(physics::b2Vec2(fx, fy), bodies[i]->GetWorldCenter());
		}
		world->Step(kDt, kIterations);
	}

	std::vector<SMover> movers;
	physics::b2World* world;
	std::vector<physics::b2Body*> bodies;
	LayerCounters counters;
};

// ---- On the bare library -----------------------------------------------------------------------

struct BareCounters : ::b2ContactListener, ::b2ContactFilter
{
	bool ShouldCollide(::b2Fixture* a, ::b2Fixture* b) override
	{
		++counts.filterCalls;
		return ::b2ContactFilter::ShouldCollide(a, b);
	}
	void BeginContact(::b2Contact*) override { ++counts.events; }
	void EndContact(::b2Contact*) override { ++counts.events; }
	// PreSolve comes once per touching contact, not once per point, so adding the manifold's point
	// count gives a per-point figure to set beside the layer's Persist count.
	void PreSolve(::b2Contact* contact, const ::b2Manifold*) override { counts.persistPoints += contact->GetManifold()->pointCount; }
	void PostSolve(::b2Contact*, const ::b2ContactImpulse*) override { ++counts.events; }
	SCounts counts;
};

struct BareWorld
{
	BareWorld() : movers(scene().movers), world(::b2Vec2(0.0f, 0.0f))
	{
		world.SetWarmStarting(true);
		world.SetContinuousPhysics(false);
		world.SetContactListener(&counters);
		world.SetContactFilter(&counters);
		for (const SSlab& s : scene().slabs)
		{
			::b2BodyDef def;
			def.position.Set(s.x, s.y);
			def.angle = s.angle;
			::b2PolygonShape shape;
			shape.SetAsBox(s.hx, s.hy);
			// A body definition is static by default, so the slabs need neither a type nor a
			// density.
			world.CreateBody(&def)->CreateFixture(&shape, 0.0f);
		}
		for (const SMover& m : movers)
		{
			::b2BodyDef def;
			// Without this the body would be static, and the steering forces would have no effect
			// on it.
			def.type = b2_dynamicBody;
			def.position.Set(m.x, m.y);
			::b2Body* body = world.CreateBody(&def);
			if (m.circle)
			{
				::b2CircleShape shape;
				shape.m_radius = m.radius;
				// CreateFixture updates the body's mass itself when the density is positive, so no
				// separate mass call follows.
				body->CreateFixture(&shape, m.mass / (3.14159265f * m.radius * m.radius));
			}
			else
			{
				::b2PolygonShape shape;
				shape.SetAsBox(m.hx, m.hy);
				body->CreateFixture(&shape, m.mass / (4.0f * m.hx * m.hy));
			}
			bodies.push_back(body);
		}
	}

	void step()
	{
		for (size_t i = 0; i < bodies.size(); ++i)
		{
			const ::b2Vec2 v = bodies[i]->GetLinearVelocity();
			float fx, fy;
			steer(movers[i], v.x, v.y, fx, fy);
			// The last argument wakes a sleeping body; a force applied to one left asleep would be
			// dropped.
			bodies[i]->ApplyForce(::b2Vec2(fx, fy), bodies[i]->GetWorldCenter(), true);
		}
		world.Step(kDt, kIterations, kIterations);
	}

	std::vector<SMover> movers;
	::b2World world;
	std::vector<::b2Body*> bodies;
	BareCounters counters;
};

template <typename World>
double runEpisode(World& world)
{
	// Timed with its own clock because the benchmark's timer spans both episodes and could not
	// tell them apart.
	const Clock::time_point start = Clock::now();
	for (int i = 0; i < kSteps; ++i)
		world.step();
	return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Both worlds in each iteration, so both see the same machine load.
void BM_LayerOverBareLibrary(benchmark::State& state)
{
	double layerMicros = 0.0, bareMicros = 0.0;
	SCounts layer, bare;
	for (auto _ : state)
	{
		// An episode moves the bodies and turns the headings, so each iteration starts from fresh
		// worlds, built and deleted off the clock.
		state.PauseTiming();
		LayerWorld* layerWorld = new LayerWorld();
		BareWorld* bareWorld = new BareWorld();
		state.ResumeTiming();
		layerMicros += runEpisode(*layerWorld);
		bareMicros += runEpisode(*bareWorld);
		state.PauseTiming();
		layer.filterCalls += layerWorld->counters.counts.filterCalls;
		layer.persistPoints += layerWorld->counters.counts.persistPoints;
		bare.filterCalls += bareWorld->counters.counts.filterCalls;
		bare.persistPoints += bareWorld->counters.counts.persistPoints;
		delete layerWorld;
		delete bareWorld;
		// The timer must be running again when the loop comes round, as the library pauses it
		// itself at the end.
		state.ResumeTiming();
	}
	const double steps = static_cast<double>(state.iterations()) * kSteps;
	state.counters["layer_us_per_step"] = layerMicros / steps;
	state.counters["bare_us_per_step"] = bareMicros / steps;
	// A ratio of 1.2 means the layer's steps took 20% longer than the bare ones.
	state.counters["ratio"] = bareMicros > 0.0 ? layerMicros / bareMicros : 0.0;
	state.counters["filter_calls_per_step"] = layer.filterCalls / steps;
	state.counters["persist_points_per_step"] = layer.persistPoints / steps;
	state.counters["bare_filter_calls_per_step"] = bare.filterCalls / steps;
	state.counters["bare_presolve_points_per_step"] = bare.persistPoints / steps;
}

BENCHMARK(BM_LayerOverBareLibrary)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so this benchmark is built as a program of its own.
BENCHMARK_MAIN();
