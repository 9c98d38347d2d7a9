#include "Game/Kestrane/Vehicle/Vehicle.h"

#include <string>

#include "physics/b2Body.h"
#include "standin/CallRecorder.h"

void Vehicle::restore(bool quick)
{
	health = maxHealth;
	CallRecorder::Record("Vehicle::restore", quick ? "quick" : "full");
}

std::int32_t Vehicle::getAnimationSet() const
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::getAnimationSet", std::to_string(animationSet));
	return animationSet;
}

bool Vehicle::isStopped()
{
	physics::b2Body* body = getPhysicsBody();
	if (body == nullptr)
		return true;
	const physics::b2Vec2 v = body->GetLinearVelocity();
	return v.x >= -1e-6f && v.x <= 1e-6f && v.y >= -1e-6f && v.y <= 1e-6f;
}

void Vehicle::startRadio()
{
	++radioStarts;
	CallRecorder::Record("Vehicle::startRadio");
}
