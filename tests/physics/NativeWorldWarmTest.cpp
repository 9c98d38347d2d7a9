#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "HeapBytesInUse.h"
#include "physics/WorldReserve.h"
#include "physics/native/NativeWorldWarm.h"

namespace
{

//! The bodies of each contact as it begins, by the order of their making.
class BeginOrder : public ::b2ContactListener
{
public:
	void BeginContact(::b2Contact* contact) override
	{
		begun.emplace_back(contact->GetFixtureA()->GetBody()->GetUserData().pointer,
			contact->GetFixtureB()->GetBody()->GetUserData().pointer);
	}

	std::vector<std::pair<std::uintptr_t, std::uintptr_t>> begun;
};

//! Crowds of circles come, move and go: which pairs the broad phase reports first, and which of
//! two moved proxies reports a pair, follow its proxy ids.
std::vector<std::pair<std::uintptr_t, std::uintptr_t>> crowdPlay(bool warmed)
{
	::b2World world(::b2Vec2(0.0f, 0.0f));
	if (warmed)
		physics::warmNativeWorld(world);
	BeginOrder order;
	world.SetContactListener(&order);
	std::vector<::b2Body*> bodies;
	std::uint32_t seed = 12345;
	auto next = [&seed](float range) {
		seed = seed * 1664525u + 1013904223u;
		return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
	};
	std::uintptr_t made = 0;
	for (int round = 0; round < 12; ++round)
	{
		for (int i = 0; i < 60; ++i)
		{
			::b2BodyDef def;
			def.type = ::b2_dynamicBody;
			def.position.Set(next(40.0f), next(40.0f));
			def.linearVelocity.Set(next(20.0f) - 10.0f, next(20.0f) - 10.0f);
			def.userData.pointer = ++made;
			::b2Body* body = world.CreateBody(&def);
			::b2CircleShape circle;
			circle.m_radius = 0.5f + next(1.5f);
			body->CreateFixture(&circle, 1.0f);
			bodies.push_back(body);
		}
		for (int step = 0; step < 5; ++step)
			world.Step(1.0f / 30.0f, 8, 3);
		// Every third goes, the oldest first, so that the free nodes are handed out in a new order.
		for (std::size_t i = 0; i < bodies.size(); i += 3)
		{
			world.DestroyBody(bodies[i]);
			bodies[i] = nullptr;
		}
		std::erase(bodies, nullptr);
	}
	return std::move(order.begun);
}

TEST(NativeWorldWarm, AWarmedWorldReportsTheSameContactsInTheSameOrderAsANewOne)
{
	const auto fresh = crowdPlay(false);
	ASSERT_GT(fresh.size(), 1000u);
	EXPECT_EQ(crowdPlay(true), fresh);
}

TEST(NativeWorldWarm, ABusyTownsBodiesContactsAndProxiesComeFromWhatTheWarmedWorldKeeps)
{
	for (const bool warmed : {false, true})
	{
		::b2World world(::b2Vec2(0.0f, 0.0f));
		if (warmed)
			physics::warmNativeWorld(world);
		const std::size_t start = heapBytesInUse();
		// As many bodies as the reserve, boxes then circles, in crowds of four on one spot: each
		// crowd makes six contacts, more than the chunks of a new world hold, and the proxies
		// pass the size the tree would otherwise have grown to.
		constexpr int kBodies = physics::kWorldReservedBodies + physics::kWorldReservedCircles;
		for (int i = 0; i < kBodies; ++i)
		{
			::b2BodyDef def;
			def.type = ::b2_dynamicBody;
			def.position.Set(static_cast<float>(i / 4) * 10.0f, 0.0f);
			::b2Body* body = world.CreateBody(&def);
			::b2PolygonShape box;
			box.SetAsBox(1.0f, 1.0f);
			::b2CircleShape circle;
			circle.m_radius = 1.0f;
			body->CreateFixture(i < physics::kWorldReservedBodies ? static_cast<::b2Shape*>(&box) : &circle, 1.0f);
		}
		world.Step(1.0f / 30.0f, 8, 3);
		ASSERT_EQ(world.GetContactCount(), kBodies / 4 * 6);
		const std::size_t grown = heapBytesInUse() - start;
		if (warmed)
			EXPECT_LT(grown, 12000u) << "only the step's pair and move lists may grow";
		else
			EXPECT_GT(grown, 100000u) << "a world never warmed takes chunks for them";
	}
}

} // namespace
