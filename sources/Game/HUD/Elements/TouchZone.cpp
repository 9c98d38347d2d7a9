/*
 * Handles the touch that lands on no widget, turning it into camera rotation, target selection or
 * a camera reset. press, called repeatedly while the finger is down, stamps the start time, sums
 * the movement and remembers the last position; release classifies the touch from those values and
 * runs the tap action. A start time of zero means that no touch is being timed, which both methods
 * rely on. Separately, two boxes around the screen centre answer whether an object's projected
 * position lies near the middle.
 */
#include "Game/HUD/Elements/TouchZone.h"

#include <cmath>
#include <cstdlib>

#include "Core/Application.h"
#include "Game/Camera/Camera.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/GameObjectManager.h"
#include "lumora/core/CollisionMesh.h"
#include "lumora/core/line3d.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/IDevice.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Timer.h"
#include "lumora/video/IVideoDriver.h"

namespace touchzone
{
constexpr std::uint32_t kDragTimeMs = 500;
constexpr int kDragDistance = 9;
constexpr std::uint32_t kDoubleTapMs = 500;
constexpr float kPointHalfSize = 10.0f;
constexpr float kResetBlendSeconds = 0.3f;
//! Vehicles whose double tap selects the mode-2 camera.
constexpr int kHighCameraMetatypes[] = {62, 129};
//! A picked object's box grows by the squared distance over this.
constexpr float kEnlargeDivisor = 40000.0f;
constexpr int kCharacterCategory = 8;
constexpr std::uint16_t kPickableFlag = 0x4;

bool menusTookInput()
{
	return MenuManager::getInstance().getHandledEventCount() > 0;
}

bool aimCameraOn()
{
	const CameraManager* cameras = CameraManager::peekInstance();
	return cameras != nullptr && cameras->isCurrentMode(CameraManager::EM_AIM);
}

//! The drag turns the camera of modes 0 and 1 only.
void dragCamera(int dx, int dy)
{
	const CameraManager* cameras = CameraManager::peekInstance();
	if (cameras == nullptr || cameras->getCurrentCamera() == nullptr)
		return;
	if (cameras->isCurrentMode(CameraManager::EM_ON_FOOT) || cameras->isCurrentMode(CameraManager::EM_VEHICLE))
		cameras->getCurrentCamera()->setRotationInput(static_cast<float>(dx), static_cast<float>(dy));
}

//! The device's scene with an active camera and a collision manager, else null.
lumora::scene::CSceneManager* cameraScene()
{
	// The cast yields null when the device's scene manager is of another class, so callers have
	// one null test for everything the projection and the picking ray need.
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	if (scenes == nullptr || scenes->getActiveCamera() == nullptr || scenes->getSceneCollisionManager() == nullptr)
		return nullptr;
	return scenes;
}

//! Where the object's position shows through the active camera; false without a scene or camera.
bool screenPointOf(const LevelObject* object, float& x, float& y)
{
	lumora::scene::CSceneManager* scenes = cameraScene();
	// On failure x and y are left untouched, so callers must test the result before using them.
	if (object == nullptr || scenes == nullptr)
		return false;
	const lumora::core::position2d<std::int32_t> at =
		scenes->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(object->getPosition(), nullptr);
	x = static_cast<float>(at.X);
	y = static_cast<float>(at.Y);
	return true;
}

//! Whether the object can be picked at all, before its box is tried.
bool pickable(LevelObject& object)
{
	if (!object.isEnabled() || (object.getFlags() & kPickableFlag) == 0)
		return false;
	const lumora::scene::ISceneNode* node = object.getSceneNode();
	if (node == nullptr || !node->isVisible() || !object.isInViewFrustum() || object.isDead())
		return false;
	// Someone seated in a vehicle is picked through the vehicle.
	if (const auto* character = dynamic_cast<const Character*>(&object))
		if (character->isSeatedInVehicle())
			return false;
	// pickPass dereferences the bounding box without a test of its own and relies on this one.
	return object.getBoundingBox() != nullptr;
}

//! One pass over the active list: the first object the ray crosses.
LevelObject* pickPass(GameObjectManager& objects, const lumora::core::line3df& ray, bool charactersOnly)
{
	const Player* player = Player::currentPlayer;
	// Bit 0 of targetLocked doubles the box growth for characters; other objects grow at the plain
	// rate.
	const bool aimAssist = player != nullptr && (player->targetLocked & 1) != 0;
	for (LevelObject* object = objects.getFirstObject(GameObjectManager::kActive); object != nullptr; object = GameObjectManager::getNext(object))
	{
		const bool character = object->getCategory() == kCharacterCategory;
		if ((charactersOnly && !character) || !pickable(*object))
			continue;
		const lumora::core::vector3df at = object->getPosition();
		const float distanceSquared = (at - ray.start).getLengthSQ();
		// Growth with distance keeps far objects, which look small on screen, easy to hit. At 200
		// units the squared distance is 40000 and each corner moves out by 1 unit, at 400 units by
		// 4, or by 8 for a character when doubled.
		const lumora::core::aabbox3df box =
			TouchZone::enlargedBox(*object->getBoundingBox(), distanceSquared, character && aimAssist);
		float enter = 0.0f, exit = 0.0f;
		if (lumora::core::CollisionMesh::clipSegmentToBox(box, ray, enter, exit))
			return object;
	}
	return nullptr;
}

bool highCameraVehicle(const LevelObject* vehicle)
{
	const int metatype = vehicle->getMetatype();
	for (const int m : kHighCameraMetatypes)
		if (m == metatype)
			return true;
	return false;
}
} // namespace touchzone


TouchZone::TouchZone(CHudManager& hud) : HudElement(nullptr, 0, true)
{
	hud.setFallThroughListener(this);
	computeBoxes();
}

std::uint32_t TouchZone::now() const
{
	// An installed clock wins, then the device's timer, then the engine's global timer. Start and
	// tap times are compared with each other, so swapping the clock in the middle of a touch would
	// spoil the differences.
	if (clockFn != nullptr)
		return clockFn();
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	if (device != nullptr && device->getTimer() != nullptr)
		return device->getTimer()->getRealTime();
	return lumora::os::Timer::getRealTime();
}

void TouchZone::press(int touch)
{
	const bool cinematic = ScriptManager::getInstance()->isInCinematic();
	// The zone starts out disabled, so touches do nothing here until setEnabled(true).
	if (enabled == 0 || touchzone::aimCameraOn() || touchzone::menusTookInput() || cinematic)
	{
		// In a cinematic the zone still reports itself pressed, but no start time is stamped, so a
		// touch made wholly within it ends in release without a gesture.
		pressed = cinematic ? 1 : 0;
		return;
	}
	// Only the first call of a touch stamps the time; later calls must keep it, or the duration
	// would shrink to the last frame.
	if (startTime == 0)
		startTime = now();
	MultiTouchHandler* handler = touches();
	if (handler != nullptr && touch >= 0 && touch < TouchSlotTable::kSlotCount)
	{
		const TouchPoint delta = handler->GetTouchDelta(touch);
		// The sums are cleared at the start of a new touch rather than in release, so the
		// accumulated movement can still be read after the finger lifts.
		if (dragging == 0)
		{
			dragging = 1;
			movedX = movedY = 0;
		}
		// The sums are signed and hold net movement: steps of 4, 4 and 3 make 11, beyond the 9
		// allowed for a tap, while 5 and -5 cancel out.
		movedX += delta.x;
		movedY += delta.y;
		touchzone::dragCamera(delta.x, delta.y);
		if (const TouchPoint* at = handler->GetTouchPosition(touch))
		{
			// release receives no touch, so singleTap picks at the position stored here.
			lastX = at->x;
			lastY = at->y;
		}
	}
	pressed = 1;
}

void TouchZone::release()
{
	// Nothing was timed, because press was blocked or resetTouchState ran, so there is no gesture
	// to report.
	if (startTime == 0)
	{
		pressed = 0;
		return;
	}
	const std::uint32_t time = now();
	// The unsigned subtraction stays right across a wrap of the clock. 499 ms with 9 pixels is
	// still a tap; 500 ms or 10 pixels on either axis makes a drag.
	if (time - startTime >= touchzone::kDragTimeMs || std::abs(movedX) > touchzone::kDragDistance || std::abs(movedY) > touchzone::kDragDistance)
	{
		lastGesture = EG_DRAG;
		if (CameraManager* cameras = CameraManager::peekInstance())
			cameras->setDragEnded(true);
	}
	else
	{
		// The gap runs from one tap's release to the next: releases at 1000 and 1300 ms are 300
		// apart and make a double tap. The first of them has already run singleTap by then.
		lastGesture = lastTapTime != 0 && time - lastTapTime < touchzone::kDoubleTapMs ? EG_DOUBLE_TAP : EG_TAP;
		if (lastGesture == EG_DOUBLE_TAP)
			doubleTap();
		else
			singleTap();
		// Stored after a double tap too, so a third quick tap counts as another double tap. A drag
		// leaves the time as it was.
		lastTapTime = time;
	}
	dragging = 0;
	startTime = 0;
	pressed = 0;
}

void TouchZone::doubleTap()
{
	CameraManager* cameras = CameraManager::peekInstance();
	Player* player = Player::currentPlayer;
	if (cameras == nullptr || player == nullptr)
		return;
	if (cameras->isCurrentMode(CameraManager::EM_VEHICLE) || cameras->isCurrentMode(CameraManager::EM_FOLLOW))
	{
		if (Lock* lock = Lock::peekInstance())
			lock->setTarget(nullptr);
		auto* vehicle = dynamic_cast<Vehicle*>(player->getCurrentVehicle());
		// The camera is reset only for a seated player whose vehicle has move direction 0; the
		// lock's target has been cleared by then in either case.
		if (player->sitsInVehicle() && vehicle != nullptr && vehicle->getMoveDirection() == 0)
			cameras->setMode(touchzone::highCameraVehicle(vehicle) ? CameraManager::EM_FOLLOW : CameraManager::EM_VEHICLE,
							 vehicle, touchzone::kResetBlendSeconds, 0);
		return;
	}
	// While bit 0 of targetLocked is set, the on-foot camera is left as it is.
	if (cameras->isCurrentMode(CameraManager::EM_ON_FOOT) && (player->targetLocked & 1) == 0)
		cameras->setMode(CameraManager::EM_ON_FOOT, player, touchzone::kResetBlendSeconds,
						 player->isInCover() ? Camera::EP_COVER : Camera::EP_BEHIND);
}

void TouchZone::singleTap()
{
	Player* player = Player::currentPlayer;
	if (player == nullptr || player->isDead())
		return;
	if (LevelObject* found = pick(lastX, lastY))
	{
		// With a lock already held, a tap on any pickable object lets go, even if it is not the
		// locked one; taking a new target needs a second tap.
		if (player->targetLocked == 0)
			player->setLockedTarget(found);
		else
			player->releaseTarget();
	}
	else if (player->getTarget() != nullptr)
		player->setLockedTarget(nullptr);
}

LevelObject* TouchZone::pick(int x, int y) const
{
	lumora::scene::CSceneManager* scenes = touchzone::cameraScene();
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (scenes == nullptr || objects == nullptr)
		return nullptr;
	const lumora::core::line3df ray =
		scenes->getSceneCollisionManager()->getRayFromScreenCoordinates(lumora::core::position2d<std::int32_t>(x, y), nullptr);
	// The first pass lets a character win over another object that stands earlier in the list.
	LevelObject* found = touchzone::pickPass(*objects, ray, true);
	if (found == nullptr)
		found = touchzone::pickPass(*objects, ray, false);
	return found != nullptr && found->isDead() ? nullptr : found;
}

lumora::core::aabbox3df TouchZone::enlargedBox(const lumora::core::aabbox3df& box, float distanceSquared, bool doubled)
{
	// For a box from (0, 0, 0) to (6, 8, 0) and a squared distance of 200000, e is 5. Both corners
	// lie 5 from the centre (3, 4, 0), so they move to (-3, -4, 0) and (9, 12, 0).
	float e = distanceSquared / touchzone::kEnlargeDivisor;
	if (doubled)
		e *= 2.0f;
	const lumora::core::vector3df centre = (box.MinEdge + box.MaxEdge) * 0.5f;
	// Each corner moves along its own direction from the centre; a flat box grows on its other axes.
	const auto pushed = [&](const lumora::core::vector3df& corner) {
		lumora::core::vector3df away = corner - centre;
		const float length = away.getLength();
		// A corner on the centre has no direction to move in, and dividing by its length would
		// fail; it stays put, as it does when e is not finite.
		if (length <= 0.0f || !std::isfinite(e))
			return corner;
		return corner + away * (e / length);
	};
	return lumora::core::aabbox3df(pushed(box.MinEdge), pushed(box.MaxEdge));
}

// Clearing the start time makes a following release report no gesture; if press comes first,
// timing and movement start afresh. The last tap's time is kept.
void TouchZone::resetTouchState()
{
	startTime = 0;
	dragging = 0;
}

void TouchZone::computeBoxes()
{
	const Application* app = Application::GetInstance();
	int w = 0, h = 0;
	if (app != nullptr)
		app->GetScreenSize(w, h);
	computeBoxes(w, h);
}

void TouchZone::computeBoxes(int width, int height)
{
	// For a 480 by 320 screen the halves are 240 and 160, which gives an inner box of (180, 80) to
	// (300, 240) and an outer box of (120, 40) to (360, 280).
	const float hw = static_cast<float>(width) / 2.0f;
	const float hh = static_cast<float>(height) / 2.0f;
	innerBox = {static_cast<int>(hw * 0.75f), static_cast<int>(hh * 0.5f), static_cast<int>(hw * 1.25f),
				static_cast<int>(hh * 1.5f)};
	outerBox = {static_cast<int>(hw * 0.5f), static_cast<int>(hh * 0.25f), static_cast<int>(hw * 1.5f),
				static_cast<int>(hh * 1.75f)};
}

bool TouchZone::overlaps(const SBox& box, float px, float py)
{
	// Touching edges do not count: with box.right at 300, px = 309 overlaps, since 299 < 300, but
	// px = 310 does not.
	return px - touchzone::kPointHalfSize < static_cast<float>(box.right) && static_cast<float>(box.left) < px + touchzone::kPointHalfSize &&
		   py - touchzone::kPointHalfSize < static_cast<float>(box.bottom) && static_cast<float>(box.top) < py + touchzone::kPointHalfSize;
}

bool TouchZone::isInInnerBox(const LevelObject* object) const
{
	float x = 0.0f, y = 0.0f;
	return touchzone::screenPointOf(object, x, y) && overlaps(innerBox, x, y);
}

bool TouchZone::isInOuterBox(const LevelObject* object) const
{
	float x = 0.0f, y = 0.0f;
	return touchzone::screenPointOf(object, x, y) && overlaps(outerBox, x, y);
}
