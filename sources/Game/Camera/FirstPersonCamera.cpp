/*
 * Puts the view at a character's head and hides the body and the HUD meanwhile. activate sets a
 * first pose, but update does nothing until onActivated marks the camera ready, so touches have no
 * effect during the switch. onDeactivated brings the HUD, the field of view and the character
 * back.
 */
#include "Game/Camera/FirstPersonCamera.h"

#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

using lumora::core::vector3df;

namespace firstpersoncamera
{
// Without a view node the eye is taken at eye height above the feet.
constexpr float kViewNodeHeight = 170.0f;

//! The model's view node (its head bone); a model without one is named once.
lumora::scene::ISceneNode* viewNodeOf(const LevelObject& followed)
{
	const auto* who = dynamic_cast<const Character*>(&followed);
	if (who == nullptr)
		return nullptr;
	if (who->animation.headNode != nullptr)
		return who->animation.headNode;
	// Remembers only the last object reported, so the warning is not repeated on each update.
	static const LevelObject* reported = nullptr;
	if (reported != &followed)
	{
		reported = &followed;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "first-person camera: %s has no view node; the eye is %.0f above the feet",
								  followed.getName() != nullptr ? followed.getName() : "a character", kViewNodeHeight);
	}
	return nullptr;
}
} // namespace firstpersoncamera

// Needs a followed object. The node's absolute position is refreshed before it is read, and the
// eye is then moved back along the facing direction.
vector3df FirstPersonCamera::viewEye() const
{
	vector3df at = followed->getPosition();
	if (lumora::scene::ISceneNode* node = firstpersoncamera::viewNodeOf(*followed))
	{
		node->updateAbsolutePosition(false);
		at = node->getAbsolutePosition();
	}
	else
		at.Z += firstpersoncamera::kViewNodeHeight;
	return at - followed->getDirection() * kBehindViewNode;
}

void FirstPersonCamera::activate(LevelObject* object, int)
{
	attach(object);
	// The manager activates its cameras on null when it is built; the HUD must not be hidden then.
	if (object != nullptr)
	{
		if (CHudManager* hud = CHudManager::getInstance())
			hud->hideAll();
		eye = viewEye();
		position = eye;
		target = eye + object->getDirection() * kLookDistance;
		if (Character* c = character())
			c->hide();
	}
	ready = false;
}

void FirstPersonCamera::onActivated()
{
	takePitchTowardsTarget();
	ready = true;
}

void FirstPersonCamera::update(float)
{
	// Until then the pose from activate stands, which is also the end point of the switch blend.
	if (!ready)
		return;
	handleTouches();
	if (followed == nullptr)
		return;
	eye = viewEye();
	position = eye;
	if (lumora::scene::ISceneNode* node = followed->getSceneNode())
		node->updateAbsolutePosition(false);
	target = eye + tiltedDirection() * kLookDistance;
}

void FirstPersonCamera::onDeactivated()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
	// Peeking avoids creating a manager just to reset its field of view.
	if (CameraManager* manager = CameraManager::peekInstance())
		manager->setFovDegrees(kMaxZoom);
	ready = false;
	if (Character* c = character())
		c->show(true);
}

void FirstPersonCamera::setZoom(float value)
{
	// The value is passed on as a field of view in degrees, so a smaller one magnifies more.
	if (CameraManager* manager = CameraManager::peekInstance())
		manager->setFovDegrees(value);
}
