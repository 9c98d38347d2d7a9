/*
 * Sets up a camera from its record and aims it each time it registers for drawing. The constructor
 * takes the up axis from the document and the projection from the record, leaving the base
 * camera's defaults where values are unusable. At registration the target point is refreshed from
 * the bound node or from the camera's own axis, before the base class registers the camera.
 */
#include "lumora/collada/CCameraSceneNode.h"

#include <cmath>

#include "lumora/collada/SColladaResources.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/os/Printer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
bool isPositive(float value)
{
	return std::isfinite(value) && value > 0.0f;
}

core::vector3d<float> upVectorOfAxis(std::int32_t axis)
{
	// Axis 1 and any unknown value give Y up.
	switch (axis)
	{
	case 0:
		return core::vector3d<float>(1, 0, 0);
	case 2:
		return core::vector3d<float>(0, 0, 1);
	default:
		return core::vector3d<float>(0, 1, 0);
	}
}
} // namespace

CCameraSceneNode::CCameraSceneNode(const CColladaDatabase& database, SCamera* camera)
	: scene::CCameraSceneNode(-1, core::vector3d<float>(0, 0, 0), core::vector3d<float>(0, 0, 100), false),
	  collada::IObject(database, camera != nullptr ? res::File::string(camera->Id) : nullptr), Record(camera)
{
	if (const SCollada* document = database.getRoot())
		setUpVector(upVectorOfAxis(document->UpAxis));
	if (camera != nullptr)
		applyRecord(*camera);
}

CCameraSceneNode::~CCameraSceneNode()
{
	// Releases the reference held on the target node.
	setTargetNode(nullptr);
}

void CCameraSceneNode::applyRecord(const SCamera& camera)
{
	const float aspect = camera.AspectRatio;
	const float value = camera.FieldOfViewOrMagnification;
	// A field of view of 180 degrees or more has no finite positive tangent at its half angle; a
	// magnification has no such upper limit.
	const bool usable = isPositive(aspect) && isPositive(value) && (camera.Projection != 0 || value < 180.0f);
	if (!usable)
		os::Printer::logf(ELL_WARNING, "Camera \"%s\": aspect ratio %g or %s %g not usable; the default projection stays",
						  Id, aspect, camera.Projection != 0 ? "magnification" : "field of view", value);
	if (camera.Projection != 0)
	{
		// Set even for unusable values, so the camera stays orthographic with its default extents.
		// No setter runs in that case, hence the explicit recalculation.
		IsOrthogonal = true;
		if (usable)
		{
			setAspectRatio(aspect);
			// The record's magnification is horizontal and is divided down to the vertical one: 8
			// at aspect 2 gives 4.
			setMAG(value / aspect);
		}
		else
			recalculateProjectionMatrix();
	}
	else if (usable)
	{
		// Converts the horizontal angle in degrees to a vertical one in radians: 90 degrees at
		// aspect 4/3 has a half-angle tangent of 1, divided to 0.75, which gives about 1.287
		// radians or 73.7 degrees.
		const float halfAngle = value * 0.017453292f * 0.5f;
		setFOV(static_cast<float>(2.0 * std::atan(std::tan(static_cast<double>(halfAngle)) / aspect)));
	}
	if (!(std::isfinite(camera.Near) && std::isfinite(camera.Far) && camera.Far > camera.Near))
	{
		os::Printer::logf(ELL_WARNING, "Camera \"%s\": clip range %g to %g not usable; the default range stays", Id,
						  camera.Near, camera.Far);
		// Near and far are taken together or not at all.
		return;
	}
	setNearValue(camera.Near);
	setFarValue(camera.Far);
}

void CCameraSceneNode::setTargetNode(scene::ISceneNode* node)
{
	// Grabbing before dropping keeps the node alive when it is bound again to the same camera.
	if (node != nullptr)
		node->grab();
	if (TargetNode != nullptr)
		TargetNode->drop();
	TargetNode = node;
}

bool CCameraSceneNode::onRegisterSceneNode()
{
	if (TargetNode != nullptr)
	{
		setTarget(TargetNode->getAbsolutePosition());
		// Brings the camera's own position up to date before the direction to the target is
		// measured from it.
		updateAbsolutePosition(false);
		core::vector3d<float> e = getTarget() - getAbsolutePosition();
		if (e.getLengthSQ() != 1.0f)
			e.normalize();
		// Written past setRotation on purpose: the relative matrix is not rebuilt from it.
		Rotation = core::quaternion(e.X, e.Y, e.Z);
	}
	else
	{
		core::vector3d<float> ahead;
		// The absolute transformation makes this a world point: an unturned, unscaled camera at
		// (10, 0, 0) aims at (10, 0, -100).
		getAbsoluteTransformation().transformVect(ahead, core::vector3d<float>(0, 0, -100));
		setTarget(ahead);
	}
	// Comes last, so that the base class works with the target set above.
	return scene::CCameraSceneNode::onRegisterSceneNode();
}

} // namespace collada
} // namespace lumora
