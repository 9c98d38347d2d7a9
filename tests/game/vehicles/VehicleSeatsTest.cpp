// The doors of a vehicle played through door animators read from written door files, the door a
// character takes (rays through a Box2D world), the nearest door node, the seats and occupants.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Moto.h"
#include "Game/World/PhysicsBodyData.h"
#include "VehicleDoorAnimators.h"
#include "VehicleDoorNodes.h"
#include "VehicleDriveFixture.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "game/audio/SoundTestSupport.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace vehicleseatstest
{
using lumora::core::vector3df;

//! The door bytes of one side: closed, closing, open requested.
struct SDoor
{
	// Plain ints, so a row such as {1, 0, 1} fills them in order and a mismatch prints as numbers.
	int closed, closing, requested;
};

SDoor doorOf(const Vehicle& v, bool left)
{
	return left ? SDoor{v.leftDoorClosed, v.leftDoorClosing, v.leftDoorOpenRequested}
				: SDoor{v.rightDoorClosed, v.rightDoorClosing, v.rightDoorOpenRequested};
}

void expectDoor(const Vehicle& v, bool left, SDoor want, const char* when)
{
	const SDoor got = doorOf(v, left);
	EXPECT_EQ(got.closed, want.closed) << when;
	EXPECT_EQ(got.closing, want.closing) << when;
	EXPECT_EQ(got.requested, want.requested) << when;
}

//! A stand-in for a character: a position and, when given, a body of its own.
class Walker : public LevelObject
{
public:
	// Not owned: a body made by box() is also in the fixture's list and is destroyed from there.
	physics::b2Body* body = nullptr;
	physics::b2Body* getPhysicsBody() override { return body; }
};

class VehicleSeats : public VehicleDriveTest
{
protected:
	void TearDown() override
	{
		// The boxes are destroyed through the physics world, so they go before the base fixture
		// takes down its own state.
		clearBoxes();
		VehicleDriveTest::TearDown();
	}

	void clearBoxes()
	{
		for (physics::b2Body* body : mBodies)
		{
			// Box2D does not own user data, so what box() allocated is deleted here, and before
			// DestroyBody, after which the body can no longer be asked for it.
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			PhysicAttributes::world()->DestroyBody(body);
		}
		// Emptying the list lets a test call this between its cases and TearDown call it again
		// without destroying a body twice.
		mBodies.clear();
	}

	//! A car at the origin with doors 100 units to either side (left +x) at height 40.
	DriveTestVehicle& car()
	{
		DriveTestVehicle& v = addVehicle(0.0f, 0.0f, false);
		v.hasDoors = 1;
		mNodes.place(v, vector3df(100, 0, 40), vector3df(-100, 0, 40));
		return v;
	}

	//! A standing box (game units: centre, half sizes), 0 to 200 high.
	physics::b2Body* box(float x, float y, float hx, float hy)
	{
		physics::b2BodyDef def;
		// The physics world is scaled down by 100: a box at x 60 with half size 10 stands at 0.6
		// and reaches from 0.5 to 0.7.
		def.position.Set(x / 100.0f, y / 100.0f);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		body->SetUserData(new PhysicsBodyData(nullptr, 0.0f, 200.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef shape;
		shape.SetAsBox(hx / 100.0f, hy / 100.0f);
		// The body is given no mass, so Box2D treats it as static and it stays where it was
		// placed.
		body->CreateShape(&shape);
		mBodies.push_back(body);
		return body;
	}

	VehicleDoorAnimators mDoors;
	VehicleDoorNodes mNodes;
	std::vector<physics::b2Body*> mBodies;
};

TEST_F(VehicleSeats, DoorsOpenCloseAndExitThroughTheirClipsAndEndInTheCallbacks)
{
	DriveTestVehicle& v = car();
	mDoors.attach(v);

	v.openDoor(true);
	expectDoor(v, true, {1, 0, 1}, "opening: still shut until the clip ends");
	EXPECT_EQ(v.lastDoorAnimation, 0);
	// 900 ms stop short of the clip's end; the next 200 make 1100 and pass it, so the change to
	// open can only come from the end of the clip.
	mDoors.advanceBy(900);
	expectDoor(v, true, {1, 0, 1}, "900 ms into the 1000 ms clip");
	mDoors.advanceBy(200);
	expectDoor(v, true, {0, 0, 1}, "open");
	// The state names the side: 1 for the left door open, 0 for both shut, and 2 for the right one
	// further down.
	EXPECT_EQ(v.getDoorState(), 1);
	expectDoor(v, false, {1, 0, 0}, "the other door is not touched");

	// The request byte stays 1 for the whole closing and is cleared only when the clip ends,
	// together with closing.
	v.closeDoor(true);
	expectDoor(v, true, {0, 1, 1}, "closing");
	EXPECT_EQ(v.lastDoorAnimation, 1);
	mDoors.advanceBy(1100);
	expectDoor(v, true, {1, 0, 0}, "shut");
	EXPECT_EQ(v.getDoorState(), 0);

	v.startExitAnimation(false);
	expectDoor(v, false, {0, 0, 0}, "the exit clip opens the door at once");
	EXPECT_EQ(v.lastDoorAnimation, 2);
	EXPECT_EQ(v.getDoorState(), 2);
	// 1100 ms would have finished an open or close clip, so a door still open here shows the
	// longer exit clip playing; 500 more make 1600, past its 1500.
	mDoors.advanceBy(1100);
	expectDoor(v, false, {0, 0, 0}, "1100 ms into the 1500 ms clip");
	mDoors.advanceBy(500);
	expectDoor(v, false, {1, 0, 0}, "the exit clip ends shut");
}

TEST_F(VehicleSeats, ADoorToldToCloseWhileOpeningEndsClosedAndTheRateSetsTheLength)
{
	DriveTestVehicle& v = car();
	mDoors.attach(v);
	v.openDoor(false);
	mDoors.advanceBy(400);
	// Only 400 ms of the open clip have played. Its end must no longer count, or the door would
	// finish open with its request still set.
	v.closeDoor(false);
	mDoors.advanceBy(1100);
	expectDoor(v, false, {1, 0, 0}, "the close clip ended");

	const struct
	{
		float rate;
		unsigned stillOpening; // ms after which the door is not open yet
		// The 1000 ms open clip is divided by the rate: 0.5 gives 2000 ms, between 1800 and 2100,
		// and 2.0 gives 500, between 400 and 600. For 0 and -1 the limits are those of rate 1.
		unsigned open;         // ms after which it is
	} cases[] = {{0.5f, 1800, 2100}, {2.0f, 400, 600}, {0.0f, 900, 1100}, {-1.0f, 900, 1100}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.rate);
		// Shuts the door left open by the previous case. The rate is back at 1 by then, so 1100 ms
		// are enough for the close clip.
		v.closeDoor(true);
		mDoors.advanceBy(1100);
		v.doorAnimationRate = c.rate;
		v.openDoor(true);
		mDoors.advanceBy(c.stillOpening);
		EXPECT_FALSE(v.isDoorOpen(true));
		mDoors.advanceBy(c.open - c.stillOpening);
		EXPECT_TRUE(v.isDoorOpen(true)) << "a rate that never moves plays at 1";
		v.doorAnimationRate = 1.0f;
	}
}

TEST_F(VehicleSeats, ADoorFileWithoutAClipLogsItOnceAndLeavesTheDoorClosed)
{
	const struct
	{
		const char* missing;
		void (Vehicle::*operation)(bool);
		// Set for the close case, where a door that was shut from the start would make the final
		// closed state prove nothing.
		bool openFirst;
	} cases[] = {{"car_open_door", &Vehicle::openDoor, false},
				 {"car_close_door", &Vehicle::closeDoor, true},
				 {"car_exit_car", &Vehicle::startExitAnimation, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.missing);
		std::vector<std::string> clips;
		// Leaves out just the clip under test; the close case still needs the open clip to get its
		// door open first.
		for (const std::string& clip : VehicleDoorAnimators::allClips())
			if (clip != c.missing)
				clips.push_back(clip);
		DriveTestVehicle& v = car();
		mDoors.attach(v, clips);
		if (c.openFirst)
		{
			v.openDoor(true);
			mDoors.advanceBy(1100);
			ASSERT_TRUE(v.isDoorOpen(true));
		}
		// Capturing starts after the set-up, so the count covers just the two calls below; the
		// second must not log again.
		LogCapture log(lumora::ELL_WARNING);
		(v.*c.operation)(true);
		(v.*c.operation)(true);
		mDoors.advanceBy(2000);
		expectDoor(v, true, {1, 0, 0}, "closed");
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
		EXPECT_TRUE(log.contains(v.leftDoorAnimFile)) << log.text();
		EXPECT_TRUE(log.contains(c.missing)) << log.text();
		// The other side has every clip and still works.
		v.openDoor(false);
		mDoors.advanceBy(1100);
		EXPECT_TRUE(v.isDoorOpen(false));
	}
}

TEST_F(VehicleSeats, AVehicleWithoutDoorAnimatorsIgnoresTheDoorOperations)
{
	Moto moto;
	Boat boat;
	for (Vehicle* v : {static_cast<Vehicle*>(&moto), static_cast<Vehicle*>(&boat)})
	{
		v->openDoor(true);
		v->startExitAnimation(false);
		v->closeDoor(true);
		v->closeBothDoors();
		expectDoor(*v, true, {1, 0, 0}, "left");
		expectDoor(*v, false, {1, 0, 0}, "right");
		// Opening, closing and exiting record 0, 1 and 2 here, so 999999 shows that no clip was
		// started.
		EXPECT_EQ(v->lastDoorAnimation, 999999);
		// The callback gets a null animator, which must not be taken for either door.
		Vehicle::onDoorAnimationEnd(nullptr, v);
		expectDoor(*v, true, {1, 0, 0}, "after a stray callback");
	}
}

//! A sound table up to the door sounds; only 284 (shut) and 285 (open) have files.
std::vector<std::string> doorSoundNames()
{
	std::vector<std::string> names;
	// The position in the list is the sound's id, so the names before 284 are needed as
	// placeholders to put the last two in the right places.
	for (int id = 0; id <= 285; ++id)
		names.push_back("sfx_" + std::to_string(id) + ".wav");
	return names;
}

TEST_F(VehicleSeats, DoorsSoundAsTheyOpenAndShutAndARestoresTwoClosingsAreSilent)
{
	ASSERT_TRUE(haveTools({"sox"}));
	soundtest::SoundRig rig{doorSoundNames(), {{"sfx_284.wav", 0.2}, {"sfx_285.wav", 0.2}}};
	ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
	SoundManager* sounds = SoundManager::getInstance();
	sounds->loadSounds();
	auto quiet = [&] {
		for (int i = 0; i < 10; ++i) // 0.33 s: past the end of the 0.2 s sounds
		{
			rig.tick();
			sounds->Update(33.0);
		}
		// Besides giving the answer, the ten updates let earlier sounds run out, so a later check
		// cannot mistake an old sound for a new one.
		return !sounds->isSoundPlaying(284) && !sounds->isSoundPlaying(285);
	};
	{
		DriveTestVehicle& v = car();
		// The door files have to be in the rig's data tree before the animators are attached.
		mDoors.writeTo(rig.tree.data);
		mDoors.attach(v);
		v.openDoor(true);
		EXPECT_TRUE(sounds->isSoundPlaying(285)) << "opening";
		EXPECT_FALSE(sounds->isSoundPlaying(284));
		mDoors.advanceBy(1100);
		v.closeDoor(true);
		EXPECT_FALSE(sounds->isSoundPlaying(284)) << "not while the door swings shut";
		mDoors.advanceBy(1100);
		EXPECT_TRUE(sounds->isSoundPlaying(284)) << "shut";
		ASSERT_TRUE(quiet());

		// What a repair does: two silent closings, then the next shut door is heard again.
		v.doorSoundSkips = 2;
		// Both doors are shut already, yet closing them still counts: each uses up one skip, 2
		// down to 0.
		v.closeBothDoors();
		mDoors.advanceBy(1100);
		EXPECT_FALSE(sounds->isSoundPlaying(284));
		EXPECT_EQ(v.doorSoundSkips, 0);
		v.startExitAnimation(false);
		EXPECT_TRUE(sounds->isSoundPlaying(285)) << "the exit clip opens the door";
		// 1600 ms pass the end of the 1500 ms exit clip, which is when the door falls shut and is
		// heard.
		mDoors.advanceBy(1600);
		EXPECT_TRUE(sounds->isSoundPlaying(284));
		ASSERT_TRUE(quiet());

		// A vehicle without doors of its own (a byte the kinds set) plays neither.
		v.hasDoors = 0;
		v.openDoor(true);
		mDoors.advanceBy(1100);
		v.closeDoor(true);
		mDoors.advanceBy(1100);
		EXPECT_TRUE(quiet());
		EXPECT_EQ(v.doorSoundSkips, 0) << "never below 0";
	}
	soundtest::resetAudio();
}

TEST_F(VehicleSeats, ChooseDoorTakesTheClearDoorTheCharacterIsNearer)
{
	enum E_BLOCK
	{
		NONE,
		LEFT,
		RIGHT,
		BOTH,
		NO_NODE,
		OWN_BODY_RIGHT
	};
	const struct
	{
		const char* what;
		float x; // the character's position along the car's width (left +x)
		E_BLOCK block;
		// 1 is the left door, 2 the right and 0 no door at all.
		int door;
	} cases[] = {
		{"nearer the right, both clear", -150.0f, NONE, 2},
		{"nearer the left, both clear", 150.0f, NONE, 1},
		{"equal distance", 0.0f, NONE, 1},
		{"nearer the left, left blocked", 150.0f, LEFT, 2},
		{"nearer the right, right blocked", -150.0f, RIGHT, 1},
		{"both blocked", 0.0f, BOTH, 0},
		{"a door node missing", -150.0f, NO_NODE, 0},
		{"the character itself stands in the right path", -60.0f, OWN_BODY_RIGHT, 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		DriveTestVehicle& v = car();
		Walker walker;
		walker.setPosition(vector3df(c.x, 300.0f, 0.0f));
		// The box covers x 50 to 70, between the car's centre and the left door node at 100, so it
		// cuts off that door without touching the node. The right box mirrors it.
		if (c.block == LEFT || c.block == BOTH)
			box(60.0f, 0.0f, 10.0f, 10.0f);
		if (c.block == RIGHT || c.block == BOTH)
			box(-60.0f, 0.0f, 10.0f, 10.0f);
		// The same box as in the RIGHT case, but now it belongs to the character: the rays must
		// pass over it, so door 2 is still taken.
		if (c.block == OWN_BODY_RIGHT)
			walker.body = box(-60.0f, 0.0f, 10.0f, 10.0f);
		// The left node is the one removed while the character is nearer the right, so the 0 shows
		// that both nodes are required.
		if (c.block == NO_NODE)
			v.leftDoorNode = nullptr;
		EXPECT_EQ(v.chooseDoor(&walker), c.door);
		// Every car stands at the origin, so a box left behind would block the next case too.
		clearBoxes();
	}
}

TEST_F(VehicleSeats, TheNearestDoorNodeTakesTheRightOnEqualDistanceAndZeroesTheHeight)
{
	DriveTestVehicle& v = car();
	const struct
	{
		vector3df point;
		bool left;
	} cases[] = {{{0, 50, 70}, false}, {{10, 50, 70}, true}, {{-10, 50, 70}, false}};
	for (const auto& c : cases)
	{
		// The call changes its argument, so each case hands it a copy. At x 10 the left node is 90
		// away across the car and the right one 110, hence left; at 0 they tie and the right wins,
		// unlike in chooseDoor.
		vector3df point = c.point;
		EXPECT_EQ(v.getNearestDoorNode(point), c.left ? v.leftDoorNode : v.rightDoorNode) << c.point.X;
		EXPECT_EQ(point.Z, 0.0f);
	}
	v.rightDoorNode = nullptr;
	vector3df point(0, 0, 5);
	EXPECT_EQ(v.getNearestDoorNode(point), nullptr);
	// The height is zeroed even when a node is missing and null is returned.
	EXPECT_EQ(point.Z, 0.0f);
}

TEST_F(VehicleSeats, SeatsGiveTheirDoorAndOccupantsLeaveHoles)
{
	DriveTestVehicle& v = car();
	EXPECT_EQ(v.getSeatDoorPosition(1), vector3df(100, 0, 40));
	EXPECT_EQ(v.getSeatDoorPosition(2), vector3df(-100, 0, 40));
	// Only seats 1 and 2 have a door; other numbers give the zero vector, as does a seat whose
	// node is missing.
	for (int seat : {0, 3, -1})
		EXPECT_EQ(v.getSeatDoorPosition(seat), vector3df(0, 0, 0)) << seat;
	v.rightDoorNode = nullptr;
	EXPECT_EQ(v.getSeatDoorPosition(2), vector3df(0, 0, 0));

	// Made-up addresses: they work only because occupants are stored and compared here, not
	// dereferenced.
	auto* a = reinterpret_cast<Character*>(0x10);
	auto* b = reinterpret_cast<Character*>(0x20);
	v.addOccupant(a);
	v.addOccupant(b);
	v.addOccupant(a);
	// Removing clears both entries of a to null and keeps the length at 3. The next b goes to the
	// end instead of into a hole, and is accepted although b is already listed.
	v.removeOccupant(a);
	v.addOccupant(b);
	const std::vector<Character*> want = {nullptr, b, nullptr, b};
	EXPECT_EQ(v.occupants, want);
}
} // namespace vehicleseatstest
