/*
 * Tests how a vehicle is pinned and released, how it starts on a road, and where its chassis
 * corners and wheel frame lie. The road tests load massRoadMesh first and then name a triangle in
 * the vehicle's body record, because snapToRoad goes by that record. The other tests use the
 * fixture's plain world. The vehicles have no model, so they face -y until the body is turned.
 */
#include <cmath>
#include <limits>

#include "VehicleDriveFixture.h"

#include <physics/Box2D.h>

#include "Game/Scripts/ScriptManager.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"
#include "game/world/NavMeshFixtures.h"

namespace
{
// The mass a pinned body must have, in place of its usual 1000.
constexpr float kMassRoadPinned = 8388608.0f;

// One road triangle along +x from the origin (lane byte: two lanes, edge 0 -> 1) and one whose
// lane edge runs across it (three lanes, edge 2 -> 1).
NavMeshWriter massRoadMesh()
{
	// The two triangles share no corner and lie 4000 units apart, so each lane layout can be
	// tested alone.
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {4000, 0, 0}, c[3] = {0, 4000, 0};
	w.addTriangleAt(0, a, b, c, 0, 0x80 | 0x2);
	// Edge 2 -> 1 runs from f to e, falling diagonally from (8000, 4000) to (12000, 0).
	const std::int32_t d[3] = {8000, 0, 0}, e[3] = {12000, 0, 0}, f[3] = {8000, 4000, 0};
	w.addTriangleAt(0, d, e, f, 0, 0xC0 | 0x10);
	return w;
}

// Puts the vehicle's first body record on triangle tri of group 0.
void placeOnRoadTriangle(Vehicle& v, int tri)
{
	PhysicAttributes* attributes = new PhysicAttributes;
	attributes->create(1, v.body, false);
	attributes->records[0].navGroup = 0;
	// The record holds three times the triangle's number: triangle 1 is stored as 3.
	attributes->records[0].navTriangle = static_cast<std::uint16_t>(3 * tri);
	v.setPhysicAttributes(attributes);
}
} // namespace

// halts counts how often the vehicle was stopped, which shows whether a call did anything: pinning
// and releasing add one each, and repeating either adds none.
TEST_F(VehicleDriveTest, ImmovableRaisesTheMassOnceAndRestoreGivesItBack)
{
	DriveTestVehicle& v = addVehicle();
	v.makeImmovable();
	v.makeImmovable();
	EXPECT_EQ(v.halts, 1) << "the second call does nothing at all";
	EXPECT_EQ(v.immovable, 1);
	EXPECT_FLOAT_EQ(v.body->GetMass(), kMassRoadPinned);
	// The inertia grows by the same factor as the mass, 8388608 / 1000 = 8388.608, to about 16.42
	// million. Neighbouring floats are a whole 1 apart at that size, hence the tolerance.
	EXPECT_NEAR(v.body->GetInertia(), 8388.608f * kInertia, 1.0f);

	// Both mass and inertia must come back, or the body would still resist turning as if pinned.
	v.restoreMass();
	EXPECT_EQ(v.halts, 2);
	EXPECT_EQ(v.immovable, 0);
	EXPECT_FLOAT_EQ(v.body->GetMass(), kMass);
	EXPECT_FLOAT_EQ(v.body->GetInertia(), kInertia);
	v.restoreMass();
	EXPECT_EQ(v.halts, 2) << "a movable vehicle is left alone";

	// Without a body the flag is still set and the vehicle halted.
	DriveTestVehicle& bodiless = addVehicle(0.0f, 0.0f, false);
	bodiless.makeImmovable();
	EXPECT_EQ(bodiless.immovable, 1);
	EXPECT_EQ(bodiless.halts, 1);
}

TEST_F(VehicleDriveTest, ImmovableNeverDividesByAMissingSavedMass)
{
	DriveTestVehicle& v = addVehicle();
	// The inertia is scaled by the pinned mass over the saved one, so a saved mass of 0 must not
	// reach the division. The body is still pinned.
	v.savedMass.mass = 0.0f;
	v.makeImmovable();
	EXPECT_TRUE(std::isfinite(v.body->GetInertia()));
	EXPECT_FLOAT_EQ(v.body->GetMass(), kMassRoadPinned);
}

TEST_F(VehicleDriveTest, SkippingScriptsOnlyHaltsTheVehicle)
{
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->skipRequested = true;
	DriveTestVehicle& v = addVehicle();
	v.makeImmovable();
	// The script manager is shared, so the request is withdrawn before the checks and cannot reach
	// later tests.
	scripts->skipRequested = false;
	EXPECT_EQ(v.immovable, 0);
	EXPECT_EQ(v.halts, 1);
	EXPECT_FLOAT_EQ(v.body->GetMass(), kMass);
}

TEST_F(VehicleDriveTest, RoadStartSpeedByClassAndScriptLimit)
{
	loadRoad(massRoadMesh());
	struct Case
	{
		const char* name;
		int vehicleClass;
		bool limit;
		float cruise, speed, cruiseAfter;
	};
	// Class 6 gets speed 0 but keeps its cruise speed of 3. With the limit flag the cruise speed
	// of 12.5 becomes the start speed; without it, 20 is replaced by 8.
	const Case cases[] = {
		{"class 6 stands", 6, false, 3.0f, 0.0f, 3.0f},
		{"a script limit is the start speed", 2, true, 12.5f, 12.5f, 12.5f},
		{"otherwise 8", 2, false, 20.0f, 8.0f, 8.0f},
	};
	for (const Case& c : cases)
	{
		// snapToRoad changes the speeds, so each case starts with a new vehicle.
		DriveTestVehicle& v = addVehicle(100.0f, 100.0f);
		placeOnRoadTriangle(v, 0);
		v.vehicleClass = c.vehicleClass;
		v.cruiseSpeed = c.cruise;
		if (c.limit)
			v.vehicleFlags |= Vehicle::kSpeedLimit;
		v.snapToRoad();
		EXPECT_FLOAT_EQ(v.speed, c.speed) << c.name;
		EXPECT_FLOAT_EQ(v.cruiseSpeed, c.cruiseAfter) << c.name;
		// Without a model the vehicle faces -y.
		EXPECT_FLOAT_EQ(v.body->GetLinearVelocity().y, -c.speed) << c.name;
		EXPECT_FLOAT_EQ(v.velocity.Y, -c.speed) << c.name;
		EXPECT_FLOAT_EQ(v.velocity.X, 0.0f) << c.name;
	}

	DriveTestVehicle& pinned = addVehicle(100.0f, 100.0f);
	placeOnRoadTriangle(pinned, 0);
	// The flag is set directly, without makeImmovable, so snapToRoad alone accounts for the zero
	// speeds.
	pinned.immovable = 1;
	pinned.snapToRoad();
	EXPECT_FLOAT_EQ(pinned.speed, 0.0f) << "a pinned vehicle is not started";
	EXPECT_FLOAT_EQ(pinned.cruiseSpeed, 0.0f);
}

// The lane is 1 plus the whole 500s along the lane edge, kept between 1 and the triangle's lane
// count: 499 gives 1, 500 gives 2, and 1800 would give 4 but stops at 2. Distance away from the
// edge, here 40, does not count.
TEST_F(VehicleDriveTest, RoadLaneCountsFiveHundredUnitsAlongTheLaneEdge)
{
	loadRoad(massRoadMesh());
	struct Case
	{
		const char* name;
		int tri;
		float x, y;
		int lane;
	};
	const float across = 8000.0f;
	// The point at -700 lies outside the triangle, yet the record still names it, so only the
	// lower limit of 1 applies. On the crossing edge, 900 steps in x are about 1273 along, which
	// is lane 3.
	const Case cases[] = {
		{"at the edge's start", 0, 0.0f, 40.0f, 1},
		{"499 along", 0, 499.0f, 40.0f, 1},
		{"500 along", 0, 500.0f, 40.0f, 2},
		{"999 along", 0, 999.0f, 40.0f, 2},
		{"never above the lane count", 0, 1800.0f, 40.0f, 2},
		{"behind the start", 0, -700.0f, 40.0f, 1},
		// Edge from (8000, 4000) to (12000, 0): 400 x sqrt 2 = 566 along.
		{"a crossing lane edge", 1, across + 400.0f, 3600.0f, 2},
		{"its third lane", 1, across + 900.0f, 3100.0f, 3},
	};
	for (const Case& c : cases)
	{
		DriveTestVehicle& v = addVehicle(c.x, c.y);
		placeOnRoadTriangle(v, c.tri);
		v.snapToRoad();
		EXPECT_EQ(v.getPhysicAttributes()->records[0].lane, c.lane) << c.name;
	}

	// A record on no triangle of the mesh starts on lane 1.
	DriveTestVehicle& off = addVehicle(100.0f, 100.0f);
	placeOnRoadTriangle(off, 0);
	// The mesh has only two triangles, so number 40 is not in it; the vehicle must still start at
	// the usual 8.
	off.getPhysicAttributes()->records[0].navTriangle = 3 * 40;
	off.snapToRoad();
	EXPECT_EQ(off.getPhysicAttributes()->records[0].lane, 1);
	EXPECT_FLOAT_EQ(off.speed, 8.0f);
}

// The margin is added once at the sides and three times at the ends: 10 becomes 10 and 30, which
// puts corner 0 at (900, 1835). The order is front on side s, front on the other side, then back
// from there.
TEST_F(VehicleDriveTest, ChassisCornersWidenTheBodyBoxByTheMargin)
{
	DriveTestVehicle& v = addVehicle(1000.0f, 2000.0f);
	lumora::core::vector3df corners[4];
	// Z is filled in beforehand because the call must leave it alone.
	for (auto& c : corners)
		c.set(0.0f, 0.0f, 7.0f);
	v.getChassisCorners(corners, 10.0f);
	// Facing f = (0, -1), side s = (-1, 0) without a model; the box is 180 x 270 units.
	const lumora::core::vector3df expected[4] = {
		{1000.0f - 90.0f - 10.0f, 2000.0f - 135.0f - 30.0f, 7.0f},
		{1000.0f + 90.0f + 10.0f, 2000.0f - 135.0f - 30.0f, 7.0f},
		{1000.0f + 90.0f + 10.0f, 2000.0f + 135.0f + 30.0f, 7.0f},
		{1000.0f - 90.0f - 10.0f, 2000.0f + 135.0f + 30.0f, 7.0f},
	};
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_NEAR(corners[i].X, expected[i].X, 1e-2f) << i;
		EXPECT_NEAR(corners[i].Y, expected[i].Y, 1e-2f) << i;
		EXPECT_FLOAT_EQ(corners[i].Z, expected[i].Z) << i;
	}

	// The corners turn with the body: a quarter turn swaps length and width.
	v.body->SetXForm(v.body->GetPosition(), 1.5707964f);
	// Corner 0's offset (-90, -135) turns into (135, -90), which shows that the order follows the
	// body and not the world axes.
	v.getChassisCorners(corners, 0.0f);
	EXPECT_NEAR(corners[0].X, 1000.0f + 135.0f, 1e-2f);
	EXPECT_NEAR(corners[0].Y, 2000.0f - 90.0f, 1e-2f);
	EXPECT_NEAR(corners[2].X, 1000.0f - 135.0f, 1e-2f);
	EXPECT_NEAR(corners[2].Y, 2000.0f + 90.0f, 1e-2f);

	// A vehicle that is no longer enabled writes nothing, so the odd starting values must survive.
	v.setFlags(0);
	lumora::core::vector3df untouched[4];
	for (auto& c : untouched)
		c.set(-5.0f, -6.0f, -7.0f);
	v.getChassisCorners(untouched, 10.0f);
	for (const auto& c : untouched)
		EXPECT_EQ(c, lumora::core::vector3df(-5.0f, -6.0f, -7.0f));
}

// The frame takes X and Y from the body, and Z from the mean contact height less the centroid's
// height: (10 + 20 + 30 + 40) / 4 - 5 = 20.
TEST_F(VehicleDriveTest, WheelFrameHangsFromTheBodyAndTheMeanWheelHeight)
{
	DriveTestVehicle& v = addVehicle(300.0f, -400.0f);
	const float heights[4] = {10.0f, 20.0f, 30.0f, 40.0f};
	for (int i = 0; i < 4; ++i)
		v.wheels[i].contactPoint.set(0.0f, 0.0f, heights[i]);
	// The 1 and 2 differ from zero so that a centroid wrongly added to the frame's X or Y would
	// show.
	v.wheelCentroid.set(1.0f, 2.0f, 5.0f);
	v.updateWheelFrame();
	EXPECT_EQ(v.wheelCentroidWorld, v.wheelCentroid) << "no model: no rotation";
	EXPECT_NEAR(v.wheelFrame.X, 300.0f, 1e-3f);
	EXPECT_NEAR(v.wheelFrame.Y, -400.0f, 1e-3f);
	EXPECT_FLOAT_EQ(v.wheelFrame.Z, 25.0f - 5.0f);
}
