#ifndef LUMORA_SCENE_ICAMERASCENENODE_H
#define LUMORA_SCENE_ICAMERASCENENODE_H

#include "lumora/IEventReceiver.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/SViewVolume.h"

namespace lumora
{
namespace scene
{

//! A scene node that looks at a target: a view matrix from its absolute position, target and up
//! vector, a projection (perspective, perspective without far plane, or orthographic) and the
//! view volume of their product. The scene manager's active camera registers in the camera pass
//! and loads both matrices into the driver; culling and picking read its view volume. Input
//! events reach the camera's animators through onEvent.
class ICameraSceneNode : public ISceneNode, public IEventReceiver
{
public:
	//! The rotation is given as Euler angles in radians.
	ICameraSceneNode(std::int32_t id, const core::vector3d<float>& position, const core::vector3d<float>& rotation,
					 const core::vector3d<float>& scale)
		: ISceneNode(id, position, core::quaternion(rotation.X, rotation.Y, rotation.Z), scale)
	{
	}

	//! Stores the matrix and the orthographic flag; nothing is recomputed.
	virtual void setProjectionMatrix(const core::CMatrix4<float>& projection, bool orthogonal) = 0;
	virtual const core::CMatrix4<float>& getProjectionMatrix() const = 0;
	virtual const core::CMatrix4<float>& getViewMatrix() const = 0;
	bool onEvent(const SEvent& event) override = 0;
	//! Stored; used from the next registration.
	virtual void setTarget(const core::vector3d<float>& target) = 0;
	virtual const core::vector3d<float>& getTarget() const = 0;
	//! The node aimed at; none here.
	virtual ISceneNode* getTargetNode() const { return nullptr; }
	virtual std::int32_t getTargetNodeMode() const { return 0; }
	//! Stored unnormalized; used from the next registration.
	virtual void setUpVector(const core::vector3d<float>& up) = 0;
	virtual const core::vector3d<float>& getUpVector() const = 0;
	virtual float getNearValue() const = 0;
	virtual float getFarValue() const = 0;
	virtual float getAspectRatio() const = 0;
	virtual float getFOV() const = 0;
	virtual bool getFarToInifinity() const = 0;
	//! Each setter stores the value, then rebuilds the projection.
	virtual void setNearValue(float zNear) = 0;
	virtual void setFarValue(float zFar) = 0;
	virtual void setAspectRatio(float aspect) = 0;
	virtual void setFOV(float fieldOfViewRadians) = 0;
	virtual void setFarToInifinity(bool farAtInfinity) = 0;
	virtual const SViewVolume& getViewFrustum() const = 0;
	virtual void setInputReceiverEnabled(bool enabled) = 0;
	virtual bool isInputReceiverEnabled() const = 0;
	virtual bool isOrthographic() const { return IsOrthogonal; }
	//! Half the height of the orthographic volume; rebuilds the projection.
	virtual void setMAG(float mag) = 0;
	//! Rebuilds the projection from the stored values.
	virtual void recalculateProjectionMatrix() = 0;
	//! Rebuilds the view matrix, the products and the view volume from the current position,
	//! target and up vector (what each registration does first).
	virtual void recalculateMatrices() = 0;

protected:
	bool IsOrthogonal = false;
};

} // namespace scene
} // namespace lumora

#endif
