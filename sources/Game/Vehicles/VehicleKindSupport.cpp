/*
 * Helpers without state of their own: what lasts between calls sits in the caller's nodes, wheel
 * records and `stopping` byte. Pooled effects make a round trip: takeEffect draws a hidden
 * instance, attachWheelSmoke hangs one under each wheel, and giveBack detaches it and returns it.
 * The model index passed on return must be the one it was taken with. The remaining helpers do the
 * maths and lookups of a driving step and steer timelines and tyre sounds.
 */
#include "Game/Vehicles/VehicleKindSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/SceneNodeManager.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace vehiclekind
{
E_DRIVER driverKind(const LevelObject* driver)
{
	if (driver == nullptr)
		return ED_NONE;
	// A driver that is not a Character at all also counts as the computer's.
	const Character* character = dynamic_cast<const Character*>(driver);
	return character != nullptr && character->isPlayer() ? ED_PLAYER : ED_COMPUTER;
}

lumora::scene::ISceneNode* findNode(lumora::scene::ISceneNode* start, const char* name)
{
	if (start == nullptr)
		return nullptr;
	// A unique id wins over a name, even when the named node sits higher up. Names are then
	// searched depth first, so a deep match under an earlier child beats a shallow one under a
	// later child.
	if (lumora::scene::ISceneNode* byUid = start->getSceneNodeFromUID(name))
		return byUid;
	if (std::strcmp(start->getName(), name) == 0)
		return start;
	for (lumora::scene::ISceneNode* child : start->getChildren())
		if (lumora::scene::ISceneNode* found = findNode(child, name))
			return found;
	return nullptr;
}

void setLayerBelow(lumora::scene::ISceneNode* node, std::int32_t layer)
{
	if (node == nullptr)
		return;
	node->setRenderingLayer(layer);
	for (lumora::scene::ISceneNode* child : node->getChildren())
		setLayerBelow(child, layer);
}

int wordsOf(int modelIndex, const lumora::scene::ISceneNode* node)
{
	const SModelResource* resource = SceneNodeManager::getInstance()->getResource(modelIndex);
	if (resource == nullptr)
		return 0;
	for (const SModelInstance* instance : resource->instances)
		if (instance->node == node)
			return instance->dataCount;
	return 0;
}

lumora::scene::ISceneNode* takeEffect(int model, bool playOnce)
{
	if (model < 0)
		return nullptr;
	lumora::scene::ISceneNode* node = SceneNodeManager::getInstance()->acquireNode(model, nullptr, 0, nullptr);
	if (node == nullptr)
		return nullptr;
	node->setVisible(false);
	// Without playOnce the loop setting stays as the instance had it; it is not switched on.
	if (playOnce)
		for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
			if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
				timeline->setLoop(false);
	return node;
}

void giveBack(int model, lumora::scene::ISceneNode*& node)
{
	if (node == nullptr)
		return;
	// Off its parent first, so the pool does not get back a node still hanging under a wheel.
	node->remove();
	SceneNodeManager::getInstance()->releaseNode(model, node);
	node = nullptr;
}

void attachWheelSmoke(int model, std::span<WheelRecord> wheels, std::int32_t wheelOffset)
{
	if (model < 0)
		return;
	for (WheelRecord& wheel : wheels)
	{
		if (wheel.node == nullptr)
			continue;
		// Returning the old instance first lets a repeated call replace the smoke instead of
		// stacking a second one.
		giveBack(model, wheel.effectNode);
		wheel.effectNode = takeEffect(model, true);
		wheel.effectOn = 0;
		if (wheel.effectNode == nullptr)
			continue;
		wheel.node->addChild(wheel.effectNode);
		// The halving is in whole numbers: an offset of 25 gives -12.
		wheel.effectNode->setPosition(lumora::core::vector3df(0.0f, 0.0f, -static_cast<float>(wheelOffset / 2)));
		wheel.effectNode->updateAbsolutePosition(false);
	}
}

void releaseWheelSmoke(int model, std::span<WheelRecord> wheels)
{
	for (WheelRecord& wheel : wheels)
	{
		giveBack(model, wheel.effectNode);
		wheel.effectOn = 0;
	}
}

physics::b2Vec2 axlePoint(const WheelRecord& a, const WheelRecord& b)
{
	// 100 scene units make one physics unit: X of 200 and 400 average to 300, giving 3.
	return physics::b2Vec2((a.contactPoint.X + b.contactPoint.X) * 0.5f / 100.0f,
						   (a.contactPoint.Y + b.contactPoint.Y) * 0.5f / 100.0f);
}

physics::b2Vec2 pointVelocity(const physics::b2Body& body, const physics::b2Vec2& p)
{
	const physics::b2Vec2 v = body.GetLinearVelocity();
	const physics::b2Vec2 c = body.GetWorldCenter();
	const float w = body.GetAngularVelocity();
	// Linear velocity belongs to the centre of mass, so the spin is added from there: at rest with
	// w = 2, a point 3 to the right moves at (0, 6).
	return physics::b2Vec2(v.x - w * (p.y - c.y), v.y + w * (p.x - c.x));
}

physics::b2Vec2 unit(const physics::b2Vec2& v)
{
	const float length = std::sqrt(v.x * v.x + v.y * v.y);
	return length > 0.0f ? physics::b2Vec2(v.x / length, v.y / length) : physics::b2Vec2(0.0f, 0.0f);
}

bool unit(lumora::core::vector3df& v)
{
	const float length = v.getLength();
	// Written as a negated comparison so that a NaN length fails too; on false the vector is
	// unchanged.
	if (!(length > 1e-6f) || !std::isfinite(length))
		return false;
	v /= length;
	return true;
}

float clampedAcos(float c)
{
	// Rounding can push a dot product of unit vectors just past 1, where acos would give NaN.
	return std::acos(std::clamp(c, -1.0f, 1.0f));
}

namespace
{
const float kUp[3] = {0.0f, 0.0f, 1.0f};
}

// The result may point into the attributes' own records, so it must not outlive them. The index
// must not be negative.
const float* recordNormal(const PhysicAttributes* attributes, int index)
{
	return attributes != nullptr && attributes->records != nullptr && index < attributes->recordCount
			   ? attributes->records[index].normal
			   : kUp;
}

bool recordOnGroup(const PhysicAttributes* attributes, int index, int group)
{
	// A negative group matches nothing, not even a record holding the same negative number.
	return group >= 0 && attributes != nullptr && attributes->records != nullptr && index < attributes->recordCount &&
		   attributes->records[index].navGroup == group;
}

bool waterHeightAt(const PhysicAttributes* attributes, int index, int waterGroup, const float point[3], float& height)
{
	// Either sign of water is enough; on false `height` keeps its old value.
	if (attributes == nullptr || (attributes->waterLevel == 0.0f && !recordOnGroup(attributes, index, waterGroup)))
		return false;
	height = attributes->getWaterHeight(point);
	return true;
}

void setTimeline(lumora::scene::ISceneNode* node, bool middle, float rate)
{
	if (node == nullptr)
		return;
	for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
		{
			const int start = timeline->getCurrentClipStart();
			const int end = timeline->getCurrentClipEnd();
			// A clip from 100 to 500 jumps to 300 for the middle; a rate of 0 then holds that
			// frame.
			timeline->jumpTo(middle ? (start + end) / 2 : start);
			timeline->setSpeed(rate);
		}
}

void updateTyreLoop(int soundId, bool wanted, bool landingDue, std::uint8_t& stopping)
{
	constexpr float kFadeOutMs = 500.0f;
	SoundManager* sounds = SoundManager::getInstance();
	if (sounds == nullptr)
		return;
	const bool playing = sounds->isSoundPlaying(soundId);
	// Cleared only once the loop is silent, which lets the next loop fade in its turn.
	if (!playing)
		stopping = 0;
	// A loop wanted again during its fade is not restarted until a call finds it silent.
	if (wanted && !playing)
		sounds->playSound(soundId, nullptr, true, 1.0f, 0, false, 1.0f, nullptr);
	else if (playing && (!wanted || landingDue) && stopping == 0)
	{
		// One fade per loop: the loop plays on while it fades.
		stopping = 1;
		sounds->stopSound(soundId, -1, kFadeOutMs);
	}
}
} // namespace vehiclekind
