/*
 * Runs a pickup from level load until it is taken. initFromRecord starts it hidden in the
 * always-updated list, normally with a full charge; updateFrame then shows or hides it by camera
 * distance, while show and hideModel change the model, glow, blip, shown flag and manager list
 * together. takeAway empties the charge, which later frames refill before the pickup can appear
 * again. The money drop differs: its animation callback only sets dropState, and the next
 * updateFrame leaves the follower and retires the drop.
 */
#include "Game/World/Collectible.h"

#include <cstring>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/LumoraExtensions/CustomBillboardFactory.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Persistence/Persistence.h"
#include "Game/World/CollectibleRecord.h"
#include "Game/World/CollectibleRegistry.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/SceneNodeManager.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace collectible
{
constexpr int kInstanceWords = 2;
//! The minimap's flag of an object with a blip.
constexpr std::uint16_t kFlagOnMinimap = 0x20;
constexpr int kValueMin = -32768;
constexpr int kValueMax = 32767;

// Searches depth first, a parent before its children, and accepts a UID that merely contains the
// name; the first hit wins.
lumora::scene::ISceneNode* findNode(lumora::scene::ISceneNode* node, const char* name)
{
	if (node == nullptr)
		return nullptr;
	if (node->getUID() != nullptr && std::strstr(node->getUID(), name) != nullptr)
		return node;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::ISceneNode* found = findNode(child, name))
			return found;
	return nullptr;
}

int wantedLevel()
{
	const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	return wanted != nullptr ? wanted->getLevel() : 0;
}

MiniMap* miniMap()
{
	return CHudManager::currentMiniMap();
}

lumora::scene::ITimelineController* firstTimeline(lumora::scene::ISceneNode* node)
{
	if (node == nullptr || node->getAnimators().empty())
		return nullptr;
	return node->getAnimators().front()->getTimelineCtrl();
}

//! The save's bit of a family item, the index checked against the set's size first.
bool savedAsTaken(int kind, int index, const char* name)
{
	const int family = kind == Collectible::kHidden ? Persistence::kHiddenFamily : Persistence::kBadgeFamily;
	const std::vector<std::uint8_t>& bits = Persistence::getTakenBits(family);
	if (index < 0)
		return false;
	if (static_cast<std::size_t>(index / 8) >= bits.size())
	{
		// A save of fewer items (or none yet): the item is not taken.
		if (!bits.empty())
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "collectible %s: index %d is past the save's %d bits of kind %d; not taken",
									  name != nullptr ? name : "", index, static_cast<int>(bits.size() * 8), kind);
		return false;
	}
	// Eight items share a byte, lowest bit first: index 19 is bit 3 of byte 2.
	return (bits[static_cast<std::size_t>(index / 8)] >> (index % 8) & 1) != 0;
}
} // namespace collectible

Collectible::Collectible() = default;

Collectible::~Collectible()
{
	releaseSceneNode();
	// The map was given this object's pointer, so the blip must go before the object does.
	if ((flags & collectible::kFlagOnMinimap) != 0)
		setMinimapBlip(false);
	collectibleregistry::forget(this);
}

void Collectible::resetLevelState()
{
	collectibleregistry::reset();
}

int Collectible::countCollected(int familyKind)
{
	int count = 0;
	for (const Collectible* item : collectibleregistry::family(familyKind))
		if (item->collected != 0)
			++count;
	return count;
}

int Collectible::familySize(int familyKind)
{
	return static_cast<int>(collectibleregistry::family(familyKind).size());
}

void Collectible::initFromRecord(SLevelObjectRecord& record, const SCollectibleRecord& pickup, const char* source)
{
	PlacedObject::initFromRecord(record, pickup.navGroup, pickup.navTriangle);
	const char* label = getName() != nullptr ? getName() : "";
	const char* file = source != nullptr ? source : "a record";
	kind = pickup.kind;
	// A bad kind is only logged; it is stored as it stands and the set-up goes on.
	if (kind < 0 || kind > kLastKind)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: collectible %s: kind %d is outside 0-15; it is never collected",
								  file, label, kind);
	rechargeTime = pickup.rechargeTime;
	int held = pickup.value;
	if (held < collectible::kValueMin || held > collectible::kValueMax)
	{
		// Clamped before the narrowing cast: 40000 becomes 32767, where the cast alone would give
		// -25536.
		held = held < collectible::kValueMin ? collectible::kValueMin : collectible::kValueMax;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: collectible %s: value %d is outside 16 bits; %d is used",
								  file, label, pickup.value, held);
	}
	value = static_cast<std::int16_t>(held);
	// Every pickup starts hidden in the always-updated list, whatever its record says: only the
	// distance test shows it, and a pickup listed in list 0 without a visible model would never be
	// updated there.
	flags &= static_cast<std::uint16_t>(~kFlagShown);
	if (sceneNode != nullptr)
		sceneNode->setVisible(false);
	placement = static_cast<std::uint16_t>((placement & ~kListKindMask) | GameObjectManager::kAlwaysUpdated);
	charge = rechargeTime;
	// With no wanted level a reducer starts one millisecond short of full, so isReady fails until
	// updateFrame lets it charge again.
	if (kind == kReducer && collectible::wantedLevel() == 0)
	{
		hideModel();
		charge = rechargeTime - 1;
	}
	// The name is kept (against freeing it): the developer's trace and scripts name placed pickups.
	collectIndex = collectibleregistry::takeNextIndex(kind);
	// The running number selects the save's bit, so these pickups must be initialised in the same
	// order at every load for a bit to keep meaning the same item.
	if (kind == kHidden || kind == kBadge)
	{
		if (collectible::savedAsTaken(kind, collectIndex, label))
		{
			hideModel();
			// An empty charge together with the collected mark keeps it away for good: updateFrame
			// does not recharge a collected item.
			charge = 0;
			collected = 1;
		}
		collectibleregistry::family(kind).push_back(this);
	}
}

void Collectible::update()
{
	LevelObject::update();
	if (hasPooledModel())
		SceneNodeManager::getInstance()->reserveInstanceData(modelOf(getMetatype()), this, collectible::kInstanceWords);
}

FReleaseInstanceData Collectible::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
												   InstanceWord* data)
{
	const FReleaseInstanceData release = LevelObject::initInstanceData(resourceIndex, root, count, data);
	if (data == nullptr || count < collectible::kInstanceWords)
		return release;
	SceneNodeManager* cache = SceneNodeManager::getInstance();
	const int preload = preloadOf(getMetatype());
	if (lumora::scene::ISceneNode* dummy = collectible::findNode(root, kGlowDummy))
	{
		data[0] = reinterpret_cast<InstanceWord>(dummy);
		data[1] = cache->registerResource(kGlowModel, preload * 2, &CustomBillboardFactory::instance);
	}
	else
	{
		// When the badge dummy is absent too, this word is null, which loadSceneNode and placeGlow
		// both test for.
		data[0] = reinterpret_cast<InstanceWord>(collectible::findNode(root, kBadgeGlowDummy));
		data[1] = cache->registerResource(kBadgeGlowModel, preload, &CustomBillboardFactory::instance);
	}
	return release;
}

lumora::scene::ISceneNode* Collectible::loadSceneNode(int, InstanceWord** outData)
{
	InstanceWord* data = nullptr;
	// The caller's count is ignored: the two words are needed here whatever was asked for.
	PlacedObject::loadSceneNode(collectible::kInstanceWords, &data);
	if (data != nullptr)
	{
		glowDummy = reinterpret_cast<lumora::scene::ISceneNode*>(data[0]);
		glowResource = static_cast<std::int16_t>(data[1]);
	}
	// A glow already held is kept, so a second load without a release does not acquire another.
	if (glowNode == nullptr && glowResource >= 0)
		glowNode = SceneNodeManager::getInstance()->acquireNode(glowResource, nullptr, 0, nullptr);
	if (lumora::scene::ITimelineController* timeline = collectible::firstTimeline(sceneNode))
	{
		sceneNode->getAnimators().front()->setAnimationClip(0);
		if (getMetatype() == kMoneyDropMetatype)
		{
			// The clip must run out for its end callback to start the drop's last step;
			// releaseSceneNode clears that callback again.
			timeline->setLoop(false);
			timeline->setCallback(&Collectible::onDropAnimationEnd, this);
		}
		else
			timeline->setLoop(glowDummy != nullptr);
		// Rewinds the clip, as a pooled instance may have been left partway through it.
		timeline->jumpTo(timeline->getCurrentClipStart());
	}
	placeGlow();
	if (outData != nullptr)
		*outData = data;
	return sceneNode;
}

void Collectible::releaseSceneNode()
{
	// The pooled instance goes to others: it must not call back into this object.
	if (lumora::scene::ITimelineController* timeline = collectible::firstTimeline(sceneNode))
		timeline->setCallback(nullptr, nullptr);
	PlacedObject::releaseSceneNode();
	// The dummy is a node inside the model instance just given back, so the pointer must not
	// outlive it.
	glowDummy = nullptr;
	if (glowNode != nullptr)
	{
		glowNode->setVisible(false);
		SceneNodeManager::getInstance()->releaseNode(glowResource, glowNode);
		glowNode = nullptr;
	}
}

void Collectible::onDropAnimationEnd(lumora::scene::ITimelineController*, void* user)
{
	// Runs inside the scene's animation: only marked here.
	if (user != nullptr)
		static_cast<Collectible*>(user)->endDropAnimation();
}

void Collectible::endDropAnimation()
{
	// Only the first end counts; a repeated callback cannot bring back kDropEnded and make a
	// second pickup.
	if (dropState == kDropNone)
		dropState = kDropEnded;
}

void Collectible::placeGlow()
{
	if (glowNode == nullptr || glowDummy == nullptr)
		return;
	glowNode->setScale(glowDummy->getScale());
	// The dummy's own position is simply added, without the model's rotation or scale: placed at
	// (100, 0, 0) with the dummy at (0, 0, 40), the glow sits at (100, 0, 40).
	glowNode->setPosition(placedPosition + glowDummy->getPosition());
	glowNode->updateAbsolutePosition(false);
}

void Collectible::setPosition(const lumora::core::vector3df& position)
{
	// Stored even without a node, because the distance test, the glow and the money drop's
	// follower all read it.
	placedPosition = position;
	if (sceneNode != nullptr)
	{
		sceneNode->setPosition(position);
		sceneNode->updateAbsolutePosition(false);
	}
	placeGlow();
}

bool Collectible::hasBlip() const
{
	return getMapIcon() >= 0 && kind != kReducer;
}

void Collectible::setMinimapBlip(bool add)
{
	MiniMap* map = collectible::miniMap();
	// Removed first in either case, so adding again does not double the blip; the flag is set only
	// when a map took it.
	if (map != nullptr)
		map->removeBlip(this);
	flags &= static_cast<std::uint16_t>(~collectible::kFlagOnMinimap);
	if (add && map != nullptr)
	{
		map->addBlip(this);
		flags |= collectible::kFlagOnMinimap;
	}
}

void Collectible::hideModel()
{
	// Does nothing for a pickup not shown, so the blip and the list change only on a real
	// transition.
	if ((flags & kFlagShown) == 0)
		return;
	releaseSceneNode();
	if (sceneNode != nullptr)
		sceneNode->setVisible(false); // a model of its own stays with the object
	flags &= static_cast<std::uint16_t>(~kFlagShown);
	if (hasBlip())
		setMinimapBlip(false);
	if (GameObjectManager* manager = GameObjectManager::getInstance())
		manager->addObject(this, GameObjectManager::kAlwaysUpdated);
}

void Collectible::show()
{
	// Loaded first, since a pooled model and the glow are given back on hiding and have to be
	// acquired anew.
	loadSceneNode();
	if (sceneNode != nullptr)
		sceneNode->setVisible(true);
	flags |= kFlagShown;
	if (glowNode != nullptr)
		glowNode->setVisible(true);
	if (hasBlip())
		setMinimapBlip(true);
	if (GameObjectManager* manager = GameObjectManager::getInstance())
		manager->addObject(this, GameObjectManager::kActive);
}

void Collectible::takeAway()
{
	if ((flags & kFlagOneShot) != 0)
	{
		releaseSceneNode();
		if (GameObjectManager* manager = GameObjectManager::getInstance())
		{
			manager->destroyObject(this);
			// The object may be gone after destroyObject, so no member is touched past it; without
			// a manager the one-shot is hidden like the others.
			return;
		}
	}
	hideModel();
	charge = 0;
}

void Collectible::updateFrame(int frameMs)
{
	if (sceneNode != nullptr && sceneNode->isVisible())
		LevelObject::updateFrame(frameMs);
	if (dropState != kDropNone)
	{
		if (dropState == kDropEnded)
		{
			dropPickup(kMoneyDropMetatype, placedPosition, value, false);
			// Marked at once, since the drop is updated again after changing lists and must not
			// leave a second pickup.
			dropState = kDropMade;
		}
		GameObjectManager* manager = GameObjectManager::getInstance();
		// List 0's walk goes on from this object, so it is not destroyed there: it leaves for list 1,
		// whose walk takes the follower first, and goes from there.
		if (manager != nullptr && ownerList == &manager->getList(GameObjectManager::kActive))
		{
			hideModel();
			// hideModel moves only a shown object, so the move is also asked for here.
			manager->addObject(this, GameObjectManager::kAlwaysUpdated);
			return;
		}
		// Makes takeAway destroy the drop instead of letting it recharge.
		flags |= kFlagOneShot;
		takeAway();
		return;
	}
	const bool waitsForWanted = kind == kReducer && collectible::wantedLevel() == 0;
	if (isReady())
	{
		if (waitsForWanted)
		{
			hideModel();
			// Stays one short of full while no level is wanted; the first frame of at least 1 ms
			// after that completes it.
			charge = rechargeTime - 1;
			return;
		}
		CameraManager* cameras = CameraManager::getInstance();
		// Without a camera there is no distance to test, so the pickup stays as it is.
		if (cameras == nullptr || cameras->getCamera() == nullptr)
			return;
		// Squared lengths are compared, which saves the root; a pickup exactly at the limit counts
		// as in range.
		const float d2 = (placedPosition - cameras->getPosition()).getLengthSQ();
		const bool shown = (flags & kFlagShown) != 0;
		if (d2 > kRangeSquared && shown)
			hideModel();
		else if (d2 <= kRangeSquared && !shown)
			show();
		return;
	}
	// A hidden collectible or badge once taken stays taken: its family count and save bit say so.
	if (waitsForWanted || collected != 0 || frameMs <= 0)
		return;
	// Capped at the recharge time: 29990 of 30000 plus a 16 ms frame gives 30000, and the distance
	// test starts on the next frame.
	charge = charge + frameMs >= rechargeTime ? rechargeTime : charge + frameMs;
}
