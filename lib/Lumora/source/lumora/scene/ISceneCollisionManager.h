#ifndef LUMORA_SCENE_ISCENECOLLISIONMANAGER_H
#define LUMORA_SCENE_ISCENECOLLISIONMANAGER_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/core/line3d.h"
#include "lumora/core/position2d.h"
#include "lumora/core/triangle3d.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{
class ICameraSceneNode;
class ISceneNode;
class ITriangleSelector;

//! Geometric questions about a scene: picking rays and screen positions, nodes hit by boxes, the
//! nearest triangle on a segment and the slide of an ellipsoid through triangles. Counted.
class ISceneCollisionManager : public virtual IReferenceCounted
{
public:
	//! The nearest triangle of the selector that the segment crosses; false when none.
	virtual bool getCollisionPoint(const core::line3d<float>& segment, ITriangleSelector* selector,
								   core::vector3d<float>& point, core::triangle3d<float>& triangle) = 0;
	//! Where an ellipsoid at position ends after sliding along velocity, then along gravity.
	virtual core::vector3d<float> getCollisionResultPosition(ITriangleSelector* selector, const core::vector3d<float>& position,
															 const core::vector3d<float>& radius,
															 const core::vector3d<float>& velocity,
															 core::triangle3d<float>& triangle, bool& falling,
															 float slidingSpeed, const core::vector3d<float>& gravity) = 0;
	//! The ray from the camera (the active one when null) through a screen point.
	virtual core::line3d<float> getRayFromScreenCoordinates(const core::position2d<std::int32_t>& position,
															ICameraSceneNode* camera = nullptr) = 0;
	//! The screen point of a world position.
	virtual core::position2d<std::int32_t> getScreenCoordinatesFrom3DPosition(const core::vector3d<float>& position,
																			  ICameraSceneNode* camera = nullptr) = 0;
	virtual ISceneNode* getSceneNodeFromScreenCoordinatesBB(const core::position2d<std::int32_t>& position,
															std::int32_t idMask = 0, bool skipDebugObjects = false) = 0;
	virtual ISceneNode* getSceneNodeFromRayBB(const core::line3d<float>& ray, std::int32_t idMask = 0,
											  bool skipDebugObjects = false, ISceneNode* root = nullptr) = 0;
	virtual ISceneNode* getSceneNodeFromCameraBB(ICameraSceneNode* camera, std::int32_t idMask = 0,
												 bool skipDebugObjects = false) = 0;
};

} // namespace scene
} // namespace lumora

#endif
