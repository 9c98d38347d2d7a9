// A character on fire: the pooled flames that follow it, fire damage every 200 ms and the end of
// burning 5001 ms after it caught.

#include "Game/Characters/Character.h"
#include "Game/World/SceneNodeManager.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace charburning
{
constexpr std::int32_t kBurnMs = 5001;
constexpr int kFireKind = 4;
constexpr int kVoiceBurning = 15;
constexpr std::int32_t kVoiceGapMs = 2000;

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

lumora::scene::ITimelineController* firstTimeline(lumora::scene::ISceneNode* node)
{
	// The list is tested for emptiness first because front() on an empty list is undefined.
	if (node == nullptr || node->getAnimators().empty() || node->getAnimators().front() == nullptr)
		return nullptr;
	return node->getAnimators().front()->getTimelineCtrl();
}
} // namespace charburning

// The argument is unused. Each call while burning deals one dose of fire damage, so the damage
// rate is the rate at which this is called, while the end comes from the clock.
void Character::updateBurning(int)
{
	using namespace charburning;
	if (burning != 0)
	{
		if (fireEffectNode != nullptr)
		{
			fireEffectNode->setPosition(getPosition());
			fireEffectNode->setVisible(true);
		}
		applyDamage(0, kFireKind, nullptr);
		// Tested after the damage, so the call that ends the burning still hurts. With burnStart
		// at 10000, a call at 15000 (5000 ms) goes on and one at 15200 ends it; the flames are
		// hidden by the call after that.
		if (now() - burnStart >= kBurnMs)
			burning = 0;
	}
	else if (fireEffectNode != nullptr)
		fireEffectNode->setVisible(false);
}

// A character without a model, or with a hidden one, doesn't catch fire. Catching again while
// burning restarts the full burn time.
void Character::startBurning()
{
	using namespace charburning;
	const lumora::scene::ISceneNode* model = getSceneNode();
	if (model == nullptr || !model->isVisible())
		return;
	burning = 1;
	startFireEffect();
	const std::int32_t at = now();
	burnStart = at;
	burnCounted = 1;
	// The voice needs a living character and a gap of at least 2000 ms since the last voice,
	// however often the fire restarts.
	if (!isDead() && lastVoiceTime + kVoiceGapMs <= at)
	{
		playSoundEffect(kVoiceBurning);
		lastVoiceTime = at;
	}
}

void Character::startFireEffect()
{
	if (!fireEffectsEnabled || fireUnavailable != 0)
		return;
	SceneNodeManager* nodes = SceneNodeManager::getInstance();
	if (nodes == nullptr)
		return;
	// Catching fire again while the flames still burn keeps the node already taken.
	lumora::scene::ISceneNode* node = fireEffectNode;
	if (node == nullptr)
	{
		// A resource kept from before is tried first; it is registered when there is none or it
		// yields no node.
		node = fireResource >= 0 ? nodes->acquireNode(fireResource, nullptr, 0, nullptr) : nullptr;
		if (node == nullptr)
		{
			fireResource = nodes->registerResource(kFireEffectFile, kFireEffectInstances, nullptr);
			node = nodes->acquireNode(fireResource, nullptr, 0, nullptr);
		}
	}
	if (node == nullptr)
	{
		// Stops later calls from trying again and repeating the warning.
		fireUnavailable = 1;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character: %s burns without flames (no model in %s)",
								  getName() != nullptr ? getName() : "a character", kFireEffectFile);
		return;
	}
	fireEffectNode = node;
	node->setVisible(true);
	node->setPosition(getPosition());
	if (lumora::scene::ITimelineController* timeline = charburning::firstTimeline(node))
	{
		// Restarts the flames from the first frame, also on a node that was already in use.
		timeline->setLoop(true);
		timeline->jumpTo(timeline->getCurrentClipStart());
		timeline->setSpeed(1.0f);
	}
}

void Character::releaseFireEffect()
{
	if (!fireEffectsEnabled || fireEffectNode == nullptr)
		return;
	// The release needs the resource handle, so the handle is cleared only afterwards.
	if (SceneNodeManager* nodes = SceneNodeManager::getInstance(); nodes != nullptr && fireResource >= 0)
		nodes->releaseNode(fireResource, fireEffectNode);
	fireResource = -1;
	fireEffectNode->setVisible(false);
	fireEffectNode = nullptr;
}
