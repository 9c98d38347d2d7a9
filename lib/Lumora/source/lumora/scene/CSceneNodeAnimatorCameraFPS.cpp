/*
 * Turns pointer offsets and held keys into a camera's position and target. Events only store
 * state: onEvent records the pointer in CursorPos and the keys in Pressed, and animateNode applies
 * both on the next frame. The view angles are not stored but derived each frame from the camera's
 * own target, so a target set elsewhere is picked up.
 */
#include "lumora/scene/CSceneNodeAnimatorCameraFPS.h"

#include <cmath>

#include "lumora/ICursorControl.h"
#include "lumora/SEvent.h"
#include "lumora/scene/ICameraSceneNode.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr double kLookRadToDeg = 57.29577951308232;
constexpr float kLookDegToRad = 0.017453292f;

const SKeyMap kDefaultCameraKeyMap[] = {{0, 0x26}, {1, 0x28}, {2, 0x25}, {3, 0x27}, {4, 0x4A}};

// Corrects by one turn at most, which covers the atan2 results passed in: -90 becomes 270 and 360
// becomes 0.
float wrapLookDegrees(float angle)
{
	if (angle < 0.0f)
		angle += 360.0f;
	if (angle >= 360.0f)
		angle -= 360.0f;
	return angle;
}
} // namespace

CSceneNodeAnimatorCameraFPS::CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, float rotateSpeed,
														 float moveSpeed, float jumpSpeed, const SKeyMap* keyMap,
														 std::uint32_t keyMapCount, bool noVerticalMovement)
	: CursorControl(cursorControl), MoveSpeed(moveSpeed / 1000.0f), RotateSpeed(rotateSpeed), JumpSpeed(jumpSpeed),
	  NoVerticalMovement(noVerticalMovement)
{
	if (CursorControl != nullptr)
		CursorControl->grab();
	if (keyMap != nullptr && keyMapCount != 0)
	{
		// Filled only from a caller's map. Left empty, it makes createClone pass null, so the
		// clone takes the default keys too.
		ConstructionKeyMap.assign(keyMap, keyMap + keyMapCount);
		setKeyMap(keyMap, keyMapCount);
	}
	else
	{
		setKeyMap(kDefaultCameraKeyMap, sizeof(kDefaultCameraKeyMap) / sizeof(kDefaultCameraKeyMap[0]));
	}
}

CSceneNodeAnimatorCameraFPS::~CSceneNodeAnimatorCameraFPS()
{
	if (CursorControl != nullptr)
		CursorControl->drop();
}

void CSceneNodeAnimatorCameraFPS::setKeyMap(const SKeyMap* map, std::uint32_t count)
{
	KeyMap.clear();
	if (map == nullptr)
		return;
	for (std::uint32_t i = 0; i < count; ++i)
	{
		// Action later indexes Pressed, so entries outside 0 to 4 must be dropped here.
		if (map[i].Action >= 0 && map[i].Action < kActionCount)
			KeyMap.push_back({map[i].Action, map[i].KeyCode});
	}
}

bool CSceneNodeAnimatorCameraFPS::onEvent(const SEvent& event)
{
	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		if (event.MouseInput.Event != EMIE_MOUSE_MOVED)
			return false;
		// In the pixel form, (320, 240) gives the rest position (0.5, 0.5) and X = 640 gives 1.0.
		if (CursorControl != nullptr)
			CursorPos = CursorControl->getRelativePosition();
		else
			CursorPos = core::position2d<float>((static_cast<float>(event.MouseInput.X) - 320.0f) / 640.0f + 0.5f,
												(static_cast<float>(event.MouseInput.Y) - 240.0f) / 480.0f + 0.5f);
		return true;
	}
	if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		for (const SCamKeyMap& entry : KeyMap)
		{
			if (entry.KeyCode == event.KeyInput.Key)
			{
				// The first matching entry ends the search, so a key code listed twice drives only
				// its first action.
				Pressed[entry.Action] = event.KeyInput.PressedDown;
				return true;
			}
		}
	}
	return false;
}

// Positive pitch looks down, and upward angles sit just below 360. With a limit of 88, a pitch of
// 100 becomes 88, while 200 lies past 176 and becomes 272, which is 88 degrees up.
void CSceneNodeAnimatorCameraFPS::clampPitch(float& pitch) const
{
	const float m = MaxVerticalAngle;
	if (pitch > 2.0f * m && pitch < 360.0f - m)
		pitch = 360.0f - m;
	else if (pitch > m && pitch < 360.0f - m)
		pitch = m;
}

void CSceneNodeAnimatorCameraFPS::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	if (node == nullptr || node->getType() != ESNT_CAMERA)
		return;
	auto* camera = static_cast<ICameraSceneNode*>(node);
	if (FirstUpdate)
	{
		// Taking the current pointer as the centre and the current time as the last frame keeps
		// the first frame from turning or moving the camera.
		if (CursorControl != nullptr)
			CenterCursor = CursorPos = CursorControl->getRelativePosition();
		LastAnimationTime = timeMs;
		FirstUpdate = false;
	}
	const auto elapsed = static_cast<float>(timeMs - LastAnimationTime);
	LastAnimationTime = timeMs;

	core::vector3d<float> pos = camera->getPosition();
	const core::vector3d<float> rel = camera->getTarget() - camera->getAbsolutePosition();
	// Yaw is 0 along +Z and 90 along +X.
	float yaw = wrapLookDegrees(static_cast<float>(std::atan2(static_cast<double>(rel.X), static_cast<double>(rel.Z)) * kLookRadToDeg));
	// atan2 measures from the vertical axis, so 90 is taken off to make level 0. A target 45
	// degrees above level gives 45 - 90 = -45, wrapped to 315.
	float pitch = wrapLookDegrees(static_cast<float>(
		std::atan2(std::sqrt(static_cast<double>(rel.X) * rel.X + static_cast<double>(rel.Z) * rel.Z),
				   static_cast<double>(rel.Y)) * kLookRadToDeg - 90.0));

	if (CursorControl != nullptr)
	{
		if (CursorPos.X != CenterCursor.X || CursorPos.Y != CenterCursor.Y)
		{
			// With RotateSpeed 100 and the pointer at (0.6, 0.6), yaw changes by -10 and pitch by
			// +10. A negative speed reverses both.
			yaw += (0.5f - CursorPos.X) * RotateSpeed;
			pitch -= (0.5f - CursorPos.Y) * RotateSpeed;
			clampPitch(pitch);
			CursorControl->setPosition(core::position2d<float>(0.5f, 0.5f));
			// The position is read back after the move instead of being assumed to be 0.5, so a
			// pointer that settles slightly off the middle is not taken for movement on the next
			// frame.
			CenterCursor = CursorPos = CursorControl->getRelativePosition();
		}
	}
	else
	{
		yaw += (0.5f - CursorPos.X) * RotateSpeed;
		pitch -= (0.5f - CursorPos.Y) * RotateSpeed;
		clampPitch(pitch);
		CenterCursor = CursorPos;
	}

	const float p = pitch * kLookDegToRad;
	const float y = yaw * kLookDegToRad;
	const double cp = std::cos(static_cast<double>(p)), sp = std::sin(static_cast<double>(p));
	const double cy = std::cos(static_cast<double>(y)), sy = std::sin(static_cast<double>(y));
	const core::vector3d<float> look(static_cast<float>(100.0 * cp * sy), static_cast<float>(-100.0 * sp),
									 static_cast<float>(100.0 * cp * cy));
	// Without vertical movement the pitch is left out altogether, so looking up or down does not
	// slow the walk.
	core::vector3d<float> move =
		NoVerticalMovement ? core::vector3d<float>(static_cast<float>(100.0 * sy), 0.0f, static_cast<float>(100.0 * cy))
						   : look;
	move.normalize();
	if (Pressed[0])
		pos += move * elapsed * MoveSpeed;
	if (Pressed[1])
		pos -= move * elapsed * MoveSpeed;

	const core::vector3d<float>& up = camera->getUpVector();
	core::vector3d<float> sideways = up.crossProduct(look);
	if (NoVerticalMovement)
		sideways.Y = 0.0f;
	sideways.normalize();
	if (Pressed[2])
		pos += sideways * elapsed * MoveSpeed;
	if (Pressed[3])
		pos -= sideways * elapsed * MoveSpeed;
	if (Pressed[4])
		pos += up * elapsed * JumpSpeed;

	// The target moves along with the camera, 100 units ahead; otherwise walking would swing the
	// view.
	camera->setPosition(pos);
	camera->setTarget(pos + look);
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraFPS::createClone()
{
	// The constructor divides the move speed by 1000, so it is scaled back first: 0.1 per
	// millisecond goes in as 100.
	return new CSceneNodeAnimatorCameraFPS(CursorControl, RotateSpeed, MoveSpeed * 1000.0f, JumpSpeed,
										   ConstructionKeyMap.empty() ? nullptr : ConstructionKeyMap.data(),
										   static_cast<std::uint32_t>(ConstructionKeyMap.size()), NoVerticalMovement);
}

} // namespace scene
} // namespace lumora
