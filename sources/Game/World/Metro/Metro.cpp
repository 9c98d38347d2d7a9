/*
 * Keeps a train's model and its capsule in the flat physics world together, at 100 world units to
 * one physics unit. Activation sizes the capsule from the model's box, so the model has to be
 * loaded first. Placing and facing write to both; after a physics step syncNodeToBody() copies the
 * body's place back to the model and takes the height from the track point, which must be set by
 * then. The looping sound goes through hooks shared by all trains, with one handle per train.
 */
#include "Game/World/Metro/Metro.h"

#include <cmath>

#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace metrotrain
{
using lumora::core::quaternion;
using lumora::core::vector3df;

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29577951f;
// A vector no longer than this is not normalised, which keeps faceTowards() from dividing by zero.
constexpr float kMinLength = 1.1920929e-7f;
// The sixth switch of the performance profile: the metro's sound.
constexpr int kMetroSoundSwitch = 5;

int playWithManager(int id, const float* position)
{
	return SoundManager::getInstance()->playSound(id, position, true, 1.0f, 1000, true, 1.0f, nullptr);
}

void stopWithManager(int id, int handle, float fadeMs)
{
	// A train outliving the sounds has nothing left to stop.
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopSound(id, handle, fadeMs);
}

void moveWithManager(int id, int handle, const float* position)
{
	SoundManager::getInstance()->setSoundPosition(id, handle, position);
}

Metro::SSoundHooks gHooks = {playWithManager, stopWithManager, moveWithManager};

//! A rotation of the angle (radians, anticlockwise seen down the axis) about a unit axis, in the
//! engine's table, which turns the other way round.
quaternion aboutAxis(float x, float y, float z, float radians)
{
	// Only the sine carries the reversed sign, since the cosine is the same for both. A 90 degree
	// turn about Z gives (0, 0, -0.707, 0.707).
	const float s = std::sin(radians * -0.5f);
	return quaternion(x * s, y * s, z * s, std::cos(radians * 0.5f));
}

//! Roll, pitch and yaw of a rotation, in degrees.
vector3df eulerDegrees(const quaternion& q)
{
	const float roll = std::atan2(2.0f * (q.W * q.X + q.Y * q.Z), 1.0f - 2.0f * (q.X * q.X + q.Y * q.Y));
	const float sinPitch = 2.0f * (q.W * q.Y - q.Z * q.X);
	// Rounding can carry the sine slightly past 1, where asin would return NaN; the pitch is then
	// held at 90 degrees with the sine's sign.
	const float pitch = std::fabs(sinPitch) >= 1.0f ? std::copysign(1.5707963f, sinPitch) : std::asin(sinPitch);
	const float yaw = std::atan2(2.0f * (q.W * q.Z + q.X * q.Y), 1.0f - 2.0f * (q.Y * q.Y + q.Z * q.Z));
	return vector3df(roll, pitch, yaw) * kDegreesPerRadian;
}
} // namespace metrotrain

using lumora::core::vector3df;

void Metro::setSoundHooks(const SSoundHooks* hooks)
{
	// The defaults go back first, so each entry stays callable whatever the table leaves null.
	// Change hooks while no train is sounding: a handle from the old play would otherwise reach
	// the new stop.
	metrotrain::gHooks = SSoundHooks{metrotrain::playWithManager, metrotrain::stopWithManager, metrotrain::moveWithManager};
	if (hooks == nullptr)
		return;
	if (hooks->play != nullptr)
		metrotrain::gHooks.play = hooks->play;
	if (hooks->stop != nullptr)
		metrotrain::gHooks.stop = hooks->stop;
	if (hooks->move != nullptr)
		metrotrain::gHooks.move = hooks->move;
}

Metro::~Metro()
{
	stopSound();
	// The body has to go here, because the base destructor can no longer dispatch to this class's
	// override.
	onDeactivate();
}

void Metro::initFromRecord(SLevelObjectRecord& record)
{
	LevelObject::initFromRecord(record);
	loadSceneNode(0, nullptr);
}

void Metro::setPosition(const vector3df& at)
{
	LevelObject::setPosition(at);
	if (body != nullptr)
		body->SetXForm(physics::b2Vec2(at.X / 100.0f, at.Y / 100.0f), body->GetAngle());
}

void Metro::onActivate()
{
	physics::b2World* world = PhysicAttributes::world();
	const lumora::core::aabbox3df* box = getBoundingBox();
	// A second activation keeps the existing body instead of adding another one to the world.
	if (body != nullptr)
		return;
	if (world == nullptr || box == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Metro %s: no %s, so no body", getName() != nullptr ? getName() : "",
								  world == nullptr ? "physics world" : "model");
		return;
	}
	// Everything zero, sleeping too: a resting train must still take the velocity it is given.
	physics::b2BodyDef definition;
	definition.allowSleep = false;
	body = world->CreateBody(&definition);
	if (body == nullptr)
		return;

	const vector3df p = getPosition();
	// The box is taken relative to the train's place, and hx is both half the width and the radius
	// of the round ends. A box of ±100 in X and ±500 in Y gives hx 1, y0 -4 and y1 4: the end
	// circles' centres sit one radius inside the box.
	const float hx = (box->MaxEdge.X - p.X) / 100.0f;
	const float y0 = (box->MinEdge.Y - p.Y) / 100.0f + hx;
	const float y1 = (box->MaxEdge.Y - p.Y) / 100.0f - hx;
	length = box->MaxEdge.Y - box->MinEdge.Y;
	width = box->MaxEdge.X - box->MinEdge.X;
	rotationEuler = metrotrain::eulerDegrees(getRotation());

	const auto common = [](physics::b2ShapeDef& shape) {
		shape.friction = 0.2f;
		shape.restitution = 0.0f;
		shape.density = 1.0f;
		shape.isSensor = false;
		shape.filter.categoryBits = kCategoryBits;
		shape.filter.maskBits = 0xFFFF;
		shape.filter.groupIndex = 0;
	};
	physics::b2PolygonDef middle;
	common(middle);
	middle.vertexCount = 4;
	middle.vertices[0].Set(-hx, y0);
	middle.vertices[1].Set(hx, y0);
	middle.vertices[2].Set(hx, y1);
	middle.vertices[3].Set(-hx, y1);
	body->CreateShape(&middle);
	physics::b2CircleDef end;
	common(end);
	end.radius = hx;
	end.localPosition.Set(0.0f, y1);
	body->CreateShape(&end);
	end.localPosition.Set(0.0f, y0);
	body->CreateShape(&end);

	// The engine's rotations run the other way, so the yaw changes sign: a model turned 90 degrees
	// anticlockwise reads as yaw -90 and gives the body +1.57 radians.
	body->SetXForm(physics::b2Vec2(p.X / 100.0f, p.Y / 100.0f), rotationEuler.Z * -metrotrain::kRadiansPerDegree);
	body->SetMassFromShapes();
	const float capsuleLength = y1 - y0 + 2.0f * hx;
	massData.mass = kMass;
	massData.center.Set(0.0f, 0.0f);
	// The fixed mass replaces what the shapes' density gave, with the inertia of a solid
	// rectangle. For a width of 2 and a length of 10 that is (4 + 100) * 10000 / 12, about 86,667.
	massData.I = ((2.0f * hx) * (2.0f * hx) + capsuleLength * capsuleLength) * kMass / 12.0f;
	body->SetMass(&massData);

	// This allocation belongs to the train; onDeactivate() deletes it through the body's user
	// data.
	body->SetUserData(new PhysicsBodyData(this, 0.0f, 0.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	auto* attributes = new PhysicAttributes();
	attributes->create(1, body, false);
	attributes->setBodyActive(0, 0);
	setPhysicAttributes(attributes);
}

void Metro::onDeactivate()
{
	// The attributes were created around the body, so they are released while it still exists.
	setPhysicAttributes(nullptr);
	if (body == nullptr)
		return;
	delete static_cast<PhysicsBodyData*>(body->GetUserData());
	// Cleared before DestroyBody, so nothing that runs during the destruction finds the freed
	// data.
	body->SetUserData(nullptr);
	if (physics::b2World* world = PhysicAttributes::world())
		world->DestroyBody(body);
	body = nullptr;
}

bool Metro::turnTowards(const vector3df& direction, float degrees)
{
	if (sceneNode != nullptr)
	{
		const float sign = getSideVector().dotProduct(direction) < 0.0f ? -1.0f : 1.0f;
		setRotation(getRotation() * metrotrain::aboutAxis(0.0f, 0.0f, 1.0f, sign * degrees * metrotrain::kRadiansPerDegree));
		sceneNode->updateAbsolutePosition(false);
	}
	// The turn is complete when getDirection() is opposed to the wanted direction. With unit
	// vectors, -0.99 accepts about 8 degrees of error.
	return getDirection().dotProduct(direction) < -0.99f;
}

void Metro::faceTowards(const vector3df& point)
{
	vector3df v = point - getPosition();
	const float length = v.getLength();
	// Written as a negated comparison so that a NaN length returns here as well.
	if (!(length > metrotrain::kMinLength))
		return;
	v /= length;
	// The angle is measured anticlockwise from +Y: a point straight along +X gives atan2(-1, 0),
	// or -90 degrees.
	const float angle = std::atan2(-v.X, v.Y);
	if (body != nullptr)
		body->SetXForm(body->GetPosition(), angle);
	const float pitch = std::atan2(v.Z, std::sqrt(v.X * v.X + v.Y * v.Y));
	// Tilted first, then turned: in the engine's table the product runs the other way.
	setRotation(metrotrain::aboutAxis(1.0f, 0.0f, 0.0f, pitch) * metrotrain::aboutAxis(0.0f, 0.0f, 1.0f, angle));
	if (sceneNode != nullptr)
		sceneNode->updateAbsolutePosition(false);
}

void Metro::syncNodeToBody()
{
	LevelObject::updateFrame(0);
	if (body == nullptr)
		return;
	const physics::b2Vec2 at = body->GetPosition();
	// The base version is called by name because this class's setPosition() would write the place
	// straight back into the body.
	LevelObject::setPosition(vector3df(at.x * 100.0f, at.y * 100.0f, trackPoint.Z));
}

void Metro::setTrackPoints(const vector3df& point, const vector3df& point2)
{
	trackPoint = point;
	trackPoint2 = point2;
}

void Metro::updateSound()
{
	if (!gPerformanceProfile.switches[metrotrain::kMetroSoundSwitch] || body == nullptr)
		return;
	const physics::b2Vec2 velocity = body->GetLinearVelocity();
	const vector3df at = getPosition();
	const Player* player = Player::currentPlayer;
	const bool near = player != nullptr && (player->getPosition() - at).getLengthSQ() < kSoundRangeSquared;
	// Both sides are squares, which saves a root: the threshold is about 3.16 physics units per
	// second. At 36 km/h the body moves at 10, and 100 passes; a train standing at a station fails
	// and falls silent.
	if (velocity.x * velocity.x + velocity.y * velocity.y > kSoundSpeedSquared && near)
	{
		const float position[3] = {at.X, at.Y, at.Z};
		// A negative handle means nothing is playing, so a start that returned -1 is tried again
		// at the next update.
		if (soundHandle < 0)
			soundHandle = metrotrain::gHooks.play(kSoundId, position);
		else
			metrotrain::gHooks.move(kSoundId, soundHandle, position);
	}
	else
		stopSound();
}

void Metro::stopSound()
{
	if (soundHandle < 0)
		return;
	metrotrain::gHooks.stop(kSoundId, soundHandle, kSoundFadeMs);
	// The handle is dropped while the fade may still run; the next start gets a new one.
	soundHandle = -1;
}
