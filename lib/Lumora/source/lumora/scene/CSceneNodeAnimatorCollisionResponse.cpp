/*
 * Keeps a node from passing through the world's triangles and lets it fall. Whatever else moved
 * the node since the last frame is taken as its velocity; animateNode runs that step and gravity
 * through the collision manager and sets the corrected position. LastPosition links the frames.
 */
#include "lumora/scene/CSceneNodeAnimatorCollisionResponse.h"

#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ITriangleSelector.h"

namespace lumora
{
namespace scene
{

CSceneNodeAnimatorCollisionResponse::CSceneNodeAnimatorCollisionResponse(
	CSceneManager* manager, ITriangleSelector* world, ISceneNode* object, const core::vector3d<float>& ellipsoidRadius,
	const core::vector3d<float>& gravityPerSecond, const core::vector3d<float>& ellipsoidTranslation, float slidingSpeed)
	: Radius(ellipsoidRadius), Gravity(gravityPerSecond * 0.001f), Translation(ellipsoidTranslation), World(world),
	  SceneManager(manager), SlidingSpeed(slidingSpeed)
{
	// The world is held by a reference, whereas the object and the scene manager are plain
	// pointers that must stay valid while the animator uses them.
	if (World != nullptr)
		World->grab();
	bind(object);
}

CSceneNodeAnimatorCollisionResponse::~CSceneNodeAnimatorCollisionResponse()
{
	if (World != nullptr)
		World->drop();
}

// The node's present position becomes the starting point, so the jump from a former node's
// position is never read as velocity.
void CSceneNodeAnimatorCollisionResponse::bind(ISceneNode* node)
{
	Object = node;
	if (Object != nullptr)
	{
		LastPosition = Object->getPosition();
		IsCamera = Object->getType() == ESNT_CAMERA;
	}
	LastTime = FallStartTime = os::Timer::getTime();
}

void CSceneNodeAnimatorCollisionResponse::setWorld(ITriangleSelector* world)
{
	Falling = false;
	LastTime = FallStartTime = os::Timer::getTime();
	// Grabbing before dropping keeps the selector alive when the same world is set again.
	if (world != nullptr)
		world->grab();
	if (World != nullptr)
		World->drop();
	World = world;
}

void CSceneNodeAnimatorCollisionResponse::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	if (node != Object)
	{
		bind(node);
		return;
	}
	if (World == nullptr || Object == nullptr || SceneManager == nullptr)
		return;
	// Saved before LastTime is overwritten, since the gravity factor needs the frame's length.
	const std::uint32_t previous = LastTime;
	LastTime = timeMs;

	core::vector3d<float> pos = Object->getPosition();
	const core::vector3d<float> velocity = pos - LastPosition;
	// Both differences in float: their 32-bit product wraps after a fall of about a minute.
	const float factor = Falling ? static_cast<float>(timeMs - FallStartTime) * static_cast<float>(timeMs - previous) : 1.0f;
	// Gravity (0, -10, 0) is stored as (0, -0.01, 0). On a frame of 20 ms, 100 ms into a fall, the
	// factor is 2000 and the step -20; when not falling the step is just -0.01, enough to keep
	// testing for ground under a resting node.
	const core::vector3d<float> gravityStep = Gravity * factor;

	if (velocity + gravityStep != core::vector3d<float>(0, 0, 0))
	{
		bool falling = false;
		core::triangle3d<float> triangle = CollisionTriangle;
		// The collision works on the ellipsoid's centre, so Translation is taken off here and
		// added back to the result.
		const core::vector3d<float> result = SceneManager->getSceneCollisionManager()->getCollisionResultPosition(
			World, LastPosition - Translation, Radius, velocity, triangle, falling, SlidingSpeed, gravityStep);
		pos = result + Translation;
		if (falling)
		{
			// Set only when a fall begins, so the fall time keeps growing over the following
			// frames.
			if (!Falling)
				FallStartTime = timeMs;
			Falling = true;
		}
		else
		{
			Falling = false;
		}
		Object->setPosition(pos);
	}

	if (AnimateCameraTarget && IsCamera)
	{
		auto* camera = static_cast<ICameraSceneNode*>(Object);
		// The part of the step that collision and gravity changed. If the camera moved 5 along X
		// and only 2 were allowed, the target goes back by 3 and the view direction holds.
		const core::vector3d<float> correction = Object->getPosition() - LastPosition - velocity;
		camera->setTarget(camera->getTarget() + correction);
	}
	LastPosition = Object->getPosition();
}

ISceneNodeAnimator* CSceneNodeAnimatorCollisionResponse::createClone()
{
	// Undoes the constructor's scaling of gravity by 0.001.
	return new CSceneNodeAnimatorCollisionResponse(SceneManager, World, Object, Radius, Gravity * 1000.0f, Translation,
												   SlidingSpeed);
}

void CSceneNodeAnimatorCollisionResponse::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Radius", Radius, false);
	// Written in the scaled form and read back without conversion, so (0, -10, 0) per second
	// appears as (0, -0.01, 0).
	out->addVector3d("Gravity", Gravity, false);
	out->addVector3d("Translation", Translation, false);
	out->addBool("AnimateCameraTarget", AnimateCameraTarget, false);
}

void CSceneNodeAnimatorCollisionResponse::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in == nullptr)
		return;
	Radius = in->getVector3d("Radius");
	Gravity = in->getVector3d("Gravity");
	Translation = in->getVector3d("Translation");
	AnimateCameraTarget = in->getBool("AnimateCameraTarget");
}

} // namespace scene
} // namespace lumora
