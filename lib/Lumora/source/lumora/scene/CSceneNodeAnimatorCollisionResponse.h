#ifndef LUMORA_SCENE_CSCENENODEANIMATORCOLLISIONRESPONSE_H
#define LUMORA_SCENE_CSCENENODEANIMATORCOLLISIONRESPONSE_H

#include "lumora/core/triangle3d.h"
#include "lumora/scene/ISceneNodeAnimatorCollisionResponse.h"

namespace lumora
{
namespace scene
{
class CSceneManager;
class ISceneNode;

//! Every frame takes the move other code gave its object since the last frame, adds gravity and
//! lets the scene's collision manager slide an ellipsoid round the object through the world; the
//! object goes where the ellipsoid ends. Gravity grows with the time fallen and the frame's
//! length while the object falls; standing, it is one millisecond's worth per frame. A camera
//! object has its target moved by the same correction, so its view direction is kept. Animating
//! another node than its object only rebinds to it. Attributes "Radius", "Gravity" (per
//! millisecond), "Translation" and "AnimateCameraTarget".
//!
//! Holds a reference on the world, none on the object or the scene manager.
class CSceneNodeAnimatorCollisionResponse : public ISceneNodeAnimatorCollisionResponse
{
public:
	static constexpr std::int32_t kType = 6;

	//! Gravity per second (kept per millisecond).
	CSceneNodeAnimatorCollisionResponse(CSceneManager* manager, ITriangleSelector* world, ISceneNode* object,
										const core::vector3d<float>& ellipsoidRadius,
										const core::vector3d<float>& gravityPerSecond,
										const core::vector3d<float>& ellipsoidTranslation, float slidingSpeed);
	~CSceneNodeAnimatorCollisionResponse() override;

	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

	bool isFalling() const override { return Falling; }
	void setEllipsoidRadius(const core::vector3d<float>& radius) override { Radius = radius; }
	core::vector3d<float> getEllipsoidRadius() const override { return Radius; }
	void setGravity(const core::vector3d<float>& gravity) override { Gravity = gravity; }
	core::vector3d<float> getGravity() const override { return Gravity; }
	void setEllipsoidTranslation(const core::vector3d<float>& translation) override { Translation = translation; }
	core::vector3d<float> getEllipsoidTranslation() const override { return Translation; }
	void setWorld(ITriangleSelector* world) override;
	ITriangleSelector* getWorld() const override { return World; }
	void setSlidingSpeed(float speed) override { SlidingSpeed = speed; }
	float getSlidingSpeed() const override { return SlidingSpeed; }

	//! The node moved.
	ISceneNode* getObject() const { return Object; }
	bool getAnimateCameraTarget() const { return AnimateCameraTarget; }
	void setAnimateCameraTarget(bool on) { AnimateCameraTarget = on; }

private:
	//! Takes node as the object and restarts the clock.
	void bind(ISceneNode* node);

	core::vector3d<float> LastPosition;
	core::vector3d<float> Radius;
	core::vector3d<float> Gravity;
	core::vector3d<float> Translation;
	ITriangleSelector* World = nullptr;
	ISceneNode* Object = nullptr;
	CSceneManager* SceneManager;
	std::uint32_t LastTime = 0;
	std::uint32_t FallStartTime = 0;
	float SlidingSpeed;
	bool Falling = false;
	bool IsCamera = false;
	bool AnimateCameraTarget = true;
	core::triangle3d<float> CollisionTriangle;
};

} // namespace scene
} // namespace lumora

#endif
