#ifndef LUMORA_SCENE_CSCENENODEANIMATORCAMERAMAYA_H
#define LUMORA_SCENE_CSCENENODEANIMATORCAMERAMAYA_H

#include "lumora/core/position2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNodeAnimatorCameraMaya.h"

namespace lumora
{
namespace gui
{
class ICursorControl;
}

namespace scene
{

//! Drives a camera node round its target. Dragging with the first button turns the camera about
//! the target, with the second moves the target in the view plane, with the third (or the first
//! and second together) changes the distance, which starts at 70. Each drag is previewed while
//! the buttons are held and kept when they are released; a zoom blocks the other two. Button and
//! pointer events are consumed (wheel and later kinds 7 and 8 are not); animateNode moves the
//! camera. The pointer position comes from the cursor control, whose reference is held; without
//! one, pointer moves change nothing. Acts on camera nodes only.
class CSceneNodeAnimatorCameraMaya : public ISceneNodeAnimatorCameraMaya
{
public:
	static constexpr std::int32_t kType = 8;

	CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursorControl, float rotateSpeed, float zoomSpeed, float moveSpeed);
	~CSceneNodeAnimatorCameraMaya() override;

	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	bool isEventReceiverEnabled() const override { return true; }
	bool onEvent(const SEvent& event) override;
	std::int32_t getType() const override { return kType; }

	float getMoveSpeed() const override { return MoveSpeed; }
	void setMoveSpeed(float speed) override { MoveSpeed = speed; }
	float getRotateSpeed() const override { return RotateSpeed; }
	void setRotateSpeed(float speed) override { RotateSpeed = speed; }
	float getZoomSpeed() const override { return ZoomSpeed; }
	void setZoomSpeed(float speed) override { ZoomSpeed = speed; }

	//! The distance to the target kept after the last zoom.
	float getCurrentZoom() const { return CurrentZoom; }

private:
	enum E_BUTTON
	{
		EB_FIRST = 0,
		EB_THIRD = 1,
		EB_SECOND = 2
	};

	bool MouseKeys[3] = {};
	gui::ICursorControl* CursorControl;
	core::vector3d<float> CameraPosition;
	bool Zooming = false;
	bool Rotating = false;
	bool Translating = false;
	float ZoomSpeed;
	float RotateSpeed;
	float MoveSpeed;
	core::position2d<float> RotateStart;
	core::position2d<float> ZoomStart;
	core::position2d<float> TranslateStart;
	float CurrentZoom = 70.0f;
	float RotX = 0.0f;
	float RotY = 0.0f;
	core::vector3d<float> Target;
	core::vector3d<float> OldTarget;
	ISceneNode* OldCamera = nullptr;
	core::position2d<float> MousePos{0.5f, 0.5f};
};

} // namespace scene
} // namespace lumora

#endif
