/*
 * Switches a placed object on and off by the camera's distance. Each frame compares the distance
 * with kFlagShown, so activate and deactivate are called from there only when the two disagree,
 * not on every frame. Both change the model, the flag and the manager's list together, and the
 * flag is what the next frame decides by.
 */
#include "Game/World/ProximityObject.h"

#include "Game/Camera/CameraManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

ProximityObject::~ProximityObject() = default;

lumora::scene::ISceneNode* ProximityObject::loadSceneNode(int count, InstanceWord** outData)
{
	PlacedObject::loadSceneNode(count, outData);
	// Only the first animator is set up, and one without a timeline controller is left unlooped.
	if (sceneNode != nullptr && !sceneNode->getAnimators().empty())
	{
		lumora::scene::ISceneNodeAnimator* animator = sceneNode->getAnimators().front();
		animator->setAnimationClip(0);
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
			timeline->setLoop(true);
	}
	return sceneNode;
}

void ProximityObject::setPosition(const lumora::core::vector3df& position)
{
	// Stored even without a node, so that a model loaded later is placed here.
	placedPosition = position;
	if (sceneNode != nullptr)
	{
		sceneNode->setPosition(position);
		sceneNode->updateAbsolutePosition(false);
	}
}

void ProximityObject::updateFrame(int frameMs)
{
	CameraManager* cameras = CameraManager::getInstance();
	// Without a camera the object stays in the state it is in.
	if (cameras != nullptr && cameras->getCamera() != nullptr)
	{
		// Squared lengths avoid a root: a camera 6,000 off in X and 8,000 in Y gives 36e6 + 64e6 =
		// 1e8, which is still near.
		const float d2 = (placedPosition - cameras->getPosition()).getLengthSQ();
		const bool shown = (flags & kFlagShown) != 0;
		if (d2 > kNearSquared && shown)
			deactivate();
		else if (d2 <= kNearSquared && !shown)
			activate();
	}
	LevelObject::updateFrame(frameMs);
}

void ProximityObject::spawn()
{
	LevelObject::spawn();
}

void ProximityObject::activate()
{
	// An object without a pooled model skips the load and changes only its flag and list.
	if (hasPooledModel())
		loadSceneNode(0, nullptr);
	flags |= kFlagShown;
	if (GameObjectManager* manager = GameObjectManager::getInstance())
		manager->addObject(this, GameObjectManager::kActive);
}

void ProximityObject::deactivate()
{
	if (hasPooledModel())
		releaseSceneNode();
	flags &= static_cast<std::uint16_t>(~kFlagShown);
	if (GameObjectManager* manager = GameObjectManager::getInstance())
		manager->addObject(this, GameObjectManager::kAlwaysUpdated);
}

void ProximityObject::initFromData(SLevelObjectRecord& record, const STriggerRecord& trigger)
{
	PlacedObject::initFromRecord(record, trigger.values[0], trigger.values[1]);
	// The record holds valueC before valueB.
	valueC = trigger.values[2];
	valueB = trigger.values[3];
	radius = trigger.values[4];
	option = trigger.option ? 1 : 0;
}
