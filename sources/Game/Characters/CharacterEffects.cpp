// The blood and water effects of characters: the shared blood spray of a hit, a dead body's
// puddle, the splash of a landing in deep water, and their preloading at level load.

#include <string>

#include "Game/Characters/Character.h"
#include "Game/World/ModelInstance.h"
#include "Game/World/ModelResource.h"
#include "Game/World/SceneNodeManager.h"
#include "Utils/CGameFactory.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace charactereffects
{
constexpr const char* kBloodSprayFile = "./p_blood_00.bdae";
constexpr const char* kBloodPuddleFile = "./blood_puddle.bdae";
constexpr const char* kWaterFile = "./p_water_00.bdae";
//! Instances each registration builds in advance.
constexpr int kPreloadCount = 8;
//! The puddle lies this far above the model's origin, clear of the ground.
constexpr float kPuddleLift = 3.0f;

//! One effect resource: its file, its pool index in the cache's generation that made it, and
//! whether its model turned out missing (asked for no more until the next level load).
struct SEffect
{
	const char* file;
	bool gameFactory;
	int resource = -1;
	std::uint32_t generation = 0;
	bool missing = false;
};

SEffect gSpray{kBloodSprayFile, true};
SEffect gPuddle{kBloodPuddleFile, true};
SEffect gSplash{kWaterFile, false};
//! The one spray node of every character, under the scene root.
lumora::scene::ISceneNode* gSprayNode = nullptr;

void registerEffect(SEffect& effect, const char* file)
{
	SceneNodeManager* nodes = SceneNodeManager::getInstance();
	effect.file = file;
	effect.missing = false;
	effect.resource =
		nodes->registerResource(file, kPreloadCount, effect.gameFactory ? CGameFactory::getInstance() : nullptr);
	effect.generation = nodes->getGeneration();
	// The cache said once why it built nothing; the effect is left out from here on.
	const SModelResource* made = nodes->getResource(effect.resource);
	effect.missing = made == nullptr || made->instances.empty();
}

//! The effect's resource is still the one registered: the cache may have been cleared or made
//! anew since, and its indices then name other models or none.
const SModelResource* currentResource(const SEffect& effect)
{
	SceneNodeManager* nodes = SceneNodeManager::getInstance();
	const SModelResource* r = effect.resource >= 0 ? nodes->getResource(effect.resource) : nullptr;
	if (r == nullptr || effect.generation != nodes->getGeneration() || r->fileName != effect.file)
		return nullptr;
	return r;
}

//! An instance of the effect, or none (the reason logged once).
lumora::scene::ISceneNode* takeEffect(SEffect& effect)
{
	if (currentResource(effect) == nullptr)
		registerEffect(effect, effect.file);
	if (effect.missing)
		return nullptr;
	lumora::scene::ISceneNode* node = SceneNodeManager::getInstance()->acquireNode(effect.resource, nullptr, 0, nullptr);
	if (node == nullptr)
		effect.missing = true;
	return node;
}

//! The shared spray node is still one of its resource's instances.
bool sprayNodeCurrent()
{
	const SModelResource* r = currentResource(gSpray);
	if (r == nullptr || gSprayNode == nullptr)
		return false;
	for (const SModelInstance* instance : r->instances)
		if (instance != nullptr && instance->node == gSprayNode)
			return true;
	return false;
}

//! The puddle's clip plays once and stays at its end; a puddle not growing is there at once.
void settlePuddle(lumora::scene::ISceneNode* node, bool growing)
{
	if (node->getAnimators().empty() || node->getAnimators().front() == nullptr)
		return;
	lumora::scene::ITimelineController* timeline = node->getAnimators().front()->getTimelineCtrl();
	if (timeline == nullptr)
		return;
	timeline->setLoop(false);
	timeline->setCallback(nullptr, nullptr);
	timeline->jumpTo(growing ? timeline->getCurrentClipStart() : timeline->getCurrentClipEnd());
	timeline->setSpeed(1.0f);
}

void attachTo(lumora::scene::ISceneNode* parent, lumora::scene::ISceneNode* node)
{
	if (node->getParent() == parent)
		return;
	node->grab();
	node->remove();
	parent->addChild(node);
	node->drop();
}
} // namespace charactereffects

void Character::preloadBloodEffects()
{
	using namespace charactereffects;
	gSprayNode = nullptr;
	if (!bloodEffectsEnabled)
		return;
	registerEffect(gPuddle, kBloodPuddleFile);
	registerEffect(gSpray, kBloodSprayFile);
}

void Character::preloadWaterEffects(const char* first, const char* second)
{
	using namespace charactereffects;
	// The wake is the frame step's own resource of the same file.
	if (first != nullptr)
		registerEffect(gSplash, first);
	if (second != nullptr && (first == nullptr || std::string(first) != second))
		SceneNodeManager::getInstance()->registerResource(second, kPreloadCount, nullptr);
}

void Character::spawnBloodSpray(const lumora::core::vector3df& point)
{
	using namespace charactereffects;
	if (!bloodEffectsEnabled)
		return;
	if (!sprayNodeCurrent())
		gSprayNode = takeEffect(gSpray);
	if (gSprayNode == nullptr)
		return;
	gSprayNode->setVisible(true);
	gSprayNode->setPosition(point);
	gSprayNode->updateAbsolutePosition(false);
	setNodeTimeline(gSprayNode, false, true);
}

void Character::showBloodPuddle(bool growing)
{
	using namespace charactereffects;
	lumora::scene::ISceneNode* model = getSceneNode();
	if (bloodEffectsEnabled && model != nullptr)
	{
		if (bloodNode == nullptr)
			bloodNode = takeEffect(gPuddle);
		if (bloodNode != nullptr)
		{
			attachTo(model, bloodNode);
			bloodNode->setVisible(true);
			bloodNode->setPosition(lumora::core::vector3df(0.0f, 0.0f, kPuddleLift));
			bloodNode->updateAbsolutePosition(false);
			settlePuddle(bloodNode, growing);
		}
	}
	if (animation.shadowNode != nullptr)
		animation.shadowNode->setVisible(false);
}

void Character::showSplash()
{
	using namespace charactereffects;
	lumora::scene::ISceneNode* model = getSceneNode();
	if (model == nullptr)
		return;
	if (splashNode == nullptr)
		splashNode = takeEffect(gSplash);
	if (splashNode == nullptr)
		return;
	attachTo(model, splashNode);
	splashNode->setVisible(true);
	splashNode->setPosition(lumora::core::vector3df());
	splashNode->updateAbsolutePosition(false);
	setNodeTimeline(splashNode, false, false);
}
