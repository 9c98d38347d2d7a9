#include <gtest/gtest.h>

#include "HeapBytesInUse.h"
#include "PhysicsTestWorld.h"
#include "fixtures/LogCapture.h"
#include "memory/TrackedAllocator.h"
#include "physics/WorldReserve.h"

using namespace physics;

namespace
{

TEST(WorldStep, OneStepMovesABodyAtOneUnitPerSecondBySixtieth)
{
	PhysicsTestWorld t;
	b2Body* body = t.box(b2Vec2(10.0f, -5.0f), 0.5f, 0.5f, 1.0f);
	body->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
	t.step();
	EXPECT_NEAR(body->GetPosition().x, 10.0f + 1.0f / 60.0f, 1e-5f);
	EXPECT_FLOAT_EQ(body->GetPosition().y, -5.0f);
	EXPECT_TRUE(t.world->GetWarmStarting());
	EXPECT_FALSE(t.world->GetContinuousPhysics());
}

// A box slides along a static slab that crosses the world's edge at x = 2000, pressed onto it.
TEST(WorldStep, ABodyLeavingTheBoxFreezesLosesItsPointsAndTakesNoNewPairs)
{
	LogCapture log;
	PhysicsTestWorld t;
	t.box(b2Vec2(2000.0f, -0.5f), 10.0f, 0.5f);
	b2Body* slider = t.box(b2Vec2(1998.0f, 0.5f), 0.5f, 0.5f, 1.0f);
	slider->SetLinearVelocity(b2Vec2(60.0f, 0.0f));

	int frozenAt = 0;
	for (int i = 1; i <= 6 && !frozenAt; ++i)
	{
		slider->ApplyForce(b2Vec2(0.0f, -10.0f), slider->GetWorldCenter());
		t.step();
		if (slider->IsFrozen())
			frozenAt = t.listener.step;
	}
	ASSERT_NE(frozenAt, 0) << "never froze";
	// Frozen once the box's left edge passed 2000: x - 0.5 > 2000.
	const b2Vec2 frozenPosition = slider->GetPosition();
	EXPECT_GT(frozenPosition.x - 0.5f, 2000.0f);
	EXPECT_LT(frozenPosition.x - 0.5f, 2001.1f);
	EXPECT_EQ(t.listener.of(RecordingListener::ADD).size(), 2u);
	EXPECT_EQ(t.listener.of(RecordingListener::REMOVE, frozenAt).size(), 2u);

	const size_t eventsAtFreeze = t.listener.events.size();
	const int callsAtFreeze = t.filter.calls;
	slider->ApplyForce(b2Vec2(0.0f, -10.0f), slider->GetWorldCenter());
	t.step(30);
	EXPECT_TRUE(slider->IsFrozen());
	EXPECT_EQ(slider->GetPosition(), frozenPosition);
	EXPECT_EQ(slider->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
	EXPECT_EQ(t.world->GetPairCount(), 0);
	EXPECT_EQ(t.filter.calls, callsAtFreeze);
	EXPECT_EQ(t.listener.events.size(), eventsAtFreeze);
	EXPECT_FALSE(slider->SetXForm(b2Vec2(1990.0f, 0.5f), 0.0f));
	EXPECT_EQ(t.world->GetProxyCount(), 1);

	size_t frozenLines = 0;
	for (const LogCapture::SLine& line : log.lines())
		frozenLines += line.text.find("frozen") != std::string::npos;
	EXPECT_EQ(frozenLines, 1u) << log.text();
	EXPECT_TRUE(log.contains("body 2 left the world box")) << log.text();
}

TEST(WorldStep, AMoveOutOfTheBoxFreezesAndTellsTheBoundaryListener)
{
	struct Boundary : b2BoundaryListener
	{
		void Violation(b2Body* body) override { bodies.push_back(body); }
		std::vector<b2Body*> bodies;
	} boundary;
	PhysicsTestWorld t;
	t.world->SetBoundaryListener(&boundary);
	b2Body* body = t.box(b2Vec2(0.0f, 0.0f), 0.5f, 0.5f, 1.0f);
	EXPECT_TRUE(body->SetXForm(b2Vec2(1999.0f, 0.0f), 0.0f));
	EXPECT_FALSE(body->SetXForm(b2Vec2(0.0f, -2001.0f), 0.0f));
	EXPECT_TRUE(body->IsFrozen());
	ASSERT_EQ(boundary.bodies.size(), 1u);
	EXPECT_EQ(boundary.bodies[0], body);
}

TEST(WorldStep, WorldBodiesAndShapesComeFromTheTrackedAllocator)
{
	SMemStats before, withWorld, withBody, after;
	MemGetStats(&before);
	{
		PhysicsTestWorld t;
		MemGetStats(&withWorld);
		t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
		MemGetStats(&withBody);
	}
	MemGetStats(&after);
	// The world object, its core, the library's world and the pair table, then the spares it
	// takes at its start (the ground body takes one of them).
	const unsigned reserved = 2 * kWorldReservedBodies + kWorldReservedCircles + kWorldReservedPairs;
	EXPECT_EQ(withWorld.liveBlocks - before.liveBlocks, 4u + reserved);
	// The body and its shape come from the spares.
	EXPECT_EQ(withBody.liveBlocks - withWorld.liveBlocks, 0u);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

TEST(WorldStep, BodiesRemadeAfterOthersWereDestroyedTakeTheirBlocksAndTheWorldFreesThemAll)
{
	SMemStats before, after;
	MemGetStats(&before);
	std::uint64_t remade = 0;
	{
		PhysicsTestWorld t;
		// The walls round a moving object: a few boxes and circles go and others come each frame.
		for (int frame = 0; frame < 6; ++frame)
		{
			// The fixture's own records keep their room, so that only the world's blocks count.
			t.listener.events.clear();
			t.goodbyes.shapes.clear();
			const std::uint64_t start = MemThreadAllocationCount();
			b2Body* bodies[] = {t.box(b2Vec2(1.0f, 1.0f), 1.0f, 0.2f), t.box(b2Vec2(3.0f, 1.0f), 0.2f, 1.0f),
								t.circle(b2Vec2(5.0f, 1.0f), 0.5f, 1.0f)};
			t.step();
			for (b2Body* body : bodies)
				t.world->DestroyBody(body);
			t.step();
			if (frame > 0)
				remade += MemThreadAllocationCount() - start;
		}
	}
	MemGetStats(&after);
	EXPECT_EQ(remade, 0u);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

TEST(WorldStep, TheSparesTakenAtTheStartServeABusyTownAndTheFirstBlockPastThemIsLogged)
{
	LogCapture log;
	PhysicsTestWorld t;
	const std::uint64_t start = MemThreadAllocationCount();
	// Every spare body at once (the ground body holds one already), most with a polygon and some
	// with a circle: none takes a block of the tracked allocator, as the game's walls.
	constexpr int kCircles = 8;
	for (int i = 0; i + 1 + kCircles < kWorldReservedBodies; ++i)
		t.box(b2Vec2(float(i % 40) * 3.0f - 60.0f, float(i / 40) * 3.0f), 1.0f, 1.0f);
	for (int i = 0; i < kCircles; ++i)
		t.circle(b2Vec2(float(i) * 3.0f, -30.0f), 0.5f);
	EXPECT_EQ(MemThreadAllocationCount() - start, 0u);
	EXPECT_FALSE(log.contains("used up")) << log.text();

	t.box(b2Vec2(100.0f, 100.0f), 1.0f, 1.0f);
	t.box(b2Vec2(110.0f, 100.0f), 1.0f, 1.0f);
	EXPECT_GT(MemThreadAllocationCount() - start, 0u) << "past the spares the heap serves";
	size_t grown = 0;
	for (const LogCapture::SLine& line : log.lines())
		grown += line.text.find("spare blocks") != std::string::npos && line.text.find("used up") != std::string::npos;
	EXPECT_EQ(grown, 1u) << log.text();
}

TEST(WorldStep, TheLibrarysWorldTakesTheBlocksOfABusyTownsBodiesAtItsStart)
{
	PhysicsTestWorld t;
	// The library's own blocks come from the C heap: what it holds is measured there. A fresh
	// world would take chunks for the bodies, fixtures, shapes and proxy lists of this many
	// (some 100 KB) and room in its broad phase's tree (some 25 KB); warmed at its start, it has them.
	const std::size_t start = heapBytesInUse();
	for (int i = 0; i < 200; ++i)
		t.box(b2Vec2(float(i % 20) * 3.0f - 30.0f, float(i / 20) * 3.0f), 1.0f, 1.0f);
	const std::size_t grown = heapBytesInUse() - start;
	EXPECT_LT(grown, 4096u);
}

} // namespace
