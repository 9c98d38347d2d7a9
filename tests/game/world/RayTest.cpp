// The ray and steering test of level objects over a physics world built here.
#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/CollisionMesh.h"
#include "Game/World/LevelObject.h"
#include "Game/World/LevelObjectRayStats.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace raytest
{
using lumora::core::vector3df;

constexpr int kCarMetatype = 200;
constexpr int kCharacterMetatype = 201;

//! A character whose body is one circle, so its probe radius is that circle's plus 0.01.
class RoundCharacter : public LevelObject
{
public:
	physics::b2Body* body = nullptr;
	physics::b2Body* getPhysicsBody() override { return body; }
};

class RayTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kCarMetatype, 3);
		LevelObject::setCategoryOf(kCharacterMetatype, 8);
	}
	void TearDown() override
	{
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	//! A static box (physics units: centre and half sizes) between two heights.
	physics::b2Body* box(float cx, float cy, float hx, float hy, float bottom, float top, LevelObject* owner = nullptr)
	{
		physics::b2BodyDef def;
		def.position.Set(cx, cy);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		body->SetUserData(new PhysicsBodyData(owner, bottom, top, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef shape;
		shape.SetAsBox(hx, hy);
		body->CreateShape(&shape);
		return body;
	}

	static void makeCar(LevelObject& object, const vector3df& at)
	{
		object.setMetatype(kCarMetatype);
		object.setPosition(at);
	}
};

TEST_F(RayTest, LongRaysGoInPiecesAndAHitEndsTheSearch)
{
	LevelObject self;
	rayStats() = SRayStats();
	EXPECT_EQ(self.castRay(vector3df(0, 0, 0), vector3df(4500, 0, 0), false, false, false, nullptr, nullptr, nullptr,
				  nullptr),
		1);
	EXPECT_EQ(rayStats().queries, 3);
	EXPECT_FLOAT_EQ(rayStats().lastPieceLength, 500.0f);

	box(10, 0, 1, 1, -100, 300);
	rayStats() = SRayStats();
	vector3df hit;
	vector3df normal;
	EXPECT_EQ(self.castRay(vector3df(0, 0, 0), vector3df(4500, 0, 0), false, false, false, &hit, &normal, nullptr,
				  nullptr),
		0);
	EXPECT_EQ(rayStats().queries, 1);
	EXPECT_NEAR(hit.X, 900.0f, 0.01f);
	EXPECT_EQ(normal, vector3df(-1, 0, 0));

	rayStats() = SRayStats();
	EXPECT_EQ(self.castRay(vector3df(0, 0, 0), vector3df(0, 0, 0), false, false, false, &hit, nullptr, nullptr, nullptr),
		1);
	EXPECT_EQ(rayStats().queries, 0);
}

TEST_F(RayTest, ClosedBoxFacesAndSides)
{
	// x 1000..1200, y -100..100, z 0..300.
	box(11, 0, 1, 1, 0, 300);
	LevelObject self;
	struct SCase
	{
		const char* what;
		vector3df start, delta;
		int answer;
		vector3df hit, normal;
	};
	const SCase cases[] = {
		{"over the top", {0, 0, 500}, {2000, 0, 0}, 1, {}, {}},
		{"under the bottom", {0, 0, -50}, {2000, 0, 0}, 1, {}, {}},
		{"down through the top", {900, 0, 1000}, {200, 0, -1000}, 0, {1040, 0, 300}, {0, 0, 1}},
		{"vertical inside the outline", {1100, 0, 1000}, {0, 0, -1000}, 0, {1100, 0, 300}, {0, 0, 1}},
		{"up through the bottom", {900, 0, -1000}, {200, 0, 1100}, 0, {1081.818f, 0, 0}, {0, 0, -1}},
		{"into the side", {0, 0, 100}, {2000, 0, 0}, 0, {1000, 0, 100}, {-1, 0, 0}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		vector3df hit(-1, -1, -1);
		vector3df normal(-1, -1, -1);
		ASSERT_EQ(self.castRay(c.start, c.delta, false, false, false, &hit, &normal, nullptr, nullptr), c.answer);
		if (c.answer == 0)
		{
			EXPECT_NEAR(hit.X, c.hit.X, 0.05f);
			EXPECT_NEAR(hit.Y, c.hit.Y, 0.05f);
			EXPECT_NEAR(hit.Z, c.hit.Z, 0.05f);
			EXPECT_EQ(normal, c.normal);
		}
	}
}

TEST_F(RayTest, OwnShapesAndOwnVehicleAreNeverHit)
{
	Character self;
	Car ride;
	makeCar(ride, vector3df(1100, 0, 0));
	LevelObject stranger;
	box(11, 0, 1, 1, -100, 300, &self);
	box(22, 0, 1, 1, -100, 300, &ride);
	const vector3df start(0, 0, 0);
	const vector3df delta(3000, 0, 0);
	physics::b2Shape* shape = nullptr;
	vector3df hit;
	// A plain object meets the vehicle's box, not its own.
	ASSERT_EQ(self.castRay(start, delta, false, false, false, &hit, nullptr, &shape, nullptr), 0);
	EXPECT_NEAR(hit.X, 2100.0f, 0.01f);

	self.setMetatype(kCharacterMetatype);
	self.setVehicle(&ride);
	EXPECT_EQ(self.castRay(start, delta, false, false, false, &hit, nullptr, nullptr, nullptr), 1);
	// Anyone else still meets both.
	ASSERT_EQ(stranger.castRay(start, delta, false, false, false, &hit, nullptr, nullptr, nullptr), 0);
	EXPECT_NEAR(hit.X, 1000.0f, 0.01f);
}

TEST_F(RayTest, VehicleHitsReportOutlineOrMeshNormals)
{
	Car car;
	makeCar(car, vector3df(1100, 0, 0));
	box(11, 0, 1, 1, -100, 300, &car);
	LevelObject self;
	const vector3df start(0, -100, 100);
	const vector3df delta(2000, 200, 0);
	vector3df hit;
	vector3df normal;
	ASSERT_EQ(self.castRay(start, delta, true, false, false, &hit, &normal, nullptr, nullptr), 0);
	EXPECT_EQ(normal, vector3df(-1, 0, 0));
	EXPECT_NEAR(hit.X, 1000.0f, 0.05f);

	// A wall of the mesh at x = 1050.
	const float positions[] = {1050, -500, -500, 1050, 500, -500, 1050, 500, 500, 1050, -500, 500};
	const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
	car.collisionMesh.append(positions, 4, indices, 6);
	car.collisionMesh.transform(lumora::core::CMatrix4<float>());
	car.hasCollisionMesh = 1;
	ASSERT_EQ(self.castRay(start, delta, true, false, false, &hit, &normal, nullptr, nullptr), 0);
	EXPECT_NEAR(hit.X, 1050.0f, 0.05f);
	vector3df back = -delta;
	back.normalize();
	EXPECT_NEAR(normal.X, back.X, 1e-5f);
	EXPECT_NEAR(normal.Y, back.Y, 1e-5f);

	// A mesh the piece misses: the vehicle is not hit at all.
	const float farPositions[] = {1050, 5000, -500, 1050, 6000, -500, 1050, 6000, 500};
	car.collisionMesh.init();
	car.collisionMesh.append(farPositions, 3, indices, 3);
	car.collisionMesh.transform(lumora::core::CMatrix4<float>());
	EXPECT_EQ(self.castRay(start, delta, true, false, false, &hit, &normal, nullptr, nullptr), 1);
}

TEST_F(RayTest, CarProbeKeepsItsLengthAndACharacterProbeIsShortened)
{
	// Front face at x = 970, within the piece's end but beyond a character's shortened probe.
	box(11, 0, 1.3f, 1, -100, 300);
	LevelObject car;
	makeCar(car, vector3df(0, 0, 0));
	vector3df hit;
	vector3df target;
	EXPECT_EQ(car.castRay(vector3df(0, 0, 0), vector3df(1000, 0, 0), false, false, true, &hit, nullptr, nullptr, &target),
		0);

	RoundCharacter walker;
	walker.setMetatype(kCharacterMetatype);
	physics::b2BodyDef def;
	walker.body = PhysicAttributes::world()->CreateBody(&def);
	physics::b2CircleDef circle;
	circle.radius = 0.5f;
	walker.body->CreateShape(&circle);
	walker.body->SetUserData(new PhysicsBodyData(&walker, -100, 300, 0, 0, 0, -1, 0, 0));
	EXPECT_EQ(walker.castRay(vector3df(0, 0, 0), vector3df(1000, 0, 0), false, false, true, &hit, nullptr, nullptr,
				  &target),
		1);
	// A longer probe reaches the face.
	EXPECT_EQ(walker.castRay(vector3df(0, 0, 0), vector3df(1100, 0, 0), false, false, true, &hit, nullptr, nullptr,
				  &target),
		0);
}

TEST_F(RayTest, SteeringChoosesTheSideAndCornerOfABox)
{
	struct SCase
	{
		const char* what;
		float boxY;
		bool blocker;
		std::uint16_t placement;
		vector3df target;
	};
	// The box's near face is edge 3 (normal -x); corner 0 is its near right corner, corner 3 its near
	// left one. The target lies 200 units (50 + the car's 150) out from the box centre past the corner.
	const SCase cases[] = {
		{"box on the left", 1.0f, false, 0, {610.557f, -278.885f, 0}},
		{"box on the right", -1.0f, false, 0x80, {610.557f, 278.885f, 0}},
		{"left, the way to the corner blocked", 1.0f, true, 0x180, {700.447f, -99.106f, 0}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		PhysicAttributes::createWorld();
		box(8, c.boxY, 1, 2, -100, 300);
		if (c.blocker)
			box(3, -8, 0.2f, 7, -100, 300);
		LevelObject car;
		makeCar(car, vector3df(0, 0, 0));
		car.setPlacement(static_cast<std::uint16_t>(car.getPlacement() | LevelObject::kSideRequest));
		vector3df hit;
		vector3df target;
		ASSERT_EQ(car.castRay(vector3df(0, 0, 0), vector3df(1000, 0, 0), false, false, true, &hit, nullptr, nullptr,
					  &target),
			0);
		EXPECT_NEAR(hit.X, 700.0f, 0.05f);
		EXPECT_EQ(car.getPlacement() & 0x1C0, c.placement);
		EXPECT_NEAR(target.X, c.target.X, 0.05f);
		EXPECT_NEAR(target.Y, c.target.Y, 0.05f);
		EXPECT_NEAR(target.Z, 0.0f, 0.05f);
	}
}

// A walking character's steering probe meets a wall with its whole width: a box whose corner the
// middle line passes 20 units away stands in the way of a disc of 30 (cars keep the middle line,
// as the side and corner test above shows).
TEST_F(RayTest, ACharacterSteersRoundAWallCornerItsDiscWouldGraze)
{
	// The box spans y 20..220 beside the ray along +x from the origin, its near face at x 400.
	box(6, 1.2f, 2, 1, -100, 300);
	RoundCharacter walker;
	walker.setMetatype(kCharacterMetatype);
	physics::b2BodyDef def;
	walker.body = PhysicAttributes::world()->CreateBody(&def);
	physics::b2CircleDef circle;
	circle.radius = 0.3f;
	walker.body->CreateShape(&circle);
	walker.body->SetUserData(new PhysicsBodyData(&walker, -100, 300, 0, 0, 0, -1, 0, 0));
	vector3df hit;
	vector3df target;
	ASSERT_EQ(walker.castRay(vector3df(0, 0, 0), vector3df(1000, 0, 0), false, false, true, &hit, nullptr, nullptr,
				  &target),
		0);
	// The hit lies along the probe, which stops a radius short of the piece's end.
	EXPECT_NEAR(hit.X, 400.0f * 1000.0f / 969.0f, 0.5f) << "the side line enters the near face";
	EXPECT_LT(target.Y, 20.0f - 31.0f) << "the way round keeps the disc off the box";
	// A box 40 units farther off leaves the disc's way clear.
	PhysicAttributes::destroyWorld();
	PhysicAttributes::createWorld();
	box(6, 1.6f, 2, 1, -100, 300);
	walker.body = PhysicAttributes::world()->CreateBody(&def);
	walker.body->CreateShape(&circle);
	walker.body->SetUserData(new PhysicsBodyData(&walker, -100, 300, 0, 0, 0, -1, 0, 0));
	EXPECT_EQ(walker.castRay(vector3df(0, 0, 0), vector3df(1000, 0, 0), false, false, true, &hit, nullptr, nullptr,
				  &target),
		1);
}
} // namespace raytest
