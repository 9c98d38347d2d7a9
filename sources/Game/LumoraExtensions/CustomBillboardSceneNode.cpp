/*
 * Animates an effect root in up to three steps on each visible call: turn to the camera's heading,
 * move onto the followed node, then play the animation. The follow branch runs on animTime,
 * advanced by the time between calls; without a followed node the given time drives the animation
 * directly.
 */
#include "Game/LumoraExtensions/CustomBillboardSceneNode.h"

#include "Game/Camera/CameraManager.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/scene/ICameraSceneNode.h"

CustomBillboardSceneNode::CustomBillboardSceneNode(const lumora::collada::CColladaDatabase& database,
												   lumora::collada::SNode* record)
	: CRootSceneNode(database), Record(record)
{
	setVisible(false);
}

void CustomBillboardSceneNode::turnToCameraHeading()
{
	using lumora::core::vector3d;
	const lumora::scene::ICameraSceneNode* camera = CameraManager::getInstance()->getCamera();
	// The game never animates these without a camera; with none the node keeps its rotation.
	if (camera == nullptr)
		return;
	const vector3d<float> eye = camera->getAbsolutePosition();
	const vector3d<float> target = camera->getTarget();
	vector3d<float> d(target.X - eye.X, target.Y - eye.Y, 0.0f);
	d.normalize();
	// Right of the heading in the ground plane. A heading of (0, 1, 0) gives side (1, 0, 0) and up
	// (0, 0, 1), the identity rotation.
	vector3d<float> side(d.Y, -d.X, 0.0f);
	side.normalize();
	vector3d<float> up = side.crossProduct(d);
	up.normalize();
	const float elements[16] = {side.X, side.Y, side.Z, 0.0f, d.X, d.Y, d.Z, 0.0f,
								up.X,   up.Y,   up.Z,   0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
	lumora::core::quaternion rotation;
	rotation.setFromMatrix(lumora::core::CMatrix4<float>(elements));
	setRotation(rotation);
}

void CustomBillboardSceneNode::onAnimate(std::uint32_t timeMs)
{
	if (!isVisible())
	{
		// Keeps the first visible frame's step short instead of counting the hidden time.
		lastTime = static_cast<std::int32_t>(timeMs);
		return;
	}
	turnToCameraHeading();
	if (followNode != nullptr)
	{
		lumora::core::vector3d<float> place = followNode->getAbsolutePosition();
		place.Z += static_cast<float>(heightOffset);
		setPosition(place);
		if (playing)
		{
			CRootSceneNode::onAnimate(animTime);
			animTime += timeMs - static_cast<std::uint32_t>(lastTime);
			if (animTime > animLength)
			{
				// The overshoot is dropped: 990 + 33 ms against a length of 1000 restarts at 0,
				// not 23.
				animTime = 0;
				if (!looping)
					playing = false;
			}
		}
		else
			CRootSceneNode::onAnimate(0);
	}
	else
		CRootSceneNode::onAnimate(timeMs);
	lastTime = static_cast<std::int32_t>(timeMs);
}
