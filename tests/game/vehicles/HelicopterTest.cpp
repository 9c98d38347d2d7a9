/*
 * Exercises a helicopter's rotor, landing points, blade contacts, crash response, inputs and
 * resets on a model assembled from named nodes, without loading a mesh. SetUp clears the static
 * state the tests share and redirects the rotor sounds into one recorded list; addHelicopter then
 * builds the node tree, binds it and makes the chassis, in that order. Most tests call the
 * helicopter's entry points directly and read its public fields afterwards. Rotor time passes only
 * as runRotor feeds it 60-Hz frames, and a single test steps the physics world so that the engine
 * itself reports the contact. TearDown destroys the helicopters first, then puts the shared state
 * back.
 */
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <physics/Box2D.h>

#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/VehicleTutorial.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "VehicleDriveFixture.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/CEmptySceneNode.h"

// Helicopters over a model of plain named nodes, their chassis in the test's physics world.
namespace helicoptertest
{
using lumora::core::aabbox3df;
using lumora::core::vector3df;

// Model units, 100 to one physics unit: the circle in the physics world has radius 5 and the hub's
// y of 20 becomes 0.2.
constexpr float kRotorRadius = 500.0f;
constexpr float kRotorHeight = 250.0f;
constexpr float kFrameMs = 1000.0f / 60.0f;
// These two only have to differ from each other and agree with the categories SetUp registers for
// them, 8 for the character and 3 for the car.
constexpr int kCharacterMetatype = 231;
constexpr int kCarMetatype = 232;
//! A searching helicopter: its rotor carries the sensor circle.
constexpr int kSearchMetatype = 62;

//! A plain node with the box it is given.
class BoxNode : public lumora::scene::CEmptySceneNode
{
public:
	// Writes the inherited box directly, so a node without any mesh still has an extent. The rotor
	// radius the tests expect, 500, is half the width of the box given to the main rotor node.
	explicit BoxNode(const aabbox3df& box) { Box = box; }
};

//! A character or prop standing where the test puts its box; it records the hit it takes.
class Target : public LevelObject
{
public:
	// Replaces the damage handling altogether: the hit is stored and no health changes, so a test
	// counts entries in hits instead of comparing health.
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		hits.push_back({amount, kind, source});
		return 1;
	}
	// Hands out the member itself, so a box assigned after construction is what the next caller
	// sees.
	const aabbox3df* getBoundingBox() override { return &box; }

	struct SHit
	{
		int amount, kind;
		LevelObject* source;
	};
	std::vector<SHit> hits;
	aabbox3df box;
};

//! What the rotor sounds did, in order.
struct SSoundCall
{
	std::string what;
	int id, slot, fadeMs;
	// Compares all four members, the slot included. A test that does not care about slots has to
	// compare the fields one by one.
	bool operator==(const SSoundCall&) const = default;
};
// The sound hooks are plain function pointers with no room for a fixture pointer, so the record
// lives in a static that the hooks and the tests both reach. It outlives each test, which is why
// SetUp empties it.
std::vector<SSoundCall>& soundCalls()
{
	static std::vector<SSoundCall> calls;
	return calls;
}
int recordPlay(int id, bool loop, int fadeInMs)
{
	// The slot is the index of the call in the record, and stops take an index too. After start
	// (0), loop (1) and a stop (2), the next sound played gets slot 3. Clearing the record starts
	// the slots at 0 again.
	const int slot = static_cast<int>(soundCalls().size());
	soundCalls().push_back({loop ? "loop" : "play", id, slot, fadeInMs});
	return slot;
}
void recordStop(int id, int slot, int fadeOutMs)
{
	soundCalls().push_back({"stop", id, slot, fadeOutMs});
}

// Owns the helicopters and the pilot. Everything else it prepares is static or a singleton, so
// each piece set in SetUp needs its counterpart in TearDown or it leaks into the next test.
class HelicopterTest : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		// The tables are emptied before the two categories are registered; the other way round the
		// reset would drop them.
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kCharacterMetatype, 8);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		Helicopter::rotorSoundOps = {&recordPlay, &recordStop};
		soundCalls().clear();
		VehicleTutorial::clearAll();
		StoryManager::getInstance()->firstFlags = 0;
		MenuManager::getInstance().closeAllMenus(true);
	}
	void TearDown() override
	{
		// The helicopters go while the base fixture is still up, since their bodies belong to its
		// physics world.
		mHelicopters.clear();
		Helicopter::resetRotorSoundOps();
		VehicleTutorial::clearAll();
		StoryManager::getInstance()->firstFlags = 0;
		ScriptManager::getInstance()->inCinematic = false;
		MenuManager::getInstance().closeAllMenus(true);
		LevelObject::resetModelTables();
		VehicleDriveTest::TearDown();
	}

	static lumora::scene::ISceneNode* child(lumora::scene::ISceneNode* parent, const char* name, const vector3df& at,
											const aabbox3df& box = aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f))
	{
		// A new node starts with one reference held by its creator. addChild takes the parent's
		// own, so the drop leaves the parent as the owner and the returned pointer is valid as
		// long as the parent keeps the child.
		auto* node = new BoxNode(box);
		node->setName(name);
		node->setPosition(at);
		parent->addChild(node);
		node->drop();
		return node;
	}

	//! An enabled, vulnerable helicopter at the origin with its model; the chassis comes from
	//! createPhysics or, when asked, from the reset that makes a missing body.
	Helicopter& addHelicopter(bool withRotor = true, bool bodyFromReset = false, int metatype = kSearchMetatype)
	{
		// Each helicopter has its own heap allocation, so a reference returned earlier stays valid
		// when the vector grows. They pile up at the origin until the vector is cleared, which
		// matters to a test that steps the world.
		mHelicopters.push_back(std::make_unique<Helicopter>());
		Helicopter& heli = *mHelicopters.back();
		heli.setMetatype(metatype);
		heli.setFlags(LevelObject::kFlagEnabled | Vehicle::kFlagVulnerable);
		auto* model = new lumora::scene::CEmptySceneNode();
		heli.setSceneNode(model);
		model->drop();
		lumora::scene::ISceneNode* root =
			child(model, Helicopter::kRootNodeName, {0.0f, 0.0f, 0.0f}, aabbox3df(-125.0f, -450.0f, 0.0f, 125.0f, 450.0f, 300.0f));
		if (withRotor)
			child(root, Helicopter::kMainRotorNodeName, {0.0f, 20.0f, kRotorHeight},
				  aabbox3df(-kRotorRadius, -kRotorRadius, 0.0f, kRotorRadius, kRotorRadius, 5.0f));
		// The four points average to x = 0 and y = (-150 - 150 + 160 + 160) / 4 = 5, the centroid
		// the landing point test expects. The first two, at negative y, are the front pair.
		child(root, Helicopter::kTailRotorNodeName, {10.0f, 420.0f, 150.0f});
		const vector3df points[Helicopter::kWheelCount] = {
			{100.0f, -150.0f, 0.0f}, {-100.0f, -150.0f, 0.0f}, {100.0f, 160.0f, 0.0f}, {-100.0f, 160.0f, 0.0f}};
		for (int i = 0; i < Helicopter::kWheelCount; ++i)
			child(root, Helicopter::kPointNodeNames[i], points[i]);
		// Brings the absolute transforms of the whole tree up to date before the nodes are bound
		// and the chassis is made from them.
		model->updateAbsolutePosition(true);
		heli.bindModelNodes();
		// Has to be set before either way of making the chassis, because the body is expected to
		// weigh exactly this much.
		heli.mass = 2000;
		if (bodyFromReset)
			heli.resetState();
		else
			heli.createPhysics();
		return heli;
	}

	static physics::b2CircleShape* rotorCircle(const Helicopter& heli)
	{
		// Being a sensor and being a circle are both required, so no solid chassis shape can
		// match. Null means the chassis has no rotor circle, which is the expected result for a
		// model without a main rotor.
		for (physics::b2Shape* shape = heli.body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
			if (shape->IsSensor() && shape->GetType() == physics::e_circleShape)
				return static_cast<physics::b2CircleShape*>(shape);
		return nullptr;
	}

	//! The rotor's updates of that many ms of 60-Hz frames.
	static void runRotor(Helicopter& heli, float ms)
	{
		// Rounds to whole frames rather than truncating, so a float quotient just under a whole
		// number does not lose one: 1000 ms is 60 frames and 983.33 ms is 59.
		for (long i = std::lround(ms / kFrameMs); i > 0; --i)
			heli.animateParts(kFrameMs);
	}

	LevelObject& pilot()
	{
		mPilot.setMetatype(kCharacterMetatype);
		return mPilot;
	}

	std::vector<std::unique_ptr<Helicopter>> mHelicopters;
	LevelObject mPilot;
	menus_test::SPackMenus mMenus;
};

// Both ways of making a chassis must end with the same sensor circle, while a model without the
// rotor node must give a radius of 0, no circle and exactly one warning.
TEST_F(HelicopterTest, EveryFreshChassisWithAMainRotorCarriesTheRotorCircle)
{
	struct Case
	{
		const char* name;
		bool withRotor, bodyFromReset;
	};
	const Case cases[] = {{"created with the model", true, false},
						  {"made by the reset", true, true},
						  {"no main rotor", false, false}};
	for (const Case& c : cases)
	{
		// Opened before the helicopter is built, because the warning about the missing node comes
		// while it is being built.
		LogCapture log(lumora::ELL_WARNING);
		Helicopter& heli = addHelicopter(c.withRotor, c.bodyFromReset);
		ASSERT_NE(heli.body, nullptr) << c.name;
		physics::b2CircleShape* circle = rotorCircle(heli);
		if (!c.withRotor)
		{
			EXPECT_EQ(circle, nullptr) << c.name;
			EXPECT_FLOAT_EQ(heli.rotorRadius, 0.0f) << c.name;
			EXPECT_TRUE(log.contains("Helis_00-mesh", lumora::ELL_WARNING)) << c.name;
			EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
			continue;
		}
		ASSERT_NE(circle, nullptr) << c.name;
		EXPECT_FLOAT_EQ(heli.rotorRadius, kRotorRadius) << c.name;
		EXPECT_FLOAT_EQ(circle->GetRadius(), kRotorRadius / 100.0f) << c.name;
		EXPECT_FLOAT_EQ(circle->GetLocalPosition().y, 0.2f) << c.name;
		EXPECT_EQ(circle->GetFilterData().categoryBits, 1) << c.name;
		EXPECT_EQ(circle->GetFilterData().maskBits, 0xFFFF) << c.name;
		EXPECT_EQ(circle->GetUserData(), nullptr) << c.name;
		// The circle weighs nothing: the chassis keeps the mass it was given.
		EXPECT_FLOAT_EQ(heli.body->GetMass(), 2000.0f) << c.name;
	}
}

TEST_F(HelicopterTest, LandingPointsComeFromEveryNodeAndAPlacementKeepsTheHeight)
{
	Helicopter& heli = addHelicopter();
	const vector3df expected[Helicopter::kWheelCount] = {
		{100.0f, -150.0f, 0.0f}, {-100.0f, -150.0f, 0.0f}, {100.0f, 160.0f, 0.0f}, {-100.0f, 160.0f, 0.0f}};
	for (int i = 0; i < Helicopter::kWheelCount; ++i)
		EXPECT_EQ(heli.wheels[i].attachPoint, expected[i]) << "point " << i;
	EXPECT_EQ(heli.wheelCentroid, vector3df(0.0f, 5.0f, 0.0f));

	// The body lives in a flat world, so only x and y reach it, divided by 100: 1200 becomes 12
	// and -300 becomes -3. The height of 740 is kept in the contact points, from which the
	// altitude must agree.
	heli.setPosition(vector3df(1200.0f, -300.0f, 740.0f));
	for (int i = 0; i < Helicopter::kWheelCount; ++i)
		EXPECT_FLOAT_EQ(heli.wheels[i].contactPoint.Z, 740.0f) << "point " << i;
	EXPECT_FLOAT_EQ(heli.getAltitude(), 740.0f);
	EXPECT_FLOAT_EQ(heli.body->GetPosition().x, 12.0f);
	EXPECT_FLOAT_EQ(heli.body->GetPosition().y, -3.0f);
}

TEST_F(HelicopterTest, TheRotorSpinsUpInTwoSecondsAndScalesNothingOnceRunning)
{
	Helicopter& heli = addHelicopter();
	// The driver is assigned before the enter event here, and removed before the exit event in the
	// test of a leaving driver.
	heli.setDriver(&pilot());
	heli.onDriverEnter();
	EXPECT_EQ(heli.rotorState, Helicopter::ERS_SPINNING_UP);
	ASSERT_EQ(soundCalls().size(), 1u);
	EXPECT_EQ(soundCalls()[0], (SSoundCall{"play", Helicopter::kRotorStartSound, 0, 0}));

	struct Step
	{
		float untilMs;
		int state;
		float rate;
	};
	// The rate climbs by 0.015 a second to 0.03. One frame short of two seconds it has had 119 of
	// 120 frames, 0.03 x 119 / 120 = 0.02975, and the state must still be spinning up; the next
	// frame makes it running.
	const Step steps[] = {{1000.0f, Helicopter::ERS_SPINNING_UP, 0.015f},
						  {2000.0f - kFrameMs, Helicopter::ERS_SPINNING_UP, 0.02975f},
						  {2000.0f, Helicopter::ERS_RUNNING, 0.03f},
						  {3000.0f, Helicopter::ERS_RUNNING, 0.03f}};
	float ran = 0.0f;
	for (const Step& s : steps)
	{
		// The times in the table are absolute, so only the difference from the previous row is
		// run.
		runRotor(heli, s.untilMs - ran);
		ran = s.untilMs;
		EXPECT_EQ(heli.rotorState, s.state) << "at " << s.untilMs << " ms";
		EXPECT_NEAR(heli.rotorRate, s.rate, 1e-4f) << "at " << s.untilMs << " ms";
	}
	// At full rate the start sound plays out and the loop takes over, once.
	EXPECT_EQ(heli.rotorStartSoundSlot, -1);
	ASSERT_EQ(soundCalls().size(), 2u);
	EXPECT_EQ(soundCalls()[1], (SSoundCall{"loop", Helicopter::kRotorLoopSound, 1, 0}));
	EXPECT_EQ(heli.rotorLoopSoundSlot, 1);
	// The main rotor turned by the rate times the time.
	EXPECT_GT(std::fabs(heli.frontWheelSpin), 0.0f);
}

TEST_F(HelicopterTest, ALeavingDriverFadesTheStartIntoTheStopAndTheRotorRunsDown)
{
	struct Case
	{
		const char* name;
		float runMs;
		std::vector<SSoundCall> onExit;
	};
	const Case cases[] = {
		{"during the start sound",
		 500.0f,
		 {{"stop", Helicopter::kRotorStartSound, 0, 500}, {"play", Helicopter::kRotorStopSound, 1, 500}}},
		{"while running",
		 2500.0f,
		 {{"stop", Helicopter::kRotorLoopSound, 1, 0}, {"play", Helicopter::kRotorStopSound, 3, 0}}},
	};
	for (const Case& c : cases)
	{
		// Slots are indices into this record, so each case needs it empty for its start sound to
		// get slot 0.
		soundCalls().clear();
		Helicopter& heli = addHelicopter();
		heli.setDriver(&pilot());
		heli.onDriverEnter();
		runRotor(heli, c.runMs);
		const float rate = heli.rotorRate;
		// Marks where the exit's own calls begin; the number of sounds before it differs between
		// the cases.
		const std::size_t before = soundCalls().size();
		// The stick is pushed off centre first, so that the zeros checked after the exit prove it
		// was cleared.
		heli.steerInput2 = 0.4f;
		heli.auxInputValue = -0.7f;
		heli.setDriver(nullptr);
		heli.onDriverExit();
		const std::vector<SSoundCall> exitCalls(soundCalls().begin() + static_cast<long>(before), soundCalls().end());
		ASSERT_EQ(exitCalls.size(), c.onExit.size()) << c.name;
		for (std::size_t i = 0; i < exitCalls.size(); ++i)
		{
			// Kind, id and fade are compared separately and the slot is left out, so the slots
			// written in the table do not affect the result.
			EXPECT_EQ(exitCalls[i].what, c.onExit[i].what) << c.name << " call " << i;
			EXPECT_EQ(exitCalls[i].id, c.onExit[i].id) << c.name << " call " << i;
			EXPECT_EQ(exitCalls[i].fadeMs, c.onExit[i].fadeMs) << c.name << " call " << i;
		}
		EXPECT_EQ(heli.rotorState, Helicopter::ERS_SPINNING_DOWN) << c.name;
		EXPECT_EQ(heli.steerInput2, 0.0f) << c.name;
		EXPECT_EQ(heli.auxInputValue, 0.0f) << c.name;
		// Down at the same half-rate a second it came up at.
		runRotor(heli, rate / 0.015f * 1000.0f - 50.0f);
		// The run-down time follows from the rate reached. After 500 ms the rate is 0.0075, which
		// takes 30 frames to lose; the 450 ms run above covers 27 of them, so the rotor is still
		// turning, and the 100 ms below, 6 frames, carry it past zero and must leave exactly 0.
		EXPECT_EQ(heli.rotorState, Helicopter::ERS_SPINNING_DOWN) << c.name;
		runRotor(heli, 100.0f);
		EXPECT_EQ(heli.rotorState, Helicopter::ERS_STOPPED) << c.name;
		EXPECT_EQ(heli.rotorRate, 0.0f) << c.name;
		// Coming to rest ends with a stop for the loop sound in both cases, even where the driver
		// left before the loop had begun.
		EXPECT_EQ(soundCalls().back().what, "stop") << c.name;
		EXPECT_EQ(soundCalls().back().id, Helicopter::kRotorLoopSound) << c.name;
	}
}

TEST_F(HelicopterTest, TheFirstFlightShowsItsTutorialOnceWhoeverDrives)
{
	MenuManager& menus = MenuManager::getInstance();
	struct Case
	{
		const char* name;
		bool tutorialsOn, cinematic;
		bool shown;
	};
	// The order matters: the shown mark persists from case to case. The first two must leave it
	// unset for the third to show the tutorial, and the fourth relies on the third having set it.
	const Case cases[] = {{"tutorials off", false, false, false},
						  {"in a cinematic", true, true, false},
						  {"first flight", true, false, true},
						  {"second flight", true, false, false}};
	LevelObject stranger;
	for (const Case& c : cases)
	{
		StoryManager::getInstance()->firstFlags = c.tutorialsOn ? 1 : 0;
		ScriptManager::getInstance()->inCinematic = c.cinematic;
		menus.setTutorialTexts(-1, -1);
		menus.closeAllMenus(true);
		// An open menu to begin with tells the outcomes apart: the list must hold only the
		// tutorial when it is shown, and still the map when it is not.
		menus.pushMenu("Map", true);
		Helicopter& heli = addHelicopter();
		heli.setDriver(&stranger);
		heli.onDriverEnter();
		EXPECT_EQ(menus.getTutorialTitleId(), c.shown ? Helicopter::kTutorialTitle : -1) << c.name;
		EXPECT_EQ(menus.getTutorialBodyId(), c.shown ? Helicopter::kTutorialBody : -1) << c.name;
		EXPECT_EQ(menus_test::openMenuNames(), c.shown ? std::vector<std::string>{"Tutorial"} : std::vector<std::string>{"Map"})
			<< c.name;
	}
	// The flight has a mark of its own; showing its tutorial must not use up the one for the first
	// ride.
	EXPECT_EQ(VehicleTutorial::firstFlightShown, 1);
	EXPECT_EQ(VehicleTutorial::firstRideShown, 0);
	EXPECT_STREQ(VehicleTutorial::kSaveTags[VehicleTutorial::EVT_FIRST_FLIGHT], "THEL");
}

TEST_F(HelicopterTest, BladesScratchOnWallsKillCharactersAndHitVehiclesInTheirHeightRange)
{
	// The hub stands at (0, 20, 250); contacts are in physics units.
	struct Case
	{
		const char* name;
		enum
		{
			WALL,
			CHARACTER,
			VEHICLE
		} other;
		// Multiplied by 100 these give the contact in model units. From the hub at (0, 20), x =
		// 3.0 is 300 away and inside the radius of 500, while x = 5.2 is 520 away and outside it.
		float cx, cy;
		float targetTop;        // character box or vehicle body box top (z)
		int rotorState;
		// The two counts differ by case: a wall costs the helicopter 1, a character costs it
		// nothing but takes a hit, and a vehicle damages both sides.
		int heliDamage, otherHits;
	};
	// The blade turns at height 250. Boxes start at 0, so tops of 300 and 400 enclose that height
	// while 180 and 200 stay under it. A rotor still spinning up must already count as dangerous.
	const Case cases[] = {
		{"wall within the rotor", Case::WALL, 3.0f, 0.2f, 0.0f, Helicopter::ERS_RUNNING, 1, 0},
		{"wall beyond the rotor", Case::WALL, 5.2f, 0.2f, 0.0f, Helicopter::ERS_RUNNING, 0, 0},
		{"rotor at rest", Case::WALL, 3.0f, 0.2f, 0.0f, Helicopter::ERS_STOPPED, 0, 0},
		{"character under the blade", Case::CHARACTER, 3.0f, 0.2f, 300.0f, Helicopter::ERS_SPINNING_UP, 0, 1},
		{"character below the blade", Case::CHARACTER, 3.0f, 0.2f, 180.0f, Helicopter::ERS_RUNNING, 0, 0},
		{"vehicle holding the blade", Case::VEHICLE, 3.0f, 0.2f, 400.0f, Helicopter::ERS_RUNNING, 1, 1},
		{"vehicle below the blade", Case::VEHICLE, 3.0f, 0.2f, 200.0f, Helicopter::ERS_RUNNING, 0, 0},
	};
	for (const Case& c : cases)
	{
		Helicopter& heli = addHelicopter();
		LevelObject& driver = pilot();
		heli.setDriver(&driver);
		heli.rotorState = c.rotorState;
		const int health = heli.getHealth();
		int otherHits = 0;
		Target character;
		if (c.other == Case::WALL)
			heli.onSensorContact(nullptr, c.cx, c.cy, nullptr);
		else if (c.other == Case::CHARACTER)
		{
			character.setMetatype(kCharacterMetatype);
			// The contact at (300, 20) lies inside this box in x and y, so only the top decides
			// whether the blade meets the character.
			character.box = aabbox3df(250.0f, 0.0f, 0.0f, 350.0f, 50.0f, c.targetTop);
			heli.onSensorContact(&character, c.cx, c.cy, nullptr);
			otherHits = static_cast<int>(character.hits.size());
			if (otherHits == 1)
			{
				// The amount is 0, so it is the kind, 9, that marks this as a blade hit. The
				// source must be the driver, not the helicopter.
				EXPECT_EQ(character.hits[0].amount, 0) << c.name;
				EXPECT_EQ(character.hits[0].kind, 9) << c.name;
				EXPECT_EQ(character.hits[0].source, &driver) << c.name;
			}
		}
		else
		{
			// A car 3 m off along x; its body node's box reaches the given top above its feet.
			DriveTestVehicle& car = addVehicle(300.0f, 0.0f);
			car.setMetatype(kCarMetatype);
			car.setFlags(LevelObject::kFlagEnabled | Vehicle::kFlagVulnerable);
			auto* node = new BoxNode(aabbox3df(-90.0f, -135.0f, 0.0f, 90.0f, 135.0f, c.targetTop));
			car.setSceneNode(node);
			node->drop();
			const int carHealth = car.getHealth();
			// The vehicle case also passes the car's own shape as the last argument; the other two
			// pass null there.
			heli.onSensorContact(&car, c.cx, c.cy, car.body->GetShapeList());
			// Here the count is health lost, not calls received, because the car is a real vehicle
			// and not a recording target.
			otherHits = carHealth - car.getHealth();
		}
		EXPECT_EQ(health - heli.getHealth(), c.heliDamage) << c.name;
		EXPECT_EQ(otherHits, c.otherHits) << c.name;
	}
}

TEST_F(HelicopterTest, ARunningRotorThatTheWorldFindsOnAWallScratchesTheHelicopter)
{
	// A wall 3 m east of the hub: inside the rotor's reach, clear of the chassis.
	physics::b2BodyDef wallDef;
	wallDef.position.Set(4.0f, 0.0f);
	physics::b2Body* wall = PhysicAttributes::world()->CreateBody(&wallDef);
	physics::b2PolygonDef box;
	// The wall spans x from 3.5 to 4.5, so its near face is well within the rotor's reach of 5.
	// The body is given no mass and therefore stays static.
	box.SetAsBox(0.5f, 2.0f);
	wall->CreateShape(&box);
	for (int state : {Helicopter::ERS_STOPPED, Helicopter::ERS_RUNNING})
	{
		// The chassis made by the reset, as a helicopter taken back into play gets it.
		Helicopter& heli = addHelicopter(true, true);
		// Set after the build, so the state under test is the one in force when the world steps.
		heli.rotorState = state;
		const int health = heli.getHealth();
		PhysicAttributes::world()->Step(1.0f / 60.0f, 8);
		if (state == Helicopter::ERS_STOPPED)
			EXPECT_EQ(heli.getHealth(), health) << "a rotor at rest hits nothing";
		else
			EXPECT_LT(heli.getHealth(), health) << "the blades scrape the wall";
		// Removes this helicopter before the next state is tried, so that only one rotor at a time
		// reaches the wall.
		mHelicopters.clear();
	}
	// The test made this body directly in the world, so it also has to destroy it.
	PhysicAttributes::world()->DestroyBody(wall);
}

TEST_F(HelicopterTest, AHelicopterOnItsSideIgnoresItsSensorContacts)
{
	Helicopter& heli = addHelicopter();
	heli.rotorState = Helicopter::ERS_RUNNING;
	// A quarter turn about the y axis, the one the nose points along, lays the helicopter on its
	// side. The transform must be refreshed afterwards for the new attitude to show in the
	// absolute position.
	heli.getSceneNode()->setRotation(lumora::core::quaternion(0.0f, 1.5707964f, 0.0f));
	heli.getSceneNode()->updateAbsolutePosition(true);
	const int health = heli.getHealth();
	// This contact is only 50 units from the upright hub, where a running rotor would scratch on a
	// wall, so it is the attitude that must keep the health unchanged.
	heli.onSensorContact(nullptr, 0.5f, 0.2f, nullptr);
	EXPECT_EQ(heli.getHealth(), health);
}

TEST_F(HelicopterTest, SegmentPlaneCrossingsCountTheEndsAndPolygonsEitherWinding)
{
	// Plane coefficients for ax + by + cz + d = 0, here z = 100. The segment from the origin to
	// (200, 0, 200) crosses halfway, at x = 100; the one ending at z = 100 meets it exactly at its
	// end, x = 50.
	const float top[4] = {0.0f, 0.0f, 1.0f, -100.0f};
	struct SegmentCase
	{
		const char* name;
		vector3df a, b;
		bool hit;
		float x;
	};
	const SegmentCase segments[] = {
		{"through", {0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 200.0f}, true, 100.0f},
		{"ends on it", {0.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 100.0f}, true, 50.0f},
		{"short of it", {0.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 90.0f}, false, 0.0f},
		{"parallel", {0.0f, 0.0f, 50.0f}, {100.0f, 0.0f, 50.0f}, false, 0.0f},
	};
	for (const SegmentCase& s : segments)
	{
		vector3df at(-1.0f, -1.0f, -1.0f);
		EXPECT_EQ(Helicopter::intersectSegmentPlane(top, s.a, s.b, at), s.hit) << s.name;
		if (s.hit)
		{
			EXPECT_NEAR(at.X, s.x, 1e-4f) << s.name;
		}
	}

	const physics::b2Vec2 ccw[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
	const physics::b2Vec2 cw[4] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
	struct PointCase
	{
		physics::b2Vec2 p;
		bool inside;
	};
	// Points on an edge (1, 0.3) and on a corner (1, 1) count as inside, and 0.01 beyond the edge
	// is already out. Both windings must give the same answers.
	const PointCase points[] = {{{0.0f, 0.0f}, true}, {{1.0f, 0.3f}, true}, {{1.0f, 1.0f}, true},
								{{1.01f, 0.0f}, false}, {{-3.0f, 0.5f}, false}};
	for (const PointCase& p : points)
	{
		EXPECT_EQ(Helicopter::isPointInPolygon(ccw, 4, p.p), p.inside) << p.p.x << ", " << p.p.y;
		EXPECT_EQ(Helicopter::isPointInPolygon(cw, 4, p.p), p.inside) << p.p.x << ", " << p.p.y;
	}
	EXPECT_FALSE(Helicopter::isPointInPolygon(ccw, 2, {0.0f, -1.0f})) << "two vertices enclose nothing";

	// The reference side of y = x (reference (0, 5), above it) and of the vertical x = 2.
	const Helicopter::SReferenceLine diagonal{0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 5.0f};
	// A vertical line has no finite slope, so a test written as y = mx + b could not handle it.
	const Helicopter::SReferenceLine vertical{2.0f, 0.0f, 2.0f, 7.0f, 5.0f, 1.0f};
	struct SideCase
	{
		const Helicopter::SReferenceLine* line;
		int count;
		float x, y;
		bool onReferenceSide;
	};
	// A point on the line, (2, 2), counts as being on the reference side. With a count of 0 there
	// is no line to be behind, so (4, -3), rejected with a count of 1, is accepted.
	const SideCase sides[] = {{&diagonal, 1, -3.0f, 4.0f, true},  {&diagonal, 1, 4.0f, -3.0f, false},
							  {&diagonal, 1, 2.0f, 2.0f, true},   {&diagonal, 0, 4.0f, -3.0f, true},
							  {&vertical, 1, 9.0f, -40.0f, true}, {&vertical, 1, 1.0f, 3.0f, false}};
	for (const SideCase& c : sides)
	{
		const float point[2] = {c.x, c.y};
		EXPECT_EQ(Helicopter::isOnReferenceSide(*c.line, c.count, point), c.onReferenceSide) << c.x << ", " << c.y;
	}
}

TEST_F(HelicopterTest, CrashSoundsIgnoreTheImpactAndHitsKickTheNoseOrTail)
{
	Helicopter& heli = addHelicopter();
	// Ten tries at each speed, because any id of the range is acceptable; neither a crawl nor 400
	// km/h may leave the range.
	for (float kmh : {1.0f, 80.0f, 400.0f})
		for (int i = 0; i < 10; ++i)
		{
			const int character = heli.chooseCrashSound(kmh, 8, nullptr);
			EXPECT_TRUE(character >= 221 && character <= 223) << character;
			const int other = heli.chooseCrashSound(kmh, 3, nullptr);
			EXPECT_TRUE(other >= 300 && other <= 302) << other;
		}

	// Facing -y: a hit moving along -y comes from ahead and lifts the front points, capped at 700.
	const vector3df direction = heli.getDirection();
	// All points start grounded, so the zeros below show that the kick releases all four,
	// including the rear pair that gains no speed.
	for (WheelRecord& wheel : std::span<WheelRecord>(heli.wheels, 4))
		wheel.grounded = 1;
	heli.applyImpactToWheels(direction * -20.0f, 20.0f);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_FLOAT_EQ(heli.wheels[i].verticalSpeed, i < 2 ? 300.0f : 0.0f) << "point " << i;
		EXPECT_EQ(heli.wheels[i].grounded, 0) << "point " << i;
	}
	// The opposite direction reaches the rear points, which had no speed after the first hit, and
	// the strength of 100 runs into the cap.
	heli.applyImpactToWheels(direction * 100.0f, 100.0f);
	EXPECT_FLOAT_EQ(heli.wheels[2].verticalSpeed, 700.0f);
	heli.applyImpactToWheels(direction, std::nanf(""));
	EXPECT_FLOAT_EQ(heli.wheels[2].verticalSpeed, 700.0f) << "an impact that is not finite kicks nothing";
}

TEST_F(HelicopterTest, TheHaltKeepsTheInputsAndTheTurnAndTheFrameClearsThem)
{
	Helicopter& heli = addHelicopter();
	heli.body->SetLinearVelocity(physics::b2Vec2(3.0f, -2.0f));
	heli.body->SetAngularVelocity(0.7f);
	heli.throttle = 0.5f;
	heli.throttleInput = 0.5f;
	heli.steerInput = 0.3f;
	heli.wheels[2].verticalSpeed = 40.0f;
	// The halt clears the linear velocity and the points' vertical speeds. The spin of 0.7 and the
	// driver's inputs must survive it.
	heli.onEvent(0);
	EXPECT_FLOAT_EQ(heli.body->GetLinearVelocity().x, 0.0f);
	EXPECT_FLOAT_EQ(heli.body->GetAngularVelocity(), 0.7f);
	EXPECT_FLOAT_EQ(heli.throttleInput, 0.5f);
	EXPECT_FLOAT_EQ(heli.steerInput, 0.3f);
	EXPECT_FLOAT_EQ(heli.wheels[2].verticalSpeed, 0.0f);

	heli.setStickInput(1.2f, 0.8f);
	heli.steerAmount = 0.4f;
	heli.reverseValue = 0.2f;
	// The per-frame sync is what uses up the inputs: stick, throttle, reverse and steering all
	// read 0 afterwards, so they have to be given again each frame.
	heli.syncFromPhysics();
	EXPECT_EQ(heli.stickAngle, 0.0f);
	EXPECT_EQ(heli.tilt, 0.0f);
	EXPECT_EQ(heli.throttle, 0.0f);
	EXPECT_EQ(heli.reverseValue, 0.0f);
	EXPECT_EQ(heli.steerAmount, 0.0f);

	heli.setStickInput(std::nanf(""), INFINITY);
	EXPECT_EQ(heli.stickAngle, 0.0f);
	EXPECT_EQ(heli.tilt, 0.0f);
	// The control handler holds the player's ride as a vehicle: the helicopter's own keeping runs.
	Vehicle& ride = heli;
	// Each value is checked on its own: the finite angle is kept while the NaN beside it becomes
	// 0.
	ride.setStickInput(0.5f, std::nanf(""));
	EXPECT_EQ(heli.stickAngle, 0.5f);
	EXPECT_EQ(heli.tilt, 0.0f);
}
TEST_F(HelicopterTest, EveryResetPutsTheStickAndRotorAtRestAndLeavesTheSounds)
{
	struct Case
	{
		const char* name;
		void (*reset)(Helicopter&);
	};
	// Lambdas without captures convert to the plain function pointer in the table. The last case
	// clears the enabled flag before spawning, because that is the state it is about.
	const Case cases[] = {{"reactivated", [](Helicopter& h) { h.onActivate(); }},
						  {"enabled", [](Helicopter& h) { h.enable(); }},
						  {"spawned out of play",
						   [](Helicopter& h) {
							   h.setFlags(h.getFlags() & ~LevelObject::kFlagEnabled);
							   h.spawn();
						   }}};
	for (const Case& c : cases)
	{
		Helicopter& heli = addHelicopter();
		heli.rotorState = Helicopter::ERS_RUNNING;
		heli.rotorRate = 0.03f;
		// A recognisable slot that must still be there after the reset. Together with the empty
		// sound record it shows that a reset neither stops a sound nor forgets its slot.
		heli.rotorLoopSoundSlot = 2;
		heli.setStickInput(0.7f, 1.0f);
		heli.prevTilt = 0.6f;
		c.reset(heli);
		EXPECT_EQ(heli.rotorState, Helicopter::ERS_STOPPED) << c.name;
		EXPECT_EQ(heli.rotorRate, 0.0f) << c.name;
		EXPECT_EQ(heli.stickAngle, 0.0f) << c.name;
		EXPECT_EQ(heli.tilt, 0.0f) << c.name;
		EXPECT_EQ(heli.prevTilt, 0.0f) << c.name;
		EXPECT_EQ(heli.rotorLoopSoundSlot, 2) << c.name;
		EXPECT_TRUE(soundCalls().empty()) << c.name;
	}
}
} // namespace helicoptertest
