/*
 * Keeps the eye at a set horizontal distance from a character, along a direction stored in the
 * character as its aim point. Placing the camera sets that direction from the eye, and update
 * rebuilds the eye from it while carrying the eye's height over. Drags become yaw and pitch rates,
 * which orbit later turns into a new eye position.
 */
#include "Game/Camera/OnFootCamera.h"

#include <cmath>

#include "Game/Camera/CameraManager.h"
#include "Game/Camera/CameraMath.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "lumora/scene/ISceneNode.h"

using lumora::core::vector3df;

namespace onfootcamera
{
// One more than the square of kDistance (450 x 450 = 202500). A freshly placed eye, 450 away and
// 250 up, gives 202500 + 62500 = 265000 and so lies beyond it.
constexpr float kRealignSquaredDistance = 202501.0f;
constexpr float kShowAtProgress = 0.25f;
} // namespace onfootcamera

Character* OnFootCamera::character() const
{
	return dynamic_cast<Character*>(followed);
}

// A zero vector (unknown placement, or cover without a character) makes place put the eye straight
// above the object.
vector3df OnFootCamera::placementDirection(int placement) const
{
	const Character* c = character();
	if (followed == nullptr)
		return vector3df();
	switch (placement)
	{
	case EP_BEHIND:
		return -followed->getDirection();
	case EP_FRONT:
		return followed->getDirection();
	case EP_SIDE:
		return followed->getSideVector();
	case EP_OTHER_SIDE:
		return -followed->getSideVector();
	case EP_COVER:
		return c != nullptr ? c->coverNormal : vector3df();
	case EP_COVER_TURNED:
	{
		if (c == nullptr)
			return vector3df();
		const vector3df r = c->coverNormal;
		const float e = c->coverSide == 0 ? 1.0f : -1.0f;
		// Adds the normal's perpendicular to it, which turns a horizontal normal by 45 degrees:
		// (1, 0) becomes (1, 1) before scaling for coverSide 0, and (1, -1) otherwise.
		return cameramath::unit(vector3df(r.X - e * r.Y, r.Y + e * r.X, r.Z));
	}
	default:
		return vector3df();
	}
}

void OnFootCamera::place(LevelObject* object, int placement)
{
	attach(object);
	if (object == nullptr)
		return;
	const vector3df at = object->getPosition();
	target = at;
	getGroundHeight(target);
	target.Z += kTargetHeight;
	position = at + placementDirection(placement) * kDistance;
	position.Z = at.Z + kHeight;
	vector3df v;
	// Must follow the placing of the eye, which the reference vector is built from. An eye 450
	// behind along X gives d = (450, 0), v = (0, 1) and the aim point (-1, 0): the direction from
	// the character back to the eye.
	getReferenceVector(v);
	if (Character* c = character())
		c->setAimPoint(vector3df(-v.Y, v.X, 0.0f));
	referenceHeight = at.Z;
}

void OnFootCamera::activate(LevelObject* object, int placement)
{
	place(object, placement);
	realign = false;
	ready = false;
}

// The horizontal perpendicular of the line from eye to object; zero when the eye is straight above
// or below, where that line has no heading.
void OnFootCamera::getReferenceVector(vector3df& out)
{
	out = vector3df();
	if (followed == nullptr)
		return;
	const vector3df d = followed->getPosition() - position;
	if (d.X == 0.0f && d.Y == 0.0f)
		return;
	out = cameramath::unit(vector3df(-d.Y, d.X, 0.0f));
}

void OnFootCamera::update(float)
{
	Character* c = character();
	// Until onActivated sets ready, a hidden or missing player model is shown once the position
	// blend has come far enough.
	if (!ready && c != nullptr && c == Player::currentPlayer)
	{
		const lumora::scene::ISceneNode* node = c->getSceneNode();
		const CameraManager* manager = CameraManager::peekInstance();
		if ((node == nullptr || !node->isVisible()) && manager != nullptr &&
			manager->getPositionBlend().progress >= onfootcamera::kShowAtProgress)
			c->show(false);
	}
	if (followed == nullptr)
		return;
	// Must come before heightOffset is taken, because place rewrites both the eye and
	// referenceHeight.
	if (trackerOffMesh())
	{
		place(followed, EP_BEHIND);
		realign = true;
	}
	// Carries the eye's height over, including what orbit changed: with the eye at 350 and the
	// character rising from 100 to 130, the offset 250 gives 380.
	const float heightOffset = position.Z - referenceHeight;
	const vector3df at = followed->getPosition();
	const float squared = std::trunc((at - position).getLengthSQ());
	// Coming too close arms realign; the first update back beyond the limit takes the aim point
	// from the eye's present side, once.
	if (squared < onfootcamera::kRealignSquaredDistance)
		realign = true;
	else if (realign && c != nullptr)
	{
		vector3df v;
		getReferenceVector(v);
		c->setAimPoint(vector3df(-v.Y, v.X, 0.0f));
		realign = false;
	}
	vector3df aim;
	if (c != nullptr)
	{
		// Points from the locked target to the character, so the eye ends up behind the character
		// with the target ahead.
		if (c->targetLocked != 0 && c->target != nullptr)
			c->setAimPoint(cameramath::unit(at - c->target->getPosition()));
		if (const vector3df* ref = c->getAimPointRef())
			aim = *ref;
	}
	position = at + aim * kDistance;
	referenceHeight = at.Z;
	position.Z = referenceHeight + heightOffset;
	target = at;
	target.Z += kTargetHeight;
}

void OnFootCamera::onActivated()
{
	if (Character* c = character())
		c->coverDirty = 1;
	ready = true;
}

void OnFootCamera::setRotationInput(float dx, float dy)
{
	dragRates(dx, dy, yawRate, pitchRate);
}

void OnFootCamera::orbit(float dt, const vector3df& center, float distance, const vector3df& up, const vector3df& axis,
						 float maxDeg, float minDeg)
{
	if (followed == nullptr)
		return;
	const vector3df dir = cameramath::unit(position - center);
	const float pitch = pitchRate * dt;
	const vector3df turned = cameramath::rotateAbout(dir, axis, pitch);
	// The band is judged on where the rotation really takes the camera: the angle from the up axis
	// before and after, whichever way the pitch axis points.
	const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dir.dotProduct(up)))) * cameramath::kDegreesPerRadian;
	// Both cosines are clamped because rounding can push them just past 1, where acos answers NaN.
	const float newAngle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, turned.dotProduct(up)))) * cameramath::kDegreesPerRadian;
	// Outside the band a step is accepted if it leads back: with a band of 45 to 80, going from 85
	// to 83 passes and from 85 to 87 does not. A refused pitch rate is kept for the next call.
	if ((newAngle >= minDeg || newAngle > angle) && (newAngle <= maxDeg || newAngle < angle))
	{
		position = center + turned * distance;
		pitchRate = 0.0f;
	}
	float yaw = yawRate;
	const Character* c = character();
	// A locked target decides the direction in update, so the yaw is ignored, though still cleared
	// below.
	if (c != nullptr && c->targetLocked != 0)
		yaw = 0.0f;
	position = center + cameramath::rotateAbout(cameramath::unit(position - center), up, yaw * dt) * distance;
	yawRate = 0.0f;
}

void OnFootCamera::placeFacing(LevelObject* object)
{
	if (followed == nullptr || object == nullptr)
		return;
	const vector3df at = followed->getPosition();
	target = at;
	target.Z += kTargetHeight;
	// With the object 100 ahead along X, the eye goes to 450 behind along X.
	position = at - cameramath::unit(object->getPosition() - at) * kDistance;
	position.Z = at.Z + kHeight;
}
