/*
 * Gives the cameras ground heights, the render target size and drag rates. They all share one
 * ground tracker, a physics body made by the first constructor and kept until
 * destroyGroundTracker. attach starts it from the followed object's body, and every height query
 * moves it on from there. A result therefore depends on the last attach or query made by any
 * camera.
 */
#include "Game/Camera/Camera.h"

#include "Core/Application.h"
#include "Game/Characters/Character.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/IDevice.h"
#include "lumora/video/IVideoDriver.h"

using lumora::core::vector3df;

namespace camera_shared
{
PhysicAttributes* gGroundTracker = nullptr;
int gTargetWidthOverride = 0;
int gTargetHeightOverride = 0;
} // namespace camera_shared

const char* const Camera::kPlacementNames[6] = {"behind", "front", "side", "other side", "cover", "cover turned"};

Camera::Camera()
{
	if (camera_shared::gGroundTracker == nullptr)
	{
		camera_shared::gGroundTracker = new PhysicAttributes();
		camera_shared::gGroundTracker->create(1, nullptr, false);
	}
}

PhysicAttributes* Camera::getGroundTracker()
{
	return camera_shared::gGroundTracker;
}

void Camera::destroyGroundTracker()
{
	if (camera_shared::gGroundTracker == nullptr)
		return;
	camera_shared::gGroundTracker->destroy();
	delete camera_shared::gGroundTracker;
	// Null lets a camera constructed later make a new tracker.
	camera_shared::gGroundTracker = nullptr;
}

bool Camera::trackerOffMesh()
{
	// A false answer also means records[0] can be read, which isInSpecialNavGroup relies on.
	return camera_shared::gGroundTracker == nullptr || camera_shared::gGroundTracker->records == nullptr ||
		   camera_shared::gGroundTracker->records[0].navTriangle == physics_sentinel::kNoTriangle;
}

bool Camera::isInSpecialNavGroup()
{
	// Called to move the tracker to the camera before its record is read; the height itself is not
	// needed.
	getGroundHeight(position);
	if (trackerOffMesh())
		return false;
	return camera_shared::gGroundTracker->records[0].navGroup == Character::specialNavGroup;
}

void Camera::getReferenceVector(vector3df& out)
{
	out = position - target;
}

float Camera::getGroundHeight(const vector3df& point)
{
	if (camera_shared::gGroundTracker == nullptr || camera_shared::gGroundTracker->records == nullptr)
		return physics_sentinel::kNoFloor;
	const float at[3] = {point.X, point.Y, point.Z};
	// Off the mesh the physics layer answers the height it held (999999 before any), which would
	// throw the camera into the sky: there is no ground then.
	if (camera_shared::gGroundTracker->records[0].navTriangle == physics_sentinel::kNoTriangle)
	{
		// The triangle was checked before this move, so if the move finds one, its height is
		// answered from the next call on.
		camera_shared::gGroundTracker->setPosition(at, kTrackerStepHeight, 0, 0);
		return physics_sentinel::kNoFloor;
	}
	return camera_shared::gGroundTracker->setPosition(at, kTrackerStepHeight, 0, 0);
}

void Camera::attach(LevelObject* object)
{
	// Set before the tracker check, so the object is followed even without a tracker; null
	// detaches the camera.
	followed = object;
	if (camera_shared::gGroundTracker == nullptr)
		return;
	camera_shared::gGroundTracker->setBodyActive(0, 0);
	if (object == nullptr)
		return;
	if (const PhysicAttributes* source = object->getPhysicAttributes())
		camera_shared::gGroundTracker->copyBodyFrom(*source, 0, 0);
	// An object whose body stands on no triangle (placed by hand, or never walked) gives the tracker
	// none: it is found on the mesh under the object instead of leaving the camera off it for good.
	const lumora::core::vector3df at = object->getPosition();
	BodyRecord& record = camera_shared::gGroundTracker->records[0];
	// With no groups in the mesh there is nothing to search, and the record stays without a
	// triangle.
	if (record.navTriangle == physics_sentinel::kNoTriangle && PhysicAttributes::navMesh().groupCount() > 0)
	{
		const float point[3] = {at.X, at.Y, at.Z};
		PhysicAttributes::navMesh().locate(record, point);
	}
	// Moves the tracker to the object; the returned height is dropped.
	getGroundHeight(at);
}

void Camera::setRenderTargetSizeOverride(int width, int height)
{
	camera_shared::gTargetWidthOverride = width;
	camera_shared::gTargetHeightOverride = height;
}

void Camera::getRenderTargetSize(int& width, int& height)
{
	// Both overrides must be above zero to count, so setting 0 by 0 returns to the driver's size.
	if (camera_shared::gTargetWidthOverride > 0 && camera_shared::gTargetHeightOverride > 0)
	{
		width = camera_shared::gTargetWidthOverride;
		height = camera_shared::gTargetHeightOverride;
		return;
	}
	// Stays 0 by 0 without an application, device or driver; dragRates takes that as unknown.
	width = height = 0;
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	lumora::video::IVideoDriver* driver = device != nullptr ? device->getVideoDriver() : nullptr;
	if (driver == nullptr)
		return;
	const lumora::core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
	width = size.Width;
	height = size.Height;
}

void Camera::dragRates(float dx, float dy, float& yawRate, float& pitchRate)
{
	int width = 0, height = 0;
	getRenderTargetSize(width, height);
	// The rates are not written in this case, so the caller has to initialise them.
	if (width <= 0 || height <= 0)
		return;
	yawRate = dx / static_cast<float>(height) * 100.0f;
	pitchRate = dy / static_cast<float>(width) * 100.0f * -600.0f / 1000.0f;
}
