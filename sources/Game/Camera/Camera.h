#ifndef GAME_CAMERA_CAMERA_H
#define GAME_CAMERA_CAMERA_H

#include "lumora/core/vector3d.h"

class LevelObject;
class PhysicAttributes;

//! A game-side camera: a small controller that works out a position and a look-at point each frame
//! from the object it follows. The manager owns the scene camera and blends it between these.
class Camera
{
public:
	//! Where an on-foot camera is put at activation (the placement argument).
	enum E_PLACEMENT
	{
		EP_BEHIND,
		EP_FRONT,
		EP_SIDE,
		EP_OTHER_SIDE,
		EP_COVER,
		EP_COVER_TURNED
	};
	static const char* const kPlacementNames[6];

	//! The step height every move of the ground tracker uses.
	static constexpr float kTrackerStepHeight = 10.0f;

	Camera();
	virtual ~Camera() = default;
	Camera(const Camera&) = delete;
	Camera& operator=(const Camera&) = delete;

	// The virtual operations, in their fixed order.
	//! Whether the ground under the camera belongs to the special navigation group (water).
	virtual bool isInSpecialNavGroup();
	//! Starts following the object; the placement serves the on-foot camera only.
	virtual void activate(LevelObject* object, int placement) = 0;
	//! Recomputes position and target (seconds).
	virtual void update(float dt) = 0;
	//! A switch to this camera has completed.
	virtual void onActivated() {}
	//! The manager switches away from this camera.
	virtual void onDeactivated() {}
	//! Position minus target unless a kind knows better.
	virtual void getReferenceVector(lumora::core::vector3df& out);
	//! A drag in screen pixels.
	virtual void setRotationInput(float, float) {}
	virtual void orbit(float, const lumora::core::vector3df&, float, const lumora::core::vector3df&,
					   const lumora::core::vector3df&, float, float)
	{
	}
	virtual void reservedOperation() {}
	virtual void setZoom(float) {}
	virtual void setSideView(bool) {}
	// End of the virtual operations.

	const lumora::core::vector3df& getPosition() const { return position; }
	const lumora::core::vector3df& getTarget() const { return target; }
	void setPosition(const lumora::core::vector3df& value) { position = value; }
	void setTarget(const lumora::core::vector3df& value) { target = value; }
	LevelObject* getFollowed() const { return followed; }
	void setFollowed(LevelObject* object) { followed = object; }
	bool isReady() const { return ready; }

	//! Moves the shared ground tracker to the point and answers the ground height there; the point's
	//! own z without a physics world or navigation mesh.
	float getGroundHeight(const lumora::core::vector3df& point);
	//! Follows the object and puts the ground tracker on its navigation triangle.
	void attach(LevelObject* object);

	//! The tracker every camera shares (made by the first camera).
	static PhysicAttributes* getGroundTracker();
	static void destroyGroundTracker();
	//! The tracker's navigation triangle is none: it has left the mesh.
	static bool trackerOffMesh();

	//! The render target's size the drags are measured against: the application's driver's, or
	//! the size set here (tests and headless tools; 0 x 0 goes back to the driver).
	static void setRenderTargetSizeOverride(int width, int height);
	static void getRenderTargetSize(int& width, int& height);

protected:
	//! A drag's per-frame movement as turning rates (yaw per the render target's height, pitch
	//! per its width); the rates stay as they are while the target has no size.
	static void dragRates(float dx, float dy, float& yawRate, float& pitchRate);

	LevelObject* followed = nullptr;
	lumora::core::vector3df position;
	lumora::core::vector3df target;
	bool ready = false;
};

#endif
