#ifndef LUMORA_SCENE_CSCENENODEANIMATORCAMERAFPS_H
#define LUMORA_SCENE_CSCENENODEANIMATORCAMERAFPS_H

#include <vector>

#include "lumora/core/position2d.h"
#include "lumora/scene/ISceneNodeAnimatorCameraFPS.h"

namespace lumora
{
namespace gui
{
class ICursorControl;
}

namespace scene
{

//! Drives a camera node like a first-person view. The pointer's offset from the rest position
//! turns yaw and pitch (the pitch kept within 88 degrees of level, and the pointer put back in the
//! middle); held keys move the camera forward (action 0), back (1), sideways (2, 3) and lift it
//! along its up vector (4). Key events set the held flags; animateNode moves the camera once per
//! frame. Without a cursor control the pointer comes from the events' pixels, read as a 640 x 480
//! screen, and is never put back, so an off-centre pointer keeps turning the view.
//!
//! Holds a reference on the cursor control and keeps its own copy of the key map it was built
//! with, so clones never depend on the caller's array. Acts on camera nodes only.
class CSceneNodeAnimatorCameraFPS : public ISceneNodeAnimatorCameraFPS
{
public:
	static constexpr std::int32_t kType = 7;

	struct SCamKeyMap
	{
		std::int32_t Action;
		std::int32_t KeyCode;
	};

	//! Move speed in units per second (kept per millisecond); without a key map (null or count
	//! 0) the arrow keys and J.
	CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, float rotateSpeed, float moveSpeed, float jumpSpeed,
								const SKeyMap* keyMap, std::uint32_t keyMapCount, bool noVerticalMovement);
	~CSceneNodeAnimatorCameraFPS() override;

	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	bool isEventReceiverEnabled() const override { return true; }
	//! Pointer moves and mapped keys are consumed.
	bool onEvent(const SEvent& event) override;
	std::int32_t getType() const override { return kType; }

	float getMoveSpeed() const override { return MoveSpeed; }
	void setMoveSpeed(float speed) override { MoveSpeed = speed; }
	float getRotateSpeed() const override { return RotateSpeed; }
	void setRotateSpeed(float speed) override { RotateSpeed = speed; }
	void setKeyMap(const SKeyMap* map, std::uint32_t count) override;
	void setVerticalMovement(bool allow) override { NoVerticalMovement = !allow; }

	const std::vector<SCamKeyMap>& getKeyMap() const { return KeyMap; }
	//! Whether the key of an action 0 to 4 is held.
	bool isActionHeld(std::int32_t action) const { return action >= 0 && action < kActionCount && Pressed[action]; }

private:
	static constexpr std::int32_t kActionCount = 5;

	//! Keeps the pitch (degrees, 0 to 360) within the max vertical angle of level.
	void clampPitch(float& pitch) const;

	gui::ICursorControl* CursorControl;
	float MaxVerticalAngle = 88.0f;
	float MoveSpeed;
	float RotateSpeed;
	float JumpSpeed;
	std::uint32_t LastAnimationTime = 0;
	std::vector<SCamKeyMap> KeyMap;
	core::position2d<float> CenterCursor;
	core::position2d<float> CursorPos;
	bool Pressed[kActionCount] = {};
	bool FirstUpdate = true;
	bool NoVerticalMovement;
	//! The map passed at construction, for clones.
	std::vector<SKeyMap> ConstructionKeyMap;
};

} // namespace scene
} // namespace lumora

#endif
