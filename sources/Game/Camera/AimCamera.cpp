/*
 * Turns one-finger and two-finger touches into aim and zoom for a camera looking out from the
 * followed character. activate places eye and target and clears ready; update then only waits,
 * hiding the character late in the blend, until onActivated takes the starting pitch and sets
 * ready. From then on update reads the touches before it derives eye and target, so a drag counts
 * in the same update. Yaw lives in the character's rotation, pitch and zoom in the camera.
 */
#include "Game/Camera/AimCamera.h"

#include <cmath>
#include <vector>

#include "Core/TouchSlotTable.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Camera/CameraMath.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Characters/Character.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/scene/ISceneNode.h"

using lumora::core::vector3df;

namespace aimcamera
{
TouchSlotTable* gTouchSourceOverride = nullptr;

constexpr float kHideAtProgress = 0.75f;
constexpr float kDownLimit = 30.0f;
constexpr float kUpLimit = -55.0f;
// Without a weapon object in the hands the scope looks from about shoulder height.
constexpr float kWeaponHeight = 150.0f;
constexpr int kScopeTypeA = 14;
constexpr int kScopeTypeB = 15;

//! The character's position at the height of the weapon it holds.
vector3df eyeAtWeapon(Character& holder)
{
	vector3df at = holder.getPosition();
	if (Weapon* held = holder.getWeapon(); held != nullptr && held->getSceneNode() != nullptr)
		at.Z = held->getPosition().Z;
	else
		at.Z += kWeaponHeight;
	return at;
}

//! A menu that took input in its last frame (a pressed button, a tutorial box that holds input)
//! keeps those touches from the touch cameras.
bool menuUp()
{
	return MenuManager::getInstance().getHandledEventCount() != 0;
}

int integerDistance(int x0, int y0, int x1, int y1)
{
	const double dx = x1 - x0;
	const double dy = y1 - y0;
	// The fraction is cut off: (0, 0) to (2, 2) gives 2, so very small finger movements do not
	// zoom.
	return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}
} // namespace aimcamera

void AimCamera::setTouchSourceOverride(TouchSlotTable* table)
{
	aimcamera::gTouchSourceOverride = table;
}

TouchSlotTable* AimCamera::touchSource()
{
	return aimcamera::gTouchSourceOverride != nullptr ? aimcamera::gTouchSourceOverride : MultiTouchHandler::GetInstance();
}

Character* AimCamera::character() const
{
	// Null without a followed object and also for one that is not a Character, so callers have to
	// check.
	return dynamic_cast<Character*>(followed);
}

void AimCamera::handleTouches()
{
	TouchSlotTable* touches = touchSource();
	if (touches == nullptr || aimcamera::menuUp())
		return;
	const std::vector<int> active = touches->GetActiveTouchList();
	std::vector<const TouchPoint*> points;
	for (int slot : active)
		if (const TouchPoint* at = touches->GetTouchPosition(slot))
			points.push_back(at);
	const int n = static_cast<int>(points.size());
	// Gestures run only while the number of fingers stays the same. A change just records new
	// start values below; otherwise a landing or lifting finger would be measured against an old
	// position and the view would jump. Three or more fingers do nothing.
	if (n == touchCount)
	{
		if (n == 2)
			pinchZoom(points[0]->x, points[0]->y, points[1]->x, points[1]->y);
		else if (n == 1)
			dragLook(points[0]->x, points[0]->y);
		return;
	}
	touchCount = n;
	if (n == 2)
		pinchDistance = aimcamera::integerDistance(points[0]->x, points[0]->y, points[1]->x, points[1]->y);
	else if (n == 1)
	{
		lastTouch[0] = points[0]->x;
		lastTouch[1] = points[0]->y;
	}
}

void AimCamera::pinchZoom(int x0, int y0, int x1, int y1)
{
	const int c = aimcamera::integerDistance(x0, y0, x1, y1);
	const int delta = std::abs(c - pinchDistance);
	const float before = zoom;
	// Spreading the fingers narrows the field of view: going from 100 to 150 pixels at a step of
	// 0.1 takes zoom from 50 to 45.
	if (c > pinchDistance)
		zoom = std::fmax(kMinZoom, zoom - zoomStep * static_cast<float>(delta));
	else if (c < pinchDistance)
		zoom = std::fmin(kMaxZoom, zoom + zoomStep * static_cast<float>(delta));
	pinchDistance = c;
	if (zoom != before)
		setZoom(zoom);
}

void AimCamera::dragLook(int x, int y)
{
	int width = 0, height = 0;
	getRenderTargetSize(width, height);
	CameraManager* manager = CameraManager::peekInstance();
	const float fov = manager != nullptr ? manager->getFovDegrees() : kMaxZoom;
	if (width > 0 && height > 0)
	{
		// A drag across the full width turns by one field of view, so aiming gets finer when
		// zoomed in: 96 of 960 pixels give 5 degrees at 50 but 0.6 at 6.
		const float yaw = static_cast<float>(x - lastTouch[0]) * fov / static_cast<float>(width);
		if (Character* c = character(); c != nullptr && yaw != 0.0f)
		{
			const float half = yaw * cameramath::kDegreesToRadians * 0.5f;
			const lumora::core::quaternion turn(0.0f, 0.0f, std::sin(half), std::cos(half));
			c->setRotation(turn * c->getRotation());
		}
		// A growing y makes dp negative, which raises the pitch. At a limit only drags leading
		// back are taken; the test looks at the pitch before the step.
		const float dp = static_cast<float>(lastTouch[1] - y) * fov / static_cast<float>(height);
		if (!limitsPitch())
			pitch -= dp;
		else if ((dp < 0.0f && pitch < aimcamera::kDownLimit) || (dp > 0.0f && pitch > aimcamera::kUpLimit))
			pitch -= dp;
	}
	lastTouch[0] = x;
	lastTouch[1] = y;
}

vector3df AimCamera::tiltedDirection() const
{
	if (followed == nullptr)
		return vector3df();
	const vector3df side = cameramath::unit(followed->getSideVector());
	// A positive pitch tilts the view down.
	vector3df tilted = cameramath::rotateAbout(followed->getDirection(), side, pitch * cameramath::kDegreesToRadians);
	const vector3df forward = followed->getDirection();
	// Which way a positive angle tilts depends on the side vector, so a tiny trial turn finds out:
	// if it raises Z, the angle is negated.
	const vector3df probe = cameramath::rotateAbout(forward, side, 0.01f);
	if (probe.Z > forward.Z)
		tilted = cameramath::rotateAbout(forward, side, -pitch * cameramath::kDegreesToRadians);
	return tilted;
}

void AimCamera::takePitchTowardsTarget()
{
	pitch = 0.0f;
	const Character* c = character();
	if (c == nullptr || c->target == nullptr)
		return;
	// Needs the eye and target stored by activate. Facing (1, 0, 0) with f at (0.8, 0, -0.6), g is
	// 0.8 and the pitch about 36.9, positive because the target lies lower.
	const vector3df f = cameramath::unit(target - eye);
	// Rounding can push the product of two unit vectors just past 1, where acos returns NaN.
	const float g = std::fmax(-1.0f, std::fmin(1.0f, cameramath::unit(c->getDirection()).dotProduct(f)));
	const float degrees = std::acos(g) * cameramath::kRadiansToDegrees;
	pitch = f.Z < 0.0f ? degrees : -degrees;
}

void AimCamera::activate(LevelObject* object, int)
{
	attach(object);
	if (object != nullptr)
	{
		Character* c = character();
		eye = object->getPosition();
		if (c != nullptr)
			eye = aimcamera::eyeAtWeapon(*c);
		else
			eye.Z += aimcamera::kWeaponHeight;
		if (c != nullptr && c->target != nullptr)
		{
			target = c->target->getPosition();
			target.Z += static_cast<float>(c->target->getHealthScale());
		}
		else
			target = eye + object->getDirection() * kLookDistance;
		position = eye;
	}
	ready = false;
}

void AimCamera::onActivated()
{
	takePitchTowardsTarget();
	if (Character* c = character(); c != nullptr && c->target != nullptr)
		c->turnTowards(c->target->getPosition(), false);
	ready = true;
}

void AimCamera::update(float)
{
	if (!ready)
	{
		const CameraManager* manager = CameraManager::peekInstance();
		if (Character* c = character(); c != nullptr && manager != nullptr &&
										manager->getPositionBlend().progress >= aimcamera::kHideAtProgress)
			c->hide();
		return;
	}
	handleTouches();
	Character* c = character();
	if (c == nullptr)
		return;
	const Weapon* weapon = c->getWeapon();
	const int type = weapon != nullptr ? weapon->getType() : 0;
	// With another weapon or none, the touches above still act, but eye and target stay as they
	// were.
	if (type != aimcamera::kScopeTypeA && type != aimcamera::kScopeTypeB)
		return;
	eye = aimcamera::eyeAtWeapon(*c);
	if (lumora::scene::ISceneNode* node = c->getSceneNode())
		node->updateAbsolutePosition(false);
	target = eye + tiltedDirection() * kLookDistance;
}

void AimCamera::onDeactivated()
{
	// From a count of 0, the first touch after the next activation only sets its start point.
	touchCount = 0;
	pinchDistance = 0;
	lastTouch[0] = lastTouch[1] = 0;
	zoom = kMaxZoom;
	zoomStep = kZoomStep;
	if (CameraManager* manager = CameraManager::peekInstance())
		manager->setFovDegrees(kMaxZoom);
	ready = false;
}

void AimCamera::setZoom(float value)
{
	// NaN passes both comparisons, hence the isfinite test. The zoom field is left alone;
	// pinchZoom stores it before calling.
	if (value < kMinZoom || value > kMaxZoom || !std::isfinite(value))
		return;
	if (CameraManager* manager = CameraManager::peekInstance())
		manager->setFovDegrees(value);
}
