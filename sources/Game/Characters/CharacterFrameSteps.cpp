// The per-frame update's water wake and shadow steps, the reaction to the path-end notification
// and the character's debug drawing.

#include "Game/Characters/Character.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/SceneNodeManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/scene/ISceneNode.h"

namespace characterframesteps
{
constexpr const char* kWakeEffectFile = "./p_water_00.bdae";
constexpr float kWadingWakeHeight = -50.0f;
constexpr std::uint32_t kMovingFlag = 0x1;
// Covers kMovingFlag (0x1), so clearing this mask also ends the moving state that updateWake
// tests.
constexpr std::uint32_t kLowFlags = 0xFF;
constexpr int kFloatClip = 134;
constexpr int kIdleClip = 83;
constexpr int kIdleUpperClip = 91;
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kBlue = 0xff0000ff;
constexpr std::uint32_t kGreen = 0xff00ff00;
constexpr std::uint32_t kRed = 0xffff0000;
constexpr float kPathLineHeight = 100.0f;
constexpr float kSteerLineHeight = 75.0f;
constexpr float kAxisLength = 300.0f;
} // namespace characterframesteps

// With false here, updateFrame applies the riding lean to a seated character whenever the hidden
// flag is clear.
bool Character::vehicleControlsActive() const
{
	return false;
}

void Character::updateWake()
{
	using namespace characterframesteps;
	const bool moving = (flags & kMovingFlag) != 0;
	bool show = false;
	float relativeHeight = 0.0f;
	// Swimming is tested first, so a swimmer's wake keeps offset 0 and only wading takes the
	// bone-based height.
	if (swimming != 0 && moving)
		show = true;
	else if (!isCollapsedIdle() && moving && isInWaterRegion())
	{
		show = true;
		// Subtracting the root bone's height lowers the wake as the bone rises: a bone at 90 gives
		// -50 - 90 = -140. Without a root bone it is -50.
		relativeHeight = kWadingWakeHeight - (animation.rootBone != nullptr ? animation.rootBone->getPosition().Z : 0.0f);
	}
	if (!show)
	{
		// Hidden with its effect held at the start, ready to run again.
		if (wakeNode != nullptr && wakeNode->isVisible())
		{
			setNodeTimeline(wakeNode, true, true);
			wakeNode->setVisible(false);
		}
		return;
	}
	lumora::scene::ISceneNode* model = getSceneNode();
	if (model == nullptr)
		return;
	// Must be read before setVisible(true) below, which would hide the fact that the wake was off.
	bool restart = wakeNode != nullptr && !wakeNode->isVisible();
	if (wakeNode == nullptr && wakeUnavailable == 0)
	{
		// Made once from the pooled effect; a model that cannot be built is not asked for again.
		SceneNodeManager* nodes = SceneNodeManager::getInstance();
		if (nodes != nullptr)
		{
			wakeResource = nodes->registerResource(kWakeEffectFile, 0, nullptr);
			wakeNode = nodes->acquireNode(wakeResource, nullptr, 0, nullptr);
		}
		// A missing node manager sets this too, and nothing in this function clears it.
		if (wakeNode == nullptr)
			wakeUnavailable = 1;
		restart = wakeNode != nullptr;
	}
	if (wakeNode == nullptr)
		return;
	// It rides on the model, at the water line.
	if (wakeNode->getParent() != model)
	{
		// The extra reference keeps the node alive between leaving its old parent and joining the
		// model; drop() then gives it back.
		wakeNode->grab();
		wakeNode->remove();
		model->addChild(wakeNode);
		wakeNode->drop();
	}
	wakeNode->setPosition(lumora::core::vector3df(0.0f, 0.0f, relativeHeight));
	wakeNode->setVisible(true);
	// Only on creation or reappearance; restarting every frame would hold the effect at its
	// beginning.
	if (restart)
		setNodeTimeline(wakeNode, false, false);
}

void Character::updateShadow()
{
	lumora::scene::ISceneNode* shadow = animation.shadowNode;
	if (shadow == nullptr)
		return;
	// Counting the dead here keeps the shadow off after showBloodPuddle has hidden it.
	const bool hidden = isInWaterRegion() || isSeatedInVehicle() || isDead();
	if (shadow->isVisible() && hidden)
		shadow->setVisible(false);
	else if (!shadow->isVisible() && !hidden)
		shadow->setVisible(true);
	// The tweak has the last word: when off, a shadow just shown above is hidden again in the same
	// call.
	if (shadow->isVisible())
		shadow->setVisible(gTweakEnableShadow);
}

void Character::onEvent(int code)
{
	using namespace characterframesteps;
	LevelObject::onEvent(code);
	// Done even for the dead and the seated, before any return. Flags of 0x141 become 0x100.
	flags &= ~kLowFlags;
	if (isDead())
		return;
	if (isSeatedInVehicle())
	{
		vehicle->onEvent(code);
		return;
	}
	if (isSubmerged())
	{
		playAnimation(kFloatClip, 1.0f, 0, 1, AnimationRequest::kDefaultBlendMs);
		return;
	}
	playAnimation(kIdleClip, 1.0f, 0, 1, AnimationRequest::kDefaultBlendMs);
	playAnimation(kIdleUpperClip, 1.0f, 0, 1, AnimationRequest::kDefaultBlendMs);
}

void Character::debugDraw()
{
	using namespace characterframesteps;
	const lumora::core::vector3df at = getPosition();
	if (debugPathFinding)
	{
		// Works on a copy, so flattening the height leaves the real destination alone.
		lumora::core::vector3df to = destination;
		to.Z = getBaseHeight();
		GS3DStuff::DebugDrawLine(at + lumora::core::vector3df(0.0f, 0.0f, kPathLineHeight), to, kWhite);
		GS3DStuff::DebugDrawLine(at + lumora::core::vector3df(0.0f, 0.0f, kSteerLineHeight), steerPoint, kBlue);
	}
	if (debugNPC && sceneNode != nullptr)
	{
		const lumora::core::vector3df from = at + lumora::core::vector3df(0.0f, 0.0f, kPathLineHeight);
		const auto& m = sceneNode->getAbsoluteTransformation();
		// Used at its own length, not normalised: a row of length 2 draws a 600-unit line.
		const lumora::core::vector3df third(m[8], m[9], m[10]);
		GS3DStuff::DebugDrawLine(from, from + getSideVector() * kAxisLength, kBlue);
		GS3DStuff::DebugDrawLine(from, from + getDirection() * kAxisLength, kGreen);
		GS3DStuff::DebugDrawLine(from, from + third * kAxisLength, kRed);
	}
}
