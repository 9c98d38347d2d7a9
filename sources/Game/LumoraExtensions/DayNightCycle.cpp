/*
 * Runs the game clock and turns the time of day into light. An update takes the phase lengths from
 * the sun scene's animation clips, advances the clock, finds the current phase and blends its
 * colours, then passes the result to the HUD, city lights, fog, sun animation, world light and
 * sky. The sun scene has to be moved before the world light and the sun and moon are set, because
 * both read positions from its nodes. Without a usable sun scene the last schedule stays in force,
 * and the animation and world light are left as they were.
 */
#include "Game/LumoraExtensions/DayNightCycle.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/HUD/CHudManager.h"
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "lumora/IDevice.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector2d.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/IVideoDriver.h"

using lumora::core::vector3d;
using lumora::video::SColor;

DayNightCycle gDayNightCycle;

// Named after the file: the game's sources share unity batches.
namespace daynight
{
// Indexed by phase, so the order must follow the EP_ values. The same names are used to measure
// the clips and to select the one being played.
constexpr const char* kClipNames[DayNightCycle::EP_COUNT] = {"dawn", "day", "dusk", "night"};
constexpr double kDawnStartHours = 3.0;
constexpr double kEveningRampHours = 18.0;
constexpr double kMorningRampHours = 5.0;
constexpr double kRampHours = 1.0;
constexpr float kWorldLightScale = 1.0f;
constexpr float kDiffuseScale = 1.0f;
constexpr float kAmbientScale = 1.0f;
// The two segment types that updateCityLights switches; segments of other types keep their state.
constexpr std::uint16_t kKindNeon = 7;
constexpr std::uint16_t kKindLight = 8;
constexpr std::uint16_t kSwitchedOff = 0x10;
// Index into the performance profile's switches. While that switch is off, both glows stay hidden
// in every phase.
constexpr int kGlowsFollowPhaseSwitch = 9;
const char* const kFallbackZoneLight = "sunny-light";

// The clock keeps growing past midnight, so anything that compares it with the schedule has to
// reduce it here first.
std::int64_t dayTime(std::int64_t timeMs)
{
	return timeMs % DayNightCycle::kDayMs;
}

// The end is exclusive, so adjoining spans never both claim a moment and a span of zero length
// holds none. Spans do not wrap: one that runs past midnight does not match the early hours of the
// next day.
bool inside(std::int64_t t, const DayNightCycle::SPhaseSpan& span)
{
	return t >= span.start && t < static_cast<std::int64_t>(span.start) + span.length;
}

// Position within the span from 0 to 1, clamped. An empty span gives 0 instead of dividing by
// zero.
float fractionOf(std::int64_t t, const DayNightCycle::SPhaseSpan& span)
{
	const float f = span.length > 0 ? static_cast<float>(t - span.start) / static_cast<float>(span.length) : 0.0f;
	return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// Accepts null, so the result of a failed search can be passed straight in; a node that is not a
// light also gives null.
lumora::scene::CLightSceneNode* lightOf(lumora::scene::ISceneNode* node)
{
	return dynamic_cast<lumora::scene::CLightSceneNode*>(node);
}

lumora::scene::ISceneNode* findUnder(lumora::scene::ISceneNode* root, const char* uid)
{
	return root != nullptr ? root->getSceneNodeFromUID(uid) : nullptr;
}

lumora::scene::CSceneManager* deviceScenes()
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	return device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
}

lumora::video::IVideoDriver* deviceDriver()
{
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetVideoDriver() : nullptr;
}

// A zero vector comes back as zero, which lets a node at the origin mean "no direction".
vector3d<float> normalizedUnlessZero(vector3d<float> v)
{
	if (v.getLength() != 0.0f)
		v.normalize();
	return v;
}
} // namespace daynight

// One row per phase. Colours 0 to 4 go to the dome through setSkyColors, 5 tints the far city
// outside the night and 6 is the fog. Colour 4 is zero in every row, so these presets add no blue
// to the lowest bands.
const LightingPreset DayNightCycle::kPresets[EP_COUNT] = {
	{{SColor(0xA5, 0x81, 0xBE, 0xFF), SColor(0xB0, 0x87, 0x87, 0xFF), SColor(0xF9, 0xCB, 0xAF, 0xFF),
	  SColor(0xF2, 0xE6, 0xB6, 0xFF), SColor(0, 0, 0, 0), SColor(0xBD, 0x9F, 0xA2, 0xFF),
	  SColor(0xF5, 0xBC, 0xBC, 0xFF)}},
	{{SColor(0x3B, 0x4F, 0xA3, 0xFF), SColor(0x8A, 0xC5, 0xDD, 0xFF), SColor(0xFA, 0xDF, 0xCD, 0x92),
	  SColor(0xF6, 0xE7, 0xE7, 0x96), SColor(0, 0, 0, 0), SColor(0xFF, 0xFF, 0xFF, 0xFF),
	  SColor(0xED, 0xFF, 0xFF, 0xFF)}},
	{{SColor(0x54, 0x47, 0x69, 0xFF), SColor(0xBC, 0x82, 0x69, 0xFF), SColor(0xFF, 0xDE, 0x8A, 0xFF),
	  SColor(0xFF, 0xFF, 0xFF, 0x96), SColor(0, 0, 0, 0), SColor(0xDD, 0xC0, 0x9A, 0xFF),
	  SColor(0xE0, 0xBA, 0x93, 0xFF)}},
	{{SColor(0x00, 0x11, 0x3F, 0xFF), SColor(0x00, 0x00, 0x3B, 0xFF), SColor(0x1A, 0x2D, 0x53, 0xFF),
	  SColor(0x3A, 0x57, 0x6F, 0xFF), SColor(0, 0, 0, 0), SColor(0x3B, 0x3B, 0x5C, 0xFF),
	  SColor(0x21, 0x21, 0x36, 0xFF)}},
};

// Row n lights n of every five lamps and keeps those of the row before, so a rising level only
// switches lamps on and a falling one only switches them off.
const std::uint8_t DayNightCycle::kCityLightPatterns[kCityLightLevels][kPatternLength] = {
	{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 0, 1, 0, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, 1},
};

// Works in float so that a channel that falls does not wrap as an unsigned difference would. The
// result is truncated, not rounded: from 0 to 165 at t = 0.5 gives 82. The clamp keeps a t outside
// 0 to 1 from overflowing a byte.
void lerpColor(SColor& out, SColor a, SColor b, float t)
{
	const std::uint32_t from[4] = {a.getRed(), a.getGreen(), a.getBlue(), a.getAlpha()};
	const std::uint32_t to[4] = {b.getRed(), b.getGreen(), b.getBlue(), b.getAlpha()};
	std::uint32_t bytes[4];
	for (int i = 0; i < 4; ++i)
	{
		const float value = static_cast<float>(from[i]) + (static_cast<float>(to[i]) - static_cast<float>(from[i])) * t;
		const int truncated = static_cast<int>(value);
		bytes[i] = truncated < 0 ? 0u : (truncated > 255 ? 255u : static_cast<std::uint32_t>(truncated));
	}
	out = SColor(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void lerpLightingPreset(LightingPreset& out, const LightingPreset& a, const LightingPreset& b, float t)
{
	for (int i = 0; i < LightingPreset::kColorCount; ++i)
		lerpColor(out.colors[i], a.colors[i], b.colors[i], t);
}

DayNightCycle::DayNightCycle()
{
	reset();
}

// Starts at noon (43200000 ms) with the blend, daylight and city level that noon has under the
// default schedule. The phase says dawn only until the first applyLighting works it out from the
// clock.
void DayNightCycle::reset()
{
	phase = EP_DAWN;
	timeMs = 43200000;
	speed = 1.0f;
	paused = false;
	cityLightLevel = 0;
	for (float* colour : {ambientColor, diffuseWork, previousZoneColor})
	{
		colour[0] = colour[1] = colour[2] = 0.0f;
		colour[3] = 1.0f;
	}
	for (int p = 0; p < EP_COUNT; ++p)
		presets[p] = kPresets[p];
	zoneLight = nullptr;
	zoneTransitionMs = 0;
	// Until a sun scene says otherwise the phases share the day from 03:00.
	const std::int32_t quarter = static_cast<std::int32_t>(kDayMs / EP_COUNT);
	// With a day of 86400000 ms each phase lasts six hours: dawn from 03:00, day from 09:00, dusk
	// from 15:00 and night from 21:00. The night span ends at 27:00, past the day's end.
	for (int p = 0; p < EP_COUNT; ++p)
		schedule[p] = {daynight::kClipNames[p],
					   static_cast<std::int32_t>(daynight::kDawnStartHours * 3600000.0) + p * quarter, quarter};
	blended = presets[EP_DAY];
	daylight = 1.0f;
	scheduleSkipLogged = false;
}

// Both values wrap, without a carry from minutes to hours: 25 and 61 give 01:01, or 3660000 ms.
// Days already counted are discarded, and the lighting follows at the next update.
void DayNightCycle::setTime(std::int32_t hours, std::int32_t minutes)
{
	timeMs = static_cast<std::int64_t>((hours % 24) * 3600000 + (minutes % 60) * 60000);
}

std::int32_t DayNightCycle::getHour() const
{
	return static_cast<std::int32_t>(daynight::dayTime(timeMs) / 3600000);
}

float DayNightCycle::getHourFloat() const
{
	return static_cast<float>(daynight::dayTime(timeMs)) / 3600000.0f;
}

// Minutes and smaller units can be taken from the unreduced clock, since whole days do not change
// them. For example, 45296789 ms reads as 12:34:56.789.
void DayNightCycle::getTimeOfDay(ClockTime& out) const
{
	out.reserved0 = 0;
	out.hour = static_cast<std::int32_t>(daynight::dayTime(timeMs) / 3600000);
	out.minute = static_cast<std::int32_t>((timeMs % 3600000) / 60000);
	out.second = static_cast<std::int32_t>((timeMs % 60000) / 1000);
	out.millisecond = static_cast<std::int32_t>(timeMs % 1000);
	out.reserved6 = out.reserved7 = out.reserved8 = 0;
}

// A long frame is cut to kLargestFrameMs so that a stall does not make the sky jump. Pausing stops
// only the clock: the lighting is still applied and a zone fade still runs to its end.
void DayNightCycle::update(double frameMs)
{
	if (frameMs > kLargestFrameMs)
		frameMs = kLargestFrameMs;
	const bool scheduled = computePhaseSchedule();
	if (!paused)
		timeMs += static_cast<std::int64_t>(frameMs * kClockRate * static_cast<double>(speed));
	// Counts real frame time, not game time. The last step may go below zero, which lightWorld
	// treats as a finished fade.
	if (zoneTransitionMs >= 1)
		zoneTransitionMs = static_cast<std::int32_t>(zoneTransitionMs - frameMs);
	applyLighting(scheduled);
}

// The schedule is tried on every update, so without the flag a missing sun scene would fill the
// log. The flag is cleared by reset, invalidateCityLights and releaseLevelData.
void DayNightCycle::logScheduleSkipped(const char* why)
{
	if (scheduleSkipLogged)
		return;
	scheduleSkipLogged = true;
	lumora::os::Printer::log("Day/night cycle: the sun scene cannot drive the day, the sky and the lights keep still",
							 why, lumora::ELL_WARNING);
}

// Shares the day among the phases in proportion to their clip lengths. Clips of 1000, 3000, 1000
// and 3000 on a 24-hour day give dawn 03:00 to 06:00, day to 15:00, dusk to 18:00 and night to
// 03:00. The schedule is written only after every check has passed, so a false result leaves the
// previous one whole.
bool DayNightCycle::computePhaseSchedule()
{
	lumora::scene::ISceneNode* sun = GS3DStuff::GetSunScene();
	if (sun == nullptr)
	{
		logScheduleSkipped("no sun scene");
		return false;
	}
	lumora::scene::ISceneNodeAnimator* animator = sun->getAnimators().empty() ? nullptr : sun->getAnimators().front();
	lumora::scene::ITimelineController* timeline = animator != nullptr ? animator->getTimelineCtrl() : nullptr;
	if (timeline == nullptr)
	{
		logScheduleSkipped(animator == nullptr ? "the sun scene has no animator" : "the sun animator has no timeline");
		return false;
	}
	// Kept in 64 bits because a clip length times the day's milliseconds soon exceeds 32 bits.
	std::int64_t lengths[EP_COUNT];
	std::int64_t sum = 0;
	for (int p = 0; p < EP_COUNT; ++p)
	{
		const std::int32_t index = animator->getAnimationClipIndex(daynight::kClipNames[p]);
		if (index < 0)
		{
			logScheduleSkipped((std::string("no clip \"") + daynight::kClipNames[p] + "\"").c_str());
			return false;
		}
		lengths[p] = timeline->getClipLength(index);
		if (lengths[p] < 0)
		{
			logScheduleSkipped((std::string("clip \"") + daynight::kClipNames[p] + "\" ends before it starts").c_str());
			return false;
		}
		sum += lengths[p];
	}
	if (sum <= 0)
	{
		logScheduleSkipped("the four clips last no time");
		return false;
	}
	std::int64_t start = static_cast<std::int64_t>(daynight::kDawnStartHours * 3600000.0) % kDayMs;
	for (int p = 0; p < EP_COUNT; ++p)
	{
		// The division may lose up to three milliseconds over the four phases. They fall just
		// before dawn, where applyLighting picks night anyway.
		const std::int64_t length = lengths[p] * kDayMs / sum;
		schedule[p] = {daynight::kClipNames[p], static_cast<std::int32_t>(start), static_cast<std::int32_t>(length)};
		start += length;
	}
	return true;
}

void DayNightCycle::applyLighting(bool scheduled)
{
	const std::int64_t t = daynight::dayTime(timeMs);
	// The phase's own colours are reached halfway through. Dawn at a fraction of 0.25 is half
	// night and half dawn, at 0.5 pure dawn, and at 0.75 half dawn and half day, so the blend has
	// no jump at either end. Dusk does the same from day to night.
	if (daynight::inside(t, schedule[EP_DAWN]))
	{
		phase = EP_DAWN;
		const float f = daynight::fractionOf(t, schedule[EP_DAWN]);
		if (f < 0.5f)
			lerpLightingPreset(blended, presets[EP_NIGHT], presets[EP_DAWN], 2.0f * f);
		else
			lerpLightingPreset(blended, presets[EP_DAWN], presets[EP_DAY], 2.0f * f - 1.0f);
		daylight = f;
	}
	else if (daynight::inside(t, schedule[EP_DAY]))
	{
		phase = EP_DAY;
		blended = presets[EP_DAY];
		daylight = 1.0f;
	}
	else if (daynight::inside(t, schedule[EP_DUSK]))
	{
		phase = EP_DUSK;
		const float f = daynight::fractionOf(t, schedule[EP_DUSK]);
		if (f < 0.5f)
			lerpLightingPreset(blended, presets[EP_DAY], presets[EP_DUSK], 2.0f * f);
		else
			lerpLightingPreset(blended, presets[EP_DUSK], presets[EP_NIGHT], 2.0f * f - 1.0f);
		daylight = 1.0f - f;
	}
	else
	{
		// Night is whatever the other three spans leave over. This also catches the hours after
		// midnight, which the night span itself does not match.
		phase = EP_NIGHT;
		blended = presets[EP_NIGHT];
		daylight = 0.0f;
	}

	if (CHudManager* hud = CHudManager::getInstance())
		hud->showTintWithIntensity(daylight);
	updateCityLights();

	CustomSkyBoxSceneNode* sky = GS3DStuff::GetSkyBox();
	if (sky != nullptr)
		sky->setNight(phase == EP_NIGHT);

	if (lumora::video::IVideoDriver* driver = daynight::deviceDriver())
	{
		lumora::video::CGlobalMaterialParameterManager* globals = driver->getGlobalMaterialParameterManager();
		if (globals != nullptr)
		{
			// Fog starts at the profile's distance and ends two thirds of the visible range beyond
			// the far distance, so it is not yet full at the far distance. A start of 300 and a
			// far of 900 give an end of 1300.
			const float start = static_cast<float>(gPerformanceProfile.perfFarHighRes);
			const float far = computeFarDistance();
			globals->setParameter(globals->getId("FogColor0"), 0, blended.colors[6]);
			globals->setParameter(globals->getId("FogStartEnd0"), 0,
								  lumora::core::vector2d<float>(start, far + (far - start) * 2.0f / 3.0f));
		}
	}

	// animateSky uses the sun's first animator, its timeline and the clips unchecked; scheduled
	// means computePhaseSchedule found them all during this update.
	if (sceneLighting && scheduled && GS3DStuff::GetSunScene() != nullptr)
	{
		animateSky(t);
		lightWorld();
	}

	if (sky != nullptr)
	{
		lumora::scene::CSceneManager* scenes = daynight::deviceScenes();
		placeSkyBody(scenes, sky->moonBillboard, GS3DStuff::GetMoonAnchor(), GS3DStuff::GetMoonGlow());
		placeSkyBody(scenes, sky->sunBillboard, GS3DStuff::GetSunAnchor(), GS3DStuff::GetSunGlow());
	}

	lumora::scene::ISceneNode* sunGlow = GS3DStuff::GetSunGlow();
	lumora::scene::ISceneNode* moonGlow = GS3DStuff::GetMoonGlow();
	if (sunGlow != nullptr)
		sunGlow->setVisible(gPerformanceProfile.switches[daynight::kGlowsFollowPhaseSwitch] && phase != EP_NIGHT);
	if (moonGlow != nullptr)
		moonGlow->setVisible(gPerformanceProfile.switches[daynight::kGlowsFollowPhaseSwitch] && phase == EP_NIGHT);

	if (sceneLighting && sky != nullptr)
	{
		sky->setSkyColors(blended.colors[0], blended.colors[1], blended.colors[2], blended.colors[3],
						  blended.colors[4]);
		// At night the city shows its night image, so it takes plain white in place of the
		// preset's tint.
		sky->setCityColor(phase == EP_NIGHT ? SColor(0xFFFFFFFFu) : blended.colors[5]);
	}
}

// Poses the sun scene for the given time of day. The clip must be selected first, because the
// start and length read next belong to the current clip. Speed 0 keeps the timeline from running
// by itself, so only the game clock moves the sun.
void DayNightCycle::animateSky(std::int64_t t)
{
	lumora::scene::ISceneNode* sun = GS3DStuff::GetSunScene();
	lumora::scene::ISceneNodeAnimator* animator = sun->getAnimators().front();
	lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl();
	animator->setAnimationClip(daynight::kClipNames[phase]);
	const int clipStart = timeline->getCurrentClipStart();
	const int clipLength = timeline->getCurrentClipLength();
	const SPhaseSpan& span = schedule[phase];
	// Before dawn the time is smaller than the night's start, and the fraction would be negative.
	// With night from 18:00 for nine hours, 01:00 counts as 25:00, giving 7/9; a clip of 3000
	// starting at 5000 is then posed at 7333.
	if (phase == EP_NIGHT && t < span.start)
		t += kDayMs;
	const float fraction =
		span.length > 0 ? static_cast<float>(t - span.start) / static_cast<float>(span.length) : 0.0f;
	timeline->setSpeed(0.0f);
	timeline->jumpTo(clipStart + static_cast<int>(static_cast<float>(clipLength) * fraction));
	animator->applyAnimationValues(lumora::os::Timer::getTime());
	// The bodies and the light direction read the moved nodes' absolute places this frame.
	sun->updateAbsolutePosition(true);
}

// Folds the sun scene's direct and zone lights into the single world light. Diffuse colour and
// direction need a direct light; the ambient part needs only the world light and runs without one.
void DayNightCycle::lightWorld()
{
	lumora::scene::ISceneNode* sun = GS3DStuff::GetSunScene();
	lumora::scene::CLightSceneNode* world = GS3DStuff::GetWorldLight();
	lumora::scene::ISceneNode* ambientNode = daynight::findUnder(sun, "ambient-environment-light");
	lumora::scene::ISceneNode* zoneNode =
		zoneLight != nullptr ? zoneLight : daynight::findUnder(sun, daynight::kFallbackZoneLight);
	// Night prefers its own direct light and falls back to the daytime one if the scene has none.
	lumora::scene::ISceneNode* directNode = phase == EP_NIGHT ? daynight::findUnder(sun, "Direct02-light") : nullptr;
	if (directNode == nullptr)
		directNode = daynight::findUnder(sun, "Direct01-light");
	lumora::scene::CLightSceneNode* direct = daynight::lightOf(directNode);
	lumora::scene::CLightSceneNode* zone = daynight::lightOf(zoneNode);
	const boost::intrusive_ptr<lumora::video::CLight> directLight = direct != nullptr ? direct->getLight() : nullptr;
	const boost::intrusive_ptr<lumora::video::CLight> zoneRecord = zone != nullptr ? zone->getLight() : nullptr;
	const boost::intrusive_ptr<lumora::video::CLight> worldLight = world != nullptr ? world->getLight() : nullptr;

	if (worldLight && directLight)
	{
		const lumora::video::SColorf& d = directLight->diffuseColor;
		diffuseWork[0] = d.r;
		diffuseWork[1] = d.g;
		diffuseWork[2] = d.b;
		diffuseWork[3] = d.a;
		float zoneDiffuse[3] = {0, 0, 0};
		if (zoneRecord)
		{
			zoneDiffuse[0] = zoneRecord->diffuseColor.r;
			zoneDiffuse[1] = zoneRecord->diffuseColor.g;
			zoneDiffuse[2] = zoneRecord->diffuseColor.b;
		}
		// With both scales at 1, a direct value of 0.8 and a zone value of 0.5 give 1.1, while 0.3
		// and 0.7 would give -0.1 and become 0. A missing zone light counts as black.
		float out[3];
		for (int i = 0; i < 3; ++i)
		{
			// A zone brighter than twice the sun would give a negative light.
			const float value =
				(2.0f * diffuseWork[i] - zoneDiffuse[i]) * daynight::kWorldLightScale * daynight::kDiffuseScale;
			out[i] = value < 0.0f ? 0.0f : value;
		}
		worldLight->diffuseColor = lumora::video::SColorf(out[0], out[1], out[2], diffuseWork[3]);
		worldLight->type = lumora::video::ELT_DIRECTIONAL;

		// The direction runs from the origin to the direct light's parent, not to the light
		// itself. It goes into the third row of the matrix; the other axes are not turned to
		// match, so the transform is not a full rotation.
		const lumora::scene::ISceneNode* parent = direct->getParent();
		const vector3d<float> d3 =
			daynight::normalizedUnlessZero(parent != nullptr ? parent->getAbsolutePosition() : vector3d<float>());
		lumora::core::CMatrix4<float> m;
		m[8] = d3.X;
		m[9] = d3.Y;
		m[10] = d3.Z;
		world->setRelativeTransformation(m);
	}

	if (worldLight)
	{
		// Grows from 0 to 1 as the last 1000 ms run out. With 250 ms left k is 0.75, so a channel
		// going from 0.2 to 0.6 stands at 0.5. Without a zone light the last ambient colour is
		// kept.
		const float k = zoneTransitionMs > 0 ? 1.0f - static_cast<float>(zoneTransitionMs) / 1000.0f : 1.0f;
		if (zoneRecord)
		{
			const lumora::video::SColorf& z = zoneRecord->diffuseColor;
			const float target[4] = {z.r, z.g, z.b, z.a};
			for (int i = 0; i < 4; ++i)
				ambientColor[i] = previousZoneColor[i] + (target[i] - previousZoneColor[i]) * k;
		}
		const float scale = daynight::kWorldLightScale * daynight::kAmbientScale;
		worldLight->ambientColor = lumora::video::SColorf(ambientColor[0] * scale, ambientColor[1] * scale,
														  ambientColor[2] * scale, ambientColor[3]);
	}

	// These nodes serve only as sources of values. Left visible, they would light the scene a
	// second time on top of the world light.
	for (lumora::scene::ISceneNode* hidden : {zoneNode, ambientNode, directNode})
		if (hidden != nullptr)
			hidden->setVisible(false);
}

// Expects a time already reduced to one day. Levels rise from 1 to 5 between 18:00 and 19:00 and
// fall from 4 to 0 between 05:00 and 06:00, in steps of twelve minutes: 18:30 gives 3 and 05:30
// gives 2. The ramps are tested first because the full-light case below would also accept the
// evening hour. Results stay within 0 to 5, the rows of the pattern table.
int DayNightCycle::cityLightLevelAt(std::int64_t t)
{
	const std::int32_t evening = static_cast<std::int32_t>(daynight::kEveningRampHours * 3600000.0);
	const std::int32_t morning = static_cast<std::int32_t>(daynight::kMorningRampHours * 3600000.0);
	const std::int32_t ramp = static_cast<std::int32_t>(daynight::kRampHours * 3600000.0);
	if (t >= evening && t < evening + ramp)
		return static_cast<int>(static_cast<float>(t - evening) / static_cast<float>(ramp) * 5.0f) + 1;
	if (t >= morning && t < morning + ramp)
		return 4 - static_cast<int>(static_cast<float>(t - morning) / static_cast<float>(ramp) * 5.0f);
	if (t < morning || t >= evening)
		return 5;
	return 0;
}

// Walks the segments only when the level changes, since most frames leave it as it was.
void DayNightCycle::updateCityLights()
{
	const int level = cityLightLevelAt(daynight::dayTime(timeMs));
	if (level == cityLightLevel)
		return;
	lumora::scene::CBatchMesh* mesh = GS3DStuff::GetLevelBatchMesh();
	const SegmentGameDataTable* table = GS3DStuff::GetSegmentGameData();
	if (mesh != nullptr && table != nullptr && mesh->getSegmentRecordSize() >= 48)
	{
		mesh->grab();
		const std::uint8_t* pattern = kCityLightPatterns[level];
		std::uint32_t n = 0;
		const std::uint32_t count = mesh->getSegmentCount();
		for (std::uint32_t position = 0; position < count; ++position)
		{
			lumora::scene::CBatchMesh::SSegment* record = mesh->getSegmentAt(position);
			// The extension is looked up by Id, not by position, so an Id outside the segment
			// count must be skipped before it is used.
			if (record == nullptr || record->Id >= count)
				continue;
			const BatchSegmentInfo* info =
				table->resolve(SegmentGameDataTable::readHandle(mesh->getSegmentExtension(record->Id)));
			if (info == nullptr || (info->type != daynight::kKindNeon && info->type != daynight::kKindLight) ||
				(info->flags & daynight::kSwitchedOff) != 0)
				continue;
			// n counts only lamps that passed the tests, so other segments in between do not
			// disturb the pattern. At level 2 the lamps 0, 2, 5 and 7 are lit.
			record->Enabled = pattern[n % kPatternLength];
			++n;
		}
		mesh->drop();
	}
	// Stored even if there was no mesh to write to. A mesh that arrives later gets its lamps set
	// at the next change of level, or after invalidateCityLights.
	cityLightLevel = level;
}

// Picks the node "<name>-light" from the sun scene, or "sunny-light" when the name is null, too
// long or not found. Asking again for the current light returns early, so repeated calls do not
// restart the fade.
void DayNightCycle::setZoneLight(const char* name)
{
	lumora::scene::ISceneNode* sun = GS3DStuff::GetSunScene();
	lumora::scene::ISceneNode* found = nullptr;
	if (name != nullptr && std::strlen(name) > kLongestZoneName)
		lumora::os::Printer::log("Day/night cycle: zone name too long for its light, the zone takes \"sunny-light\"",
								 name, lumora::ELL_WARNING);
	else if (name != nullptr)
	{
		// Room for 57 characters of name, the six of "-light" and the terminator.
		char lightName[64];
		std::snprintf(lightName, sizeof(lightName), "%s-light", name);
		found = daynight::findUnder(sun, lightName);
	}
	if (found == nullptr)
		found = daynight::findUnder(sun, daynight::kFallbackZoneLight);
	if (found == zoneLight)
		return;
	// Must be read before zoneLight is replaced, as the fade starts from this colour. If the old
	// node is missing or has no light, the colour saved earlier is used.
	if (lumora::scene::CLightSceneNode* previous = daynight::lightOf(zoneLight);
		previous != nullptr && previous->getLight())
	{
		const lumora::video::SColorf& c = previous->getLight()->diffuseColor;
		previousZoneColor[0] = c.r;
		previousZoneColor[1] = c.g;
		previousZoneColor[2] = c.b;
		previousZoneColor[3] = c.a;
	}
	zoneLight = found;
	zoneTransitionMs = kZoneTransitionMs;
}

void DayNightCycle::invalidateCityLights()
{
	// No level equals -1, so the next update writes every lamp again.
	cityLightLevel = -1;
	scheduleSkipLogged = false;
}

// zoneLight holds no reference to its node, so it has to be cleared before the sun scene is
// destroyed. Until setZoneLight is called again, lightWorld looks up the fallback light itself.
void DayNightCycle::releaseLevelData()
{
	zoneLight = nullptr;
	scheduleSkipLogged = false;
}

// Places one body from the anchor's parent: its absolute position gives the direction and its X
// scale the size. Without an anchor or parent, the billboard and glow keep their last place.
void DayNightCycle::placeSkyBody(lumora::scene::CSceneManager* sceneManager, SkyBillboardSceneNode* billboard,
								 lumora::scene::ISceneNode* anchor, lumora::scene::ISceneNode* glow)
{
	if (anchor == nullptr || anchor->getParent() == nullptr)
		return;
	const lumora::scene::ISceneNode* body = anchor->getParent();
	const float s = body->getScale().X;
	// An offset of length kBodyDistance, not a unit vector, so the body's own distance from the
	// origin does not matter.
	const vector3d<float> d = daynight::normalizedUnlessZero(body->getAbsolutePosition()) * kBodyDistance;
	lumora::scene::ICameraSceneNode* camera = sceneManager != nullptr ? sceneManager->getActiveCamera() : nullptr;
	if (glow != nullptr && camera != nullptr)
	{
		if (glow->getParent() != camera)
		{
			// The extra reference keeps the glow alive between leaving its old parent and joining
			// the camera, when it might otherwise have no owner. As the camera's child it then
			// takes the offset as a relative position.
			glow->grab();
			glow->remove();
			camera->addChild(glow);
			glow->drop();
		}
		glow->setPosition(d);
	}
	if (billboard != nullptr)
	{
		billboard->direction = d;
		// Unlike the glow, the billboard is not moved under the camera, so the camera's position
		// is added here. Without a camera it is placed around the origin.
		billboard->setPosition((camera != nullptr ? camera->getAbsolutePosition() : vector3d<float>()) + d);
		billboard->setSize(
			lumora::core::dimension2d<float>(billboard->baseSize.Width * s, billboard->baseSize.Height * s));
	}
}
