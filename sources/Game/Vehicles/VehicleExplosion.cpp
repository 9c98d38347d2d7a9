// The end of a vehicle and its way back: the explosion with its blast, the wreck it leaves, and
// the repair to the intact look.
#include "Game/Vehicles/Vehicle.h"

#include "Game/AI/WantedLevelManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Vehicles/VehicleDamageSupport.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Explosion.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/CDamageMorphingMesh.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaSceneNodeAnimatorSet.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace vehicleexplosion
{
constexpr float kBlastRadius = 700.0f;
constexpr int kBlastDamage = 800;
constexpr int kEffectKind = 0;
constexpr int kQuickRepairHealth = 10;
constexpr int kRepairDoorSoundSkips = 2;
//! Below half health an exploding vehicle shows its damage texture.
constexpr float kExplodedDamageShare = 0.5f;
constexpr std::uint32_t kPlayerDeadFlag = 0x4000;
constexpr std::uint32_t kPlayerFallingFlag = 0x2000;
constexpr int kCrimePoliceDriverKilled = 9;
constexpr int kCrimeDriverKilled = 8;

lumora::scene::ISceneNodeAnimator* sceneAnimator(const Vehicle& vehicle)
{
	// Borrowed from the vehicle's hold, which stays the owner; null when no explosion animation is
	// loaded.
	return vehicle.explosionAnimatorHold.get();
}

bool hangsOn(lumora::scene::ISceneNode* node, const lumora::scene::ISceneNodeAnimator* animator)
{
	for (const lumora::scene::ISceneNodeAnimator* held : node->getAnimators())
		if (held == animator)
			return true;
	return false;
}

void explosionEnded(lumora::scene::ITimelineController*, void* vehicle)
{
	// Brings the timeline's callback signature to the vehicle's own; the void pointer is the
	// vehicle that explode registered.
	Vehicle::onExplosionAnimationEnd(nullptr, vehicle);
}

void addCrime(int kind)
{
	if (WantedLevelManager* wanted = WantedLevelManager::getInstance())
		wanted->addCrime(kind);
}
} // namespace vehicleexplosion

void Vehicle::explode(bool playSound, bool fullEffect)
{
	using namespace vehicleexplosion;
	// A wreck has had its explosion: only the repair makes it explodable again.
	if (exploded != 0 || wrecked != 0)
		return;
	// Fetched once at the start, because the vehicle lets its driver go before the last use below.
	auto* driver = dynamic_cast<Character*>(getDriver());
	const bool playerDrives = driver != nullptr && vehicledamage::isPlayersCharacter(driver);
	if (playerDrives)
		driver->resetModelPose();
	// Set before the blast goes out, so an explode call that comes back to this vehicle during it
	// ends at the guard above.
	exploded = 1;

	// The explosion clip, or the wreck at once.
	lumora::scene::ISceneNodeAnimator* animator = sceneAnimator(*this);
	lumora::scene::ITimelineController* timeline = animator != nullptr ? animator->getTimelineCtrl() : nullptr;
	// Without a timeline or a node there is no clip whose end could make the wreck, so that step
	// is taken here. Otherwise exploded stays set until explosionEnded runs.
	if (timeline == nullptr || sceneNode == nullptr)
		becomeWreck();
	else
	{
		setSkinningEnabled();
		setInteriorVisible(false);
		if (!hangsOn(sceneNode, animator))
			sceneNode->addAnimator(animator);
		timeline->setLoop(false);
		// Without the full effect the clip starts at its end, so the vehicle shows its exploded
		// pose without playing the way there.
		timeline->jumpTo(fullEffect ? timeline->getCurrentClipStart() : timeline->getCurrentClipEnd());
		timeline->setSpeed(1.0f);
		// The timeline now holds a raw pointer to this vehicle; restore takes it back by setting a
		// null callback.
		timeline->setCallback(&explosionEnded, this);
	}

	if (damageMorph != nullptr)
	{
		damageMorph->addDamageMorphWeight1(1.0f);
		damageMorph->addDamageMorphWeight2(1.0f);
	}
	// Must run before health is zeroed, since the share is read from it. A vehicle at 60 of 100
	// keeps its look at this point and one at 40 changes; after the zeroing every vehicle would
	// change.
	vehicledamage::showDamageTexture(*this, kExplodedDamageShare);
	health = 0;
	if (vehicledamage::isPlayerVehicle(this))
		if (Character* player = vehicledamage::playerCharacter())
		{
			// The player's character dies by health and flags here, because the driver branch
			// further down leaves the player out.
			player->health = 0;
			player->flags = (player->flags | kPlayerDeadFlag) & ~kPlayerFallingFlag;
		}
	if (playSound)
	{
		const ScriptManager* scripts = ScriptManager::getInstance();
		// In a cinematic the sound plays without a position, so it does not depend on where the
		// vehicle stands.
		if (scripts != nullptr && scripts->isInCinematic())
		{
			if (SoundManager* sounds = SoundManager::getInstance())
				sounds->play(vehicledamage::kExplosionSound);
		}
		else
			vehicledamage::playAt(vehicledamage::kExplosionSound, *this);
	}
	if (fullEffect)
		Explosion::spawn(kEffectKind, getPosition());
	// The blast goes out even without the full effect; fullEffect governs only the clip's start
	// and the spawned explosion.
	Explosion::applyBlast(this, this, getPosition(), kBlastRadius, kBlastDamage, false);

	// The driver dies with the vehicle; the object manager takes an unnamed one out of play once
	// the vehicle has let it go.
	Character* removed = nullptr;
	if (driver != nullptr && !playerDrives)
	{
		driver->health = 0;
		driver->die(true, true);
		if (driver->getName() == nullptr)
		{
			// Only an unnamed driver counts as a crime and is marked for removal; a named one is
			// at most hidden.
			addCrime(isPolice(driver) ? kCrimePoliceDriverKilled : kCrimeDriverKilled);
			removed = driver;
		}
		else if (isMetatypeSetB(getMetatype()))
			driver->hide();
	}
	onDriverExit();
	onEvent(0);
	if (EventDispatcher* events = EventDispatcher::getInstance())
		events->sendEvent(VehicleDestroyedEvent(this));
	stopLoopSound();
	// From here on keepFireSound starts no new loop, although the wreck may go on burning; restore
	// lifts this.
	fireSoundSuppressed = 1;
	setHighlight(-1);
	if (CHudManager* hud = CHudManager::getInstance())
		if (MiniMap* map = hud->getMiniMap())
			map->removeBlip(this);
	Achievements::onVehicleDestroyed();
	setDriver(nullptr);
	if (removed != nullptr)
		if (GameObjectManager* objects = GameObjectManager::getInstance())
			objects->removeObject(removed);
}

void Vehicle::becomeWreck()
{
	// exploded stands for a clip still running and wrecked for its result. explode tests both, so
	// the change from one to the other opens no gap for a second explosion.
	exploded = 0;
	wrecked = 1;
	// The pinning mass scales the inertia by the saved mass, which the pinning guards when zero.
	if (immovable == 0)
		makeImmovable();
	else
		onEvent(0);
}

void Vehicle::onExplosionAnimationEnd(lumora::collada::CAnimationSet*, void* vehicle)
{
	if (vehicle != nullptr)
		static_cast<Vehicle*>(vehicle)->becomeWreck();
}

void Vehicle::loadExplosionAnimationFile(const char* fileName)
{
	// The old animation goes first, together with the two pointers into it. When the name is empty
	// or the load fails, all three stay null and explode turns straight to the wreck.
	explosionAnimatorHold.reset(nullptr);
	explosionAnimator = nullptr;
	explosionAnimSet = nullptr;
	if (fileName == nullptr || fileName[0] == '\0')
		return;
	lumora::scene::ISceneNodeAnimator* animator = lumora::collada::CColladaDatabase::constructAnimator(fileName, nullptr);
	if (animator == nullptr)
		return; // the database named the file
	if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
	{
		// Parked at speed zero, so the clip does not run before explode starts it.
		timeline->setLoop(false);
		timeline->setSpeed(0.0f);
	}
	explosionAnimatorHold.reset(animator);
	// This and explosionAnimSet are further views of the held object, not owners, and stay null
	// when its type does not fit.
	explosionAnimator = dynamic_cast<lumora::collada::ISceneNodeAnimator*>(animator);
	if (explosionAnimator != nullptr && sceneNode != nullptr)
		explosionAnimator->reserveBindings(sceneNode);
	if (auto* set = dynamic_cast<lumora::collada::CSceneNodeAnimatorSet*>(animator))
		explosionAnimSet = set->getAnimationSet();
}

void Vehicle::restore(bool quick)
{
	using namespace vehicleexplosion;
	wreckTimer = -5000;
	if (smokeNode != nullptr)
		smokeNode->setVisible(false);
	if (fireNode != nullptr)
		fireNode->setVisible(false);
	if (lumora::scene::ISceneNodeAnimator* animator = sceneAnimator(*this))
	{
		setSkinningEnabled();
		setInteriorVisible(false);
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
		{
			// Dropped so that a clip cut short cannot still report its end and turn the repaired
			// vehicle back into a wreck.
			timeline->setCallback(nullptr, nullptr);
			timeline->setSpeed(0.0f);
		}
		if (sceneNode != nullptr && hangsOn(sceneNode, animator))
			sceneNode->removeAnimator(animator);
	}
	// With both marks cleared, explode works again.
	exploded = 0;
	wrecked = 0;
	fireSoundSuppressed = 0;
	if (quick)
	{
		// These are points, not a share: with a maximum of 100 the vehicle stays under
		// kDamagedShare and goes on smoking. The quick repair ends here, so dents, damage texture,
		// doors and pose stay as they were.
		health = kQuickRepairHealth;
		return;
	}
	health = getMaxHealth();
	setDamageMorphWeight1(0.0f);
	setDamageMorphWeight2(0.0f);
	if (damageTextureShown != 0)
	{
		// The node is chosen the same way as in showDamageTexture, so the body texture replaces
		// the one set there. Clearing the mark lets the damage texture be shown again later.
		vehicledamage::setFirstTexture(morphSkinNode != nullptr ? morphSkinNode : rootNode, bodyTexture);
		damageTextureShown = 0;
	}
	doorSoundSkips = kRepairDoorSoundSkips;
	closeBothDoors();
	// The parts go back to the model's pose; the model itself stays where the vehicle stands.
	if (sceneNode != nullptr)
	{
		// Saved first, because the reset also clears the model's own place and turn.
		const lumora::core::vector3df position = sceneNode->getPosition();
		const lumora::core::quaternion rotation = sceneNode->getRotation();
		sceneNode->resetTransform(true);
		sceneNode->setPosition(position);
		sceneNode->setRotation(rotation);
	}
	if (skinnedBodyNode != nullptr)
		skinnedBodyNode->resetTransform(true);
	// Comes last, once the node has its final position and rotation.
	syncPhysicsToNode();
}
