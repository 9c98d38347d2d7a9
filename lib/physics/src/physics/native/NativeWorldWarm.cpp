#include "physics/native/NativeWorldWarm.h"

#include "physics/WorldReserve.h"

namespace physics
{

namespace
{

// Bodies that are not enabled take blocks without entering the broad phase: one fixture each,
// boxes and circles as the game's walls.
void warmBodyBlocks(::b2World& world)
{
	::b2BodyDef bodyDef;
	bodyDef.enabled = false;
	::b2PolygonShape box;
	box.SetAsBox(1.0f, 1.0f);
	::b2CircleShape circle;
	circle.m_radius = 1.0f;
	::b2FixtureDef fixtureDef;
	fixtureDef.density = 0.0f;
	::b2Body* warm[kWorldReservedBodies + kWorldReservedCircles] = {};
	int made = 0;
	for (; made < kWorldReservedBodies + kWorldReservedCircles; ++made)
	{
		warm[made] = world.CreateBody(&bodyDef);
		fixtureDef.shape = made < kWorldReservedBodies ? static_cast<const ::b2Shape*>(&box) : &circle;
		warm[made]->CreateFixture(&fixtureDef);
	}
	while (made > 0)
		world.DestroyBody(warm[--made]);
}

// A fixture's proxy list comes from the same allocator as contacts, one proxy per child of its
// shape, and is made even when its body is not enabled. A chain with enough children for a
// contact's size takes a block of the contacts' size class; their chunks stay for the contacts.
void warmContactBlocks(::b2World& world)
{
	constexpr int32 kChildren =
		static_cast<int32>((sizeof(::b2Contact) + sizeof(::b2FixtureProxy) - 1) / sizeof(::b2FixtureProxy));
	::b2Vec2 points[kChildren + 1];
	for (int32 i = 0; i <= kChildren; ++i)
		points[i].Set(static_cast<float>(i), 0.0f);
	::b2ChainShape chain;
	chain.CreateChain(points, kChildren + 1, ::b2Vec2(-1.0f, 0.0f), ::b2Vec2(static_cast<float>(kChildren + 1), 0.0f));
	::b2BodyDef bodyDef;
	bodyDef.enabled = false;
	::b2Body* holder = world.CreateBody(&bodyDef);
	::b2FixtureDef fixtureDef;
	fixtureDef.shape = &chain;
	for (int32 i = 0; i < kWorldReservedPairs; ++i)
		holder->CreateFixture(&fixtureDef);
	world.DestroyBody(holder);
}

// A tree of n leaves holds 2n - 1 nodes, and grows by doubling. Leaves that all have one box,
// taken away in the reverse order of their making, give the nodes back so that the tree hands
// them out again from the first, in order, as a new tree does: the ids stay as without them.
void warmTreeRoom(::b2World& world)
{
	constexpr int kLeaves = kWorldReservedProxies / 2 + 1;
	const ::b2BodyDef bodyDef;
	::b2CircleShape circle;
	circle.m_radius = 1.0f;
	::b2FixtureDef fixtureDef;
	fixtureDef.shape = &circle;
	::b2Body* leaves[kLeaves] = {};
	for (int i = 0; i < kLeaves; ++i)
	{
		leaves[i] = world.CreateBody(&bodyDef);
		leaves[i]->CreateFixture(&fixtureDef);
	}
	for (int i = kLeaves; i-- > 0;)
		world.DestroyBody(leaves[i]);
}

} // namespace

void warmNativeWorld(::b2World& world)
{
	warmBodyBlocks(world);
	warmContactBlocks(world);
	warmTreeRoom(world);
}

} // namespace physics
