// The character's per-frame update: the steps of every character operation strung together in one
// fixed order each frame, and the behaviour machine's root.

#include <cmath>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Core/Application.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/SceneNodeManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

namespace characterframe
{
//! The corpse fades over this many ms once `corpseTime` passes 0.
constexpr float kCorpseFadeMs = 3000.0f;
constexpr float kCorpseFadeFull = 255.0f;
//! The value of `pendingThrottle` that means nothing is pending.
constexpr float kNoPendingThrottle = 2.0f;
constexpr std::uint32_t kFrameOnlyFlag = 0x40;
//! The level object's flag the frame loop removes an object by.
constexpr std::uint16_t kRemoveFlag = 0x1000;
constexpr int kTurnDoneClip = 83;
constexpr int kRestoreFilterClips[] = {147, 151, 152, 160, 161};
constexpr int kVerticalClips[] = {77, 94, 95, 147};

bool playsAny(const CharacterAnimation& animation, const int* clips, int count)
{
	for (int i = 0; i < count; ++i)
		if (animation.isPlaying(clips[i]))
			return true;
	return false;
}
} // namespace characterframe

void Character::setRootBehaviour(Behavior* behaviour)
{
	if (stateMachine == nullptr)
		return;
	stateMachine->SetRootState(behaviour);
	stateMachine->Clear();
}

void Character::applyOwnBehaviour()
{
	BehaviorManager* manager = BehaviorManager::getInstance();
	Behavior* own = manager != nullptr ? manager->getBehavior(behaviourId) : nullptr;
	if (own == nullptr && manager != nullptr && manager->getCount() > 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character: behaviour id %d outside the table (%d); no behaviour",
								  static_cast<int>(behaviourId), manager->getCount());
	setRootBehaviour(own);
}

Behavior* Character::getRootBehaviour() const
{
	if (stateMachine == nullptr)
		return nullptr;
	return dynamic_cast<Behavior*>(stateMachine->GetRootState());
}

Character* Character::playerCharacter()
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return nullptr;
	// The loader's character object when there is one, else the player itself.
	if (auto* character = dynamic_cast<Character*>(player->getCharacter()))
		return character;
	return player;
}

bool Character::isCollapsedIdle()
{
	return (flags & kFlagCollapsed) != 0 && (flags & kFlagFallenForward) == 0 && !isBusyExternally();
}

bool Character::stepCorpse(int dtMs)
{
	if (!isCollapsedIdle())
		return false;
	if (fireEffectNode != nullptr)
	{
		fireEffectNode->setVisible(false);
		if (fireEffectsEnabled)
		{
			if (SceneNodeManager* nodes = SceneNodeManager::getInstance(); nodes != nullptr && fireResource >= 0)
				nodes->releaseNode(fireResource, fireEffectNode);
			fireResource = -1;
			fireEffectNode = nullptr;
		}
	}
	const char* ownName = getName();
	if ((ownName != nullptr && ownName[0] != '\0') || isPlayer())
		return false;
	corpseTime += dtMs;
	const float fade = characterframe::kCorpseFadeFull - (static_cast<float>(corpseTime) / characterframe::kCorpseFadeMs) * characterframe::kCorpseFadeFull;
	if (static_cast<int>(fade) > 0)
		return false;
	LevelObject::flags |= characterframe::kRemoveFlag;
	return true;
}

void Character::stepWatchers()
{
	if (!(isPoliceFast(this) || viewDistance > 0.0f) || isDead())
		return;
	Character* player = playerCharacter();
	seenByPlayer = player != nullptr && player != this && isWithinRange(player) ? 1 : 0;
	if (!isPoliceFast(this))
		return;
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	if (wanted == nullptr)
		return;
	if (seenByPlayer != 0)
		wanted->setSeenByPolice();
	if (wanted->getLevel() == 0)
	{
		provoked = 0;
		aiFlags &= ~kAiAttackAssigned;
	}
}

void Character::stepBehaviour(int dtMs)
{
	if (!enableAi || stateMachine == nullptr)
		return;
	const bool visible = sceneNode != nullptr && sceneNode->isVisible();
	if (!isPlayer() && !visible && !isSeatedInVehicle())
		return;
	if (!isPlayer())
		leaveCoverWhenFar();
	stateMachine->Update(dtMs);
}

void Character::stepTurning()
{
	if (facePending == 0 || isDead())
		return;
	if (isCollapsedIdle())
		return;
	if (isSeatedInVehicle())
	{
		faceMoveDirection(false);
		return;
	}
	if ((faceDirection.X == 0.0f && faceDirection.Y == 0.0f) || !std::isfinite(faceFactor))
	{
		faceMoveDirection(false);
		return;
	}
	// The factor is the turn's step in degrees. The step turns until the character faces away from
	// the direction it is given, so it is given the opposite: the character ends facing
	// `faceDirection`, as the snap of faceMoveDirection would leave it.
	lumora::core::vector3df away = -faceDirection;
	if (!turnByDegrees(away, faceFactor))
		return;
	playAnimation(characterframe::kTurnDoneClip, 1.0f, 0, 1, AnimationRequest::kDefaultBlendMs);
	faceMoveDirection(false);
}

void Character::updateFrame(int dtMs)
{
	using namespace characterframe;
	corpseRemoved = 0;
	// 1. A show asked for while the model could not be shown.
	if (showPending != 0)
		show(true);
	// 2. The dying take the "Die" behaviour once no knock-down is pending.
	if (health < 1 && knockDirection == 0 && stateMachine != nullptr)
	{
		Behavior* die = BehaviorManager::getNamedBehavior(ENB_DIE);
		if (stateMachine->GetRootState() != die)
			stateMachine->SetRootState(die);
	}
	// 3. Burning.
	updateBurning(dtMs);
	// 4, 5. The fire goes out on a corpse, and a nameless corpse is removed after its time.
	if (stepCorpse(dtMs))
	{
		corpseRemoved = 1;
		return;
	}
	// 6-8. Looping fire, throws, the riding sets.
	updateLoopingFire();
	updateThrow();
	updateRidingAim();
	// 9. Speed smoothing.
	updateSpeedValue();
	// 10. Police and watchers.
	stepWatchers();
	// 11. A pending shot.
	updatePendingFire();
	// 12. The pooled model follows the shown bit.
	LevelObject::updateFrame(dtMs);
	// 13. A throttle set for the next frame.
	if (pendingThrottle != kNoPendingThrottle)
		throttle = pendingThrottle;
	// 14. Behaviours.
	stepBehaviour(dtMs);
	// 15.
	flags &= ~kFrameOnlyFlag;
	// 16. Deferred animation requests.
	updateQueuedAnimations();
	// 17. Riding lean.
	if ((flags & kFlagHidden) == 0 && isSeatedInVehicle() && !vehicleControlsActive())
	{
		float steer = static_cast<float>(steerValue);
		if (steerSideByte == 0)
			steer = -steer;
		applyRidingLean(steer, throttle);
	}
	// 18. Deadly ground, whatever the armour.
	if (isInDeadlyRegion())
		health = 0;
	// 19. A pending turn.
	stepTurning();
	// 20. The collision filter comes back once the clips that lift it end.
	if (collisionRestorePending != 0 && !playsAny(animation, kRestoreFilterClips, 5))
	{
		restoreCollisionFilter();
		collisionRestorePending = 0;
	}
	// 21. A fall or a jump has ended; the player gets his input back. A take-off or a fall in the
	// air ends only by landing in the motion update: without a falling clip to hold it, clearing it
	// here would forget the height fallen every frame.
	if (verticalState > 2 && !playsAny(animation, kVerticalClips, 4))
	{
		fallDistance = 0.0f;
		verticalState = 0;
		if (this == playerCharacter())
			if (Application* application = Application::GetInstance())
				if (CControlManager* controls = application->GetControlManager())
					controls->unlockInput();
	}
	// 22, 23. Cover.
	if (coverWanted != 0 && !isSeatedInVehicle())
		updateCover();
	if (isInCover() && coverActive != 0 && coverFound != 0)
	{
		if (!coverClipPlaying())
		{
			faceCover();
			coverFound = 0;
			lastAttackTime = 0;
			reloadPending = 0;
		}
		if (!isPlayer() && target != nullptr)
			updateCoverVisibility();
	}
	// 24, 25. Water wake and shadow.
	updateWake();
	updateShadow();
	// 26. Ambient voice of the provoked.
	if (provoked != 0 && target != nullptr && !isDead() && dying == 0)
		playAmbientVoice();
}
