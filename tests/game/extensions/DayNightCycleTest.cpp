/*
 * Drives the global day cycle through chosen times of day and checks what it writes to the clock,
 * the HUD tint, the city light segments, the world light, the fog and the sky bodies. SunScene
 * builds a small container in memory, and the DayNight fixture writes it to disk, constructs it
 * and hands it to the cycle. Most checks then call at(), which sets the clock and runs one update
 * that takes no time. The cycle, the performance profile and the GS3DStuff settings are global, so
 * the fixture resets state around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Core/AppGlobals.h"
#include "Game/HUD/CHudManager.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/LogCapture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/CDummyTransformationSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"

namespace daynighttest
{
using lumora::core::vector3d;
using lumora::video::SColor;

// Day times are in milliseconds, so 18:25 is 18 * kHour + 25 * kMinute = 66300000.
constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kMinute = 60000;

//! A sun scene: the two bodies with their direct lights, the ambient and zone lights, and the
//! bodies standing still at (0, -600, 800) and the opposite point through the four clips.
struct SunScene
{
	// The clip lengths decide how the day is shared out: four clips of 1000 each get a quarter,
	// six hours. Tests replace this list to get a schedule that can't be used.
	std::vector<SClipLayout> Clips = {{"dawn", 0, 1000}, {"day", 1000, 2000}, {"dusk", 2000, 3000}, {"night", 3000, 4000}};
	bool Direct02 = true;
	bool Animated = true;

	// The nodes and lights go in first, because finish() returns the root that the animations,
	// clips, range and segments are then attached to.
	std::string build() const
	{
		ContainerWriter container;
		ColladaWriter collada(container);
		// One grey byte fills the three colour channels, so tests need to look at red alone; 204
		// of 255 reads back as 0.8.
		const auto light = [&](const char* id, int type, std::uint8_t grey) {
			ColladaWriter::SLight l;
			l.Id = id;
			l.Type = type;
			l.Color[0] = l.Color[1] = l.Color[2] = grey;
			collada.addLight(l);
		};
		light("Direct01-light", 3, 204);     // 0.8
		if (Direct02)
			light("Direct02-light", 3, 51);  // 0.2
		light("ambient-environment-light", 0, 51);
		light("sunny-light", 3, 102);        // 0.4
		light("harbour-light", 3, 153);      // 0.6
		ColladaWriter::SNode sun, moon, zones;
		sun.Uid = sun.Name = "sun_dummy-node";
		// The offset (0, -600, 800) is exactly 1000 long, as 360000 + 640000 = 1000000, so its
		// unit direction is the round (0, -0.6, 0.8) that the light tests expect.
		sun.Position[1] = -600;
		sun.Position[2] = 800;
		// A scale unlike the default of the other nodes lets the sky body test see that the size
		// comes from this node.
		sun.Scale[0] = 2;
		moon.Uid = moon.Name = "moon_dummy-node";
		moon.Position[1] = 600;
		moon.Position[2] = -800;
		zones.Uid = "zones";
		collada.addVisualScene("sun", {sun, moon, zones});
		collada.addSceneInstance("#sun");
		collada.addLightInstance("sun_dummy-node", "#Direct01-light");
		if (Direct02)
			collada.addLightInstance("moon_dummy-node", "#Direct02-light");
		for (const char* zone : {"#ambient-environment-light", "#sunny-light", "#harbour-light"})
			collada.addLightInstance("zones", zone);
		const ColladaWriter::SWritten written = collada.finish();
		// Leaving here gives a scene with its nodes and lights but no animations or clips, which
		// the cycle reports as having no animator.
		if (!Animated)
			return container.build();
		std::vector<SAnimationLayout> animations;
		for (const char* body : {"sun_dummy-node", "moon_dummy-node"})
		{
			SAnimationLayout layout;
			layout.Id = std::string("move_") + body;
			layout.Target = body;
			SAnimationLayout::SChannel channel;
			channel.Type = 1;
			channel.Components = 3;
			channel.KeyTimeArray = 0;
			// Array 0 holds the key times both bodies share. The size is read before this layout
			// is pushed, so the sun gets value array 1 and the moon array 2, matching the order in
			// which the block is filled below.
			channel.ValueArray = static_cast<std::uint32_t>(1 + animations.size());
			layout.Channels.push_back(channel);
			animations.push_back(layout);
		}
		writeAnimations(container, written.Root, animations);
		writeClips(container, written.Root, Clips);
		// An empty clip list would have no back(), so the range then ends at 0.
		const std::int32_t end = Clips.empty() ? 0 : Clips.back().End;
		setWholeRange(container, written.Root, 0, end);
		AnimationDataBlock block;
		block.add(AnimationDataBlock::s32({0, end}), 2);
		// Both keys hold the same position, so a body stays put whatever time is sampled and a
		// test can expect fixed directions.
		block.add(AnimationDataBlock::f32({0, -600, 800, 0, -600, 800}), 6);
		block.add(AnimationDataBlock::f32({0, 600, -800, 0, 600, -800}), 6);
		writeSegments(container, written.Root, {{0, end, block.build(), false}});
		return container.build();
	}
};

struct DayNight : ::testing::Test
{
	// The HUD manager has to exist before the first update, because the cycle passes its daylight
	// to it. The camera is put off the origin so that positions relative to it differ from world
	// positions, and its absolute position is refreshed by hand since no frame is drawn here.
	DayNight()
	{
		gDayNightCycle.reset();
		CHudManager::create();
		world.camera->setPosition({100, 200, 30});
		world.camera->updateAbsolutePosition(false);
		worldLight = new lumora::scene::CLightSceneNode();
		world.root()->addChild(worldLight);
		// The root keeps the node alive after this drop, so worldLight is a plain pointer that is
		// valid as long as the world's scene is.
		worldLight->drop();
		GS3DStuff::SetWorldLight(worldLight);
	}
	// The constructed scene is released before the database it came from, and the globals are put
	// back so that the next test starts from the defaults.
	~DayNight() override
	{
		if (sun != nullptr)
			sun->drop();
		database.reset();
		gDayNightCycle.reset();
		CHudManager::destroy();
		gPerformanceProfile = PerformanceProfile();
		ResetAppGlobals();
	}
	//! Loads the sun scene with its animator and hands it to the cycle.
	void loadSun(const SunScene& scene = SunScene(), const std::string& name = "sun.bdae")
	{
		ASSERT_TRUE(world.dir.write(name, scene.build()));
		database = std::make_unique<lumora::collada::CColladaDatabase>(name.c_str(),
																		&lumora::collada::CColladaDatabase::DefaultFactory);
		sun = database->constructScene(world.device->getVideoDriver(), true);
		ASSERT_NE(sun, nullptr);
		GS3DStuff::SetSunScene(sun);
		// Forgets the current city light level, so the next update handles its level as a new one.
		gDayNightCycle.invalidateCityLights();
	}
	// Evaluates the cycle at exactly this time: the clock is paused and the frame lasts 0 ms, so
	// nothing moves it on. The pause stays set afterwards, and a test that wants a running clock
	// must clear it.
	void at(std::int64_t dayMs)
	{
		gDayNightCycle.timeMs = dayMs;
		gDayNightCycle.paused = true;
		gDayNightCycle.update(0.0);
	}
	lumora::video::CLight& light() { return *worldLight->getLight(); }

	skytest::SkyWorld world;
	lumora::scene::CLightSceneNode* worldLight = nullptr;
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	// A reference owned by the fixture; loading another scene requires dropping this one first.
	lumora::collada::CRootSceneNode* sun = nullptr;
};

TEST_F(DayNight, TheClockReducesHoursAndMinutesAndRunsAHundredAndTwentyTimesFaster)
{
	ClockTime time;
	time.keep = 77;
	time.reserved7 = 5;
	// Hours and minutes are reduced separately, without a carry: 25 becomes 1 and 70 becomes 10,
	// giving 01:10 and not 02:10.
	gDayNightCycle.setTime(25, 70);
	gDayNightCycle.getTimeOfDay(time);
	EXPECT_EQ(time.hour, 1);
	EXPECT_EQ(time.minute, 10);
	EXPECT_EQ(time.keep, 77) << "left as the caller had it";
	EXPECT_EQ(time.reserved7, 0);
	EXPECT_EQ(gDayNightCycle.getHour(), 1);
	EXPECT_FLOAT_EQ(gDayNightCycle.getHourFloat(), 70.0f / 60.0f);

	struct Step
	{
		double frameMs;
		bool paused;
		std::int64_t advance;
	};
	// A frame counts for at most 100 ms, so 250 gives 100 * 120 = 12000. 16.67 * 120 = 2000.4
	// loses its fraction, and a negative frame turns the clock back.
	const Step steps[] = {{250.0, false, 12000}, {16.67, false, 2000}, {100.0, true, 0}, {-10.0, false, -1200}};
	for (const Step& s : steps)
	{
		gDayNightCycle.paused = s.paused;
		const std::int64_t before = gDayNightCycle.timeMs;
		gDayNightCycle.update(s.frameMs);
		EXPECT_EQ(gDayNightCycle.timeMs - before, s.advance) << s.frameMs;
	}
	gDayNightCycle.paused = false;
	gDayNightCycle.speed = 2.0f;
	// At speed 2 the frame adds 50 * 120 * 2 = 12000 ms. With the steps above that makes 12000 +
	// 2000 - 1200 + 12000 = 24800 ms past 01:10, hence 24 s and 800 ms.
	gDayNightCycle.update(50.0);
	gDayNightCycle.getTimeOfDay(time);
	EXPECT_EQ(time.second, 24) << "01:10 + 14 s - 1.2 s + 12 s";
	EXPECT_EQ(time.millisecond, 800);
}

TEST_F(DayNight, EqualClipsShareTheDayFromThreeAndTheBlendFollowsThePhases)
{
	loadSun();
	struct Case
	{
		std::int64_t t;
		int phase;
		float daylight;
		SColor c0;
	};
	const SColor dawn = DayNightCycle::kPresets[0].colors[0], day = DayNightCycle::kPresets[1].colors[0],
				 night = DayNightCycle::kPresets[3].colors[0];
	// Daylight climbs from 0 to 1 across the dawn phase: 04:30 is 1.5 of 6 hours in, so 0.25. The
	// colours reach the dawn preset in the middle of that phase, at 06:00, so 04:30 is halfway
	// between night and dawn. The last case lies beyond midnight and still belongs to the night
	// that began at 21:00.
	const Case cases[] = {
		{3 * kHour, 0, 0.0f, night},
		{4 * kHour + 30 * kMinute, 0, 0.25f, SColor(0x52, 0x49, 0x7E, 0xFF)},
		{6 * kHour, 0, 0.5f, dawn},
		{9 * kHour, 1, 1.0f, day},
		{15 * kHour, 2, 1.0f, day},
		{21 * kHour, 3, 0.0f, night},
		{2 * kHour + 59 * kMinute, 3, 0.0f, night},
	};
	for (const Case& c : cases)
	{
		// The count is taken before the update so the check can show that one update sets the tint
		// exactly once.
		const int tints = CHudManager::getInstance()->getTintIntensityCount();
		at(c.t);
		EXPECT_EQ(gDayNightCycle.phase, c.phase) << c.t;
		EXPECT_FLOAT_EQ(gDayNightCycle.getDaylight(), c.daylight) << c.t;
		EXPECT_EQ(gDayNightCycle.getBlendedPreset().colors[0].color, c.c0.color) << c.t;
		EXPECT_EQ(CHudManager::getInstance()->getTintIntensityCount(), tints + 1) << c.t;
		EXPECT_FLOAT_EQ(CHudManager::getInstance()->getTintIntensity(), c.daylight) << c.t;
	}
	for (int p = 0; p < 4; ++p)
	{
		EXPECT_EQ(gDayNightCycle.getPhaseSpan(p).start, (3 + 6 * p) * kHour) << p;
		EXPECT_EQ(gDayNightCycle.getPhaseSpan(p).length, 6 * kHour) << p;
	}
}

TEST_F(DayNight, CityLightLevelsRiseInTheEveningAndFallInTheMorning)
{
	// The evening values fit steps of 12 minutes from 18:00: 18:12 is level 2, and a second before
	// 19:00 is 1 + 59 / 12 = 5. From there it stays at 5 through the night, and it is down to 0
	// just before 06:00.
	const std::pair<std::int64_t, int> levels[] = {
		{18 * kHour, 1}, {18 * kHour + 12 * kMinute, 2}, {19 * kHour - 1000, 5}, {19 * kHour, 5}, {3 * kHour, 5},
		{5 * kHour, 4},  {6 * kHour - 1000, 0},          {6 * kHour, 0},         {12 * kHour, 0}};
	for (const auto& [t, level] : levels)
		EXPECT_EQ(DayNightCycle::cityLightLevelAt(t), level) << t;
}

TEST_F(DayNight, TheWindowPatternLightsNeonsAndLightsOnlyWhenTheLevelChanges)
{
	// Seven segments: five neons, a switched-off light, a plain prop.
	boost::intrusive_ptr<lumora::scene::CBatchMesh> mesh(new lumora::scene::CBatchMesh(48));
	mesh->addBatch();
	std::vector<BatchSegmentInfo> records(7);
	SegmentGameDataTable table;
	for (std::uint32_t i = 0; i < 7; ++i)
	{
		mesh->addSegment(3, 3, 0);
		records[i].type = i < 5 ? 7 : (i == 5 ? 8 : 3);
		records[i].flags = i == 5 ? 0x10 : 0;
		// The handle stored in the segment's extension leads from a mesh segment to its game
		// record, where the type and flags are found.
		SegmentGameDataTable::writeHandle(mesh->getSegmentExtension(i), table.add(&records[i]));
	}
	for (std::uint32_t i = 0; i < 7; ++i)
		mesh->getSegmentAt(i)->Enabled = 9;
	GS3DStuff::SetLevelBatchMesh(mesh.get());
	GS3DStuff::SetSegmentGameData(&table);
	gDayNightCycle.invalidateCityLights();
	at(18 * kHour + 25 * kMinute); // level 3
	ASSERT_EQ(gDayNightCycle.getCityLightLevel(), 3);
	// Level 3 lights three of the five neons, at 0, 2 and 4. The switched-off light and the prop
	// keep their 9.
	const std::uint8_t expected[7] = {1, 0, 1, 0, 1, 9, 9};
	for (std::uint32_t i = 0; i < 7; ++i)
		EXPECT_EQ(mesh->getSegmentAt(i)->Enabled, expected[i]) << i;

	// Another marker value: 18:30 is still level 3, so a walk over the segments would overwrite it
	// with 0.
	mesh->getSegmentAt(1)->Enabled = 7;
	at(18 * kHour + 30 * kMinute);
	EXPECT_EQ(mesh->getSegmentAt(1)->Enabled, 7) << "the same level walks nothing";
	at(19 * kHour);
	EXPECT_EQ(mesh->getSegmentAt(1)->Enabled, 1) << "level 5 lights them all";
	EXPECT_EQ(mesh->getSegmentAt(5)->Enabled, 9);
}

TEST_F(DayNight, TheWorldLightIsTwiceTheDirectLightLessTheZoneAndPointsFromTheSun)
{
	loadSun();
	at(12 * kHour);
	EXPECT_EQ(light().type, lumora::video::ELT_DIRECTIONAL);
	EXPECT_NEAR(light().diffuseColor.r, 2 * 0.8f - 0.4f, 1e-5f) << "sunny-light without a zone";
	// This is a reference into the node, so the check after the 23:00 update reads the new
	// direction through it. Elements 8 to 10 hold the node's z axis.
	const lumora::core::CMatrix4<float>& m = worldLight->getRelativeTransformation();
	EXPECT_NEAR(m[8], 0.0f, 1e-5f);
	EXPECT_NEAR(m[9], -0.6f, 1e-5f);
	EXPECT_NEAR(m[10], 0.8f, 1e-5f);
	EXPECT_NEAR(light().ambientColor.r, 0.4f, 1e-5f) << "the zone light's diffuse";
	EXPECT_FALSE(sun->getSceneNodeFromUID("Direct01-light")->isVisible()) << "only the world light lights";
	EXPECT_FALSE(sun->getSceneNodeFromUID("sunny-light")->isVisible());

	gDayNightCycle.setZoneLight("harbour");
	at(23 * kHour);
	EXPECT_NEAR(light().diffuseColor.r, 0.0f, 1e-6f) << "2 x 0.2 - 0.6 is clamped at 0";
	EXPECT_NEAR(m[9], 0.6f, 1e-5f) << "the moon's direct light at night";
}

TEST_F(DayNight, ZoneLightsChangeOverASecondAndUnknownOrTooLongNamesTakeTheSunnyLight)
{
	loadSun();
	at(12 * kHour);
	gDayNightCycle.setZoneLight("harbour");
	EXPECT_EQ(gDayNightCycle.getZoneLight(), sun->getSceneNodeFromUID("harbour-light"));
	// The zone change runs on frame time and not on the day clock, so it goes on while the clock
	// is paused. Five frames of at most 100 ms take 500 of its 1000 ms.
	gDayNightCycle.paused = true;
	for (int frame = 0; frame < 5; ++frame)
		gDayNightCycle.update(250.0); // counted as 100 each
	EXPECT_EQ(gDayNightCycle.getZoneTransitionMs(), 500);
	EXPECT_NEAR(light().ambientColor.r, 0.0f + (0.6f - 0.0f) * 0.5f, 1e-5f) << "k 0.5 from the first zone's colour";
	gDayNightCycle.setZoneLight("harbour");
	EXPECT_EQ(gDayNightCycle.getZoneTransitionMs(), 500) << "re-entering does not restart";

	gDayNightCycle.setZoneLight("nowhere");
	EXPECT_EQ(gDayNightCycle.getZoneLight(), sun->getSceneNodeFromUID("sunny-light"));
	EXPECT_EQ(gDayNightCycle.getZoneTransitionMs(), 1000);
	// Moves away from the sunny light first, so that finding it again below proves the fallback
	// took place.
	gDayNightCycle.setZoneLight("harbour");
	LogCapture log;
	gDayNightCycle.setZoneLight(std::string(58, 'h').c_str());
	EXPECT_EQ(gDayNightCycle.getZoneLight(), sun->getSceneNodeFromUID("sunny-light"));
	EXPECT_TRUE(log.contains("too long", lumora::ELL_WARNING)) << log.text();
	log.clear();
	// With the six characters of "-light" and a terminating zero, 57 characters make 64 in total,
	// and the 58 used above make 65.
	gDayNightCycle.setZoneLight(std::string(57, 'h').c_str());
	EXPECT_FALSE(log.contains("too long")) << "57 characters still fit";
}

TEST_F(DayNight, AMissingMoonLightFallsBackToTheSunsAtNight)
{
	SunScene scene;
	scene.Direct02 = false;
	loadSun(scene);
	at(23 * kHour);
	// Both the strength and the direction come from the sun's light: 2 * 0.8 - 0.4 = 1.2, with the
	// y of the sun's side.
	EXPECT_NEAR(light().diffuseColor.r, 2 * 0.8f - 0.4f, 1e-5f);
	EXPECT_NEAR(worldLight->getRelativeTransformation()[9], -0.6f, 1e-5f);
}

TEST_F(DayNight, TheFogStartsAtTheNearLayersEndAndTakesThePresetsColour)
{
	gPerformanceProfile.perfFarHighRes = 1500;
	gPerformanceProfile.perfFarLowRes = 20000;
	at(12 * kHour);
	lumora::video::CGlobalMaterialParameterManager& globals = *world.device->getVideoDriver()->getGlobalMaterialParameterManager();
	const auto* values = globals.getValues();
	const lumora::video::SShaderParameterDef& fog = globals.getParameterDef(globals.getId("FogStartEnd0"));
	float startEnd[2];
	// The parameter values lie in one raw block, and the definition's Index gives the place where
	// this one starts, so the two floats are copied out.
	std::memcpy(startEnd, values + fog.Index, sizeof(startEnd));
	EXPECT_FLOAT_EQ(startEnd[0], 1500.0f);
	// The expected end matches 1500 + (20000 - 1500) / 0.6 = 32333.33, which puts it beyond the
	// far distance of the low resolution layer.
	EXPECT_NEAR(startEnd[1], 32333.33f, 0.01f);
	const lumora::video::SShaderParameterDef& colour = globals.getParameterDef(globals.getId("FogColor0"));
	SColor fogColour;
	std::memcpy(&fogColour, values + colour.Index, sizeof(fogColour));
	EXPECT_EQ(fogColour.color, DayNightCycle::kPresets[1].colors[6].color);
}

TEST_F(DayNight, ASunSceneThatCannotDriveTheDayKeepsTheLastScheduleWithOneLineALevel)
{
	struct Case
	{
		const char* name;
		SunScene scene;
		const char* why;
	};
	SunScene noClips, zeroLength, noAnimation;
	noClips.Clips = {{"dawn", 0, 1000}, {"day", 1000, 2000}, {"dusk", 2000, 3000}};
	// The four clips exist here, but their lengths add up to 0, so there is nothing to divide the
	// day by.
	zeroLength.Clips = {{"dawn", 0, 0}, {"day", 0, 0}, {"dusk", 0, 0}, {"night", 0, 0}};
	noAnimation.Animated = false;
	const Case cases[] = {{"no night clip", noClips, "no clip \"night\""},
						  {"zero length", zeroLength, "last no time"},
						  {"no animator", noAnimation, "no animator"}};
	for (const Case& c : cases)
	{
		// Each case starts from the default schedule and with no warning given yet; the old scene
		// is then released before its database.
		gDayNightCycle.reset();
		if (sun != nullptr)
			sun->drop();
		database.reset();
		loadSun(c.scene, std::string(c.name) + ".bdae");
		LogCapture log;
		// A marker that a working noon update would replace with 1.2, so finding 0.1 later shows
		// that the light was left alone.
		light().diffuseColor = lumora::video::SColorf(0.1f, 0.1f, 0.1f, 1);
		at(12 * kHour);
		// A millisecond later the city light level is the same, so the second update must not log
		// the warning again.
		at(12 * kHour + 1);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << c.name << log.text();
		EXPECT_TRUE(log.contains(c.why)) << c.name << log.text();
		EXPECT_EQ(gDayNightCycle.getPhaseSpan(1).start, 9 * kHour) << c.name << ": the schedule kept";
		EXPECT_EQ(gDayNightCycle.phase, 1) << c.name;
		EXPECT_FLOAT_EQ(light().diffuseColor.r, 0.1f) << c.name << ": the lights keep still";
		gDayNightCycle.invalidateCityLights();
		at(12 * kHour);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u) << c.name << ": once more for the next level";
	}
	gDayNightCycle.reset();
	GS3DStuff::SetSunScene(nullptr);
	LogCapture log;
	at(12 * kHour);
	EXPECT_TRUE(log.contains("no sun scene")) << log.text();
}

TEST_F(DayNight, TheBodiesStandAThousandUnitsFromTheCameraTowardsTheirAnimatedNodes)
{
	loadSun();
	auto* anchor = new lumora::scene::CDummyTransformationSceneNode();
	// The body is placed from the anchor's parent, so the anchor hangs under the animated sun node
	// and needs no position of its own.
	sun->getSceneNodeFromUID("sun_dummy-node")->addChild(anchor);
	anchor->drop();
	auto* glow = new lumora::scene::CDummyTransformationSceneNode();
	world.root()->addChild(glow);
	glow->drop();
	SkyBillboardSceneNode body(world.device->getVideoDriver(), 0, {0, 0, 0}, {1024, 1024});
	at(12 * kHour);
	DayNightCycle::placeSkyBody(world.device->Scenes, &body, anchor, glow);
	EXPECT_EQ(glow->getParent(), world.camera) << "the glow rides on the camera";
	// As a child of the camera the glow holds the bare offset of -600, while the body holds a
	// world position that adds the camera's height of 200.
	EXPECT_NEAR(glow->getPosition().Y, -600.0f, 1e-3f);
	EXPECT_NEAR(body.direction.Z, 800.0f, 1e-3f);
	EXPECT_NEAR(body.getPosition().Y, 200.0f - 600.0f, 1e-3f);
	EXPECT_FLOAT_EQ(body.getSize().Width, 2048.0f) << "the node's x scale sizes the body";

	// Neither a null anchor nor one without a parent may change anything, so the direction from
	// the first call has to survive both.
	DayNightCycle::placeSkyBody(world.device->Scenes, &body, nullptr, glow);
	lumora::scene::CDummyTransformationSceneNode loose;
	DayNightCycle::placeSkyBody(world.device->Scenes, &body, &loose, glow);
	EXPECT_NEAR(body.direction.Z, 800.0f, 1e-3f) << "an anchor without a parent places nothing";
}
} // namespace daynighttest
