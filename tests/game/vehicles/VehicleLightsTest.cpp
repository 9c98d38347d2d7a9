/*
 * Tests how a vehicle drives its lamps, body reflection, body paint and skid marks, without a real
 * car model. The base fixture supplies empty nodes as lamps, a small damage morph, a driver and
 * the clock; a test sets the vehicle's public state, calls one update method and reads back
 * visibility, timelines, textures, vertex data or trails. Derived fixtures add a root with
 * materials, a painted triangle or a trail pool. The clock and the skid trail pool are shared by
 * all vehicles, so the base fixture resets both when it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/effects/EffectsWorld.h"
#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Trail/Trail.h"
#include "Game/Trail/TrailManager.h"
#include "Utils/CDamageMorphingMesh.h"
#include "Utils/CGameFactory.h"
#include "VehicleDriveFixture.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/CVertexStreams.h"

namespace vehiclelightstest
{
using lumora::core::vector3df;
namespace video = lumora::video;

//! A node that holds the materials it is given, as a model's root holds its scene's.
class MaterialNode : public lumora::scene::CEmptySceneNode
{
public:
	std::uint32_t getMaterialCount() const override { return static_cast<std::uint32_t>(materials.size()); }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override
	{
		// An index past the end gives a null pointer instead of reading outside the vector.
		return index < materials.size() ? materials[index] : nullptr;
	}
	std::vector<boost::intrusive_ptr<video::CMaterial>> materials;
};

//! A timeline that keeps what it is told; its clip starts at 40 ms.
class LampTimeline : public lumora::scene::ITimelineController
{
public:
	// Time doesn't advance by itself, so the tests can compare exact values: it moves through
	// jumpTo, playTo or a direct write.
	void update(int) override {}
	// Sets both the recorded time and the inherited one, and counts the call. playTo sets the same
	// two times without counting, so jumps shows how often the vehicle code rewound the clip.
	void jumpTo(int timeMs) override
	{
		time = timeMs;
		CurrentTime = timeMs;
		++jumps;
	}
	void setClip(int) override {}
	int setClip(const char*) override { return -1; }
	int getClipIndex(const char*) const override { return -1; }
	int getCurrentClipStart() const override { return kStart; }
	void setLoop(bool value) override { loop = value; }
	bool isLoop() const override { return loop; }
	void setSpeed(float value) override { speed = value; }
	float getSpeed() const override { return speed; }

	// Since it isn't zero, a rewind to the clip's start can be told from a jump to time 0.
	static constexpr int kStart = 40;
	// The starting values differ from a lamp at rest (no loop, time 40, speed 0) and from one set
	// playing (speed 1), so a timeline that was left alone can be recognised.
	bool loop = true;
	int time = 300;
	float speed = 0.5f;
	int jumps = 0;
	//! What a played clip does to the time the animators read.
	void playTo(int timeMs) { CurrentTime = time = timeMs; }
};

// Does nothing to the node; it is there to carry the timeline that the vehicle code looks for.
class LampAnimator : public lumora::scene::ISceneNodeAnimator
{
public:
	void animateNode(lumora::scene::ISceneNode*, std::uint32_t) override {}
	ISceneNodeAnimator* createClone() override { return nullptr; }
};

//! Hangs a first animator over a fresh lamp timeline on the node; the timeline.
LampTimeline* animate(lumora::scene::ISceneNode* node)
{
	// Both objects are reference counted. Each drop gives up the creating reference, so the node
	// keeps the animator and the animator keeps the timeline. The returned pointer owns nothing
	// and is good only while the node holds its animator.
	auto* timeline = new LampTimeline();
	auto* animator = new LampAnimator();
	animator->setTimelineCtrl(timeline);
	timeline->drop();
	node->addAnimator(animator);
	animator->drop();
	return timeline;
}

//! A null shader with a texture and the body's reflection sampler.
class BodyShader : public video::CNullShader
{
public:
	BodyShader(video::IVideoDriver* driver, unsigned short id) : CNullShader(id, "body", driver)
	{
		const char* names[2] = {"texture", "reflexion-sampler"};
		for (int i = 0; i < 2; ++i)
		{
			Definitions[i].Name = lumora::core::SSharedString(names[i]);
			Definitions[i].Type = video::ESPT_TEXTURE;
			Definitions[i].ValueType = video::ESPVT_SAMPLER2D;
			Definitions[i].SubID = static_cast<std::uint8_t>(i);
		}
		// The stage refers to the shader's own array, so the definitions live as long as the
		// shader does.
		Stages[0].Parameters = Definitions;
		Stages[0].Count = 2;
		LowestLightIndex = 0;
	}

private:
	video::SShaderParameterDef Definitions[2];
};

// The corners lie on the three axes at the given distance, so triangles with different offsets
// have different positions but the same layout, as morph targets need.
ColladaWriter::SMesh triangle(float offset)
{
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats({offset, 0, 0, 0, offset, 0, 0, 0, offset}), 9});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2};
	part.LastVertex = 2;
	mesh.Parts = {part};
	return mesh;
}

//! A triangle with `sets` texture-coordinate sets; every coordinate of set n is (n, n / 10).
ColladaWriter::SMesh paintedTriangle(int sets)
{
	// Source 0 holds the positions, so set n is source n. Set 2, for example, is filled with (2,
	// 0.2) and bound to the stream one after EVA_TEXCOORD0. A coordinate read back therefore tells
	// which set it came from.
	ColladaWriter::SMesh mesh = triangle(1);
	for (int n = 1; n <= sets; ++n)
	{
		const float u = static_cast<float>(n), v = static_cast<float>(n) / 10.0f;
		mesh.Sources.push_back({video::EVAVT_FLOAT, 2, ColladaWriter::floats({u, v, u, v, u, v}), 6});
		mesh.Parts[0].Streams[video::EVA_TEXCOORD0 + n - 1] = static_cast<std::int8_t>(n);
	}
	return mesh;
}

//! The pair's two instances shown.
std::vector<bool> shown(const EffectPair& pair)
{
	// Both instances must be set, as they are read without a null check.
	return {pair.instances[0]->isVisible(), pair.instances[1]->isVisible()};
}

//! A vehicle without a model of its own: light instances on empty nodes, a damage morph of two
//! targets built by the game factory, the clock at noon; an application whose device reads a
//! temporary folder.
struct VehicleLights : ::testing::Test
{
	// The attach nodes are filled as well as the instances, because the rear lamps are switched
	// only when their pair has them.
	VehicleLights()
	{
		gDayNightCycle.reset();
		for (EffectPair* pair : {&vehicle.headlights, &vehicle.brakeLights, &vehicle.reverseLights})
			for (int k = 0; k < 2; ++k)
			{
				pair->instances[k] = node();
				pair->attachNodes[k] = node();
			}
	}
	// The vehicle is a member and outlives this body, so it first lets go of the morph, the model
	// and the lamps. Only then are the nodes dropped and the database closed.
	~VehicleLights() override
	{
		vehicle.damageMorph = nullptr;
		vehicle.setSceneNode(nullptr);
		for (EffectPair* pair : {&vehicle.headlights, &vehicle.brakeLights, &vehicle.reverseLights})
			*pair = EffectPair();
		vehicle.signalLightNode = nullptr;
		for (lumora::scene::ISceneNode* n : nodes)
			n->drop();
		database.reset();
		gDayNightCycle.reset();
		// The pool pointer is static and may name a pool in a derived fixture, whose members are
		// already gone by now. Clearing it keeps the next test from reaching that pool.
		Vehicle::setSkidTrailPool(nullptr);
	}

	// The fixture keeps the creating reference of each node until its destructor, so the vehicle
	// can be handed plain pointers.
	lumora::scene::ISceneNode* node()
	{
		nodes.push_back(new lumora::scene::CEmptySceneNode());
		return nodes.back();
	}
	void open(const std::string& file, const std::string& bytes)
	{
		// A failed ASSERT returns from this helper only; the calling test goes on.
		ASSERT_TRUE(world.dir.write(file, bytes));
		database = std::make_unique<lumora::collada::CColladaDatabase>(file.c_str(), CGameFactory::getInstance());
	}
	//! Gives the vehicle a damage morph of two targets at the weights.
	void damage(float front, float rear)
	{
		// The morph is built on the first call and kept. Later calls only change the two weights,
		// so a test can go through many damage values on the same mesh.
		if (!morph)
		{
			open("car_morph.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
				c.addGeometry("base", triangle(1));
				c.addGeometry("t1", triangle(2));
				c.addGeometry("t2", triangle(3));
				c.addMorph({"dent", "#base", {1, 2}, {0.0f, 0.0f}});
			}));
			const auto mesh = database->constructController(world.device->getVideoDriver(), "dent", nullptr);
			// The cast succeeds only if the game factory built its own damage mesh for the morph
			// controller; a plain mesh would give null and fail the check below.
			morph = boost::intrusive_ptr<CDamageMorphingMesh>(dynamic_cast<CDamageMorphingMesh*>(mesh.get()));
			ASSERT_TRUE(morph);
		}
		morph->setDamageMorphWeight1(front);
		morph->setDamageMorphWeight2(rear);
		// Set on every call, since a test may have cleared the pointer in between. The fixture's
		// morph member keeps the mesh alive.
		vehicle.damageMorph = morph.get();
	}
	//! Night, a driver and an undamaged front.
	void driveAtNight()
	{
		gDayNightCycle.setTime(22, 0);
		vehicle.driver = &driver;
		damage(0.0f, 0.0f);
	}

	// Members are destroyed in reverse order: the vehicle goes first, and the world with its
	// device goes last.
	effectstest::EffectsWorld world;
	std::vector<lumora::scene::ISceneNode*> nodes;
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	boost::intrusive_ptr<CDamageMorphingMesh> morph;
	LevelObject driver;
	DriveTestVehicle vehicle;
};

TEST_F(VehicleLights, HeadlightsBurnAtNightWithADriverAndADamageMorph)
{
	struct Case
	{
		int hour;
		bool driven, morphed, lit;
	};
	// The first three rows each take away one condition: the night, the driver, the morph. The
	// other four pin the edges of the night, with lamps lit at 4:00 and 18:00 and dark at 5:00 and
	// 17:00.
	const Case cases[] = {
		{12, true, true, false}, {22, false, true, false}, {22, true, false, false}, {4, true, true, true},
		{5, true, true, false},	 {17, true, true, false},  {18, true, true, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.hour << ":00 driven " << c.driven << " morph " << c.morphed);
		vehicle.driver = c.driven ? &driver : nullptr;
		if (c.morphed)
			damage(0.0f, 0.0f);
		else
			vehicle.damageMorph = nullptr;
		gDayNightCycle.setTime(c.hour, 0);
		// From the opposite state, so a lamp left alone shows up.
		for (lumora::scene::ISceneNode* lamp : vehicle.headlights.instances)
			lamp->setVisible(!c.lit);
		vehicle.updateLights(0.016f);
		EXPECT_EQ(shown(vehicle.headlights), (std::vector<bool>{c.lit, c.lit}));
	}
}

TEST_F(VehicleLights, AFrontUpToPointFourStaysSteadyAboveOneLampFlickersAndAbovePointEightBothAreDark)
{
	driveAtNight();
	// Both ends of the steady range run for 500 frames of 10 ms. Those 5 seconds are longer than
	// one dark phase of the flicker measured below, and no side may be drawn in them.
	for (float steady : {0.0f, 0.4f})
	{
		damage(steady, 0.0f);
		for (int frame = 0; frame < 500; ++frame)
		{
			vehicle.updateLights(0.01f);
			ASSERT_EQ(shown(vehicle.headlights), (std::vector<bool>{true, true})) << steady << " frame " << frame;
		}
		EXPECT_EQ(vehicle.headlights.randomSide, -1);
	}

	std::srand(3);
	// Just above 0.4, so one lamp starts to flicker.
	damage(0.45f, 0.0f);
	struct Phase
	{
		bool lit;
		int ms;
		bool lampShown; // the flickering lamp shown at some time of the phase
	};
	std::vector<Phase> phases;
	int keptSide = -1;
	// 1700 frames of 10 ms make 17 s. Three dark phases of 4 s and three lit ones of 0.1 s take
	// 12.3 s, so the seventh phase begins well before the end.
	for (int frame = 0; frame < 1700; ++frame)
	{
		vehicle.updateLights(0.01f);
		const EffectPair& pair = vehicle.headlights;
		ASSERT_NE(pair.randomSide, -1);
		if (keptSide == -1)
			keptSide = pair.randomSide;
		ASSERT_EQ(pair.randomSide, keptSide) << "the side holds while the pair flickers";
		// A side of 1 keeps lamp 1 steady and lets lamp 0 flicker; the other side does the
		// reverse.
		const int steadyLamp = pair.randomSide == 1 ? 1 : 0;
		ASSERT_TRUE(pair.instances[steadyLamp]->isVisible()) << "frame " << frame;
		const bool lit = pair.lit != 0;
		// A change of the pair's lit state opens a new entry, and each frame then adds its 10 ms
		// to the last one.
		if (phases.empty() || phases.back().lit != lit)
			phases.push_back({lit, 0, false});
		phases.back().ms += 10;
		phases.back().lampShown = phases.back().lampShown || pair.instances[1 - steadyLamp]->isVisible();
	}
	// Dark (flickering), lit, dark, lit, dark (flickering), ...
	ASSERT_GE(phases.size(), 7u);
	// The last phase is left out because the end of the loop cut it short.
	for (size_t i = 0; i + 1 < phases.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(phases[i].lit, i % 2 == 1);
		if (phases[i].lit)
		{
			EXPECT_GE(phases[i].ms, 100);
			// A phase can end only on a frame, so it may run over by up to one frame of 10 ms.
			EXPECT_LE(phases[i].ms, 110);
		}
		else
		{
			EXPECT_GE(phases[i].ms, 4000);
			EXPECT_LE(phases[i].ms, 4010);
			// Phases 0 and 4 flicker, while in phase 2 the lamp stays dark throughout.
			EXPECT_EQ(phases[i].lampShown, i % 4 == 0) << "every second dark phase flickers";
		}
	}

	// A frame time that is no time moves nothing.
	const std::int32_t countdown = vehicle.headlights.countdown;
	for (float bad : {std::nanf(""), -1.0f, 1e30f})
		vehicle.updateLights(bad);
	EXPECT_EQ(vehicle.headlights.countdown, countdown);

	// Above 0.8 both lamps go dark. Back at 0.3, inside the steady range, both are lit again and
	// the drawn side is forgotten.
	damage(0.81f, 0.0f);
	vehicle.updateLights(0.01f);
	EXPECT_EQ(shown(vehicle.headlights), (std::vector<bool>{false, false}));
	damage(0.3f, 0.0f);
	vehicle.updateLights(0.01f);
	EXPECT_EQ(shown(vehicle.headlights), (std::vector<bool>{true, true}));
	EXPECT_EQ(vehicle.headlights.randomSide, -1) << "drawn again after a steady spell";
}

TEST_F(VehicleLights, TheReverseInputLightsTheBrakeLightsRollingForwardAndTheReverseLightsRollingBack)
{
	struct Case
	{
		bool reverseInput;
		// Direction 3 counts as rolling back; with the reverse input, the values 0, 1 and 2 all
		// leave the brake lights on.
		int direction;
		float rear;
		bool brake, reverse;
	};
	// Every case starts with the brake lights on and the reverse lights off.
	const Case cases[] = {
		{true, 0, 0.0f, true, false},  {true, 2, 0.0f, true, false},  {true, 1, 0.0f, true, false},
		{true, 3, 0.0f, false, true},  {true, 3, 0.34f, false, true}, {true, 3, 0.35f, true, false},
		{true, 1, 0.9f, true, false},  {false, 1, 0.0f, false, false}, {false, 3, 0.9f, false, false},
	};
	// The starting state shows which lamps were touched. At direction 3, a rear weight of 0.34
	// swaps the pairs, but at 0.35 both keep the state they started in. Without the reverse input
	// the brake lights go out even at a rear weight of 0.9.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "reverse " << c.reverseInput << " direction " << c.direction << " rear " << c.rear);
		damage(0.0f, c.rear);
		for (int k = 0; k < 2; ++k)
		{
			vehicle.brakeLights.instances[k]->setVisible(true);
			vehicle.reverseLights.instances[k]->setVisible(false);
		}
		vehicle.vehicleFlags = c.reverseInput ? Vehicle::kDriveReverse : 0;
		vehicle.moveDirection = c.direction;
		vehicle.updateLights(0.016f);
		EXPECT_EQ(shown(vehicle.brakeLights), (std::vector<bool>{c.brake, c.brake}));
		EXPECT_EQ(shown(vehicle.reverseLights), (std::vector<bool>{c.reverse, c.reverse}));
	}

	// Without an attach node the rear lamps are left alone.
	vehicle.brakeLights.attachNodes[0] = vehicle.brakeLights.attachNodes[1] = nullptr;
	// With its attach nodes in place, the brake lamp would go out here, as in the rows without the
	// reverse input.
	vehicle.vehicleFlags = 0;
	vehicle.brakeLights.instances[0]->setVisible(true);
	vehicle.updateLights(0.016f);
	EXPECT_TRUE(vehicle.brakeLights.instances[0]->isVisible());
}

TEST_F(VehicleLights, RearLampClipsPlayOnceFromTheStartAndRestWhenTheReverseInputEnds)
{
	damage(0.0f, 0.0f);
	// Every timeline starts looping at time 300 and speed 0.5, so each value checked below must
	// have been set by the update.
	LampTimeline* brake[2] = {animate(vehicle.brakeLights.instances[0]), animate(vehicle.brakeLights.instances[1])};
	LampTimeline* reverse[2] = {animate(vehicle.reverseLights.instances[0]), animate(vehicle.reverseLights.instances[1])};
	vehicle.vehicleFlags = Vehicle::kDriveReverse;
	vehicle.moveDirection = 1;
	vehicle.updateLights(0.016f);
	for (int k = 0; k < 2; ++k)
	{
		EXPECT_FALSE(brake[k]->loop);
		EXPECT_EQ(brake[k]->time, LampTimeline::kStart);
		EXPECT_EQ(brake[k]->speed, 1.0f);
		EXPECT_EQ(reverse[k]->speed, 0.5f) << "the other pair is left alone";
	}
	vehicle.vehicleFlags = 0;
	// Only the recorded time is moved, so finding it back at the clip's start proves that jumpTo
	// was called again.
	for (LampTimeline* t : {brake[0], brake[1], reverse[0], reverse[1]})
		t->time = 300;
	// The end of the input puts both pairs to rest, including the reverse lamps, which never
	// played.
	vehicle.updateLights(0.016f);
	for (LampTimeline* t : {brake[0], brake[1], reverse[0], reverse[1]})
	{
		EXPECT_FALSE(t->loop);
		EXPECT_EQ(t->time, LampTimeline::kStart);
		EXPECT_EQ(t->speed, 0.0f);
	}
}

TEST_F(VehicleLights, LampsAlreadyAtRestAreNotRewoundAgainButOnesThatMovedAre)
{
	vehicle.signalLightNode = node();
	// One lamp from each rear pair and the signal light, so all three ways of stopping a clip are
	// covered.
	LampTimeline* lamps[3] = {animate(vehicle.brakeLights.instances[0]), animate(vehicle.reverseLights.instances[1]),
							  animate(vehicle.signalLightNode)};
	vehicle.vehicleFlags = 0;
	vehicle.updateLights(0.016f);
	for (LampTimeline* t : lamps)
		ASSERT_EQ(t->jumps, 1) << "a running clip is stopped at its start";
	for (int frame = 0; frame < 3; ++frame)
		vehicle.updateLights(0.016f);
	for (LampTimeline* t : lamps)
		EXPECT_EQ(t->jumps, 1) << "one at rest is left alone";

	// A lamp is at rest when it stands at the clip's start, has speed 0 and doesn't loop. Each row
	// breaks just one of these, and each alone must bring a new rewind.
	struct SCase
	{
		const char* what;
		int time;
		float speed;
		bool loop;
	} const cases[] = {{"moved on", 300, 0.0f, false}, {"running", LampTimeline::kStart, 1.0f, false},
					   {"looping", LampTimeline::kStart, 0.0f, true}};
	for (const SCase& c : cases)
		for (LampTimeline* t : lamps)
		{
			SCOPED_TRACE(c.what);
			t->playTo(c.time);
			t->speed = c.speed;
			t->loop = c.loop;
			// The jumps add up over the rows, so the count is compared with the one just before
			// the update.
			const int before = t->jumps;
			vehicle.updateLights(0.016f);
			EXPECT_EQ(t->jumps, before + 1);
			EXPECT_EQ(t->time, LampTimeline::kStart);
			EXPECT_EQ(t->speed, 0.0f);
			EXPECT_FALSE(t->loop);
		}
}

TEST_F(VehicleLights, TheSignalLightFollowsTheSignalBitAndLoopsItsClipWhileOn)
{
	vehicle.signalLightNode = node();
	LampTimeline* signal = animate(vehicle.signalLightNode);
	// The clip starts when the light goes from hidden to shown, so it has to be hidden first.
	vehicle.signalLightNode->setVisible(false);
	vehicle.vehicleFlags = Vehicle::kSignal;
	vehicle.updateLights(0.016f);
	EXPECT_TRUE(vehicle.signalLightNode->isVisible());
	EXPECT_TRUE(signal->loop);
	EXPECT_EQ(signal->time, LampTimeline::kStart);
	EXPECT_EQ(signal->speed, 1.0f);
	// Had the second update started the clip again, this time would be back at 40.
	signal->time = 500;
	vehicle.updateLights(0.016f);
	EXPECT_EQ(signal->time, 500) << "a shown signal runs on";
	vehicle.vehicleFlags = 0;
	vehicle.updateLights(0.016f);
	EXPECT_FALSE(vehicle.signalLightNode->isVisible());
	EXPECT_FALSE(signal->loop);
	EXPECT_EQ(signal->time, LampTimeline::kStart);
	EXPECT_EQ(signal->speed, 0.0f);
}

TEST_F(VehicleLights, LampsThatDidNotLoadLeaveTheLightsAlone)
{
	driveAtNight();
	// The attach nodes stay set, so it is the missing instances themselves that the update has to
	// step over.
	for (EffectPair* pair : {&vehicle.headlights, &vehicle.brakeLights, &vehicle.reverseLights})
		pair->instances[0] = pair->instances[1] = nullptr;
	vehicle.signalLightNode = nullptr;
	for (std::uint32_t flags : {Vehicle::kDriveReverse | Vehicle::kSignal, 0u})
		for (int direction : {1, 3})
		{
			vehicle.vehicleFlags = flags;
			vehicle.moveDirection = direction;
			// The three weights lead through the steady, the flickering and the dark case of the
			// headlights. With two flag values and two directions that makes twelve updates.
			for (float front : {0.0f, 0.5f, 1.0f})
			{
				damage(front, 0.0f);
				vehicle.updateLights(0.5f);
			}
		}
	SUCCEED() << "no lamp, no crash";
}

//! The body's material ("car_texture" with the reflection sampler) on a root the vehicle owns, and
//! the two reflection files in the data folder.
struct VehicleReflection : VehicleLights
{
	VehicleReflection()
	{
		// Each test's device has a texture manager of its own, perhaps at the address of the last.
		Vehicle::forgetMissingReflections();
		video::IVideoDriver* driver = world.device->getVideoDriver();
		video::CMaterialRendererManager& manager = *driver->getMaterialRendererManager();
		// The renderer is built from the outside in: a technique inside it and one pass with the
		// body shader inside that. Ending the renderer gives the ID by which it is fetched.
		manager.beginMaterialRenderer("vehicle body", true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(new BodyShader(driver, 31), video::detail::renderpass::SRenderState());
		manager.endTechnique(true, 0);
		renderer = manager.getMaterialRenderer(manager.endMaterialRenderer());
		root = new MaterialNode();
		vehicle.setSceneNode(root);
		// From here on the vehicle holds the only reference, so root may be used only until the
		// vehicle's scene node is changed.
		root->drop();
	}
	// Not called by the constructor: a test that leaves it out runs with both files missing. Both
	// files hold the same image, so the tests tell them apart by name.
	void writeTextures()
	{
		ASSERT_TRUE(world.dir.write("car_body_reflection.tga", flash_effects::trailImage()));
		ASSERT_TRUE(world.dir.write("car_body_reflection_night.tga", flash_effects::trailImage()));
	}
	boost::intrusive_ptr<video::CMaterial> material(const char* name)
	{
		boost::intrusive_ptr<video::CMaterial> m = video::CMaterial::allocate(renderer, name);
		// The order of the calls becomes the order of the material indices, which decides which
		// body material is the first.
		root->materials.push_back(m);
		return m;
	}
	// Reads the texture back through the material's parameter; an empty string means that none is
	// set.
	static std::string reflectionOf(const boost::intrusive_ptr<video::CMaterial>& m)
	{
		boost::intrusive_ptr<video::ITexture> texture;
		m->getParameter(m->getMaterialRenderer()->getParameterID("reflexion-sampler"), 0, texture);
		return texture ? texture->getName().c_str() : "";
	}

	boost::intrusive_ptr<video::CMaterialRenderer> renderer;
	MaterialNode* root = nullptr;
};

TEST_F(VehicleReflection, TheReflectionSwitchesOnlyWithTheDayFlagOnTheFirstBodyMaterial)
{
	writeTextures();
	// The glass comes before the body material, so a switch that simply took index 0 would show
	// up.
	const auto other = material("glass");
	const auto body = material("car_texture");
	const auto second = material("car_texture");
	ASSERT_TRUE(body);

	vehicle.setReflectionTexture(true);
	EXPECT_EQ(reflectionOf(body), "") << "the flag starts at day";
	vehicle.setReflectionTexture(false);
	EXPECT_NE(reflectionOf(body).find("car_body_reflection_night.tga"), std::string::npos) << reflectionOf(body);
	EXPECT_EQ(reflectionOf(other), "");
	EXPECT_EQ(reflectionOf(second), "") << "the first body material only";
	EXPECT_EQ(vehicle.reflectionIsDay, 0);

	// The sampler is emptied by hand. If the next call with the same flag set the texture again,
	// it would no longer be empty.
	body->setParameter(body->getMaterialRenderer()->getParameterID("reflexion-sampler"), 0,
					   boost::intrusive_ptr<video::ITexture>());
	vehicle.setReflectionTexture(false);
	EXPECT_EQ(reflectionOf(body), "") << "the same flag changes nothing";
	vehicle.setReflectionTexture(true);
	const std::string day = reflectionOf(body);
	EXPECT_NE(day.find("car_body_reflection.tga"), std::string::npos) << day;
	EXPECT_EQ(day.find("night"), std::string::npos) << day;
	EXPECT_EQ(vehicle.reflectionIsDay, 1);
}

TEST_F(VehicleReflection, AModelWithoutTheBodyMaterialStillRecordsTheFlagAndNoModelKeepsIt)
{
	// With only this material on the root there is no sampler to set, yet the flag must still
	// follow.
	material("glass");
	vehicle.setReflectionTexture(false);
	EXPECT_EQ(vehicle.reflectionIsDay, 0);
	vehicle.setSceneNode(nullptr);
	vehicle.setReflectionTexture(true);
	EXPECT_EQ(vehicle.reflectionIsDay, 0) << "without a model nothing changes";
}

TEST_F(VehicleReflection, AMissingReflectionFileIsNamedOnceAndTheFlagFollows)
{
	const auto body = material("car_texture");
	LogCapture log(lumora::ELL_WARNING);
	// Each call changes the flag, so all six try to switch the reflection. The missing files must
	// neither hold the flag back nor be reported a second time.
	for (int i = 0; i < 3; ++i)
	{
		vehicle.setReflectionTexture(false);
		EXPECT_EQ(vehicle.reflectionIsDay, 0);
		vehicle.setReflectionTexture(true);
		EXPECT_EQ(vehicle.reflectionIsDay, 1);
	}
	EXPECT_EQ(reflectionOf(body), "");
	// Entry 0 counts the warnings for the day image, entry 1 those for the night image.
	int named[2] = {0, 0};
	for (const LogCapture::SLine& line : log.lines())
		if (line.text.find("no reflection texture") != std::string::npos)
			++named[line.text.find("night") != std::string::npos ? 1 : 0];
	EXPECT_EQ(named[0], 1) << log.text();
	EXPECT_EQ(named[1], 1) << log.text();
}

//! A body mesh node under the vehicle's root, its mesh built by the game factory.
struct VehiclePaint : VehicleLights
{
	//! The body's mesh of one triangle with that many texture-coordinate sets, as the named node.
	void body(int sets, const char* name = "car_body-mesh")
	{
		// A file name of its own: the resource files stay known by name.
		static int made = 0;
		// The counter makes each name unique even when the number of sets is the same, as in
		// car_body_3_0.bdae and car_body_3_1.bdae.
		open("car_body_" + std::to_string(sets) + "_" + std::to_string(made++) + ".bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.addGeometry("body", paintedTriangle(sets));
		}));
		mesh = database->constructGeometry(world.device->getVideoDriver(), "body");
		ASSERT_TRUE(mesh);
		ASSERT_GT(mesh->getMeshBufferCount(), 0u);
		auto* root = new lumora::scene::CEmptySceneNode();
		auto* meshNode = new lumora::scene::CMeshSceneNode(mesh);
		// The paint code finds the body by this name: "car_body-mesh" with or without a suffix is
		// painted, while "car_roof-mesh" is not.
		meshNode->setName(name);
		root->addChild(meshNode);
		meshNode->drop();
		vehicle.setSceneNode(root);
		// After the drops the vehicle holds the root and the root holds the mesh node. The
		// fixture's mesh pointer still reaches the vertex data.
		root->drop();
	}
	//! Vertex v's coordinates of set n (1 the drawn set).
	std::vector<float> coordinate(int n, int v = 0)
	{
		video::CVertexStreams& streams = *mesh->getMeshBuffer(0)->getVertexStreams();
		const video::SVertexStream* stream =
			streams.getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(video::EVA_TEXCOORD0 + n - 1));
		// A set that the mesh lacks gives an empty vector.
		if (stream == streams.end() || !stream->Buffer)
			return {};
		// Vertex v lies v steps after the stream's offset. U is the float there and V the one 4
		// bytes on.
		const std::uint32_t at = stream->Offset + static_cast<std::uint32_t>(v) * stream->getStep();
		return {effectstest::floatAt(*stream->Buffer, at), effectstest::floatAt(*stream->Buffer, at + 4)};
	}

	boost::intrusive_ptr<lumora::collada::IMesh> mesh;
};

TEST_F(VehiclePaint, OneSetKeepsItsColourAndWithoutRandomSetTwoIsDrawn)
{
	// With a single set there is nothing to choose from, so set 1 keeps its (1, 0.1).
	body(1);
	vehicle.randomizeBodyPaint(true);
	EXPECT_EQ(coordinate(1), (std::vector<float>{1.0f, 0.1f}));

	body(3, "car_body-mesh-morpher");
	ASSERT_EQ(coordinate(3), (std::vector<float>{3.0f, 0.3f})) << "the writer's third set";
	for (int i = 0; i < 5; ++i)
	{
		vehicle.randomizeBodyPaint(false);
		// Set 1 must hold set 2's values at all three vertices, not just the first.
		for (int v = 0; v < 3; ++v)
			EXPECT_EQ(coordinate(1, v), (std::vector<float>{2.0f, 0.2f})) << v;
	}
	EXPECT_EQ(coordinate(3), (std::vector<float>{3.0f, 0.3f})) << "the other sets stay";
}

TEST_F(VehiclePaint, TheRandomChoiceCoversSetsTwoToCEvenly)
{
	body(4);
	std::srand(11);
	// Indexed by the set number itself, so entries 0 and 1 stay unused.
	int chosen[5] = {0, 0, 0, 0, 0};
	for (int i = 0; i < 300; ++i)
	{
		vehicle.randomizeBodyPaint(true);
		const std::vector<float> c = coordinate(1);
		ASSERT_EQ(c.size(), 2u);
		// The writer gave set n the U value n, so U read from the drawn set is the number of the
		// chosen one.
		const int set = static_cast<int>(c[0]);
		ASSERT_GE(set, 2);
		ASSERT_LE(set, 4);
		EXPECT_FLOAT_EQ(c[1], static_cast<float>(set) / 10.0f);
		++chosen[set];
	}
	for (int set = 2; set <= 4; ++set)
	{
		// 300 draws over three sets give about 100 each. The standard deviation is near 8, so the
		// limits of 70 and 130 leave wide room for chance.
		EXPECT_GT(chosen[set], 70) << set;
		EXPECT_LT(chosen[set], 130) << set;
	}
}

TEST_F(VehiclePaint, ABodyOfAnotherNameIsLeftAlone)
{
	body(3, "car_roof-mesh");
	vehicle.randomizeBodyPaint(false);
	EXPECT_EQ(coordinate(1), (std::vector<float>{1.0f, 0.1f}));
	// Without a model the call has to return without touching anything; getting past it is the
	// check.
	vehicle.setSceneNode(nullptr);
	vehicle.randomizeBodyPaint(true);
}

//! A pool of four level trails the vehicles' skid marks take from.
struct VehicleSkidMarks : VehicleLights
{
	VehicleSkidMarks()
	{
		pool.init(60, 0, 600, 25.0f, 0.15f);
		// The pool is static in Vehicle, so the vehicles that the tests make for themselves draw
		// from it too.
		Vehicle::setSkidTrailPool(&pool);
		for (int i = 0; i < vehicle.wheelCount; ++i)
			vehicle.wheels[i].contactPoint = vector3df(100.0f * static_cast<float>(i), 50.0f, 10.0f);
	}
	// Bit i stands for wheel i: 0x5 grounds wheels 0 and 2, 0xC wheels 2 and 3.
	void ground(Vehicle& v, int mask)
	{
		for (int i = 0; i < v.wheelCount; ++i)
			v.wheels[i].grounded = (mask >> i) & 1;
	}
	// Uses the same bits as ground(), so the two masks can be compared directly.
	int marked(const Vehicle& v) const
	{
		int mask = 0;
		for (int i = 0; i < v.wheelCount; ++i)
			mask |= v.wheels[i].skidTrail != nullptr ? 1 << i : 0;
		return mask;
	}

	TrailManager pool{4};
};

TEST_F(VehicleSkidMarks, GroundedWheelsMarkWhileDriftingOrBrakingAgainstForwardMotion)
{
	struct Case
	{
		float drift;
		bool reverseInput;
		int direction;
		int grounded;
		int marked;
	};
	// Drift alone marks the grounded wheels in any direction tried here. Without drift it takes
	// the reverse input together with direction 1. A wheel off the ground leaves no mark in either
	// case.
	const Case cases[] = {
		{0.0f, false, 1, 0xF, 0}, {0.2f, false, 0, 0xF, 0xF}, {0.2f, false, 1, 0x5, 0x5},
		{0.0f, true, 1, 0xC, 0xC}, {0.0f, true, 3, 0xF, 0},	  {0.0f, true, 0, 0xF, 0},
		{0.5f, true, 3, 0x0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "drift " << c.drift << " reverse " << c.reverseInput << " direction "
										<< c.direction << " grounded " << c.grounded);
		// A new vehicle for each row, so no wheel still has a trail from the row before.
		DriveTestVehicle v;
		for (int i = 0; i < v.wheelCount; ++i)
			v.wheels[i].contactPoint = vehicle.wheels[i].contactPoint;
		ground(v, c.grounded);
		v.drift = c.drift;
		v.vehicleFlags = c.reverseInput ? Vehicle::kDriveReverse : 0;
		v.moveDirection = c.direction;
		v.updateSkidMarks(0, 0x50);
		EXPECT_EQ(marked(v), c.marked);
		for (int i = 0; i < v.wheelCount; ++i)
		{
			Trail* trail = v.wheels[i].skidTrail;
			if (trail == nullptr)
				continue;
			EXPECT_EQ(trail->getColour().color, 0x50000000u) << "black with the alpha";
			ASSERT_EQ(trail->getAddedCount(), 1);
			const Trail::SPoint& point = *trail->getPoint(0);
			// The mark lies 3 units above the contact point, at 13 instead of 10.
			EXPECT_EQ(point.position, vector3df(100.0f * static_cast<float>(i), 50.0f, 13.0f));
			EXPECT_EQ(point.normal, vector3df(0.0f, 0.0f, 1.0f));
			pool.release(trail);
		}
		// Given back unfaded, the trails are not handed out again: a fresh pool for the next case.
		pool.init(60, 0, 600, 25.0f, 0.15f);
	}
}

TEST_F(VehicleSkidMarks, ABoatAndAHelicopterLeaveNoMarks)
{
	Boat boat;
	Helicopter helicopter;
	for (Vehicle* v : {static_cast<Vehicle*>(&boat), static_cast<Vehicle*>(&helicopter)})
	{
		if (v->wheels == nullptr)
			continue;
		ground(*v, 0xF);
		// All the reasons for a mark are given at once: full drift, the reverse input while moving
		// forward, and every wheel on the ground.
		v->drift = 1.0f;
		v->vehicleFlags = Vehicle::kDriveReverse;
		v->moveDirection = 1;
		v->updateSkidMarks(0, 255);
		EXPECT_EQ(marked(*v), 0);
	}
	EXPECT_FALSE(pool.isInUse(0));
}

TEST_F(VehicleSkidMarks, AnEmptyPoolSkipsTheWheelAndAMarkEndsWhenTheRearStopsSliding)
{
	ground(vehicle, 0xF);
	vehicle.drift = 0.3f;
	// Three of the four trails are taken beforehand. The wheels are served in order, so wheel 0
	// gets the last one and the others go without.
	Trail* taken[4] = {pool.acquire(), pool.acquire(), pool.acquire(), nullptr};
	vehicle.updateSkidMarks(0, 128);
	EXPECT_EQ(marked(vehicle), 0x1) << "one trail left for four wheels";
	vehicle.releaseSkidTrails();
	EXPECT_EQ(marked(vehicle), 0);
	for (int i = 0; i < 3; ++i)
		pool.release(taken[i]);
	// Trails given back unfaded are not handed out again, so the pool is set up anew before all
	// four wheels ask for one.
	pool.init(60, 0, 600, 25.0f, 0.15f);
	vehicle.updateSkidMarks(0, 128);
	ASSERT_EQ(marked(vehicle), 0xF);

	struct Case
	{
		float drift;
		bool reverseInput;
		int grounded;
		bool ends;
	};
	// In these rows the strip goes on while there is drift or the reverse input and wheels 2 and 3
	// are both down; 0x7 lifts wheel 3 and ends it. The rows that keep the strip come first, as
	// nothing in the loop starts a new one.
	const Case cases[] = {
		{0.3f, false, 0xF, false}, {0.0f, true, 0xC, false}, {0.3f, false, 0x7, true}, {0.0f, false, 0xF, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "drift " << c.drift << " reverse " << c.reverseInput << " grounded " << c.grounded);
		Trail* before = vehicle.wheels[0].skidTrail;
		ASSERT_NE(before, nullptr);
		vehicle.drift = c.drift;
		vehicle.vehicleFlags = c.reverseInput ? Vehicle::kDriveReverse : 0;
		ground(vehicle, c.grounded);
		vehicle.endFinishedSkidStrips();
		EXPECT_EQ(marked(vehicle), 0xF) << "the wheels keep their trails";
		EXPECT_EQ(before->isStripEnded(), c.ends);
	}
}

TEST_F(VehicleSkidMarks, ASecondSkidSoonAfterTheFirstLaysASecondStripOnTheSameTrails)
{
	// Two skids a few frames apart, well inside the 600 fades a ribbon takes: the second mark is
	// laid as surely as the first, as a strip of its own.
	ground(vehicle, 0xF);
	for (int skid = 0; skid < 2; ++skid)
	{
		SCOPED_TRACE(skid);
		vehicle.drift = 0.5f;
		// Each skid lays three points per wheel, 40 units apart, with one fade after each.
		for (int frame = 0; frame < 3; ++frame)
		{
			for (int i = 0; i < vehicle.wheelCount; ++i)
				vehicle.wheels[i].contactPoint += vector3df(0.0f, 40.0f, 0.0f);
			vehicle.updateSkidMarks(0, 200);
			pool.fadeAll();
		}
		ASSERT_EQ(marked(vehicle), 0xF);
		vehicle.drift = 0.0f;
		vehicle.endFinishedSkidStrips();
		// The jump of 1000 units between the skids would show as one long mark if the second skid
		// carried on the first strip.
		for (int i = 0; i < vehicle.wheelCount; ++i)
			vehicle.wheels[i].contactPoint += vector3df(0.0f, 1000.0f, 0.0f);
	}
	for (int i = 0; i < vehicle.wheelCount; ++i)
	{
		const Trail& trail = *vehicle.wheels[i].skidTrail;
		ASSERT_EQ(trail.getAddedCount(), 8) << "three points, the gap's two, three points";
		EXPECT_EQ(trail.getVisibleCount(), 8);
		EXPECT_FALSE(Trail::isBreakPoint(*trail.getPoint(0)));
		// Points 0 to 2 are the first skid, 3 and 4 the break that hides the gap, and 5 to 7 the
		// second skid.
		EXPECT_TRUE(Trail::isBreakPoint(*trail.getPoint(3)));
		EXPECT_TRUE(Trail::isBreakPoint(*trail.getPoint(4)));
		EXPECT_FALSE(Trail::isBreakPoint(*trail.getPoint(7)));
	}
	EXPECT_EQ(pool.acquire(), nullptr) << "the four trails stay with the four wheels";
}
} // namespace vehiclelightstest
