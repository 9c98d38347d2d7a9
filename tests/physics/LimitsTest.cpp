/*
 * Runs worlds with small broad-phase limits to see what happens when proxies or pairs run out: the
 * extra shape or overlap is turned down with a log line, and what already exists carries on. A
 * world takes its limits when it is made, so each BroadPhaseLimitsScope has to stand before the
 * PhysicsTestWorld it is meant for.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "fixtures/LogCapture.h"

using namespace physics;

namespace
{

TEST(Limits, AShapeBeyondTheProxyLimitIsRefusedUntilOneGoes)
{
	BroadPhaseLimitsScope limits(4, 16384, 16384, 16383);
	LogCapture log;
	PhysicsTestWorld t;
	EXPECT_EQ(t.world->GetMaxProxies(), 4);
	b2Body* bodies[4];
	// Boxes 2 wide at a spacing of 3 never overlap, so proxies are the one limit in play.
	for (int i = 0; i < 4; ++i)
		bodies[i] = t.box(b2Vec2(3.0f * i, 0.0f), 1.0f, 1.0f);
	EXPECT_EQ(t.world->GetProxyCount(), 4);

	b2BodyDef def;
	b2Body* fifth = t.world->CreateBody(&def);
	b2CircleDef circle;
	EXPECT_EQ(fifth->CreateShape(&circle), nullptr);
	EXPECT_TRUE(log.contains("proxies are all taken")) << log.text();
	EXPECT_EQ(fifth->GetShapeList(), nullptr);

	// Gives back one proxy, which the circle refused above can now take.
	t.world->DestroyBody(bodies[2]);
	EXPECT_NE(fifth->CreateShape(&circle), nullptr);
	EXPECT_EQ(t.world->GetProxyCount(), 4);
}

// Three dynamic boxes each sunk into their own static slab, with room for two pairs only.
TEST(Limits, AnOverlapBeyondThePairLimitGetsNoFilterNoContactAndNoPoints)
{
	BroadPhaseLimitsScope limits(2048, 2, 4096, 4095);
	LogCapture log;
	PhysicsTestWorld t;
	EXPECT_EQ(t.world->GetMaxPairs(), 2);
	EXPECT_EQ(t.world->GetPairTableCapacity(), 4096);
	EXPECT_EQ(t.world->GetPairTableMask(), 4095);
	b2Body* boxes[3];
	for (int i = 0; i < 3; ++i)
	{
		t.box(b2Vec2(10.0f * i, 0.0f), 2.0f, 0.5f);
		boxes[i] = t.box(b2Vec2(10.0f * i, 0.9f), 0.5f, 0.5f, 1.0f);
		// Unhindered, 20 steps at 3 units/s take a box down by 1, from 0.9 to about -0.1, which is
		// how the third is told from the two that are held up.
		boxes[i]->SetLinearVelocity(b2Vec2(0.0f, -3.0f));
	}
	EXPECT_EQ(t.filter.calls, 2);
	EXPECT_EQ(t.world->GetPairCount(), 2);
	EXPECT_TRUE(log.contains("pairs are all taken")) << log.text();

	t.step(20);
	EXPECT_EQ(t.filter.calls, 2);
	for (const auto& e : t.listener.of(RecordingListener::ADD))
	{
		EXPECT_NE(e.point.shape1->GetBody(), boxes[2]) << "the third box got a point";
		EXPECT_NE(e.point.shape2->GetBody(), boxes[2]) << "the third box got a point";
	}
	// Two points for each of the two boxes that have a pair.
	EXPECT_EQ(t.listener.of(RecordingListener::ADD).size(), 4u);
	// The first two rest on their slabs; the third falls through its own.
	EXPECT_GT(boxes[0]->GetPosition().y, 0.9f);
	EXPECT_GT(boxes[1]->GetPosition().y, 0.9f);
	EXPECT_LT(boxes[2]->GetPosition().y, 0.0f);
}

TEST(Limits, AWorldReadsTheLimitsWhenItIsMade)
{
	BroadPhaseLimitsScope limits(4096, 32768, 32768, 32767);
	PhysicsTestWorld t;
	// Lowered after the world was made, so the world must still report 4096.
	gBroadPhaseMaxProxies = 1;
	EXPECT_EQ(t.world->GetMaxProxies(), 4096);
	EXPECT_EQ(t.world->GetMaxPairs(), 32768);
	EXPECT_EQ(t.world->GetPairTableCapacity(), 32768);
	EXPECT_EQ(t.world->GetPairTableMask(), 32767);
}

} // namespace
