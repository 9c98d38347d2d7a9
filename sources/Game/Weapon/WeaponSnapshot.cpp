/*
 * Finds what the camera is looking at and judges a photograph of the NPCs in front of it. Both
 * methods take the line from the camera's position to its target and limit their rays to the
 * weapon's range. The snapshot walks the active objects and writes its verdict for each NPC into
 * that NPC's flags, so the result is read from there and not from a return value.
 */
#include <cmath>

#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/AI/NPC.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"

using lumora::core::vector3df;

namespace weaponsnapshot
{
constexpr int kNpcCategory = 8;
constexpr std::uint32_t kGood = 0x10000;
constexpr std::uint32_t kClearRay = 0x20000;
constexpr std::uint32_t kOutOfView = 0x40000;
constexpr std::uint32_t kAside = 0x80000;
constexpr std::uint32_t kTooSmall = 0x100000;
constexpr float kRadiansToDegrees = 57.295776f;
constexpr float kAsideRatio = 0.25f;
constexpr float kGoodSize = 0.2f;
} // namespace weaponsnapshot

LevelObject* Weapon::pickTargetAlongView(Character* holder)
{
	CameraManager* cameras = CameraManager::peekInstance();
	lumora::scene::ICameraSceneNode* view = cameras != nullptr ? cameras->getCamera() : nullptr;
	if (holder == nullptr || view == nullptr)
		return nullptr;
	const vector3df from = view->getAbsolutePosition();
	vector3df line = view->getTarget() - from;
	line.normalize();
	physics::b2Shape* shape = nullptr;
	// A nonzero result is taken as a ray that met nothing; otherwise the shape leads through its
	// body's user data to the owning object.
	if (holder->castRay(from, line * static_cast<float>(range), false, true, false, nullptr, nullptr, &shape, nullptr) != 0)
		return nullptr;
	physics::b2Body* body = shape != nullptr ? shape->GetBody() : nullptr;
	const auto* data = body != nullptr ? static_cast<const PhysicsBodyData*>(body->GetUserData()) : nullptr;
	return data != nullptr ? data->owner : nullptr;
}

void Weapon::takeSnapshot(Character* holder)
{
	using namespace weaponsnapshot;
	// Runs before the camera is checked, so the count rises even when no NPC can be judged.
	++roundsInClip;
	CameraManager* cameras = CameraManager::peekInstance();
	lumora::scene::ICameraSceneNode* view = cameras != nullptr ? cameras->getCamera() : nullptr;
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (view != nullptr && objects != nullptr)
	{
		const vector3df from = view->getAbsolutePosition();
		vector3df forward = view->getTarget() - from;
		forward.normalize();
		const float fov = cameras->getFovDegrees();
		// Without a holder the weapon casts the ray itself.
		LevelObject* caster = holder != nullptr ? static_cast<LevelObject*>(holder) : this;
		for (LevelObject* object = objects->getList(GameObjectManager::kActive).GetFirst(); object != nullptr;
			 object = object->next)
		{
			if (object->getCategory() != kNpcCategory)
				continue;
			auto* npc = dynamic_cast<NPC*>(object);
			if (npc == nullptr)
				continue;
			if (!npc->isInViewFrustum())
			{
				npc->npcFlags |= kOutOfView;
				continue;
			}
			// Clears the earlier rejections before judging anew; kGood is not in the mask, so an
			// earlier good mark stays.
			npc->npcFlags &= ~(kClearRay | kOutOfView | kAside | kTooSmall);
			const lumora::scene::ISceneNode* eye = npc->animation.headNode;
			const vector3df head = eye != nullptr ? eye->getAbsolutePosition() : npc->getPosition();
			vector3df toHead = head - from;
			const float distance = toHead.getLength();
			// A head exactly at the camera would divide by zero; the vector then stays zero.
			if (distance > 0.0f)
				toHead /= distance;
			float cosine = forward.dotProduct(toHead);
			// Rounding can push the dot product just past 1, where acos gives NaN.
			cosine = cosine > 1.0f ? 1.0f : cosine < -1.0f ? -1.0f : cosine;
			const float angle = std::acos(cosine);
			if (caster->castRay(from, toHead * static_cast<float>(range), true, true, false, nullptr, nullptr, nullptr,
								nullptr) != 0)
			{
				npc->npcFlags |= kClearRay;
				continue;
			}
			// With a 60 degree view, 12 degrees off centre gives 0.2 and passes, while 15 gives
			// 0.25 and is aside. An NPC not facing the camera is also aside. A view angle of 0
			// gives ratio 1, so the division by fov below is not reached.
			const float ratio = fov > 0.0f ? angle * kRadiansToDegrees / fov : 1.0f;
			if (ratio >= kAsideRatio || forward.dotProduct(npc->getDirection()) >= 0.0f)
			{
				npc->npcFlags |= kAside;
				continue;
			}
			// With range 100 and fov 60, a distance of 8 gives about 0.208 and is good; a distance
			// of 10 gives about 0.167 and is too small.
			const float size = distance > 0.0f ? (static_cast<float>(range) / distance) / fov : 0.0f;
			npc->npcFlags |= size >= kGoodSize ? kGood : kTooSmall;
		}
	}
	lastShotTime = lumora::os::Timer::getTime();
	// Without a holder the sound comes from the weapon's own position.
	playFireSound(nullptr);
}
