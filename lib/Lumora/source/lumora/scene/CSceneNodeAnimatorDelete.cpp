/*
 * Compares the frame's time with a fixed delete time and queues the node rather than deleting it
 * in the middle of its own animation.
 */
#include "lumora/scene/CSceneNodeAnimatorDelete.h"

#include "lumora/scene/CSceneManager.h"

namespace lumora
{
namespace scene
{

CSceneNodeAnimatorDelete::CSceneNodeAnimatorDelete(CSceneManager* manager, std::uint32_t deleteTime)
	: DeleteTime(deleteTime), SceneManager(manager)
{
}

void CSceneNodeAnimatorDelete::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	// With a delete time of 500 the node stays at 500 and is queued from 501.
	if (DeleteTime < timeMs && node != nullptr && SceneManager != nullptr &&
		!SceneManager->getParameters()->getBool("ZID_Editor"))
		SceneManager->addToDeletionQueue(node);
}

ISceneNodeAnimator* CSceneNodeAnimatorDelete::createClone()
{
	return new CSceneNodeAnimatorDelete(SceneManager, DeleteTime);
}

} // namespace scene
} // namespace lumora
