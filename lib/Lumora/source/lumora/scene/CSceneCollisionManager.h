#ifndef LUMORA_SCENE_CSCENECOLLISIONMANAGER_H
#define LUMORA_SCENE_CSCENECOLLISIONMANAGER_H

#include <vector>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/scene/ISceneCollisionManager.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{
class CSceneManager;

//! The scene manager's answer to collision and picking queries. Sentinel results stand for no
//! answer: the zero line, (-1000, -1000) without camera or driver, (-10000, -10000) behind the
//! camera, null, false, the unchanged position. One triangle buffer is reused by every query, so
//! queries on one manager must not overlap. Holds a reference on the driver, none on the scene
//! manager.
class CSceneCollisionManager : public ISceneCollisionManager
{
public:
	//! State of one ellipsoid move; vectors in ellipsoid space unless marked world.
	struct SCollisionData
	{
		core::vector3d<float> radius;
		core::vector3d<float> worldVelocity;
		core::vector3d<float> worldPosition;
		core::vector3d<float> velocity;
		core::vector3d<float> unitVelocity;
		core::vector3d<float> basePoint;
		bool collisionFound = false;
		float nearestDistance = 0.0f;
		core::vector3d<float> intersectionPoint;
		core::triangle3d<float> intersectionTriangle;
		//! Times a hit became the nearest during the current pass.
		std::int32_t triangleHits = 0;
		//! Also the very-close distance of the sliding steps.
		float slidingSpeed = 0.0f;
		ITriangleSelector* selector = nullptr;
	};

	CSceneCollisionManager(CSceneManager* manager, video::IVideoDriver* driver);
	~CSceneCollisionManager() override;

	bool getCollisionPoint(const core::line3d<float>& segment, ITriangleSelector* selector, core::vector3d<float>& point,
						   core::triangle3d<float>& triangle) override;
	//! The position unchanged without a selector or with a zero radius component.
	core::vector3d<float> getCollisionResultPosition(ITriangleSelector* selector, const core::vector3d<float>& position,
													 const core::vector3d<float>& radius, const core::vector3d<float>& velocity,
													 core::triangle3d<float>& triangle, bool& falling, float slidingSpeed,
													 const core::vector3d<float>& gravity) override;
	//! Through the far corners of the view volume; an orthographic camera starts on the near
	//! rectangle. The render target's origin is not subtracted.
	core::line3d<float> getRayFromScreenCoordinates(const core::position2d<std::int32_t>& position,
													ICameraSceneNode* camera = nullptr) override;
	core::position2d<std::int32_t> getScreenCoordinatesFrom3DPosition(const core::vector3d<float>& position,
																	  ICameraSceneNode* camera = nullptr) override;
	ISceneNode* getSceneNodeFromScreenCoordinatesBB(const core::position2d<std::int32_t>& position, std::int32_t idMask = 0,
													bool skipDebugObjects = false) override;
	//! A mask of 0 accepts every id; invisible nodes hide their subtrees.
	ISceneNode* getSceneNodeFromRayBB(const core::line3d<float>& ray, std::int32_t idMask = 0, bool skipDebugObjects = false,
									  ISceneNode* root = nullptr) override;
	ISceneNode* getSceneNodeFromCameraBB(ICameraSceneNode* camera, std::int32_t idMask = 0,
										 bool skipDebugObjects = false) override;

	//! The box picking walk over the children of node, keeping the best candidate so far.
	void getPickedNodeBB(ISceneNode* node, const core::line3d<float>& ray, std::int32_t idMask, bool skipDebugObjects,
						 float& bestDistance, ISceneNode*& bestNode);
	//! A slide along velocity and then along gravity, in world units.
	core::vector3d<float> collideEllipsoidWithWorld(ITriangleSelector* selector, const core::vector3d<float>& position,
													const core::vector3d<float>& radius, const core::vector3d<float>& velocity,
													float slidingSpeed, const core::vector3d<float>& gravity,
													core::triangle3d<float>& triangle, bool& falling);
	//! One sliding step in ellipsoid space, recursing up to depth 5.
	core::vector3d<float> collideWithWorld(std::int32_t depth, SCollisionData& data, core::vector3d<float> position,
										   core::vector3d<float> velocity);
	//! The unit sphere of the data swept along its velocity against one triangle.
	static void testTriangleIntersection(SCollisionData& data, const core::triangle3d<float>& triangle);

	//! Room the triangle buffer has now.
	std::size_t getTriangleBufferSize() const { return Triangles.size(); }

private:
	//! The active camera when camera is null.
	ICameraSceneNode* pickCamera(ICameraSceneNode* camera) const;
	//! Asks the selector for the triangles in the box, the count cut to the buffer's room.
	std::int32_t fetchTriangles(ITriangleSelector* selector, const core::aabbox3d<float>& box,
								const core::CMatrix4<float>* transform);

	CSceneManager* SceneManager;
	video::IVideoDriver* Driver;
	std::vector<core::triangle3d<float>> Triangles;
};

} // namespace scene
} // namespace lumora

#endif
