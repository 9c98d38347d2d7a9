#ifndef LUMORA_SCENE_CCAMERASCENENODE_H
#define LUMORA_SCENE_CCAMERASCENENODE_H

#include "lumora/scene/ICameraSceneNode.h"

namespace lumora
{
namespace scene
{

//! The scene graph's camera: vertical field of view 72 degrees, aspect 4/3 (the render target's
//! once the camera joins a scene manager), near 1, far 3000, up (0, 1, 0), input passed to the
//! animators. The projection is valid from construction; the view matrix and the volume from
//! the first registration. Culling off.
//!
//! A projection that would not be finite (near equal to far, a field of view, aspect or MAG of
//! 0) is refused with a log line and the previous projection kept.
class CCameraSceneNode : public ICameraSceneNode
{
public:
	explicit CCameraSceneNode(std::int32_t id = -1, const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
							  const core::vector3d<float>& target = core::vector3d<float>(0, 0, 100),
							  bool farAtInfinity = false);

	//! Rebuilds the matrices; the active camera also registers in the camera pass. True.
	bool onRegisterSceneNode() override;
	//! Loads the projection, then the view matrix into the scene manager's driver.
	void render(void* renderData) override;
	//! The active camera stops being active first.
	void remove() override;
	//! Takes the aspect from the new manager's render target (4/3 without one), rebuilds the
	//! projection and the volume from the last product.
	void onChangedSceneManager() override;
	//! Offers the event to the enabled event-receiving animators in order; true when one took it.
	bool onEvent(const SEvent& event) override;
	//! The node's attributes, then "Target", "UpVector", "Fovy", "Aspect", "ZNear", "ZFar".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The same except "Aspect", which comes from the render target as in onChangedSceneManager.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	//! The view volume's box.
	const core::aabbox3d<float>& getBoundingBox() const override { return ViewArea.boundingBox; }
	std::uint32_t getType() const override { return ESNT_CAMERA; }

	void setProjectionMatrix(const core::CMatrix4<float>& projection, bool orthogonal) override;
	const core::CMatrix4<float>& getProjectionMatrix() const override { return ViewArea.Matrices[SViewVolume::EM_PROJECTION]; }
	const core::CMatrix4<float>& getViewMatrix() const override { return ViewArea.Matrices[SViewVolume::EM_VIEW]; }
	void setTarget(const core::vector3d<float>& target) override { Target = target; }
	const core::vector3d<float>& getTarget() const override { return Target; }
	void setUpVector(const core::vector3d<float>& up) override { UpVector = up; }
	const core::vector3d<float>& getUpVector() const override { return UpVector; }
	float getNearValue() const override { return ZNear; }
	float getFarValue() const override { return ZFar; }
	float getAspectRatio() const override { return Aspect; }
	float getFOV() const override { return Fovy; }
	bool getFarToInifinity() const override { return FarAtInfinity; }
	void setNearValue(float zNear) override;
	void setFarValue(float zFar) override;
	void setAspectRatio(float aspect) override;
	void setFOV(float fieldOfViewRadians) override;
	void setFarToInifinity(bool farAtInfinity) override;
	const SViewVolume& getViewFrustum() const override { return ViewArea; }
	void setInputReceiverEnabled(bool enabled) override { InputReceiverEnabled = enabled; }
	bool isInputReceiverEnabled() const override { return InputReceiverEnabled; }
	void setMAG(float mag) override;
	void recalculateProjectionMatrix() override;
	void recalculateMatrices() override;

private:
	//! The aspect of the scene manager's render target, 4/3 without one.
	float getRenderTargetAspect() const;
	//! Refreshes the aspect, the projection and the volume from the stored product.
	void refreshFromSceneManager();

	core::vector3d<float> Target;
	core::vector3d<float> UpVector{0.0f, 1.0f, 0.0f};
	float MAG = 1.0f;
	float Fovy = 1.2566371f;
	float Aspect = 4.0f / 3.0f;
	float ZNear = 1.0f;
	float ZFar = 3000.0f;
	bool FarAtInfinity;
	bool InputReceiverEnabled = true;
	SViewVolume ViewArea;
};

} // namespace scene
} // namespace lumora

#endif
