// The vehicle's chassis in the physics world: made from the chassis box when the vehicle comes in
// play, moved with placements, and torn down before the vehicle leaves play or goes.
#include "Game/Vehicles/Vehicle.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Events/EventDispatcher.h"
#include "Game/Vehicles/VehicleRotation.h"
#include "Game/Events/GameEvent.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclephysics
{
constexpr float kWorldToPhysics = 0.01f;
constexpr float kPi = 3.14159265358979f;
constexpr float kFriction = 0.2f;
constexpr std::uint16_t kChassisCategory = 8;
constexpr std::uint16_t kSensorCategory = 1;
constexpr std::uint16_t kMaskAll = 0xFFFF;
//! Half the length of the sensor box ahead of the chassis, in physics units.
constexpr float kSensorHalfLength = 2.0f;
//! The sensor sits this far (model units) beyond the chassis' front half-length.
constexpr float kSensorReach = 200.0f;
//! A model without any box still gets a chassis of this half-size (model units).
constexpr float kFallbackHalfSize = 50.0f;
constexpr float kWheelLoadShare = 0.25f;

const char* nameOf(const Vehicle& vehicle)
{
	return vehicle.getName() != nullptr ? vehicle.getName() : "";
}

//! The node's box; a named node that is no mesh itself holds its mesh one level down, and that
//! mesh's box, in the node's frame, is the one meant.
lumora::core::aabbox3df ownMeshBox(const lumora::scene::ISceneNode& node)
{
	if (dynamic_cast<const lumora::scene::IMeshSceneNode*>(&node) == nullptr)
		for (const lumora::scene::ISceneNode* child : node.getChildren())
			if (dynamic_cast<const lumora::scene::IMeshSceneNode*>(child) != nullptr)
			{
				lumora::core::aabbox3df box = child->getBoundingBox();
				child->getRelativeTransformation().transformBox(box);
				return box;
			}
	return node.getBoundingBox();
}

//! The box of the chassis in the vehicle's frame (model units): the collision mesh's box, else the
//! root node's own box, else the body mesh's (a kind that binds no root), each relative to the
//! vehicle; a fixed box when none has one.
lumora::core::aabbox3df chassisBox(Vehicle& vehicle)
{
	if (vehicle.hasCollisionMesh != 0)
	{
		// In the vehicle's own frame: the world bounds of a car standing east or west would swap its
		// length and width, and the chassis would stand across the doors.
		const lumora::core::aabbox3df box = vehicle.collisionMesh.getModelBoundingBox();
		if (box.MinEdge.X <= box.MaxEdge.X)
			return box;
	}
	for (const lumora::scene::ISceneNode* node : {vehicle.rootNode, vehicle.morphSkinNode})
		if (node != nullptr)
		{
			const lumora::core::aabbox3df box = ownMeshBox(*node);
			if (box.MinEdge.X < box.MaxEdge.X && box.MinEdge.Y < box.MaxEdge.Y)
				return box;
		}
	lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: no chassis box in its model; a %g-unit box stands in",
							  nameOf(vehicle), 2.0f * kFallbackHalfSize);
	return lumora::core::aabbox3df(-kFallbackHalfSize, -kFallbackHalfSize, 0.0f, kFallbackHalfSize, kFallbackHalfSize,
								   kFallbackHalfSize);
}

void setFilter(physics::b2ShapeDef& shape, std::uint16_t category, std::int16_t group, float density)
{
	shape.friction = kFriction;
	shape.restitution = 0.0f;
	shape.density = density;
	shape.filter.categoryBits = category;
	shape.filter.maskBits = kMaskAll;
	shape.filter.groupIndex = group;
}
} // namespace vehiclephysics

void Vehicle::createPhysics()
{
	using namespace vehiclephysics;
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "vehicle %s: no physics world for its chassis", nameOf(*this));
		return;
	}
	if (body != nullptr)
		return;
	physics::b2BodyDef definition;
	definition.allowSleep = true;
	definition.isBullet = true;
	body = world->CreateBody(&definition);
	if (body == nullptr)
		return; // the physics layer logged why

	auto* attributes = new PhysicAttributes();
	attributes->create(wheelCount + 1, body, true);
	for (int i = 1; i <= wheelCount; ++i)
		attributes->setBodyActive(i, 1);
	setPhysicAttributes(attributes);

	const lumora::core::aabbox3df box = chassisBox(*this);
	chassisLength = box.MaxEdge.Y - box.MinEdge.Y;
	chassisWidth = box.MaxEdge.X - box.MinEdge.X;
	const float c = box.MaxEdge.X / 100.0f;
	const float y0 = box.MinEdge.Y / 100.0f + c;
	const float y1 = box.MaxEdge.Y / 100.0f - c;
	// A full registry leaves the slot at -1: the shapes then share group 0.
	const auto group = static_cast<std::int16_t>(attributes->slot + 1);

	physics::b2PolygonDef polygon;
	setFilter(polygon, kChassisCategory, group, 1.0f);
	polygon.vertexCount = 4;
	polygon.vertices[0].Set(-c, y0);
	polygon.vertices[1].Set(c, y0);
	polygon.vertices[2].Set(c, y1);
	polygon.vertices[3].Set(-c, y1);
	body->CreateShape(&polygon);

	physics::b2CircleDef front;
	setFilter(front, kChassisCategory, group, 1.0f);
	front.radius = c;
	front.localPosition.Set(0.0f, y1);
	body->CreateShape(&front);
	physics::b2CircleDef back = front;
	back.localPosition.Set(0.0f, y0);
	body->CreateShape(&back);

	physics::b2PolygonDef sensor;
	setFilter(sensor, kSensorCategory, 0, 0.0f);
	sensor.isSensor = true;
	sensor.SetAsBox(c, kSensorHalfLength, physics::b2Vec2(0.0f, -(chassisLength + kSensorReach) / 200.0f), 0.0f);
	body->CreateShape(&sensor);

	const lumora::core::vector3df at = getPosition();
	body->SetXForm(physics::b2Vec2(at.X * kWorldToPhysics, at.Y * kWorldToPhysics), -rotationDegrees.X * kPi / 180.0f);
	body->SetMassFromShapes();

	const float w = 2.0f * c;
	const float length = y1 - y0 + 2.0f * c;
	savedMass.mass = static_cast<float>(mass);
	savedMass.center.Set(0.0f, 0.0f);
	savedMass.I = static_cast<float>(mass) * (w * w + length * length) / 12.0f;
	body->SetMass(&savedMass);

	body->SetUserData(new PhysicsBodyData(this, 0.0f, 0.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	setupWheels();
	for (int i = 0; i < wheelCount && wheels != nullptr; ++i)
	{
		wheels[i].load = static_cast<float>(mass) * kWheelLoadShare;
		wheels[i].springOffset = 0.0f;
	}
}

void Vehicle::destroyPhysics()
{
	if (body != nullptr)
	{
		releaseExtraPhysics();
		// The destruction listener reads the body's record while the body goes: free it after.
		auto* record = static_cast<PhysicsBodyData*>(body->GetUserData());
		if (physics::b2World* world = PhysicAttributes::world())
			world->DestroyBody(body);
		delete record;
		body = nullptr;
		if (shadowNode != nullptr)
			shadowNode->setVisible(false);
		setPhysicAttributes(nullptr);
		if (EventDispatcher* events = EventDispatcher::getInstance())
			events->sendEvent(VehicleBodyReleasedEvent(this));
	}
	driver = nullptr;
	if (ScriptManager* scripts = ScriptManager::getInstance(); scripts != nullptr && scripts->watchedVehicle == this)
		scripts->watchedVehicle = nullptr;
	assignedCharacter = nullptr;
	eventFlag144 = 0;
	vehicleFlags &= ~kSpeedLimit;
}

void Vehicle::setPosition(const lumora::core::vector3df& position)
{
	LevelObject::setPosition(position);
	if (sceneNode != nullptr)
	{
		sceneNode->updateAbsolutePosition(false);
		if (hasCollisionMesh != 0)
			collisionMesh.transform(sceneNode->getAbsoluteTransformation());
	}
	if (body == nullptr)
		return;
	const lumora::core::vector3df at = getPosition();
	body->SetXForm(physics::b2Vec2(at.X * vehiclephysics::kWorldToPhysics, at.Y * vehiclephysics::kWorldToPhysics),
				   body->GetAngle());
	syncPhysicsToNode();
	if (physics::b2World* world = PhysicAttributes::world())
		for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
			world->Refilter(shape);
}

void Vehicle::setRotation(const lumora::core::quaternion& rotation)
{
	LevelObject::setRotation(rotation);
	rotationDegrees = vehicleRotationDegrees(rotation);
}

void Vehicle::setHeadingBasis(float angle)
{
	const float theta = -angle;
	headingVector.set(std::sin(theta), -std::cos(theta), 0.0f);
	sideVector.set(-std::cos(theta), -std::sin(theta), 0.0f);
}

void Vehicle::onDeactivate()
{
	destroyPhysics();
}
