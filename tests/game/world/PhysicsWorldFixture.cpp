/*
 * Sets up the shared navigation mesh and physics world around a test and reads plain walls back
 * out of that world. A test calls loadLevel first, makes its objects through object(), which
 * records them in mObjects, and can then ask walls() for the bodies that have no owner.
 */
#include "PhysicsWorldFixture.h"

#include <physics/Box2D.h>

#include "Game/World/NavMesh.h"
#include "Game/World/PhysicsBodyData.h"
#include "NavMeshFixtures.h"

void PhysicsWorldTest::TearDown()
{
	for (PhysicAttributes* o : mObjects)
	{
		o->destroy();
		delete o;
	}
	mObjects.clear();
	PhysicAttributes::unloadNavMesh();
	PhysicAttributes::destroyWorld();
}

void PhysicsWorldTest::loadLevel(const NavMeshWriter& writer)
{
	const std::string bytes = nav_fixtures::bytesOf(writer);
	// A failed ASSERT returns from loadLevel only: no world is made, yet the calling test goes on
	// and walls() gives an empty list.
	ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "fixture"));
	PhysicAttributes::createWorld();
}

PhysicAttributes& PhysicsWorldTest::object(int records, bool takeSlot)
{
	PhysicAttributes* o = new PhysicAttributes;
	o->create(records, nullptr, takeSlot);
	mObjects.push_back(o);
	return *o;
}

std::vector<PhysicsWorldTest::SWall> PhysicsWorldTest::walls()
{
	std::vector<SWall> out;
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr)
		return out;
	for (physics::b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		const auto* data = static_cast<const PhysicsBodyData*>(body->GetUserData());
		if (data == nullptr || data->owner != nullptr)
			continue;
		// The empty braces are the corners and the zeros run from category to density; they stay
		// zero for a body without polygons.
		SWall wall{body->GetPosition().x, body->GetPosition().y, {}, data->bottom, data->top, 0, 0, 0, 0, 0};
		for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
		{
			if (shape->GetType() != physics::e_polygonShape)
				continue;
			const auto* polygon = static_cast<const physics::b2PolygonShape*>(shape);
			for (int i = 0; i < polygon->GetVertexCount(); ++i)
			{
				wall.corners.push_back(polygon->GetVertices()[i].x);
				wall.corners.push_back(polygon->GetVertices()[i].y);
			}
			// Corners add up over several polygons, while these values are those of the last one
			// visited.
			wall.category = shape->GetFilterData().categoryBits;
			wall.mask = shape->GetFilterData().maskBits;
			wall.group = shape->GetFilterData().groupIndex;
			wall.friction = shape->GetFriction();
			wall.density = shape->GetDensity();
		}
		out.push_back(wall);
	}
	return out;
}
