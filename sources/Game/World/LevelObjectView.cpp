/*
 * Decides whether an object's box may be visible to the current camera, first by a cheap
 * box-against-box test, then against each frustum plane.
 */
#include "Game/Camera/CameraManager.h"
#include "Game/World/LevelObject.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/SViewVolume.h"

bool LevelObject::isInViewFrustum()
{
	lumora::scene::ISceneNode* node = getBoundingNode();
	if (node == nullptr)
		return false;
	const lumora::scene::SViewVolume* frustum = CameraManager::getInstance()->getViewFrustum();
	if (frustum == nullptr)
		return false;
	const lumora::core::aabbox3df& box = node->getTransformedBoundingBox();
	const lumora::core::aabbox3df& bounds = frustum->boundingBox;
	if (box.MaxEdge.X < bounds.MinEdge.X || box.MinEdge.X > bounds.MaxEdge.X || box.MaxEdge.Y < bounds.MinEdge.Y ||
		box.MinEdge.Y > bounds.MaxEdge.Y || box.MaxEdge.Z < bounds.MinEdge.Z || box.MinEdge.Z > bounds.MaxEdge.Z)
		return false;
	for (const auto& plane : frustum->planes)
	{
		// The corner furthest against the normal: when even it is outside, the whole box is.
		const lumora::core::vector3df corner(plane.Normal.X >= 0.0f ? box.MinEdge.X : box.MaxEdge.X,
											 plane.Normal.Y >= 0.0f ? box.MinEdge.Y : box.MaxEdge.Y,
											 plane.Normal.Z >= 0.0f ? box.MinEdge.Z : box.MaxEdge.Z);
		// Positive distances lie outside: for normal (1, 0, 0) and D -10, a box from X 12 to 15
		// gives 12 - 10 = 2 and is rejected.
		if (plane.Normal.dotProduct(corner) + plane.D > 0.0f)
			return false;
	}
	// A box near a frustum edge can pass each plane yet miss the volume, so true means possibly
	// visible.
	return true;
}
