#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/SceneNodeManagerFixture.h"

#include "Game/World/Metro/Metro.h"
#include "Game/World/Metro/MetroTrack.h"
#include "Game/World/Geometry/PlaneGeometry.h"
#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/Path.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2PolygonShape.h"
#include "physics/b2World.h"

namespace metrotracktest
{
using lumora::core::vector3df;

constexpr float kKmh = 27.777779f;
constexpr int kMetroSoundSwitch = 5;

//! A model that is only its box: 250 wide (x), 1,500 long (y) and 300 high, standing on its origin.
class BoxNode : public lumora::scene::ISceneNode
{
public:
	BoxNode() : Box(-125, -750, 0, 125, 750, 300) {}
	void render(void*) override {}
	const lumora::core::aabbox3df& getBoundingBox() const override { return Box; }
	lumora::core::aabbox3df Box;
};

struct SSoundCall
{
	char kind; // 'p' play, 'm' move, 's' stop
	int id;
	int handle;
	float value; // the stop's fade, the x of a play or move
};
std::vector<SSoundCall> gSounds;

int playSound(int id, const float* position)
{
	gSounds.push_back({'p', id, 3, position[0]});
	return 3;
}
void stopSound(int id, int handle, float fadeMs)
{
	gSounds.push_back({'s', id, handle, fadeMs});
}
void moveSound(int id, int handle, const float* position)
{
	gSounds.push_back({'m', id, handle, position[0]});
}

//! A physics world, a train with a box model and a track over the points given, stepped as the
//! frame steps it: the track before one 1/60 s physics step, the track after.
class MetroTrackTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		bodiesBefore = PhysicAttributes::world()->GetBodyCount();
		auto* model = new BoxNode();
		train.setSceneNode(model);
		model->drop();
		gSounds.clear();
		const Metro::SSoundHooks hooks{playSound, stopSound, moveSound};
		Metro::setSoundHooks(&hooks);
	}
	void TearDown() override
	{
		train.onDeactivate();
		EXPECT_EQ(PhysicAttributes::world()->GetBodyCount(), bodiesBefore);
		PhysicAttributes::destroyWorld();
		Metro::setSoundHooks(nullptr);
		Player::currentPlayer = nullptr;
		gPerformanceProfile.switches[kMetroSoundSwitch] = false;
	}

	//! The track over the points at that speed and stations, the train's body made at point 0.
	void lay(const std::vector<vector3df>& points, int kmh, const std::vector<int>& stations = {})
	{
		for (const vector3df& p : points)
			path.addPoint(p);
		train.setPosition(points[0]);
		train.onActivate();
		track.train = &train;
		track.path = &path;
		track.speed = static_cast<float>(kmh) * kKmh;
		track.stations = stations;
		track.start();
	}
	void frame()
	{
		track.preStep();
		PhysicAttributes::world()->Step(1.0f / 60.0f, 10);
		track.postStep();
	}
	float speed()
	{
		const physics::b2Vec2 v = train.getPhysicsBody()->GetLinearVelocity();
		return std::sqrt(v.x * v.x + v.y * v.y);
	}

	int bodiesBefore = 0;
	Metro train;
	Path path;
	MetroTrack track;
};

TEST_F(MetroTrackTest, TheBodyIsACapsuleOfTheModelsSizeWithTheTrainsMass)
{
	lay({{56000, 21700, 0}, {71000, 21700, 0}}, 20);
	physics::b2Body* body = train.getPhysicsBody();
	ASSERT_NE(body, nullptr);
	EXPECT_FLOAT_EQ(body->GetMass(), 10000.0f);
	// hx 1.25, the capsule 15 long: ((2 hx)^2 + 15^2) x 10000 / 12.
	EXPECT_NEAR(body->GetInertia(), (2.5f * 2.5f + 15.0f * 15.0f) * 10000.0f / 12.0f, 0.5f);
	EXPECT_FLOAT_EQ(train.getLength(), 1500.0f);
	EXPECT_FLOAT_EQ(train.getWidth(), 250.0f);
	EXPECT_FLOAT_EQ(body->GetPosition().x, 560.0f);
	EXPECT_FLOAT_EQ(body->GetPosition().y, 217.0f);
	// Turned to run east: its long axis (+y) along the track.
	EXPECT_NEAR(body->GetAngle(), -1.5707963f, 1e-5f);

	int boxes = 0;
	std::vector<float> circles;
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
	{
		SCOPED_TRACE(shape->GetType());
		EXPECT_EQ(shape->GetFilterData().categoryBits, 8);
		EXPECT_EQ(shape->GetFilterData().maskBits, 0xFFFF);
		EXPECT_EQ(shape->GetFilterData().groupIndex, 0);
		EXPECT_FALSE(shape->IsSensor());
		EXPECT_FLOAT_EQ(shape->GetFriction(), 0.2f);
		EXPECT_FLOAT_EQ(shape->GetDensity(), 1.0f);
		if (shape->GetType() == physics::e_polygonShape)
		{
			++boxes;
			const auto* box = static_cast<const physics::b2PolygonShape*>(shape);
			ASSERT_EQ(box->GetVertexCount(), 4);
			EXPECT_FLOAT_EQ(box->GetVertices()[0].x, -1.25f);
			EXPECT_FLOAT_EQ(box->GetVertices()[0].y, -6.25f);
			EXPECT_FLOAT_EQ(box->GetVertices()[2].x, 1.25f);
			EXPECT_FLOAT_EQ(box->GetVertices()[2].y, 6.25f);
		}
		else
		{
			const auto* circle = static_cast<const physics::b2CircleShape*>(shape);
			EXPECT_FLOAT_EQ(circle->GetRadius(), 1.25f);
			EXPECT_FLOAT_EQ(circle->GetLocalPosition().x, 0.0f);
			circles.push_back(circle->GetLocalPosition().y);
		}
	}
	EXPECT_EQ(boxes, 1);
	std::sort(circles.begin(), circles.end());
	EXPECT_EQ(circles, (std::vector<float>{-6.25f, 6.25f}));

	const auto* data = static_cast<const PhysicsBodyData*>(body->GetUserData());
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data->owner, &train);
	EXPECT_EQ(data->segment, -1);
	ASSERT_NE(train.getPhysicAttributes(), nullptr);
	EXPECT_EQ(train.getPhysicAttributes()->mainBody, body);
	EXPECT_EQ(train.getPhysicAttributes()->recordCount, 1);
}

TEST_F(MetroTrackTest, TheCruiseSpeedIsKilometresPerHourInPhysicsUnits)
{
	lay({{0, 0, 0}, {0, 100000, 0}}, 60);
	EXPECT_NEAR(speed(), 16.6667f, 1e-3f);
	frame();
	EXPECT_NEAR(speed(), 16.6667f, 1e-3f);
	EXPECT_NEAR(train.getPhysicsBody()->GetLinearVelocity().x, 0.0f, 1e-5f);
	// One second later, 1,667 units further north.
	for (int i = 1; i < 60; ++i)
		frame();
	EXPECT_NEAR(train.getPosition().Y, 1666.67f, 1.0f);
}

TEST_F(MetroTrackTest, ATwoPointPathRunsToItsEndTurnsRoundAndComesBack)
{
	lay({{0, 0, 0}, {3000, 0, 0}}, 60);
	ASSERT_EQ(track.index, 0);
	ASSERT_EQ(track.step, 1);
	// 3,000 units at 1,667 a second: there in about 108 frames, back in as many.
	std::vector<int> turns;
	float farthest = 0.0f;
	for (int f = 0; f < 240 && turns.size() < 2; ++f)
	{
		const int step = track.step;
		frame();
		farthest = std::max(farthest, train.getPosition().X);
		if (track.step != step)
		{
			turns.push_back(f);
			EXPECT_NEAR(train.getPosition().X, step > 0 ? 3000.0f : 0.0f, 30.0f) << "frame " << f;
		}
	}
	ASSERT_EQ(turns.size(), 2u);
	EXPECT_NEAR(turns[0], 107, 2);
	EXPECT_NEAR(turns[1] - turns[0], 108, 3);
	EXPECT_LE(farthest, 3060.0f) << "it never runs far past the end";
	EXPECT_EQ(track.index, 0);
	EXPECT_EQ(track.step, 1);
	EXPECT_GT(train.getPhysicsBody()->GetLinearVelocity().x, 0.0f);
}

TEST_F(MetroTrackTest, AStationMidPathHoldsTheTrainForSeventyFiveUpdatesThenItLeavesAtHalfSpeed)
{
	const float cruise = 60.0f * kKmh * 0.01f;
	lay({{0, 0, 0}, {6000, 0, 0}, {12000, 0, 0}}, 60, {1});
	float stoppedAt = -1.0f;
	int stoppedUpdates = 0;
	std::vector<float> leaving;
	for (int f = 0; f < 2000 && train.getPosition().X < 6600.0f; ++f)
	{
		track.preStep();
		if (speed() == 0.0f)
		{
			++stoppedUpdates;
			if (stoppedAt < 0.0f)
				stoppedAt = train.getPosition().X;
		}
		PhysicAttributes::world()->Step(1.0f / 60.0f, 10);
		track.postStep();
		if (speed() == 0.0f)
			++stoppedUpdates;
		else if (stoppedAt >= 0.0f)
			leaving.push_back(speed());
	}
	ASSERT_GE(stoppedAt, 0.0f) << "the train never stopped";
	EXPECT_GT(stoppedAt, 6000.0f - 633.0f);
	EXPECT_LT(stoppedAt, 6000.0f - 600.0f);
	EXPECT_EQ(stoppedUpdates, 75);
	ASSERT_FALSE(leaving.empty());
	EXPECT_NEAR(leaving.front(), cruise * 0.5f, 1e-3f);
	EXPECT_EQ(track.index, 1) << "past the station, on the next segment";
	
}

TEST_F(MetroTrackTest, TheModelsHeightFollowsThePathWhileTheBodyStaysInThePlane)
{
	lay({{0, 0, 0}, {4000, 0, 400}}, 60);
	for (int f = 0; f < 60; ++f)
		frame();
	const vector3df at = train.getPosition();
	ASSERT_GT(at.X, 1000.0f);
	EXPECT_NEAR(at.Z, at.X / 10.0f, 1.0f);
	EXPECT_NEAR(train.getPhysicsBody()->GetPosition().x * 100.0f, at.X, 0.01f);
	EXPECT_NEAR(train.getTrackPoint().Z, at.Z, 1e-3f);
	// The body's velocity has no part the flat world cannot hold: it runs at full speed in the plane.
	EXPECT_NEAR(speed(), 16.6667f, 1e-3f);
	// The model tilts with the slope: its +y axis (its facing is -y) runs up the track.
	const vector3df up = vector3df(4000, 0, 400).normalize();
	const vector3df facing = train.getDirection();
	EXPECT_NEAR(facing.X, -up.X, 1e-3f);
	EXPECT_NEAR(facing.Y, -up.Y, 1e-3f);
	EXPECT_NEAR(facing.Z, -up.Z, 1e-3f);
}

TEST_F(MetroTrackTest, TurningTowardsADirectionTakesTheShorterWayRound)
{
	lay({{0, 0, 0}, {3000, 0, 0}}, 20);
	// Facing east; north lies anticlockwise, south clockwise: three 30-degree turns either way.
	for (const vector3df& towards : {vector3df(0, 1, 0), vector3df(0, -1, 0)})
	{
		SCOPED_TRACE(towards.Y);
		train.faceTowards(vector3df(3000, 0, 0));
		EXPECT_FALSE(train.turnTowards(towards, 30.0f));
		EXPECT_FALSE(train.turnTowards(towards, 30.0f));
		EXPECT_TRUE(train.turnTowards(towards, 30.0f));
		EXPECT_NEAR(train.getDirection().dotProduct(towards), -1.0f, 1e-4f) << "the model faces along -y, so its facing points away from where it turned";
	}
}

TEST_F(MetroTrackTest, TheTrainIsHeardOnlyMovingNearThePlayer)
{
	gPerformanceProfile.switches[kMetroSoundSwitch] = true;
	Player player;
	player.setPosition(vector3df(0, 4400, 0));
	Player::currentPlayer = &player;
	// 20 km/h: 5.56 physics units a second, 30.9 squared.
	lay({{0, 0, 0}, {100000, 0, 0}}, 20);
	frame();
	frame();
	ASSERT_EQ(gSounds.size(), 2u);
	EXPECT_EQ(gSounds[0].kind, 'p');
	EXPECT_EQ(gSounds[0].id, 124);
	EXPECT_EQ(gSounds[1].kind, 'm');
	EXPECT_EQ(gSounds[1].handle, 3);
	// At the train, as it stood before the step: one frame's 9 units behind.
	EXPECT_NEAR(gSounds[1].value, train.getPosition().X, 10.0f);
	EXPECT_EQ(train.getSoundHandle(), 3);

	// Beyond 4,500 units it fades out over a second.
	player.setPosition(vector3df(train.getPosition().X, 4600, 0));
	frame();
	ASSERT_EQ(gSounds.size(), 3u);
	EXPECT_EQ(gSounds[2].kind, 's');
	EXPECT_EQ(gSounds[2].id, 124);
	EXPECT_EQ(gSounds[2].handle, 3);
	EXPECT_FLOAT_EQ(gSounds[2].value, 1000.0f);
	EXPECT_EQ(train.getSoundHandle(), -1);
	frame();
	EXPECT_EQ(gSounds.size(), 3u) << "nothing more to stop";

	// Near again but slower than squared speed 10 (3 km/h: 0.83 units a second): silent.
	player.setPosition(train.getPosition());
	track.speed = 3.0f * kKmh;
	frame();
	EXPECT_EQ(gSounds.size(), 3u);
	// With the profile's metro sound off nothing plays at full speed either.
	track.speed = 20.0f * kKmh;
	gPerformanceProfile.switches[kMetroSoundSwitch] = false;
	frame();
	EXPECT_EQ(gSounds.size(), 3u);
}

TEST(MetroTrain, EachSyncTakesOrGivesBackThePooledModelByTheShownBit)
{
	scenenodecache::CacheWorld world({"tram.bdae"});
	LevelObject::resetModelTables();
	const int index = world.cache->registerResource("tram.bdae", 1, &world.factory);
	ASSERT_GE(index, 0);
	LevelObject::setModelOf(Metro::kTrainMetatype, static_cast<std::uint8_t>(index));
	{
		Metro train;
		train.setMetatype(Metro::kTrainMetatype);
		train.setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		train.syncNodeToBody();
		EXPECT_NE(train.getSceneNode(), nullptr);
		train.setFlags(LevelObject::kFlagEnabled);
		train.syncNodeToBody();
		EXPECT_EQ(train.getSceneNode(), nullptr);
	}
	LevelObject::resetModelTables();
}

TEST(MetroSegment, ThePointPastTheEndIsExactlyTheEnd)
{
	// 0.1 + (0.7 - 0.1) is not 0.7 in floats: reaching the end is told by equality.
	const vector3df a(0.1f, 0.3f, 0.0f);
	const vector3df b(0.7f, 0.9f, 0.3f);
	const vector3df past = closestPointOnSegment3D(a, b, vector3df(5, 5, 5));
	EXPECT_TRUE(past == b);
	EXPECT_TRUE(closestPointOnSegment3D(a, b, vector3df(-5, -5, 0)) == a);
}
} // namespace metrotracktest
