// A vehicle's lamps: headlights at night that flicker and fail with a damaged front, the brake and
// reverse lights of the driving, the signal light, and the body's day or night reflection.
#include "Game/Vehicles/Vehicle.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Utils/CDamageMorphingMesh.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ITexture.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclelights
{
constexpr int kNightFrom = 18;
constexpr int kNightUntil = 5;
//! Weight 2 (the rear) from which the brake and reverse lights no longer react.
constexpr float kRearLightsFailAt = 0.35f;
constexpr const char* kBodyMaterial = "car_texture";
constexpr const char* kReflectionParameter = "reflexion-sampler";
constexpr const char* kReflectionFiles[2] = {"car_body_reflection_night.tga", "car_body_reflection.tga"};

//! Columns of a light pattern row.
enum E_PATTERN
{
	EP_ENABLED,
	EP_LIT_TIME,
	EP_BLINKS,
	EP_DARK_TIME,
	EP_COUNT
};

//! Rows by int((1 - weight) x 10): dark above 0.8, flickering above 0.4, steady below; the last
//! row no weight in 0..1 reaches.
constexpr std::int32_t kLightPatterns[12][EP_COUNT] = {
	{0, 0, 2147483647, 2147483647}, {0, 0, 2147483647, 2147483647}, {50, 100, 1000, 4000},
	{50, 100, 1000, 4000},			{50, 100, 1000, 4000},			{50, 100, 1000, 4000},
	{1, 1, 0, 0},					{1, 1, 0, 0},					{1, 1, 0, 0},
	{1, 1, 0, 0},					{1, 1, 0, 0},					{1, 8, 0, 0}};

const std::int32_t* patternFor(float weight)
{
	// A weight the morph never gives (below 0, not finite) reads as no damage.
	if (!std::isfinite(weight) || weight < 0.0f)
		weight = 0.0f;
	if (weight > 1.0f)
		weight = 1.0f;
	return kLightPatterns[static_cast<int>((1.0f - weight) * 10.0f)];
}

//! The frame in whole ms; a frame time that is not a finite number of seconds under a day is none.
std::int32_t stepOf(float frameSeconds)
{
	if (!std::isfinite(frameSeconds) || frameSeconds < 0.0f || frameSeconds > 86400.0f)
		return 0;
	return static_cast<std::int32_t>(frameSeconds * 1000.0f);
}

void show(lumora::scene::ISceneNode* node, bool visible)
{
	if (node != nullptr)
		node->setVisible(visible);
}

void showPair(EffectPair& pair, bool visible)
{
	show(pair.instances[0], visible);
	show(pair.instances[1], visible);
}

//! The node's first animator: looping or not, back to its start, at the speed.
void setFirstAnimator(lumora::scene::ISceneNode* node, bool loop, float speed)
{
	if (node == nullptr || node->getAnimators().empty())
		return;
	lumora::scene::ITimelineController* timeline = node->getAnimators().front()->getTimelineCtrl();
	if (timeline == nullptr)
		return;
	// Lamps that are off are rewound every frame: one already stopped at its start stays as it is.
	if (speed == 0.0f && timeline->getSpeed() == 0.0f && timeline->isLoop() == loop &&
		timeline->getCurrentTime() == timeline->getCurrentClipStart())
		return;
	timeline->setLoop(loop);
	timeline->jumpTo(timeline->getCurrentClipStart());
	timeline->setSpeed(speed);
}

//! Bit n of the countdown, none from bit 32 on.
int countdownBit(std::int32_t countdown, std::int32_t bit)
{
	if (bit < 0 || bit >= 32)
		return 0;
	return static_cast<int>((static_cast<std::uint32_t>(countdown) >> bit) & 1u);
}

//! A reflection file the texture manager could not give, named once for each manager.
struct SMissingReflection
{
	const lumora::video::CTextureManager* textures;
	std::string file;
};

std::vector<SMissingReflection>& missingReflections()
{
	static std::vector<SMissingReflection> missing;
	return missing;
}

bool knownMissing(const lumora::video::CTextureManager* textures, const char* file)
{
	for (const SMissingReflection& m : missingReflections())
		if (m.textures == textures && m.file == file)
			return true;
	return false;
}

//! The file's texture, none (named once) when there is no texture manager or no such file.
boost::intrusive_ptr<lumora::video::ITexture> reflectionTexture(const char* file)
{
	const Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	lumora::video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	if (knownMissing(textures, file))
		return nullptr;
	boost::intrusive_ptr<lumora::video::ITexture> texture = textures != nullptr ? textures->getTexture(file) : nullptr;
	if (!texture)
	{
		missingReflections().push_back({textures, file});
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle: no reflection texture %s; the body keeps its reflection",
								  file);
	}
	return texture;
}
} // namespace vehiclelights

void Vehicle::updateLights(float frameSeconds)
{
	using namespace vehiclelights;
	const int hour = gDayNightCycle.getHour();
	const bool night = hour >= kNightFrom || hour < kNightUntil;
	if (getDriver() != nullptr && night && damageMorph != nullptr)
		updateEffectPair(headlights, stepOf(frameSeconds), damageMorph->getDamageMorphWeight1());
	else
		showPair(headlights, false);

	if (brakeLights.attachNodes[0] != nullptr || brakeLights.attachNodes[1] != nullptr)
	{
		if ((vehicleFlags & kDriveReverse) != 0)
		{
			const float rear = damageMorph != nullptr ? damageMorph->getDamageMorphWeight2() : 0.0f;
			if (rear < kRearLightsFailAt && (moveDirection == 1 || moveDirection == 3))
			{
				const bool braking = moveDirection == 1;
				showPair(brakeLights, braking);
				showPair(reverseLights, !braking);
				startEffectPairAnimators(braking ? brakeLights : reverseLights, false);
			}
		}
		else
		{
			showPair(brakeLights, false);
			showPair(reverseLights, false);
			resetEffectPairAnimators(brakeLights);
			resetEffectPairAnimators(reverseLights);
		}
	}

	if (signalLightNode != nullptr)
	{
		if ((vehicleFlags & kSignal) != 0)
		{
			if (!signalLightNode->isVisible())
			{
				signalLightNode->setVisible(true);
				setFirstAnimator(signalLightNode, true, 1.0f);
			}
		}
		else
		{
			signalLightNode->setVisible(false);
			setFirstAnimator(signalLightNode, false, 0.0f);
		}
	}
}

void Vehicle::updateEffectPair(EffectPair& pair, std::int32_t stepMs, float damageWeight)
{
	using namespace vehiclelights;
	const std::int32_t* row = patternFor(damageWeight);
	if (row[EP_ENABLED] == 0)
	{
		showPair(pair, false);
		return;
	}
	if (row[EP_BLINKS] == 0)
	{
		showPair(pair, true);
		pair.randomSide = -1;
		return;
	}
	pair.countdown -= stepMs;
	if (pair.countdown < 0)
	{
		if (pair.lit != 0)
		{
			pair.countdown = row[EP_DARK_TIME];
			pair.blinking = pair.blinking != 0 ? 0 : 1;
		}
		else
		{
			pair.countdown = row[EP_LIT_TIME];
		}
		if (pair.countdown > 0)
			pair.lit = pair.lit != 0 ? 0 : 1;
	}
	bool visible = false;
	if (pair.lit != 0)
	{
		visible = true;
	}
	else if (pair.blinking != 0)
	{
		visible = countdownBit(pair.countdown, pair.randomPeriod) != 0;
		if (visible)
			pair.randomPeriod = std::rand() % 5 + 4;
	}
	if (pair.randomSide == -1)
		pair.randomSide = std::rand() % 2;
	// One lamp stays on while the other flickers.
	show(pair.instances[0], pair.randomSide == 1 ? visible : true);
	show(pair.instances[1], pair.randomSide == 1 ? true : visible);
}

void Vehicle::resetEffectPairAnimators(EffectPair& pair)
{
	for (lumora::scene::ISceneNode* instance : pair.instances)
		vehiclelights::setFirstAnimator(instance, false, 0.0f);
}

void Vehicle::startEffectPairAnimators(EffectPair& pair, bool loop)
{
	for (lumora::scene::ISceneNode* instance : pair.instances)
		vehiclelights::setFirstAnimator(instance, loop, 1.0f);
}

void Vehicle::forgetMissingReflections()
{
	vehiclelights::missingReflections().clear();
}

void Vehicle::setReflectionTexture(bool day)
{
	using namespace vehiclelights;
	const std::uint8_t flag = day ? 1 : 0;
	if (flag == reflectionIsDay || sceneNode == nullptr)
		return;
	for (std::uint32_t i = 0; i < sceneNode->getMaterialCount(); ++i)
	{
		const boost::intrusive_ptr<lumora::video::CMaterial> material = sceneNode->getMaterial(i);
		if (!material || !material->getMaterialRenderer() || std::strcmp(material->getName().c_str(), kBodyMaterial) != 0)
			continue;
		const std::uint16_t id = material->getMaterialRenderer()->getParameterID(kReflectionParameter);
		if (id == 0xFFFF)
			continue;
		const boost::intrusive_ptr<lumora::video::ITexture> texture = reflectionTexture(kReflectionFiles[flag]);
		if (texture)
			material->setParameter(id, 0, texture);
		break;
	}
	// Recorded all the same: the switch is not tried again every frame.
	reflectionIsDay = flag;
}
