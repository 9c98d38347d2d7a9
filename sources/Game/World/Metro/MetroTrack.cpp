/*
 * Drives a train along its path by setting its body's velocity and letting the physics step move
 * it. The current segment runs from index to index + step, and step changes sign at the path's
 * ends. Arrival is noticed when the nearest point on the segment is its end; advance() then
 * selects the next segment and puts the train exactly on its start. Velocity is set again both
 * before and after the physics step.
 */
#include "Game/World/Metro/MetroTrack.h"

#include <cmath>

#include "Game/World/Metro/Metro.h"
#include "Game/World/Geometry/PlaneGeometry.h"
#include "Game/World/Path.h"
#include "physics/b2Body.h"

using lumora::core::vector3df;

namespace metrotrack
{
constexpr float kMinLength = 1.1920929e-7f;
constexpr float kWorldToPhysics = 0.01f;
} // namespace metrotrack

bool MetroTrack::point(int i, vector3df& out) const
{
	return path != nullptr && path->getPoint(i, out);
}

vector3df MetroTrack::trainPosition() const
{
	vector3df at = train->getPosition();
	// The model follows the body only after the step: where the body is now counts.
	if (const physics::b2Body* body = train->getPhysicsBody())
	{
		at.X = body->GetPosition().x * 100.0f;
		at.Y = body->GetPosition().y * 100.0f;
	}
	return at;
}

bool MetroTrack::nearestOnSegment(vector3df& nearest, vector3df& end) const
{
	vector3df a;
	if (train == nullptr || !point(index, a) || !point(index + step, end))
		return false;
	// Once the train is level with the end or past it, the nearest point is the end itself, which
	// callers compare exactly to detect arrival.
	nearest = closestPointOnSegment3D(a, end, trainPosition());
	return true;
}

void MetroTrack::start()
{
	vector3df first;
	if (train == nullptr || !point(0, first))
		return;
	train->setPosition(first);
	step = 1;
	index = 0;
	vector3df nearest;
	vector3df end;
	if (train->getPhysicsBody() != nullptr && nearestOnSegment(nearest, end))
	{
		// With the train on point 0, this holds only if points 0 and 1 coincide; advance() then
		// skips the empty segment.
		if (nearest == end)
			advance();
		setVelocity(index, index + step);
		train->setTrackPoints(nearest, nearest);
	}
	vector3df next;
	if (point(index + step, next))
		train->faceTowards(next);
}

void MetroTrack::advance()
{
	vector3df nearest;
	vector3df b;
	// Arrival is checked again here, so a call made too early changes nothing.
	if (!nearestOnSegment(nearest, b) || !(nearest == b))
		return;
	const int last = path->getPointCount() - 1;
	const int next = index + step;
	vector3df ahead;
	// With five points, going from 3 to 4 meets the last one: index becomes 4 and step -1, so the
	// next segment runs from 4 to 3.
	if ((next == last && step > 0) || (next == 0 && step < 0))
	{
		// The end of the path: turn round at it.
		index = next;
		step = -step;
		train->setPosition(b);
		if (point(index + step, ahead))
			train->faceTowards(ahead);
	}
	else
	{
		index = next;
		vector3df at;
		// Placing the train on the point removes any overshoot from the physics step.
		if (point(index, at))
			train->setPosition(at);
		if (point(index + step, ahead))
			train->faceTowards(ahead);
	}
	if (train->getPhysicsBody() != nullptr)
		setVelocity(index, index + step);
}

void MetroTrack::setVelocity(int from, int to)
{
	physics::b2Body* body = train != nullptr ? train->getPhysicsBody() : nullptr;
	vector3df a;
	vector3df b;
	if (body == nullptr || !point(from, a) || !point(to, b))
		return;
	float dx = b.X - a.X;
	float dy = b.Y - a.Y;
	const float horizontal = std::sqrt(dx * dx + dy * dy);
	// Points directly above each other have no direction in the plane; skipping the division
	// avoids NaN velocities.
	if (horizontal >= metrotrack::kMinLength)
	{
		dx /= horizontal;
		dy /= horizontal;
	}

	float factor = 1.0f;
	const vector3df* station = nullptr;
	for (int s : stations)
	{
		if (s == to)
		{
			station = &b;
			break;
		}
		if (s == from)
		{
			station = &a;
			break;
		}
	}
	if (station == nullptr)
		waitCounter = 0;
	else
	{
		const float r = (trainPosition() - *station).getLengthSQ() / kSlowingDistanceSquared;
		// The factor follows the squared distance: 1,000 units away it is 1,000,000 / 4,000,000, a
		// quarter of the speed. Outside the platform it stays at 0.1 or more, so the train cannot
		// stall on the way in.
		factor = r > 1.0f ? 1.0f : r;
		if (r < kPlatformRatio)
		{
			// With a stationWait of 300 the train stands for 75 calls. preStep() and postStep()
			// each make one, so that is about 38 frames.
			factor = waitCounter < stationWait / 4 ? 0.0f : kLeavingFactor;
			++waitCounter;
		}
	}
	const float scale = speed * factor * metrotrack::kWorldToPhysics;
	body->SetLinearVelocity(physics::b2Vec2(dx * scale, dy * scale));
	// Cancels spin picked up in collisions, since the heading is set by faceTowards().
	body->SetAngularVelocity(0.0f);
}

void MetroTrack::preStep()
{
	if (train == nullptr || train->getPhysicsBody() == nullptr)
		return;
	const int from = index;
	const int to = index + step;
	vector3df nearest;
	vector3df end;
	if (nearestOnSegment(nearest, end) && nearest == end)
		advance();
	// The segment the frame began on: a train that just turned round runs on for this frame.
	setVelocity(from, to);
}

void MetroTrack::postStep()
{
	if (train == nullptr || train->getPhysicsBody() == nullptr)
		return;
	vector3df nearest;
	vector3df end;
	if (!nearestOnSegment(nearest, end))
		return;
	if (nearest == end)
		advance();
	else
		setVelocity(index, index + step);
	// Has to come before syncNodeToBody(), which takes the model's height from this point. After
	// advance() it is still right, because the old segment's end is the new one's start.
	train->setTrackPoints(nearest, nearest);
	train->updateSound();
	train->syncNodeToBody();
}
