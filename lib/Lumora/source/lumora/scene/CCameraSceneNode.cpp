/*
 * Keeps a camera's projection, view matrix and view volume in step with its settings. Most setters
 * store a value and rebuild just the projection; the view matrix, the product and the volume
 * follow in recalculateMatrices, which runs at registration. The active camera then registers for
 * the camera pass, where render loads both matrices into the driver. A change of scene manager or
 * a deserialization goes through refreshFromSceneManager, which takes the aspect from the render
 * target.
 */
#include "lumora/scene/CCameraSceneNode.h"

#include <cmath>

#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CameraMatrices.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
bool isFinite(const core::CMatrix4<float>& m)
{
	// One NaN or infinite element is enough to refuse the matrix.
	for (unsigned int i = 0; i < 16; ++i)
	{
		if (!std::isfinite(m[i]))
			return false;
	}
	return true;
}
} // namespace

CCameraSceneNode::CCameraSceneNode(std::int32_t id, const core::vector3d<float>& position,
								   const core::vector3d<float>& target, bool farAtInfinity)
	: ICameraSceneNode(id, position, core::vector3d<float>(0, 0, 0), core::vector3d<float>(1, 1, 1)), Target(target),
	  FarAtInfinity(farAtInfinity)
{
	// The member initializers have run by now, so this first projection is built from the default
	// lens values.
	recalculateProjectionMatrix();
	setAutomaticCulling(EAC_OFF);
}

// The matrix is stored as given, without the finite check, and lasts until a lens setter or
// refreshFromSceneManager builds a new one from the fields.
void CCameraSceneNode::setProjectionMatrix(const core::CMatrix4<float>& projection, bool orthogonal)
{
	ViewArea.Matrices[SViewVolume::EM_PROJECTION] = projection;
	IsOrthogonal = orthogonal;
}

void CCameraSceneNode::setNearValue(float zNear)
{
	// The field keeps the new value even if the projection is refused. With far at 3000, setting
	// near to 3000 leaves the old matrix in place; setting far to 5000 afterwards builds one from
	// 3000 and 5000.
	ZNear = zNear;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setFarValue(float zFar)
{
	ZFar = zFar;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setAspectRatio(float aspect)
{
	Aspect = aspect;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setFOV(float fieldOfViewRadians)
{
	Fovy = fieldOfViewRadians;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setFarToInifinity(bool farAtInfinity)
{
	FarAtInfinity = farAtInfinity;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setMAG(float mag)
{
	// Only the orthographic projection uses MAG; the perspective one uses Fovy and FarAtInfinity
	// instead.
	MAG = mag;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::recalculateProjectionMatrix()
{
	const core::CMatrix4<float> projection =
		isOrthographic() ? buildProjectionMatrixOrtho(MAG, Aspect, ZNear, ZFar)
						 : buildProjectionMatrixPerspective(Fovy, Aspect, ZNear, ZFar, FarAtInfinity);
	if (!isFinite(projection))
	{
		os::Printer::logf(ELL_WARNING,
						  "Camera projection refused (near %g, far %g, field of view %g, aspect %g, MAG %g); "
						  "the previous one stays",
						  ZNear, ZFar, Fovy, Aspect, MAG);
		return;
	}
	ViewArea.Matrices[SViewVolume::EM_PROJECTION] = projection;
}

void CCameraSceneNode::recalculateMatrices()
{
	const core::vector3d<float> position = getAbsolutePosition();
	core::vector3d<float> direction = Target - position;
	direction.normalize();
	core::vector3d<float> up = UpVector;
	up.normalize();
	// Looking along the up vector leaves no side axis: tilt the up vector a little.
	const float along = std::fabs(direction.dotProduct(up));
	// Absolute value covers looking both up and down the axis, within 1e-6. With up (0, 1, 0) and
	// direction (0, -1, 0) the dot product is -1, along is 1 and up becomes (0.5, 1, 0).
	if (along + 1e-6f >= 1.0f && along - 1e-6f <= 1.0f)
		up.X += 0.5f;

	core::CMatrix4<float>* m = ViewArea.Matrices;
	m[SViewVolume::EM_VIEW] = buildCameraLookAtMatrix(position, Target, up);
	// The product needs the new view matrix, and recalculateFromProduct below needs the product,
	// so this order must stay.
	m[SViewVolume::EM_VIEW_PROJECTION] = m[SViewVolume::EM_PROJECTION] * m[SViewVolume::EM_VIEW];
	// An identity matrix is its own inverse, so the copy is already right and the inversion is
	// skipped.
	m[SViewVolume::EM_VIEW_INVERSE] = m[SViewVolume::EM_VIEW];
	if (!m[SViewVolume::EM_VIEW_INVERSE].getIdentityFlag())
		m[SViewVolume::EM_VIEW_INVERSE].makeInverse();
	ViewArea.cameraPosition = position;
	ViewArea.recalculateFromProduct();
}

bool CCameraSceneNode::onRegisterSceneNode()
{
	// Inactive cameras rebuild their matrices too, but only the active one gets to load them in
	// render.
	recalculateMatrices();
	if (SceneManager != nullptr && SceneManager->getActiveCamera() == this)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_CAMERA, nullptr, kOwnRenderingLayer);
	return true;
}

void CCameraSceneNode::render(void*)
{
	if (SceneManager == nullptr)
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	if (driver == nullptr)
		return;
	driver->setTransform(video::ETS_PROJECTION, getProjectionMatrix());
	driver->setTransform(video::ETS_VIEW, getViewMatrix());
}

void CCameraSceneNode::remove()
{
	// The active camera's reference may be the last one besides the parent's.
	grab();
	if (SceneManager != nullptr && SceneManager->getActiveCamera() == this)
		SceneManager->setActiveCamera(nullptr);
	// From here the grab above may be the last reference, so the drop must stay the final
	// statement.
	ISceneNode::remove();
	drop();
}

float CCameraSceneNode::getRenderTargetAspect() const
{
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (driver == nullptr)
		return 4.0f / 3.0f;
	const core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
	// A target with no area has no usable ratio and would divide by zero. A 1280 by 720 target
	// gives about 1.78.
	if (size.Width <= 0 || size.Height <= 0)
		return 4.0f / 3.0f;
	return static_cast<float>(size.Width) / static_cast<float>(size.Height);
}

void CCameraSceneNode::refreshFromSceneManager()
{
	// The aspect must be set before the projection is built. The view matrix and the product are
	// not rebuilt here, so the volume shows the new projection only after the next
	// recalculateMatrices.
	Aspect = getRenderTargetAspect();
	recalculateProjectionMatrix();
	ViewArea.cameraPosition = getAbsolutePosition();
	ViewArea.recalculateFromProduct();
}

void CCameraSceneNode::onChangedSceneManager()
{
	refreshFromSceneManager();
}

bool CCameraSceneNode::onEvent(const SEvent& event)
{
	// With input switched off no animator sees the event, and the caller learns that it was not
	// taken.
	if (!InputReceiverEnabled)
		return false;
	for (ISceneNodeAnimator* animator : Animators)
	{
		if (animator->isEventReceiverEnabled() && animator->onEvent(event))
			return true;
	}
	return false;
}

void CCameraSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addVector3d("Target", Target);
	out->addVector3d("UpVector", UpVector);
	out->addFloat("Fovy", Fovy);
	// Written for readers of the attributes; deserializeAttributes takes the aspect from the
	// render target instead.
	out->addFloat("Aspect", Aspect);
	out->addFloat("ZNear", ZNear);
	out->addFloat("ZFar", ZFar);
}

void CCameraSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	ISceneNode::deserializeAttributes(in, options);
	// Each value is read only if its attribute has the expected type; otherwise the camera keeps
	// its current one.
	if (in->getAttributeType("Target") == io::EAT_VECTOR3D)
		Target = in->getVector3d("Target");
	if (in->getAttributeType("UpVector") == io::EAT_VECTOR3D)
		UpVector = in->getVector3d("UpVector");
	if (in->getAttributeType("Fovy") == io::EAT_FLOAT)
		Fovy = in->getFloat("Fovy");
	if (in->getAttributeType("ZNear") == io::EAT_FLOAT)
		ZNear = in->getFloat("ZNear");
	if (in->getAttributeType("ZFar") == io::EAT_FLOAT)
		ZFar = in->getFloat("ZFar");
	// Must follow the reads above, so that one rebuild covers all the new lens values.
	refreshFromSceneManager();
}

} // namespace scene
} // namespace lumora
