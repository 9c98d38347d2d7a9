/*
 * Gives a level object a static Box2D body made from its model's bounds and set at the object's
 * place and heading. LevelObject's own initialisation has to run first, since the box is worked
 * out from the position, rotation and scene node. The destructor gives back both the body and the
 * data hung on it.
 */
#include "Game/World/CoverObject.h"

#include <cmath>
#include <numbers>

#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

CoverObject::~CoverObject()
{
	if (body == nullptr)
		return;
	// Box2D does not free user data, so the PhysicsBodyData allocated in initFromRecord is deleted
	// here.
	delete static_cast<PhysicsBodyData*>(body->GetUserData());
	body->SetUserData(nullptr);
	if (physics::b2World* world = PhysicAttributes::world())
		world->DestroyBody(body);
	body = nullptr;
}

void CoverObject::initFromRecord(SLevelObjectRecord& record)
{
	LevelObject::initFromRecord(record);
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr || sceneNode == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "CoverObject %s: no %s, so no cover box",
			getName() != nullptr ? getName() : "", world == nullptr ? "physics world" : "model");
		return;
	}
	const lumora::core::aabbox3df& box = sceneNode->getBoundingBox();
	const lumora::core::vector3df p = getPosition();
	const physics::b2BodyDef definition;
	body = world->CreateBody(&definition);
	if (body == nullptr)
		return;
	body->SetUserData(new PhysicsBodyData(this, box.MinEdge.Z + p.Z, box.MaxEdge.Z + p.Z, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	physics::b2PolygonDef shape;
	shape.friction = 0.2f;
	shape.restitution = 0.0f;
	shape.density = 1.0f;
	shape.filter.categoryBits = 0;
	shape.filter.maskBits = 1;
	shape.filter.groupIndex = -1;
	shape.isSensor = false;
	// The corners are local to the object, counter-clockwise as Box2D demands, and divided by 100:
	// a bound of 250 becomes 2.5.
	shape.vertexCount = 4;
	shape.vertices[0].Set(box.MaxEdge.X / 100.0f, box.MaxEdge.Y / 100.0f);
	shape.vertices[1].Set(box.MinEdge.X / 100.0f, box.MaxEdge.Y / 100.0f);
	shape.vertices[2].Set(box.MinEdge.X / 100.0f, box.MinEdge.Y / 100.0f);
	shape.vertices[3].Set(box.MaxEdge.X / 100.0f, box.MinEdge.Y / 100.0f);
	// No mass is computed afterwards, so the body stays static despite its density.
	body->CreateShape(&shape);
	// The heading: the z Euler angle of the rotation, in degrees.
	const lumora::core::quaternion q = getRotation();
	const float headingDegrees =
		std::atan2(2.0f * (q.W * q.Z + q.X * q.Y), 1.0f - 2.0f * (q.Y * q.Y + q.Z * q.Z)) * 180.0f /
		std::numbers::pi_v<float>;
	// The angle is negated: W = Z = 0.7071 gives a heading of 90 degrees and a body angle of
	// -pi/2.
	body->SetXForm(physics::b2Vec2(p.X / 100.0f, p.Y / 100.0f), -headingDegrees * std::numbers::pi_v<float> / 180.0f);
}
