/*
 * Steps bare boats by hand over a small navigation mesh and compares the results with numbers
 * worked out from the boat's formulas. The fixture's addBoat gives a boat a body, a node, ground
 * records and plain tuning values; seat and move then choose its driver and its motion before a
 * test calls a single step such as stepDriving or updateChassisFrame. Boats stay in the same
 * physics world until TearDown, which destroys their bodies before the world goes. Positions are
 * in game units, but velocities are in physics units, 100 times larger.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Boat.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace boattest
{
constexpr float kStep = 1.0f / 60.0f;
// The middle of the harbour quad, which runs from 8000 to 16000 in x; a boat at x = 0 stands on
// the road instead.
constexpr float kWaterX = 12000.0f;
constexpr float kFrontY = -200.0f;
constexpr float kBackY = 200.0f;
// The boat's fixed contact attach points: 0 FL, 1 FR, 2 BL, 3 BR; the front is -y.
const float kContactAttach[4][2] = {{50.0f, kFrontY}, {-50.0f, kFrontY}, {50.0f, kBackY}, {-50.0f, kBackY}};

// A flat road square around the origin and a harbour east of it, its bed 400 down.
NavMeshWriter quayAndHarbour()
{
	// No mesh lies between x = 4000 and x = 8000, so a test boat belongs clearly on one quad or
	// the other.
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {-4000, -4000, 0}, b[3] = {4000, -4000, 0}, c[3] = {4000, 4000, 0},
					   d[3] = {-4000, 4000, 0};
	w.addQuad(nav_fixtures::kRoad, a, b, c, d);
	const std::int32_t e[3] = {8000, -4000, -400}, f[3] = {16000, -4000, -400}, g[3] = {16000, 4000, -400},
					   h[3] = {8000, 4000, -400};
	w.addQuad(nav_fixtures::kWater, e, f, g, h);
	return w;
}

enum E_SEAT
{
	SEAT_NONE,
	SEAT_COMPUTER,
	SEAT_PLAYER
};

//! A clip of 0 to 1000 ms that remembers where it was sent.
class HeldClip : public lumora::scene::ITimelineController
{
public:
	// Only jumpTo is recorded; at stays -1 until the first call, which tells "never sent" from
	// "sent to 0".
	void update(int) override {}
	void jumpTo(int timeMs) override { at = timeMs; }
	void setClip(int) override {}
	int setClip(const char*) override { return -1; }
	int getClipIndex(const char*) const override { return -1; }
	int getCurrentClipStart() const override { return 0; }
	int getCurrentClipEnd() const override { return 1000; }
	int at = -1;
};

class CountingAnimator : public lumora::scene::ISceneNodeAnimator
{
public:
	// Counts the times the animator was applied, apart from where its clip was sent.
	void animateNode(lumora::scene::ISceneNode*, std::uint32_t) override { ++applied; }
	lumora::scene::ISceneNodeAnimator* createClone() override { return nullptr; }
	int applied = 0;
};

//! Enabled boats with a 2.2 x 6 hull over the quay or the harbour, their contacts at the fixed
//! attach points under a node at the boat's position; the player and a computer character.
class BoatTest : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		// The base makes a world first, and loadRoad replaces it, which is allowed because no
		// vehicle exists yet.
		VehicleDriveTest::SetUp();
		loadRoad(quayAndHarbour());
		Player::currentPlayer = &mPlayer;
	}

	void TearDown() override
	{
		// The bodies must go while their world exists. The propeller and wake nodes belong to
		// mNodes, so the boats let go of them before either list is cleared.
		for (std::unique_ptr<Boat>& boat : mBoats)
		{
			if (boat->body != nullptr)
				PhysicAttributes::world()->DestroyBody(boat->body);
			boat->body = nullptr;
			boat->propellerNode = nullptr;
			boat->wakeNodes[0] = nullptr;
		}
		mBoats.clear();
		for (lumora::scene::ISceneNode* node : mNodes)
			node->drop();
		mNodes.clear();
		// The global pointer refers to a member of this fixture and would dangle once the test
		// object is gone.
		Player::currentPlayer = nullptr;
		VehicleDriveTest::TearDown();
	}

	Boat& addBoat(float x = 0.0f, float y = 0.0f, float z = 0.0f)
	{
		mBoats.push_back(std::make_unique<Boat>());
		Boat& boat = *mBoats.back();
		boat.setFlags(LevelObject::kFlagEnabled);
		boat.LevelObject::setPosition(lumora::core::vector3df(x, y, z));
		physics::b2BodyDef def;
		def.position.Set(x / 100.0f, y / 100.0f);
		// Box2D leaves sleeping bodies out of its step, and a still boat must keep answering to
		// forces.
		def.allowSleep = false;
		boat.body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2PolygonDef box;
		box.SetAsBox(1.1f, 3.0f);
		box.density = 1.0f;
		boat.body->CreateShape(&box);
		// Mass and inertia are set outright, so the expected velocities can be worked out with
		// 1000 instead of the hull's area of 2.2 x 6.
		boat.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), kInertia};
		boat.body->SetMass(&boat.savedMass);
		boat.mass = static_cast<std::uint32_t>(kMass);

		lumora::scene::CEmptySceneNode* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(lumora::core::vector3df(x, y, z));
		node->updateAbsolutePosition(false);
		boat.setSceneNode(node);
		node->drop();

		auto* attributes = new PhysicAttributes;
		attributes->create(5, boat.body, false);
		for (int i = 0; i < 5; ++i)
		{
			// Record 0 is the boat's own position and records 1 to 4 are the contacts, so contact
			// j uses record j + 1: record 1 lies at (x + 50, y - 200).
			const float at[3] = {x + (i > 0 ? kContactAttach[i - 1][0] : 0.0f), y + (i > 0 ? kContactAttach[i - 1][1] : 0.0f), z};
			PhysicAttributes::navMesh().locate(attributes->records[i], at);
		}
		boat.setPhysicAttributes(attributes);
		for (int j = 0; j < 4; ++j)
		{
			WheelRecord& contact = boat.wheels[j];
			// The attach point is relative to the boat, while the contact point is in the world,
			// so only the latter adds x and y.
			contact.attachPoint.set(kContactAttach[j][0], kContactAttach[j][1], 30.0f);
			contact.contactPoint.set(x + kContactAttach[j][0], y + kContactAttach[j][1], z);
			contact.grounded = 1;
		}
		// The expected values below rest on these: a fifth of top speed is 20, and the front
		// compression limit is 20 + 100 = 120.
		boat.cruiseSpeed = boat.maxSpeed = 100.0f;
		boat.maxCompression = boat.maxExtension = 20.0f;
		boat.maxSteerAngle = 30.0f;
		boat.waterFactor = 10.0f;
		// With both cleared, a step is an ordinary one; a test that wants the first step after a
		// reset sets firstEngineFrame to 1 itself.
		boat.settleTimer = 0.0f;
		boat.firstEngineFrame = 0;
		return boat;
	}

	lumora::scene::ISceneNode* giveNode()
	{
		// The fixture owns the node and drops it in TearDown; a test only lends it to a boat.
		mNodes.push_back(new lumora::scene::CEmptySceneNode());
		return mNodes.back();
	}

	void seat(Boat& boat, E_SEAT driver)
	{
		// The casts give the branches of the conditional one common pointer type; SEAT_NONE passes
		// a null driver.
		boat.setDriver(driver == SEAT_PLAYER ? static_cast<LevelObject*>(&mPlayer)
					   : driver == SEAT_COMPUTER ? static_cast<LevelObject*>(&mComputer)
											: nullptr);
	}

	static void move(Boat& boat, float vx, float vy)
	{
		// The body and the vehicle's own copies must agree, since the driving code keeps both.
		// Equal velocity and prevVelocity mean no acceleration since the last step.
		boat.body->SetLinearVelocity(physics::b2Vec2(vx, vy));
		boat.body->SetAngularVelocity(0.0f);
		boat.velocity.set(vx, vy, 0.0f);
		boat.prevVelocity = boat.velocity;
		boat.speed = std::sqrt(vx * vx + vy * vy);
	}

	Player mPlayer;
	Character mComputer;
	std::vector<std::unique_ptr<Boat>> mBoats;
	std::vector<lumora::scene::ISceneNode*> mNodes;
};

TEST_F(BoatTest, TheFirstStepAfterAResetFloatsEveryContactOnTheSurface)
{
	Boat& boat = addBoat(kWaterX, 0.0f, -100.0f);
	boat.getPhysicAttributes()->waterLevel = -100.0f;
	for (int j = 0; j < 4; ++j)
	{
		// The contacts start on the harbour bed and falling, far from the surface, so only the
		// reset can bring them up with no vertical speed.
		boat.wheels[j].contactPoint.Z = -400.0f;
		boat.wheels[j].verticalSpeed = -500.0f;
		boat.wheels[j].grounded = 0;
	}
	boat.firstEngineFrame = 1;
	boat.stepDriving(kStep);
	for (int j = 0; j < 4; ++j)
	{
		const lumora::core::vector3df& cp = boat.wheels[j].contactPoint;
		const float at[3] = {cp.X, cp.Y, cp.Z};
		const float surface = boat.getPhysicAttributes()->getWaterHeight(at);
		// The surface has waves, so the height is asked for at the contact's own place; the
		// contact rests 10 above it.
		EXPECT_NEAR(cp.Z, surface + 10.0f, 1e-3f) << j;
		// The still level of -100 plus 10 gives -90, with up to 15 either way for the wave.
		EXPECT_NEAR(cp.Z, -90.0f, 15.0f + 1e-3f) << j;
		EXPECT_EQ(boat.wheels[j].verticalSpeed, 0.0f) << j;
	}
	EXPECT_EQ(boat.firstEngineFrame, 0);

	// Later steps let the contacts move: gravity pulls, the water under them pushes back.
	for (int j = 0; j < 4; ++j)
		boat.wheels[j].contactPoint.Z = -300.0f;
	boat.stepDriving(kStep);
	for (int j = 0; j < 4; ++j)
		EXPECT_GT(boat.wheels[j].verticalSpeed, 0.0f) << j;
}

TEST_F(BoatTest, ThePropellerTakesTwoSecondsEachWayAndGatesTheInputsOnceAFrame)
{
	Boat& boat = addBoat(kWaterX, 0.0f, -100.0f);
	boat.propellerNode = giveNode();
	seat(boat, SEAT_PLAYER);
	boat.propellerState = Boat::EP_SPINNING_UP;
	struct SCase
	{
		float ms; // since the driver entered
		int state;
		// While spinning up the rate is 0.03 x ms / 2000, so 500 ms gives 0.0075. At 2000 ms it
		// reaches 0.03 and the state changes; later time adds nothing.
		float rate;
	} const up[] = {{500.0f, Boat::EP_SPINNING_UP, 0.0075f}, {1000.0f, Boat::EP_SPINNING_UP, 0.015f},
					{1999.0f, Boat::EP_SPINNING_UP, 0.029985f}, {2000.0f, Boat::EP_RUNNING, 0.03f},
					{4000.0f, Boat::EP_RUNNING, 0.03f}};
	float elapsed = 0.0f;
	for (const SCase& c : up)
	{
		// animateParts takes the time since the last call, so the running total is subtracted: the
		// calls get 500, 500, 999, 1 and 2000 ms.
		boat.animateParts(c.ms - elapsed);
		elapsed = c.ms;
		EXPECT_EQ(boat.propellerState, c.state) << c.ms;
		EXPECT_NEAR(boat.propellerRate, c.rate, 1e-6f) << c.ms;
	}

	// Half way up the throttle, the steering and the drive force take half, once a frame: the
	// second sub-step keeps them.
	struct SGate
	{
		const char* what;
		int state;
		float rate;
		bool propeller;
		// While spinning up the share is rate / 0.03, so 0.015 gives 0.5. Spinning down it is 0
		// although the rate is still 0.02, because the state decides before the rate does.
		float share;
	} const gates[] = {
		{"half way up", Boat::EP_SPINNING_UP, 0.015f, true, 0.5f},
		{"running", Boat::EP_RUNNING, 0.03f, true, 1.0f},
		{"spinning down", Boat::EP_SPINNING_DOWN, 0.02f, true, 0.0f},
		{"no propeller: ungated", Boat::EP_SPINNING_UP, 0.0f, false, 1.0f},
	};
	for (const SGate& g : gates)
	{
		Boat& b = addBoat(kWaterX, 1000.0f, -100.0f);
		b.propellerNode = g.propeller ? giveNode() : nullptr;
		seat(b, SEAT_PLAYER);
		b.propellerState = g.state;
		b.propellerRate = g.rate;
		b.throttle = 0.8f;
		b.steerAmount = 0.6f;
		b.driveForce = 1000.0f;
		b.stepDriving(kStep);
		EXPECT_NEAR(b.throttle, 0.8f * g.share, 1e-6f) << g.what;
		EXPECT_NEAR(b.driveForce, 1000.0f * g.share, 1e-3f) << g.what;
		// The force is twice the gated drive force along -y, the boat's front: half of 1000 gives
		// -1000.
		EXPECT_NEAR(b.driveForceVector[1], -2000.0f * g.share, 1e-2f) << g.what;
		b.stepDriving(kStep);
		// A gate applied again would turn the throttle of 0.4 into 0.2.
		EXPECT_NEAR(b.throttle, 0.8f * g.share, 1e-6f) << g.what << ", second sub-step";
		b.propellerNode = nullptr;
	}

	// The driver gone, it runs down in 2 s and stays stopped.
	boat.propellerState = Boat::EP_SPINNING_DOWN;
	// The rate is still 0.03 from the run up, so one second takes off half and the next brings it
	// to exactly 0.
	boat.animateParts(1000.0f);
	EXPECT_NEAR(boat.propellerRate, 0.015f, 1e-6f);
	boat.animateParts(1000.0f);
	EXPECT_EQ(boat.propellerState, Boat::EP_STOPPED);
	EXPECT_EQ(boat.propellerRate, 0.0f);
	boat.animateParts(1000.0f);
	EXPECT_EQ(boat.propellerRate, 0.0f);
}

TEST_F(BoatTest, OnLandOnlyAnAmphibiousBoatDrivesAndTheOtherCrawlsAgainstItsMotion)
{
	struct SCase
	{
		const char* what;
		// The boats of earlier cases stay in the world, which is really stepped here; 1000 game
		// units keep the hulls apart so that Box2D does not push them.
		float x;
		float z;
		std::uint8_t amphibious;
		bool drive;
		float dragShare; // of the drag force, against the motion
	} const cases[] = {
		{"beached", 0.0f, 0.0f, 0, false, 3.75f},
		{"amphibious on land", 1000.0f, 0.0f, 1, true, 0.0f},
		{"afloat", kWaterX, -250.0f, 0, true, 0.0f},
	};
	for (const SCase& c : cases)
	{
		Boat& boat = addBoat(c.x, 0.0f, c.z);
		boat.amphibious = c.amphibious;
		boat.getPhysicAttributes()->waterLevel = c.z < 0.0f ? -100.0f : 0.0f;
		if (c.z < 0.0f)
			for (int j = 0; j < 4; ++j)
				boat.wheels[j].grounded = 0; // afloat: the contacts, 220 down, are under any wave
		seat(boat, SEAT_COMPUTER);
		boat.dragForce = 600.0f;
		boat.driveForce = 1000.0f;
		boat.steerAmount = 1.0f;
		move(boat, 0.0f, -1.0f);
		boat.stepDriving(kStep);
		// The drive and drag are forces, which change the velocity only when the world steps.
		PhysicAttributes::world()->Step(kStep, 10);
		// Force / mass x time: the beached boat loses 3.75 x 600 / 1000 / 60 = 0.0375 of its
		// speed, ending at -0.9625. The driving ones gain 2 x 1000 / 1000 / 60 = 0.0333, ending at
		// -1.0333.
		const float drag = c.dragShare * 600.0f / kMass * kStep;
		const float drive = c.drive ? 2.0f * 1000.0f / kMass * kStep : 0.0f;
		EXPECT_NEAR(boat.body->GetLinearVelocity().y, -1.0f + drag - drive, 1e-3f) << c.what;
		// Without drive the steering also loses a quarter in the step.
		EXPECT_FLOAT_EQ(boat.steerAmount, c.drive ? 1.0f : 0.75f) << c.what;
	}
}

TEST_F(BoatTest, GripIsMinusHalfForAComputerAndMinusOnePointTwoOtherwiseAtBothEnds)
{
	struct SCase
	{
		const char* what;
		E_SEAT driver;
		float k;
	} const cases[] = {
		{"nobody", SEAT_NONE, -1.2f},
		{"player", SEAT_PLAYER, -1.2f},
		{"computer", SEAT_COMPUTER, -0.5f},
	};
	for (const SCase& c : cases)
	{
		Boat& boat = addBoat(kWaterX, 0.0f, -100.0f);
		seat(boat, c.driver);
		move(boat, 1.0f, 0.0f);
		boat.stepDriving(kStep);
		// Front and rear each take k x 0.15 of the slide.
		EXPECT_NEAR(boat.body->GetLinearVelocity().x, 1.0f + 2.0f * c.k * 0.15f, 1e-4f) << c.what;
		EXPECT_NEAR(boat.body->GetLinearVelocity().y, 0.0f, 1e-4f) << c.what;
		EXPECT_EQ(boat.drift, 0.0f) << c.what;
	}

	// Steered, the rear axis turns the other way and further than the front one: a slide along
	// the chassis's forward axis meets grip at both ends, and the rear's is the larger.
	Boat& boat = addBoat(kWaterX, 2000.0f, -100.0f);
	seat(boat, SEAT_PLAYER);
	// An angle of 0.5 turns the front axis by 0.3 of it, 0.15, and the rear one by 0.7 of it,
	// 0.35.
	boat.frontSteerAngle = 0.5f;
	move(boat, 0.0f, -1.0f);
	boat.stepDriving(kStep);
	// The sine counts twice: once for the part of the slide across the axis, once for the part of
	// the grip that points back along y. The two ends together slow the boat from -1 to about
	// -0.975.
	const float front = std::sin(0.15f) * std::sin(0.15f);
	const float rear = std::sin(0.35f) * std::sin(0.35f);
	EXPECT_NEAR(boat.body->GetLinearVelocity().y, -1.0f + 1.2f * 0.15f * (front + rear), 1e-4f);
}

TEST_F(BoatTest, FrontContactsNeverExtendAndCompressUpToAHundredBeyondTheMaximum)
{
	// The road is at 0; the contact sits at z, the ground above it compresses.
	struct SCase
	{
		const char* what;
		// Compression is the ground height less the contact's z. At -50 it is 50, which the front
		// keeps and the back cuts to its limit of 20; at -500 the front stops at 120. At 50 it is
		// negative: the back extends by its limit of 20 and the front stays at 0.
		float z;
		float front;
		float back;
	} const cases[] = {
		{"hanging 50 below the hull's rest", 50.0f, 0.0f, -20.0f},
		{"pressed 50", -50.0f, 50.0f, 20.0f},
		{"pressed 500", -500.0f, 120.0f, 20.0f},
	};
	for (const SCase& c : cases)
	{
		Boat& boat = addBoat();
		for (int j = 0; j < 4; ++j)
		{
			boat.wheels[j].contactPoint.Z = c.z;
			boat.wheels[j].grounded = 0;
			boat.wheels[j].verticalSpeed = 0.0f;
		}
		boat.stepDriving(kStep);
		for (int j = 0; j < 4; ++j)
			EXPECT_FLOAT_EQ(boat.wheels[j].compression, j < 2 ? c.front : c.back) << c.what << ", contact " << j;
		// Below the ground a contact is put on it.
		if (c.z < 0.0f)
			for (int j = 0; j < 4; ++j)
			{
				EXPECT_FLOAT_EQ(boat.wheels[j].contactPoint.Z, 0.0f) << c.what;
				EXPECT_EQ(boat.wheels[j].grounded, 1) << c.what;
			}
	}
}

TEST_F(BoatTest, TheWakeStandsAtItsFirstFrameBelowAFifthOfTopSpeedAndScrubsAbove)
{
	struct SCase
	{
		const char* what;
		float speed;
		float z;
		bool water;
		// The time is (speed - 20) / (100 - 20) x 500, half of the clip at top speed: 60 gives 40
		// / 80 x 500 = 250.
		int at;
	} const cases[] = {
		{"slow", 19.0f, -100.0f, true, 0},
		{"half way from a fifth to the top", 60.0f, -100.0f, true, 250},
		{"at the top", 100.0f, -100.0f, true, 500},
		{"fast but on land", 60.0f, 0.0f, false, 0},
	};
	for (const SCase& c : cases)
	{
		Boat& boat = addBoat(c.water ? kWaterX : 0.0f, 0.0f, c.z);
		lumora::scene::ISceneNode* wake = giveNode();
		auto* animator = new CountingAnimator();
		auto* clip = new HeldClip();
		animator->setTimelineCtrl(clip);
		wake->addAnimator(animator);
		boat.wakeNodes[0] = wake;
		// Hidden first, so that the visibility check proves syncFromPhysics showed the wake, on
		// land as well.
		wake->setVisible(false);
		move(boat, 0.0f, -c.speed);
		boat.syncFromPhysics();
		EXPECT_TRUE(wake->isVisible()) << c.what;
		EXPECT_EQ(clip->at, c.at) << c.what;
		// Held at the first frame, the animator is applied within the call; when scrubbing, only
		// the clip is moved and the count stays 0.
		EXPECT_EQ(animator->applied, c.at == 0 ? 1 : 0) << c.what;
		boat.wakeNodes[0] = nullptr;
		animator->drop();
		clip->drop();
	}
}

TEST_F(BoatTest, TheWaterSoundRisesInPitchAndLoudnessWithSpeed)
{
	struct SCase
	{
		float speed;
		float pitch;
		// The share follows (speed - 2) / 16, so 10 gives 0.5, and is capped at 1 from 18. The
		// pitch climbs by 0.0375 per unit of speed up to 10 and by 0.0125 beyond, capped at 1.1.
		float share;
	} const cases[] = {
		{4.0f, 0.775f, 0.125f},
		{10.0f, 1.0f, 0.5f},
		{14.0f, 1.05f, 0.75f},
		{18.0f, 1.1f, 1.0f},
		{40.0f, 1.1f, 1.0f},
	};
	for (const SCase& c : cases)
	{
		EXPECT_NEAR(Boat::waterSoundPitch(c.speed), c.pitch, 1e-5f) << c.speed;
		EXPECT_NEAR(Boat::waterSoundShare(c.speed), c.share, 1e-6f) << c.speed;
	}
}

TEST_F(BoatTest, TheStrandedPropertyAnswersOffTheWaterWhenStill)
{
	struct SCase
	{
		const char* what;
		int metatype;
		float x;
		float z;
		float speed;
		// Each false case differs from the first in one respect: its speed, its place or its
		// metatype.
		bool stranded;
	} const cases[] = {
		{"still on land", 22, 0.0f, 0.0f, 0.0f, true},
		{"crawling on land", 22, 0.0f, 0.0f, 1.0f, false},
		{"still afloat", 22, kWaterX, -100.0f, 0.0f, false},
		{"metatype 96 never", 96, 0.0f, 0.0f, 0.0f, false},
	};
	for (const SCase& c : cases)
	{
		Boat& boat = addBoat(c.x, 0.0f, c.z);
		boat.setMetatype(c.metatype);
		boat.speed = c.speed;
		EXPECT_EQ(boat.queryProperty(Boat::kStrandedProperty), c.stranded) << c.what;
	}
}

TEST_F(BoatTest, TheHullLeansIntoATurnWithinItsLimitAndAStandingBoatIsUpright)
{
	Boat& boat = addBoat(kWaterX, 0.0f, -100.0f);
	seat(boat, SEAT_PLAYER);
	for (int j = 0; j < 4; ++j)
		boat.wheels[j].contactPoint.Z = -100.0f;
	// Full speed ahead, full steering one way: the lean grows towards 0.35 but stops at 0.225.
	for (int step = 0; step < 600; ++step)
	{
		// The motion is set again in each round so that the speed stays at the top while the lean
		// builds up over ten seconds.
		move(boat, 0.0f, -100.0f);
		boat.steerDirection = 1;
		boat.steerAmount = 1.0f;
		boat.lastStepTime = kStep;
		boat.updateChassisFrame();
	}
	EXPECT_NEAR(boat.rotationDegrees.Z, 0.225f, 1e-5f);
	boat.steerDirection = 0;
	boat.updateChassisFrame();
	// Without steering the lean eases back, so one call only has to lower it; a standing boat
	// below is upright at once.
	EXPECT_LT(boat.rotationDegrees.Z, 0.225f);

	move(boat, 0.0f, 0.0f);
	boat.updateChassisFrame();
	EXPECT_EQ(boat.rotationDegrees.Z, 0.0f);

	// An amphibious hull stays rigid.
	boat.amphibious = 1;
	move(boat, 0.0f, -100.0f);
	boat.steerDirection = 1;
	boat.updateChassisFrame();
	EXPECT_EQ(boat.rotationDegrees.Z, 0.0f);

	// Tipped beyond a quarter turn: the pitch stops at it and the contacts stop moving.
	boat.wheels[0].contactPoint.Z = boat.wheels[1].contactPoint.Z = 1000.0f;
	// The front contacts are now 1100 above the back ones over a length of 400, far steeper than
	// the limit. The vertical speeds are set so that their clearing can be seen.
	for (int j = 0; j < 4; ++j)
		boat.wheels[j].verticalSpeed = 100.0f;
	boat.updateChassisFrame();
	// The limit is pi / 4, or 45 degrees, given in radians.
	EXPECT_NEAR(boat.rotationDegrees.Y, 0.7853982f, 1e-5f);
	for (int j = 0; j < 4; ++j)
		EXPECT_EQ(boat.wheels[j].verticalSpeed, 0.0f) << j;
}

TEST_F(BoatTest, AStillBoatUnderTheSurfaceStaysAfloatWhereACarWouldSink)
{
	// Nobody's, stopped, wholly under the surface: the base's damage step sinks such a vehicle.
	Boat& boat = addBoat(kWaterX, 0.0f, -300.0f);
	boat.getPhysicAttributes()->waterLevel = -100.0f;
	// Without this the test could pass merely because the boat did not count as being on water.
	ASSERT_TRUE(boat.isOnWater());
	move(boat, 0.0f, 0.0f);
	// The boat is 200 below the still level, so it keeps its full health only if its own damage
	// step leaves out the sinking.
	boat.updateDamage(16.0f);
	EXPECT_EQ(boat.getHealth(), 100);
	EXPECT_FALSE(boat.isDead());
}
} // namespace boattest
