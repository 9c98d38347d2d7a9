// Damage, explosion and repair of a vehicle: collisions and their dents, burning, the burn to
// the explosion and its blast, sinking, the repair, who may hurt a vehicle and the crimes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Dev/DevScript.h"
#include "Game/Dev/DevVehicleDamageCommands.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/WeaponEvents.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/CDamageMorphingMesh.h"
#include "Utils/CGameFactory.h"
#include "fixtures/LogCapture.h"
#include "fixtures/MayhemWriter.h"
#include "fixtures/NavMeshWriter.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "game/audio/SoundTestSupport.h"
#include "game/weapons/DamageRecorder.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace vehicledamagetest
{
using lumora::core::vector3df;

constexpr int kPoliceMetatype = 59;
constexpr int kTaxiMetatype = 74;

//! Counts the vehicles destroyed (game event 21).
class DestroyedEvents : public IEventListener
{
public:
	DestroyedEvents() { EventDispatcher::getInstance()->addListener(EVENT_VEHICLE_DESTROYED, this); }
	~DestroyedEvents() override { EventDispatcher::getInstance()->removeListener(EVENT_VEHICLE_DESTROYED, this); }
	bool handleEvent(const GameEvent& event, EventDispatcher&) override
	{
		// The cast relies on the constructor having registered this listener for
		// EVENT_VEHICLE_DESTROYED alone. Another event type would need a check first.
		vehicles.push_back(static_cast<const VehicleDestroyedEvent&>(event).vehicle);
		return true;
	}
	std::vector<Vehicle*> vehicles;
};

//! A timeline of one 1000 ms clip that remembers where it was put and ends when told.
class RecordingTimeline : public lumora::scene::ITimelineController
{
public:
	// Frames do not advance the time, so it changes through jumpTo and playTo alone and the tests
	// decide where the clip stands.
	void update(int) override {}
	void jumpTo(int timeMs) override
	{
		jumps.push_back(timeMs);
		CurrentTime = timeMs;
	}
	void setClip(int) override {}
	int setClip(const char*) override { return 0; }
	int getClipIndex(const char*) const override { return 0; }
	int getCurrentClipStart() const override { return 0; }
	int getCurrentClipEnd() const override { return 1000; }
	void setLoop(bool value) override { loop = value; }
	void setSpeed(float value) override { speed = value; }
	float getSpeed() const override { return speed; }
	// Fires the callback registered on the timeline, as if the clip had run out.
	void end() { notify(); }

	std::vector<int> jumps;
	// The starting values are the opposite of what an explosion sets, so finding loop false and
	// speed 1 later proves that they were written.
	bool loop = true;
	float speed = 0.0f;
	//! What a played clip does to the time the animators read.
	void playTo(int timeMs) { CurrentTime = timeMs; }
};

//! An explosion clip's animator over a recording timeline.
class RecordingAnimator : public lumora::scene::ISceneNodeAnimator
{
public:
	// The animator holds the timeline after setTimelineCtrl, and drop gives up the creator's
	// reference. The raw pointer kept in timeline is therefore valid as long as the animator
	// lives.
	RecordingAnimator()
	{
		timeline = new RecordingTimeline();
		setTimelineCtrl(timeline);
		timeline->drop();
	}
	void animateNode(lumora::scene::ISceneNode*, std::uint32_t) override {}
	ISceneNodeAnimator* createClone() override { return nullptr; }
	RecordingTimeline* timeline;
};

//! An object that keeps the damage it takes, for the blast.
class BlastTarget : public DamageRecorder<LevelObject, 1>
{
};

//! Test vehicles (VehicleDriveTest) and the damage morphs a writer-made container gives.
class VehicleDamageTest : public VehicleDriveTest
{
protected:
	VehicleDamageTest() : device(new ColladaDevice(dir)) {}
	~VehicleDamageTest() override { device->drop(); }

	// Unhooks the morphs, nodes and drivers that the vehicles borrow from the test before the base
	// fixture tears down. The physics bodies must go while the world still exists, so
	// VehicleDriveTest::TearDown comes last.
	void TearDown() override
	{
		for (std::unique_ptr<DriveTestVehicle>& v : mVehicles)
		{
			v->damageMorph = nullptr;
			v->fireNode = nullptr;
			v->setDriver(nullptr);
		}
		for (physics::b2Body* body : targetBodies)
		{
			// target() allocated this data and the body keeps just an untyped pointer to it, so it
			// has to be deleted here, before the body that leads to it is destroyed.
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			PhysicAttributes::world()->DestroyBody(body);
		}
		targetBodies.clear();
		// A global pointer to the fixture's own player; left set, it would dangle into the next
		// test.
		Player::currentPlayer = nullptr;
		VehicleDriveTest::TearDown();
	}

	//! A damage morph of "base" to one, two or three dents, built by the game factory.
	CDamageMorphingMesh* morph(int dents)
	{
		std::vector<std::uint32_t> targets;
		// The targets are indices into the geometries added below, where "base" is 0 and "t1" to
		// "t3" are 1 to 3. Two dents give {1, 2}, each with a starting weight of 0.
		for (int i = 1; i <= dents; ++i)
			targets.push_back(static_cast<std::uint32_t>(i));
		// The number of morphs built so far makes the name unique (dent0.bdae, dent1.bdae), so a
		// second morph in the same test does not overwrite the file of the first.
		const std::string file = "dent" + std::to_string(morphs.size()) + ".bdae";
		EXPECT_TRUE(dir.write(file, writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.addGeometry("base", triangle(1));
			c.addGeometry("t1", triangle(2));
			c.addGeometry("t2", triangle(3));
			c.addGeometry("t3", triangle(4));
			c.addMorph({"dent", "#base", targets, std::vector<float>(targets.size(), 0.0f)});
		})));
		databases.push_back(std::make_unique<lumora::collada::CColladaDatabase>(file.c_str(), CGameFactory::getInstance()));
		const auto mesh = databases.back()->constructController(device->getVideoDriver(), "dent", nullptr);
		// The cast gives null if the factory built some other kind of mesh, which the next line
		// reports. The intrusive pointer takes its own reference, so the morph outlives the local
		// mesh.
		morphs.emplace_back(dynamic_cast<CDamageMorphingMesh*>(mesh.get()));
		EXPECT_TRUE(morphs.back()) << "the game factory builds damage morphs";
		return morphs.back().get();
	}

	//! A vehicle the player drives.
	DriveTestVehicle& playersVehicle(float x = 0.0f, float y = 0.0f)
	{
		// The link is made from both sides, since vehicle code may ask the vehicle for its driver
		// or the global player for his vehicle. Setting one side alone would describe a state that
		// contradicts itself.
		DriveTestVehicle& v = addVehicle(x, y);
		player.flags = Player::kInVehicleFlag;
		player.currentVehicle = &v;
		Player::currentPlayer = &player;
		v.setDriver(&player);
		return v;
	}

	BlastTarget& target(const vector3df& at)
	{
		targets.push_back(std::make_unique<BlastTarget>());
		BlastTarget& t = *targets.back();
		t.setPosition(at);
		physics::b2BodyDef definition;
		// Game units become physics units by dividing by 100, so a target at 350 has its body at
		// 3.5. Object and body must agree on the place.
		definition.position.Set(at.X / 100.0f, at.Y / 100.0f);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&definition);
		// The user data leads from a body found in the physics world back to the object that takes
		// the damage.
		body->SetUserData(new PhysicsBodyData(&t, -999999.0f, 999999.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef box;
		// Half extents again: 0.2 by 0.2 physics units, or 20 by 20 game units, small enough to
		// act almost as a point at the chosen distance.
		box.SetAsBox(0.1f, 0.1f);
		box.density = 1.0f;
		body->CreateShape(&box);
		targetBodies.push_back(body);
		return t;
	}

	// The corners lie at offset along the three axes, so different offsets give different shapes
	// with the same vertices and indices, which a morph between them needs.
	static ColladaWriter::SMesh triangle(float offset)
	{
		ColladaWriter::SMesh mesh;
		mesh.Sources.push_back(
			{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({offset, 0, 0, 0, offset, 0, 0, 0, offset}), 9});
		ColladaWriter::SPart part;
		part.Indices = {0, 1, 2};
		part.LastVertex = 2;
		mesh.Parts = {part};
		return mesh;
	}

	// Declared before device because members are initialized in declaration order and the device
	// is constructed from this directory.
	TempDir dir;
	ColladaDevice* device;
	std::vector<std::unique_ptr<lumora::collada::CColladaDatabase>> databases;
	// Declared after databases and so destroyed before them: the meshes are released while the
	// databases they came from still exist.
	std::vector<boost::intrusive_ptr<CDamageMorphingMesh>> morphs;
	// Held by pointer so that the references handed out by target() stay valid when the vector
	// grows.
	std::vector<std::unique_ptr<BlastTarget>> targets;
	std::vector<physics::b2Body*> targetBodies;
	Player player;
};

//! physics units per second of a speed in km/h.
float unitsPerSecond(float kmh)
{
	return kmh * 1000.0f / 3600.0f;
}
} // namespace vehicledamagetest

using namespace vehicledamagetest;

TEST_F(VehicleDamageTest, ACollisionDentsTheBodyAndTakesHealthByItsSpeed)
{
	struct SCase
	{
		const char* what;
		float kmh;
		int otherType;
		int dents;      // 0 no morph
		bool fromBehind; // the hit comes against the facing
		int damage;
		// At 50 km/h three dents give 0.5 on the weight of the side that was hit, front first and
		// rear second. With two dents the first weight gets 0.25 whatever the side, and with one
		// dent both stay 0.
		float weight1, weight2;
		// The expected collisionHold: 0 when the hit is too slow to do damage, 1 after a damaging
		// hit and 2 after hitting a pedestrian.
		std::uint8_t hold;
	} const cases[] = {
		{"9.72 km/h only records the speed", 9.72f, -1, 3, false, 0, 0.0f, 0.0f, 0},
		{"50 km/h head on", 50.0f, -1, 3, false, 40, 0.5f, 0.0f, 1},
		{"50 km/h from behind", 50.0f, -1, 3, true, 40, 0.0f, 0.5f, 1},
		{"a morph of exactly two dents takes half on the first", 50.0f, -1, 2, true, 40, 0.25f, 0.0f, 1},
		{"a morph of one dent has no second weight", 50.0f, -1, 1, true, 40, 0.0f, 0.0f, 1},
		{"without a morph the damage stays", 50.0f, 3, 0, false, 40, 0.0f, 0.0f, 1},
		{"a pedestrian costs nothing", 50.0f, 8, 3, false, 0, 0.0f, 0.0f, 2},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A fresh vehicle for each row, 1000 game units from the last, so neither damage nor
		// contact carries over.
		DriveTestVehicle& v = addVehicle(x += 1000.0f);
		v.impactDamageFactor = 1.0f;
		if (c.dents > 0)
			v.damageMorph = morph(c.dents);
		// The sign of the hit along the facing decides front or rear; its length is the impact
		// speed.
		const vector3df hit = v.getDirection() * (c.fromBehind ? -unitsPerSecond(c.kmh) : unitsPerSecond(c.kmh));
		v.onCollision(hit, c.otherType, nullptr);
		EXPECT_NEAR(v.impactSpeedKmh, c.kmh, 1e-3f);
		EXPECT_NE(v.vehicleFlags & Vehicle::kCollided, 0u);
		EXPECT_EQ(v.getHealth(), 100 - c.damage);
		EXPECT_EQ(v.collisionHold, c.hold) << "a car nobody feels coasts to rest";
		if (v.damageMorph != nullptr)
		{
			EXPECT_FLOAT_EQ(v.damageMorph->getDamageMorphWeight1(), c.weight1);
			EXPECT_FLOAT_EQ(v.damageMorph->getDamageMorphWeight2(), c.weight2);
		}
	}
}

TEST_F(VehicleDamageTest, LevelHitsHoldTheDirectionEveryOtherTimeAndCrashSoundsGoBySpeed)
{
	DriveTestVehicle& v = addVehicle();
	// A length of 1 unit per second is 3.6 km/h, too slow to cost health, so this looks at the
	// direction hold alone.
	v.onCollision(vector3df(0.0f, 1.0f, 0.0f), -1, nullptr);
	EXPECT_NE(v.vehicleFlags & Vehicle::kCollisionDirectionHeld, 0u);
	EXPECT_EQ(v.collisionDirection, v.getDirection());
	v.onCollision(vector3df(0.0f, 1.0f, 0.0f), -1, nullptr);
	EXPECT_EQ(v.vehicleFlags & Vehicle::kCollisionDirectionHeld, 0u) << "the second hit lets it go";

	struct SCase
	{
		float kmh;
		// Types 8 and 11 get a light sound even at 70 km/h. For the others the speed decides and
		// both limits are exclusive: above 60 is heavy, above 30 is medium, the rest is light. So
		// 60.0 is still medium and 30.0 still light.
		int otherType;
		int first; // of the three to choose from
	} const cases[] = {{70.0f, 8, 295}, {70.0f, 11, 295}, {60.5f, 3, 289}, {60.0f, 3, 292}, {30.5f, -1, 292}, {30.0f, -1, 295}};
	for (const SCase& c : cases)
		for (int i = 0; i < 12; ++i)
		{
			const int sound = v.chooseCrashSound(c.kmh, c.otherType, nullptr);
			EXPECT_GE(sound, c.first) << c.kmh << " km/h against " << c.otherType;
			EXPECT_LE(sound, c.first + 2) << c.kmh << " km/h against " << c.otherType;
		}
}

TEST_F(VehicleDamageTest, BurningCostsTenASecondAndEndsAfterFiveSeconds)
{
	DriveTestVehicle& v = addVehicle();
	v.setFlags(v.getFlags() | Vehicle::kFlagVulnerable);
	// The fire is timed by the engine clock, so the test sets that clock by hand and moves it
	// together with each 10 ms frame.
	lumora::os::Timer::setTime(100000);
	v.setBurning(1);
	std::vector<int> hitsAt;
	int endedAt = -1;
	for (int ms = 10; ms <= 6000 && endedAt < 0; ms += 10)
	{
		lumora::os::Timer::setTime(100000 + static_cast<std::uint32_t>(ms));
		const int before = v.getHealth();
		v.updateFrame(10);
		if (v.getHealth() != before)
		{
			EXPECT_EQ(before - v.getHealth(), 10) << "at " << ms << " ms";
			hitsAt.push_back(ms);
		}
		if (!v.isBurning())
			endedAt = ms;
	}
	// The interval must be exceeded, not just reached, and restarts at each hit. With 10 ms frames
	// the first hit falls at 1010 and the next at 2020. A fifth would be due at 5050, but the fire
	// is out at 5010, so 40 health is lost in all.
	EXPECT_EQ(hitsAt, (std::vector<int>{1010, 2020, 3030, 4040})) << "10 damage once more than a second passed";
	EXPECT_EQ(endedAt, 5010) << "the fire goes out past 5 s";
	EXPECT_EQ(v.getHealth(), 60);
}

TEST_F(VehicleDamageTest, ADeadVehicleWithAFireExplodesAfterSixSecondsOneWithoutNever)
{
	// The recording switch is global, which is why it is turned off again at the end of the test.
	WeaponEvents::setRecording(true);
	DestroyedEvents destroyed;
	DriveTestVehicle& burning = addVehicle();
	DriveTestVehicle& plain = addVehicle(3000.0f);
	// The false adopts the reference that new already gave instead of adding another, so the node
	// is freed with this pointer.
	boost::intrusive_ptr<lumora::scene::CEmptySceneNode> fire(new lumora::scene::CEmptySceneNode(), false);
	// Hidden first, so that finding it visible later shows that updateDamage lit it.
	fire->setVisible(false);
	burning.fireNode = fire.get();
	burning.setHealth(0);
	plain.setHealth(0);
	// 59 frames of 100 ms make 5900 ms, one frame short of the limit. The next call reaches
	// exactly 6000, which is already enough.
	for (int frame = 1; frame <= 59; ++frame)
	{
		burning.updateDamage(100.0f);
		plain.updateDamage(100.0f);
	}
	EXPECT_TRUE(fire->isVisible()) << "a dead vehicle with a fire burns";
	EXPECT_EQ(burning.wrecked, 0) << "5900 ms";
	burning.updateDamage(100.0f);
	EXPECT_EQ(burning.wrecked, 1) << "6000 ms: no explosion clip, so a wreck at once";
	EXPECT_EQ(WeaponEvents::takeExplosions().size(), 1u) << "the full explosion";
	EXPECT_EQ(destroyed.vehicles, std::vector<Vehicle*>{&burning});
	// Another 20 seconds, far beyond the six that were enough for the burning one.
	for (int frame = 0; frame < 200; ++frame)
		plain.updateDamage(100.0f);
	EXPECT_EQ(plain.wrecked, 0);
	EXPECT_TRUE(WeaponEvents::takeExplosions().empty()) << "without a fire a dead vehicle waits";
	WeaponEvents::setRecording(false);
}

TEST_F(VehicleDamageTest, MendedDamageStopsSmokeAndFireAtTheirStartAndLeavesThemAtRestAfter)
{
	DriveTestVehicle& v = addVehicle();
	boost::intrusive_ptr<lumora::scene::CEmptySceneNode> smoke(new lumora::scene::CEmptySceneNode(), false);
	boost::intrusive_ptr<lumora::scene::CEmptySceneNode> fire(new lumora::scene::CEmptySceneNode(), false);
	RecordingTimeline* timelines[2] = {};
	int i = 0;
	for (lumora::scene::CEmptySceneNode* effect : {smoke.get(), fire.get()})
	{
		auto* animator = new RecordingAnimator();
		timelines[i++] = animator->timeline;
		effect->addAnimator(animator);
		// The node keeps the animator after addAnimator, so the creator's reference can go. The
		// stored timeline pointers stay valid while the node lives.
		animator->drop();
		effect->setVisible(false);
	}
	v.smokeNode = smoke.get();
	v.fireNode = fire.get();
	v.setHealth(20);
	v.updateDamage(16.0f);
	EXPECT_TRUE(smoke->isVisible()) << "a badly damaged vehicle smokes";
	EXPECT_EQ(timelines[0]->speed, 1.0f);
	// Puts both clips in mid-play. The fire's speed is set by hand because health 20 starts the
	// smoke but not the fire.
	timelines[0]->playTo(700);
	timelines[1]->playTo(300);
	timelines[1]->speed = 1.0f;

	v.setHealth(100);
	v.updateDamage(16.0f);
	for (RecordingTimeline* t : timelines)
	{
		EXPECT_EQ(t->jumps.back(), 0) << "stopped at its start";
		EXPECT_EQ(t->speed, 0.0f);
	}
	// Counts the jumps once both effects are at rest. Rewinding them again every frame would show
	// as a larger count after the three updates.
	const std::size_t jumps[2] = {timelines[0]->jumps.size(), timelines[1]->jumps.size()};
	for (int frame = 0; frame < 3; ++frame)
		v.updateDamage(16.0f);
	EXPECT_EQ(timelines[0]->jumps.size(), jumps[0]) << "an effect at rest is left alone";
	EXPECT_EQ(timelines[1]->jumps.size(), jumps[1]);

	// Moved by something else while stopped: stopped at its start again.
	timelines[1]->playTo(450);
	v.updateDamage(16.0f);
	EXPECT_EQ(timelines[1]->jumps.size(), jumps[1] + 1);
	EXPECT_EQ(timelines[1]->jumps.back(), 0);
	// TearDown clears fireNode but not smokeNode, so this one must be unhooked before the local
	// node is freed.
	v.smokeNode = nullptr;
}

TEST_F(VehicleDamageTest, TheBlastFallsOffToNothingAt700UnitsAndTheVehicleExplodesOnceUntilRepaired)
{
	DestroyedEvents destroyed;
	DriveTestVehicle& v = addVehicle();
	struct SCase
	{
		vector3df at;
		int damage;
	} const cases[] = {{{0, 0, 0}, 800}, {{350, 0, 0}, 400}, {{0, -700, 0}, 0}, {{600, 600, 0}, 0}};
	std::vector<BlastTarget*> reached;
	for (const SCase& c : cases)
		reached.push_back(&target(c.at));
	v.explode(false, false);
	for (std::size_t i = 0; i < reached.size(); ++i)
	{
		ASSERT_EQ(reached[i]->hits.size(), 1u) << "target " << i << " lies in the box";
		EXPECT_EQ(reached[i]->hits[0].amount, cases[i].damage) << "target " << i;
		EXPECT_EQ(reached[i]->hits[0].kind, 3);
		EXPECT_EQ(reached[i]->hits[0].source, &v);
	}
	EXPECT_EQ(v.getHealth(), 0);
	EXPECT_EQ(v.wrecked, 1);
	EXPECT_NE(v.immovable, 0) << "a wreck is pinned";

	// Health and wreck state are already final, so a second explosion must neither raise the event
	// nor hurt the targets again.
	v.explode(false, false);
	EXPECT_EQ(destroyed.vehicles.size(), 1u) << "a wreck does not explode again";
	EXPECT_EQ(reached[0]->hits.size(), 1u);
	v.restore(false);
	v.explode(false, false);
	EXPECT_EQ(destroyed.vehicles.size(), 2u) << "the repair makes it explodable";
}

TEST_F(VehicleDamageTest, TheExplosionClipPlaysOnTheModelAndItsEndLeavesTheWreck)
{
	struct SCase
	{
		const char* what;
		bool full;
		// Where the clip is put: at its start for the full effect, or at 1000, the end reported by
		// the timeline, for the light one.
		int startsAt;
	} const cases[] = {{"the full effect plays the clip", true, 0}, {"the light one shows its end", false, 1000}};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		DriveTestVehicle& v = addVehicle(x += 1000.0f);
		boost::intrusive_ptr<lumora::scene::CEmptySceneNode> model(new lumora::scene::CEmptySceneNode(), false);
		v.setSceneNode(model.get());
		auto* animator = new RecordingAnimator();
		RecordingTimeline* timeline = animator->timeline;
		v.explosionAnimatorHold.reset(animator);
		v.explode(false, c.full);
		EXPECT_EQ(v.exploded, 1);
		EXPECT_EQ(v.wrecked, 0) << "a wreck only when the clip ends";
		ASSERT_EQ(model->getAnimators().size(), 1u);
		EXPECT_EQ(model->getAnimators()[0], animator);
		EXPECT_EQ(timeline->jumps.back(), c.startsAt);
		EXPECT_FALSE(timeline->loop);
		EXPECT_EQ(timeline->speed, 1.0f);
		// The change from exploded to wrecked hangs on this callback, so without it the vehicle
		// would stay in the exploding state.
		timeline->end();
		EXPECT_EQ(v.exploded, 0);
		EXPECT_EQ(v.wrecked, 1);

		v.restore(false);
		EXPECT_TRUE(model->getAnimators().empty()) << "the repair takes the clip off the model";
		// A late end of the detached clip must not turn the repaired vehicle back into a wreck, so
		// restore has to remove the callback as well as the animator.
		timeline->end();
		EXPECT_EQ(v.wrecked, 0) << "a clip taken off calls back no more";
		// The vehicle belongs to the fixture and outlives the local model, so it must let go of
		// the node before this pass ends.
		v.setSceneNode(nullptr);
	}
}

TEST_F(VehicleDamageTest, AWreckWithNoSavedMassIsPinnedWithAFiniteInertia)
{
	DriveTestVehicle& v = addVehicle();
	// With a zero saved mass, scaling by the old mass would divide by zero; the isfinite check
	// below would catch the resulting infinity or NaN.
	v.savedMass.mass = 0.0f;
	v.becomeWreck();
	EXPECT_EQ(v.wrecked, 1);
	EXPECT_EQ(v.exploded, 0);
	EXPECT_NE(v.immovable, 0);
	EXPECT_TRUE(std::isfinite(v.body->GetInertia()));
	EXPECT_FLOAT_EQ(v.body->GetMass(), 8388608.0f);
	EXPECT_GE(v.halts, 1);
}

TEST_F(VehicleDamageTest, OnlyAStoppedVehicleThatIsNotThePlayersSinks)
{
	// The sea east of a road: every vehicle stands 300 under its surface.
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {-4000, -4000, 0}, b[3] = {4000, -4000, 0}, c[3] = {4000, 4000, 0}, d[3] = {-4000, 4000, 0};
	w.addQuad(nav_fixtures::kRoad, a, b, c, d);
	const std::int32_t e[3] = {8000, -4000, -300}, f[3] = {16000, -4000, -300}, g[3] = {16000, 4000, -300},
					   h[3] = {8000, 4000, -300};
	w.addQuad(nav_fixtures::kWater, e, f, g, h);
	loadRoad(w);
	struct SCase
	{
		const char* what;
		bool players;
		float vx;
		bool sinks;
	} const cases[] = {{"stopped", false, 0.0f, true}, {"still moving", false, 0.5f, false}, {"the player's", true, 0.0f, false}};
	// Raised by 1000 before each use, so the vehicles stand at 10000, 11000 and 12000, inside the
	// water quad that runs from 8000 to 16000.
	float x = 9000.0f;
	DestroyedEvents destroyed;
	for (const SCase& k : cases)
	{
		SCOPED_TRACE(k.what);
		DriveTestVehicle& v = k.players ? playersVehicle(x += 1000.0f) : addVehicle(x += 1000.0f);
		v.LevelObject::setPosition(vector3df(x, 0.0f, -300.0f));
		auto* attributes = new PhysicAttributes;
		attributes->create(1, v.body, false);
		const float at[3] = {x, 0.0f, -300.0f};
		// The record must be located on the navigation mesh before the vehicle gets the
		// attributes, since the water checks below depend on the polygon found there.
		PhysicAttributes::navMesh().locate(attributes->records[0], at);
		v.setPhysicAttributes(attributes);
		// Both are asserted so that the two rows which do not sink fail to do so because of speed
		// or player, and not because the vehicle missed the water.
		ASSERT_TRUE(v.isOnWater());
		ASSERT_TRUE(v.isBelowWater());
		v.velocity.set(k.vx, 0.0f, 0.0f);
		v.updateDamage(16.0f);
		EXPECT_EQ(v.wrecked, k.sinks ? 1 : 0);
		EXPECT_EQ(v.getHealth(), k.sinks ? 0 : 100);
		EXPECT_EQ(destroyed.vehicles.size(), k.sinks ? 1u : 0u);
		// The listener spans all rows, so it is emptied to count the next one from zero.
		destroyed.vehicles.clear();
		Player::currentPlayer = nullptr;
	}
	DriveTestVehicle& dry = addVehicle();
	EXPECT_FALSE(dry.isOnWater()) << "no physics attributes";
}

TEST_F(VehicleDamageTest, TheQuickRepairGivesTenHealthAndKeepsTheLookTheFullOneMendsIt)
{
	DriveTestVehicle& v = addVehicle();
	v.damageMorph = morph(2);
	v.impactDamageFactor = 1.0f;
	v.onCollision(v.getDirection() * unitsPerSecond(50.0f), -1, nullptr);
	// Set by hand after the collision so that the health is known to be under the 30 % limit,
	// whatever the dent cost.
	v.setHealth(20);
	v.updateDamage(16.0f);
	ASSERT_EQ(v.damageTextureShown, 1) << "below 30 % the damage texture shows";
	v.explode(false, false);
	ASSERT_EQ(v.wrecked, 1);

	v.restore(true);
	EXPECT_EQ(v.getHealth(), 10);
	EXPECT_EQ(v.wrecked, 0);
	EXPECT_EQ(v.exploded, 0);
	EXPECT_EQ(v.damageTextureShown, 1);
	// The collision alone had left the weights at 0.25 and 0, so by now the wreck has the full
	// dents and the quick repair has kept them.
	EXPECT_FLOAT_EQ(v.damageMorph->getDamageMorphWeight1(), 1.0f);
	EXPECT_FLOAT_EQ(v.damageMorph->getDamageMorphWeight2(), 1.0f);

	// A maximum other than the usual 100 shows that the full repair goes to the vehicle's own
	// maximum, while the quick one gave a plain 10.
	v.setMaxHealth(150);
	v.restore(false);
	EXPECT_EQ(v.getHealth(), 150);
	EXPECT_EQ(v.damageTextureShown, 0);
	EXPECT_FLOAT_EQ(v.damageMorph->getDamageMorphWeight1(), 0.0f);
	EXPECT_FLOAT_EQ(v.damageMorph->getDamageMorphWeight2(), 0.0f);
	EXPECT_EQ(v.doorSoundSkips, 2);
	EXPECT_EQ(v.fireSoundSuppressed, 0);
	EXPECT_EQ(v.wreckTimer, -5000);
}

TEST_F(VehicleDamageTest, WhoMayHurtAVehicle)
{
	Character driver;
	driver.faction = 3;
	Character friendOfTheDriver;
	friendOfTheDriver.faction = 3;
	Character stranger;
	stranger.faction = 4;
	struct SCase
	{
		const char* what;
		bool driven;
		bool vulnerable;
		Character* attacker;
		// The answer tells whether the attack was accepted, not whether it hurt: the invulnerable
		// rows answer 1 and keep health 100, while the friendly attacker gets 0.
		int answer;
		int health;
	} const cases[] = {
		{"a friendly attacker is refused", true, true, &friendOfTheDriver, 0, 100},
		{"a stranger hurts a vulnerable driver's", true, true, &stranger, 1, 70},
		{"an invulnerable driver's takes nothing", true, false, &stranger, 1, 100},
		{"an empty vulnerable vehicle", false, true, &friendOfTheDriver, 1, 70},
		{"an empty one that is not", false, false, nullptr, 1, 100},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		DriveTestVehicle& v = addVehicle(x += 1000.0f);
		// With a driver, his flag decides whether the vehicle can be hurt; an empty vehicle goes
		// by its own. The driver is shared by the rows, so his flags are overwritten on every
		// pass.
		driver.setFlags(c.vulnerable ? Vehicle::kFlagVulnerable : 0);
		if (c.driven)
			v.setDriver(&driver);
		else
			v.setFlags(v.getFlags() | (c.vulnerable ? Vehicle::kFlagVulnerable : 0));
		EXPECT_EQ(v.applyDamage(30, 0, c.attacker), c.answer);
		EXPECT_EQ(v.getHealth(), c.health);
		v.setDriver(nullptr);
	}
	DriveTestVehicle& dead = addVehicle(x += 1000.0f);
	dead.setFlags(dead.getFlags() | Vehicle::kFlagVulnerable);
	dead.setHealth(0);
	EXPECT_EQ(dead.applyDamage(30, 0, nullptr), 0) << "a dead vehicle takes nothing";
	EXPECT_EQ(dead.getHealth(), 0);

	// No vulnerable flag is set here on either the vehicle or the player, and yet the 30 is taken.
	DriveTestVehicle& players = playersVehicle(x += 1000.0f);
	EXPECT_EQ(players.applyDamage(30, 0, &stranger), 1);
	EXPECT_EQ(players.getHealth(), 70) << "the player's vehicle is always hurt";
}

TEST_F(VehicleDamageTest, ThePlayerDestroyingAnUnnamedPoliceCarCommitsCrimeTwoAnotherCarCrimeOne)
{
	// All crimes are worth 0 except the two under test, which get different values, so the points
	// show which crime was committed: 10 for crime 1 and 20 for crime 2.
	mayhem_writer::Rows rows = mayhem_writer::uniform(0);
	rows[1][0] = 10;
	rows[2][0] = 20;
	ASSERT_TRUE(dir.write("Mayhem.gmap", mayhem_writer::file(rows)));
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	ASSERT_TRUE(wanted->load("./Mayhem.gmap")) << "read through the test device's files";
	Player::currentPlayer = &player;
	struct SCase
	{
		const char* what;
		int metatype;
		const char* name;
		LevelObject* attacker;
		int points;
	} const cases[] = {
		{"an unnamed police car", kPoliceMetatype, nullptr, &player, 20},
		{"an unnamed taxi", kTaxiMetatype, nullptr, &player, 10},
		{"a named police car", kPoliceMetatype, "PoliceCar_01", &player, 0},
		{"someone else's doing", kPoliceMetatype, nullptr, nullptr, 0},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		wanted->clear();
		DriveTestVehicle& v = addVehicle(x += 1000.0f);
		v.setMetatype(c.metatype);
		if (c.name != nullptr)
			v.setName(c.name);
		v.setFlags(v.getFlags() | Vehicle::kFlagVulnerable);
		// A fresh vehicle has 100 health, so one blow kills it. The death is checked in every row,
		// so 0 points cannot come from a survivor.
		v.applyDamage(100, 0, c.attacker);
		EXPECT_TRUE(v.isDead());
		EXPECT_EQ(wanted->getPoints(), c.points);
	}
	// Drops the manager together with the table loaded from this test's directory, so a later test
	// starts with a new instance.
	WantedLevelManager::destroyInstance();
}

TEST_F(VehicleDamageTest, TheExplosionKillsWhoeverDrivesAndAnUnnamedDriversDeathIsACrime)
{
	mayhem_writer::Rows rows = mayhem_writer::uniform(0);
	// Crimes 8 and 9 are worth their own numbers, so the points name the crime: 8 for the ordinary
	// driver and 9 for the policeman.
	rows[8][0] = 8;
	rows[9][0] = 9;
	ASSERT_TRUE(dir.write("Mayhem.gmap", mayhem_writer::file(rows)));
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	ASSERT_TRUE(wanted->load("./Mayhem.gmap"));
	struct SCase
	{
		const char* what;
		int driverMetatype;
		const char* driverName;
		int points;
	} const cases[] = {
		{"an unnamed driver", 101, nullptr, 8},
		{"an unnamed policeman", 60, nullptr, 9},
		{"a named driver", 101, "Driver_01", 0},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		wanted->clear();
		Character driver;
		driver.setMetatype(c.driverMetatype);
		if (c.driverName != nullptr)
			driver.setName(c.driverName);
		// 2000 units apart is well beyond the 700 of the blast, so one row's explosion does not
		// reach another row's vehicle.
		DriveTestVehicle& v = addVehicle(x += 2000.0f);
		v.setDriver(&driver);
		v.explode(false, false);
		EXPECT_EQ(driver.health, 0);
		// The explosion also detaches the driver. That matters here because he is local to this
		// pass while the vehicle lives on.
		EXPECT_EQ(v.getDriver(), nullptr);
		EXPECT_EQ(wanted->getPoints(), c.points);
	}
	WantedLevelManager::destroyInstance();

	DriveTestVehicle& players = playersVehicle(x += 2000.0f);
	player.health = 300;
	// Set beforehand so that the last check proves it is cleared: the death replaces 0x2000 with
	// 0x4000.
	player.flags |= 0x2000;
	players.explode(false, false);
	EXPECT_EQ(player.health, 0) << "the player dies with his vehicle";
	EXPECT_NE(player.flags & 0x4000, 0u);
	EXPECT_EQ(player.flags & 0x2000, 0u);
}

TEST_F(VehicleDamageTest, ScriptDamageOutOfRangeChangesNothingWithALogLine)
{
	DriveTestVehicle& v = addVehicle();
	v.setFlags(v.getFlags() | Vehicle::kFlagVulnerable);
	struct SCase
	{
		int amount, kind;
		bool dealt;
	} const cases[] = {{30, 3, true}, {DevVehicleDamageCommands::kMaxAmount + 1, 3, false}, {30, 10, false}, {-1, 3, false}, {30, -1, false}};
	// A running total, lowered by accepted commands alone. A refused command must leave the health
	// exactly where the previous row left it.
	int health = v.getHealth();
	for (const SCase& c : cases)
	{
		// A new capture for every row, so the count covers one command: one warning when refused,
		// none when dealt.
		LogCapture log;
		DevScript::SCommand command;
		command.command = DevScript::EC_DAMAGE;
		command.name = "car";
		command.amount = c.amount;
		command.kind = c.kind;
		EXPECT_EQ(DevVehicleDamageCommands::damage(v, command, nullptr), c.dealt) << c.amount << " " << c.kind;
		health -= c.dealt ? c.amount : 0;
		EXPECT_EQ(v.getHealth(), health);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), c.dealt ? 0u : 1u) << log.text();
	}

	DevScript script;
	std::string error;
	EXPECT_TRUE(script.parse("1 restore CarSedan_01 1\n2 restore CarSedan_01 0\n", "t.txt", error)) << error;
	ASSERT_EQ(script.size(), 2u);
	EXPECT_EQ(script.all()[0].amount, 1);
	EXPECT_EQ(script.all()[1].command, DevScript::EC_RESTORE);
	// A mode other than 0 or 1 and a missing mode are both parse errors, and the message has to
	// name the file and the line.
	for (const char* bad : {"1 restore CarSedan_01 2\n", "1 restore CarSedan_01\n"})
	{
		EXPECT_FALSE(script.parse(bad, "t.txt", error)) << bad;
		EXPECT_NE(error.find("t.txt: line 1:"), std::string::npos) << error;
	}
}

// The crash and explosion sounds through the game's sound manager over sox-made sounds.
TEST_F(VehicleDamageTest, ThePlayersCarSoundsItsCrashesAndAnExplosionBooms)
{
	ASSERT_TRUE(haveTools({"sox"}));
	std::vector<std::string> names;
	std::vector<soundtest::SoxSound> files;
	// The position in names is the sound id, so the list needs an entry for every id up to the
	// highest one used. Only the ids this test plays get a real file: 286, 288 and the crash
	// sounds 289 to 297.
	for (int id = 0; id < 300; ++id)
	{
		char name[32];
		const bool ours = id == 286 || id == 288 || (id >= 289 && id <= 297);
		std::snprintf(name, sizeof name, ours ? "sfx_%04d.wav" : "unused_%04d.wav", id);
		names.push_back(name);
		if (ours)
			files.push_back({name, 0.3});
	}
	soundtest::SoundRig rig{names, files};
	ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
	SoundManager* sounds = SoundManager::getInstance();
	sounds->loadSounds();
	auto playingOf = [&](int first, int last) {
		std::vector<int> playing;
		for (int id = first; id <= last; ++id)
			if (sounds->isSoundPlaying(id))
				playing.push_back(id);
		return playing;
	};
	auto quiet = [&]() {
		sounds->stopAll();
		// A few ticks and updates after stopAll let the stop take effect, so that a sound from the
		// previous row is not counted in the next.
		for (int i = 0; i < 3; ++i)
		{
			rig.tick();
			sounds->Update(33.0);
		}
	};

	struct SCase
	{
		const char* what;
		bool players;
		int otherType;
		int first; // of the three that may play; -1 none
	} const cases[] = {
		{"the player's car into a wall at 50 km/h: medium", true, -1, 292},
		{"the player's car into a pedestrian: light", true, 8, 295},
		{"another car into a wall: silent", false, -1, -1},
		{"another car into the player: light", false, 11, 295},
	};
	float x = 0.0f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		quiet();
		DriveTestVehicle& v = c.players ? playersVehicle(x += 1000.0f) : addVehicle(x += 1000.0f);
		setVelocity(v, 0.0f, -unitsPerSecond(50.0f));
		v.impactDamageFactor = 1.0f;
		v.onCollision(v.getDirection() * unitsPerSecond(50.0f), c.otherType, nullptr);
		// The whole crash range is searched, so a sound of the wrong weight shows up as a wrong id
		// instead of passing as silence.
		const std::vector<int> playing = playingOf(289, 297);
		if (c.first < 0)
			EXPECT_TRUE(playing.empty());
		else
		{
			ASSERT_EQ(playing.size(), 1u);
			EXPECT_GE(playing[0], c.first);
			EXPECT_LE(playing[0], c.first + 2);
		}
		// Without this the next row's car would meet a player left over from an earlier row.
		Player::currentPlayer = nullptr;
	}

	quiet();
	DriveTestVehicle& burning = addVehicle(x += 1000.0f);
	boost::intrusive_ptr<lumora::scene::CEmptySceneNode> fire(new lumora::scene::CEmptySceneNode(), false);
	burning.fireNode = fire.get();
	burning.setHealth(0);
	burning.updateDamage(16.0f);
	EXPECT_TRUE(sounds->isSoundPlaying(288)) << "the fire loop";
	EXPECT_EQ(burning.fireSoundPlaying, 1);
	// One step of 6000 ms on top of the 16 already counted passes the six second limit, so the
	// explosion comes in this call.
	burning.updateDamage(6000.0f);
	EXPECT_TRUE(sounds->isSoundPlaying(286)) << "the explosion";
	burning.fireNode = nullptr;
	sounds->stopAll();
	soundtest::resetAudio();
}
