/*
 * Orbits a camera round a target from two angles and a distance. onEvent only records buttons and
 * the pointer; animateNode turns them into zoom, move and rotate drags. Each drag stores its start
 * on its first frame, changes local values while held, and writes the kept fields when it ends.
 * The zoom step has to run first, because the other two test Zooming.
 */
#include "lumora/scene/CSceneNodeAnimatorCameraMaya.h"

#include <cmath>

#include "lumora/ICursorControl.h"
#include "lumora/SEvent.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/SViewVolume.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr double kOrbitDegToRad = 3.14159265358979323846 / 180.0;
} // namespace

CSceneNodeAnimatorCameraMaya::CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursorControl, float rotateSpeed,
														   float zoomSpeed, float moveSpeed)
	: CursorControl(cursorControl), ZoomSpeed(zoomSpeed), RotateSpeed(rotateSpeed), MoveSpeed(moveSpeed)
{
	if (CursorControl != nullptr)
	{
		CursorControl->grab();
		// Without this, a drag begun before any pointer move would start from the default middle
		// position.
		MousePos = CursorControl->getRelativePosition();
	}
}

CSceneNodeAnimatorCameraMaya::~CSceneNodeAnimatorCameraMaya()
{
	if (CursorControl != nullptr)
		CursorControl->drop();
}

bool CSceneNodeAnimatorCameraMaya::onEvent(const SEvent& event)
{
	if (event.EventType != EET_MOUSE_INPUT_EVENT)
		return false;
	switch (event.MouseInput.Event)
	{
	case EMIE_LMOUSE_PRESSED_DOWN: MouseKeys[EB_FIRST] = true; break;
	case EMIE_RMOUSE_PRESSED_DOWN: MouseKeys[EB_SECOND] = true; break;
	case EMIE_MMOUSE_PRESSED_DOWN: MouseKeys[EB_THIRD] = true; break;
	case EMIE_LMOUSE_LEFT_UP: MouseKeys[EB_FIRST] = false; break;
	case EMIE_RMOUSE_LEFT_UP: MouseKeys[EB_SECOND] = false; break;
	case EMIE_MMOUSE_LEFT_UP: MouseKeys[EB_THIRD] = false; break;
	case EMIE_MOUSE_MOVED:
		if (CursorControl != nullptr)
			MousePos = CursorControl->getRelativePosition();
		break;
	case EMIE_MOUSE_WHEEL:
	case EMIE_COUNT: return false;
	default: break;
	}
	return true;
}

void CSceneNodeAnimatorCameraMaya::animateNode(ISceneNode* node, std::uint32_t)
{
	if (node == nullptr || node->getType() != ESNT_CAMERA)
		return;
	auto* camera = static_cast<ICameraSceneNode*>(node);
	if (node != OldCamera)
	{
		// OldTarget is the kept target that later frames build on; it is taken from the camera
		// only when a different node arrives.
		OldTarget = camera->getTarget();
		OldCamera = node;
	}
	Target = camera->getTarget();
	const SViewVolume& volume = camera->getViewFrustum();

	float zoom = CurrentZoom;
	float h = RotX;
	float v = RotY;

	if ((MouseKeys[EB_FIRST] && MouseKeys[EB_SECOND]) || MouseKeys[EB_THIRD])
	{
		if (!Zooming)
		{
			ZoomStart = MousePos;
			Zooming = true;
		}
		else
		{
			// From a distance of 70, with ZoomSpeed 100 and a pointer moved from X 0.5 to 0.4,
			// this gives 80. The lower bound keeps the camera off the target during the preview.
			zoom = CurrentZoom + (ZoomStart.X - MousePos.X) * ZoomSpeed;
			if (zoom < 0.1f)
				zoom = 0.1f;
		}
	}
	else
	{
		if (Zooming)
		{
			const float released = CurrentZoom + (ZoomStart.X - MousePos.X) * ZoomSpeed;
			// A drag that ends below zero is dropped, and the distance from before it returns.
			if (!(released < 0.0f))
				CurrentZoom = released;
			zoom = CurrentZoom;
		}
		Zooming = false;
	}

	core::vector3d<float> translate = OldTarget;
	const core::vector3d<float> up = camera->getUpVector();
	// CameraPosition still holds the previous frame's result here. Sideways and upward are the
	// unit axes along which a drag shifts the target.
	core::vector3d<float> sideways = up.crossProduct(CameraPosition - Target);
	sideways.normalize();
	const core::vector3d<float> a = volume.getFarCorner(SViewVolume::VF_BOTTOM_PLANE, SViewVolume::VF_LEFT_PLANE);
	const core::vector3d<float> b = volume.getFarCorner(SViewVolume::VF_BOTTOM_PLANE, SViewVolume::VF_RIGHT_PLANE);
	const core::vector3d<float> d = up.Y > 0.0f ? CameraPosition - Target : Target - CameraPosition;
	core::vector3d<float> upward = d.crossProduct(a - b);
	upward.normalize();
	// Captures by reference, so it uses the drag start and pointer as they are at the call.
	const auto dragOffset = [&]() {
		return (sideways * (TranslateStart.X - MousePos.X) + upward * (TranslateStart.Y - MousePos.Y)) * MoveSpeed;
	};

	if (MouseKeys[EB_SECOND] && !Zooming)
	{
		if (!Translating)
		{
			TranslateStart = MousePos;
			Translating = true;
		}
		else
		{
			translate += dragOffset();
		}
	}
	else
	{
		if (Translating)
		{
			// Also reached when a zoom interrupts the move: the shift so far is kept, and a later
			// drag starts afresh from the pointer's position then.
			translate += dragOffset();
			OldTarget = translate;
		}
		Translating = false;
	}

	if (MouseKeys[EB_FIRST] && !Zooming)
	{
		if (!Rotating)
		{
			RotateStart = MousePos;
			Rotating = true;
		}
		else
		{
			h = RotX + (RotateStart.X - MousePos.X) * RotateSpeed;
			v = RotY + (RotateStart.Y - MousePos.Y) * RotateSpeed;
		}
	}
	else
	{
		if (Rotating)
		{
			// Uses the same expression as the preview, so the view does not jump on release.
			RotX += (RotateStart.X - MousePos.X) * RotateSpeed;
			RotY += (RotateStart.Y - MousePos.Y) * RotateSpeed;
			h = RotX;
			v = RotY;
		}
		Rotating = false;
	}

	Target = translate;
	const double hr = h * kOrbitDegToRad, vr = v * kOrbitDegToRad;
	const double ch = std::cos(hr), sh = std::sin(hr), cv = std::cos(vr), sv = std::sin(vr);
	// Angles 0 and 0 with zoom 70 put the camera at target + (70, 0, 0); h = 90 puts it at target
	// + (0, 0, 70).
	CameraPosition = translate + core::vector3d<float>(static_cast<float>(zoom * cv * ch), static_cast<float>(zoom * sv),
													   static_cast<float>(zoom * cv * sh));
	// This up vector stays at right angles to the viewing line at every angle. With h = 0 and v =
	// 90 the camera is straight above and up is (-1, 0, 0), where a fixed (0, 1, 0) would be
	// parallel to the view.
	const core::vector3d<float> newUp(static_cast<float>(-sv * ch), static_cast<float>(cv), static_cast<float>(-sv * sh));

	camera->setPosition(CameraPosition);
	camera->setTarget(Target);
	camera->setUpVector(newUp);
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraMaya::createClone()
{
	// Only the cursor control and the speeds carry over; the clone starts at distance 70 with both
	// angles 0.
	return new CSceneNodeAnimatorCameraMaya(CursorControl, RotateSpeed, ZoomSpeed, MoveSpeed);
}

} // namespace scene
} // namespace lumora
