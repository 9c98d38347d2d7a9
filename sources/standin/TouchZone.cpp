/*
 * Turns touches that reach the zone into camera drags, taps and double taps. press notes the start
 * time and sums the movement; release classifies the gesture from both and resets them for the
 * next one. Apart from that, a level object can be projected to the screen and tested against two
 * centred boxes, which are computed from the screen size at construction and must be recomputed
 * when it changes.
 */
#include "Game/HUD/Elements/TouchZone.h"

#include <cstdlib>

#include "Core/Application.h"
#include "Game/Camera/Camera.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Kestrane/Player.h"
#include "Game/Scripts/ScriptManager.h"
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

bool inCinematic()
{
	const ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->isInCinematic();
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

//! Where the object's position shows through the active camera; false without a scene or camera.
bool screenPointOf(const LevelObject* object, float& x, float& y)
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	// The cast gives null for a scene manager of another type, which then counts as having no
	// scene.
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	// x and y are written only on success, so callers must test the result before using them.
	if (object == nullptr || scenes == nullptr || scenes->getActiveCamera() == nullptr ||
		scenes->getSceneCollisionManager() == nullptr)
		return false;
	const lumora::core::position2d<std::int32_t> at =
		scenes->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(object->getPosition(), nullptr);
	x = static_cast<float>(at.X);
	y = static_cast<float>(at.Y);
	return true;
}
} // namespace touchzone


TouchZone::TouchZone(CHudManager& hud) : HudElement(nullptr, 0, true)
{
	hud.setFallThroughListener(this);
	computeBoxes();
}

std::uint32_t TouchZone::now() const
{
	// A set clockFn replaces both timers. Start, tap and release times all come through here, so
	// they can be compared as long as the source stays the same.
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
	// The menus' handled events join with the menus.
	if (enabled == 0 || touchzone::aimCameraOn() || touchzone::inCinematic())
	{
		// A cinematic still marks the zone as pressed, while a disabled zone or the aim camera
		// does not. No start time is set here, so a touch that began this way is not classified on
		// release.
		pressed = touchzone::inCinematic() ? 1 : 0;
		return;
	}
	// Later calls within the same gesture keep the first time, so release measures the whole
	// touch. Zero means that no gesture is under way.
	if (startTime == 0)
		startTime = now();
	MultiTouchHandler* handler = touches();
	if (handler != nullptr && touch >= 0 && touch < TouchSlotTable::kSlotCount)
	{
		const TouchPoint delta = handler->GetTouchDelta(touch);
		// The first call of a gesture clears the sums, so movement from the previous one does not
		// count.
		if (dragging == 0)
		{
			dragging = 1;
			movedX = movedY = 0;
		}
		// The sums are signed: moving 12 right and 12 back ends at 0, and a short touch of that
		// kind still counts as a tap.
		movedX += delta.x;
		movedY += delta.y;
		touchzone::dragCamera(delta.x, delta.y);
		if (const TouchPoint* at = handler->GetTouchPosition(touch))
		{
			lastX = at->x;
			lastY = at->y;
		}
	}
	pressed = 1;
}

void TouchZone::release()
{
	// No gesture was started, so there is nothing to classify and lastGesture keeps its earlier
	// value.
	if (startTime == 0)
	{
		pressed = 0;
		return;
	}
	const std::uint32_t time = now();
	// Long or far touches are drags: 200 ms with 9 of movement is still a tap, but with 10, or at
	// 500 ms, it is a drag. The unsigned subtraction stays right when the clock wraps.
	if (time - startTime >= touchzone::kDragTimeMs || std::abs(movedX) > touchzone::kDragDistance || std::abs(movedY) > touchzone::kDragDistance)
	{
		lastGesture = EG_DRAG;
		if (CameraManager* cameras = CameraManager::peekInstance())
			cameras->setDragEnded(true);
	}
	else
	{
		// The time runs from release to release, and zero means no earlier tap. Taps ending at
		// 1000 and 1400 ms are 400 apart, so the second is a double tap.
		lastGesture = lastTapTime != 0 && time - lastTapTime < touchzone::kDoubleTapMs ? EG_DOUBLE_TAP : EG_TAP;
		// Stored for a double tap too, so a third quick tap counts as a double tap again.
		lastTapTime = time;
		// A double tap on foot puts the camera behind the player again.
		CameraManager* cameras = CameraManager::peekInstance();
		// The camera is reset only if it is already in the on foot mode, so a double tap does not
		// pull it out of another mode.
		if (lastGesture == EG_DOUBLE_TAP && cameras != nullptr && cameras->isCurrentMode(CameraManager::EM_ON_FOOT) &&
			Player::currentPlayer != nullptr)
			cameras->setMode(CameraManager::EM_ON_FOOT, Player::currentPlayer, 0.3f, 0);
	}
	dragging = 0;
	startTime = 0;
	pressed = 0;
}

void TouchZone::resetTouchState()
{
	// Drops the gesture without classifying it. A release that follows finds no start time and
	// only clears pressed; the last tap time survives.
	startTime = 0;
	dragging = 0;
}

void TouchZone::computeBoxes()
{
	const Application* app = Application::GetInstance();
	// Without an application the size stays 0 by 0, and both boxes shrink to the origin.
	int w = 0, h = 0;
	if (app != nullptr)
		app->GetScreenSize(w, h);
	computeBoxes(w, h);
}

void TouchZone::computeBoxes(int width, int height)
{
	// Both boxes are centred on the screen. At 480 by 320 the halves are 240 and 160, so the inner
	// box spans 180 to 300 across and 80 to 240 down, the outer one 120 to 360 and 40 to 280.
	const float hw = static_cast<float>(width) / 2.0f;
	const float hh = static_cast<float>(height) / 2.0f;
	innerBox = {static_cast<int>(hw * 0.75f), static_cast<int>(hh * 0.5f), static_cast<int>(hw * 1.25f),
				static_cast<int>(hh * 1.5f)};
	outerBox = {static_cast<int>(hw * 0.5f), static_cast<int>(hh * 0.25f), static_cast<int>(hw * 1.5f),
				static_cast<int>(hh * 1.75f)};
}

bool TouchZone::overlaps(const SBox& box, float px, float py)
{
	// The point is widened to a square reaching 10 to each side. The comparisons are strict: for a
	// box starting at 180, a point at 171 overlaps and one at 170 does not.
	return px - touchzone::kPointHalfSize < static_cast<float>(box.right) && static_cast<float>(box.left) < px + touchzone::kPointHalfSize &&
		   py - touchzone::kPointHalfSize < static_cast<float>(box.bottom) && static_cast<float>(box.top) < py + touchzone::kPointHalfSize;
}

bool TouchZone::isInInnerBox(const LevelObject* object) const
{
	float x = 0.0f, y = 0.0f;
	// The projection has to come first, as it fills x and y; if it fails, the box is not tested
	// and the answer is false.
	return touchzone::screenPointOf(object, x, y) && overlaps(innerBox, x, y);
}

bool TouchZone::isInOuterBox(const LevelObject* object) const
{
	float x = 0.0f, y = 0.0f;
	return touchzone::screenPointOf(object, x, y) && overlaps(outerBox, x, y);
}
