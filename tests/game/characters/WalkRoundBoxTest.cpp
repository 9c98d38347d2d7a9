// A character walks on a walkway to a point behind a 400 x 100 box in 16 ms frames: movement,
// animation, physics and the body sync stepped here, its path written as a CSV trace and judged
// from that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "CharacterMovementRig.h"
#include "Game/World/NavMesh.h"
#include "game/world/NavMeshFixtures.h"

namespace walkroundbox
{
using lumora::core::vector3df;
namespace rig = movementrig;

constexpr int kFrameMs = 16;
constexpr int kMaxFrames = 600;
//! Frames stepped after the arrival, to see the character stand.
constexpr int kStandFrames = 30;
constexpr int kRadius = 50;
constexpr float kPhysicsStep = 1.0f / 60.0f;
constexpr int kPhysicsIterations = 10;
// The box: x -200..200, y -50..50; the walk from (0, -600) to (0, 600) crosses it.
constexpr float kBoxHalfX = 200.0f;
constexpr float kBoxHalfY = 50.0f;
//! The disc's radius less a unit of the physics' slop.
constexpr float kClearance = 29.0f;

struct SSample
{
	int frame;
	float x, y, heading;
	int anim;
	float speed;
	int arrived;
};

//! A walkway square over the whole scene, on the mesh's walkway group.
NavMeshWriter walkway()
{
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {-2000, -2000, 0}, b[3] = {2000, -2000, 0}, c[3] = {2000, 2000, 0},
					   d[3] = {-2000, 2000, 0};
	w.addQuad(nav_fixtures::kWalkway, a, b, c, d);
	return w;
}

std::vector<SSample> readTrace(const std::string& path)
{
	std::vector<SSample> samples;
	std::ifstream in(path);
	std::string line;
	std::getline(in, line); // the header
	while (std::getline(in, line))
	{
		std::replace(line.begin(), line.end(), ',', ' ');
		std::istringstream fields(line);
		SSample s{};
		if (fields >> s.frame >> s.x >> s.y >> s.heading >> s.anim >> s.speed >> s.arrived)
			samples.push_back(s);
	}
	return samples;
}

float distanceToBox(float x, float y)
{
	const float dx = std::max(std::fabs(x) - kBoxHalfX, 0.0f);
	const float dy = std::max(std::fabs(y) - kBoxHalfY, 0.0f);
	return std::sqrt(dx * dx + dy * dy);
}

class WalkRoundBoxTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string bytes = nav_fixtures::bytesOf(walkway());
		ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "walkway"));
		PhysicAttributes::createWorld();
		rig::registerCategories();
		figures = std::make_unique<rig::Rig>();
	}
	void TearDown() override
	{
		figures.reset();
		PhysicAttributes::unloadNavMesh();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	//! Walks the character and writes a row per frame: frame, x, y, heading, anim, speed, arrived.
	//! The frame it arrived at, or -1.
	int walk(Character& walker, const std::string& path)
	{
		std::ofstream out(path);
		out << "frame,x,y,heading,anim,speed,arrived\n";
		int arrivedAt = -1;
		float physicsTime = 0.0f;
		for (int frame = 0; frame < kMaxFrames && (arrivedAt < 0 || frame < arrivedAt + kStandFrames); ++frame)
		{
			if (arrivedAt < 0)
			{
				if (rig::stepWalker(walker, kFrameMs))
					arrivedAt = frame;
			}
			else
				walker.animation.update(kFrameMs);
			// The game's fixed physics steps of 1/60 s, caught up frame by frame.
			physicsTime += kFrameMs / 1000.0f;
			for (; physicsTime >= kPhysicsStep; physicsTime -= kPhysicsStep)
				PhysicAttributes::world()->Step(kPhysicsStep, kPhysicsIterations);
			walker.syncFromBody();
			walker.updateSpeedValue();
			// What drawing the frame does: the bones' world places follow the model.
			walker.getSceneNode()->updateAbsolutePosition(true);
			const vector3df at = walker.getPosition();
			// The heading of the model as drawn: it faces (sin h, -cos h).
			const vector3df facing = walker.getDirection();
			const float heading = std::atan2(facing.X, -facing.Y) * 180.0f / 3.14159265f;
			out << frame << ',' << at.X << ',' << at.Y << ',' << heading << ','
				<< walker.animation.base.animationId << ',' << walker.getSpeed() << ',' << (arrivedAt >= 0 ? 1 : 0)
				<< '\n';
		}
		return arrivedAt;
	}

	std::unique_ptr<rig::Rig> figures;
};

TEST_F(WalkRoundBoxTest, ArrivesBehindTheBoxWithoutTouchingItFacingItsWay)
{
	rig::staticBox(0, 0, kBoxHalfX, kBoxHalfY);
	Character& walker = figures->add({0, -600, 0});
	walker.createBody();
	ASSERT_NE(walker.body, nullptr);
	const float at[3] = {0, -600, 0};
	walker.getPhysicAttributes()->setNavTriangle(nav_fixtures::kWalkway, 0, at);
	const vector3df destination(0, 600, 0);
	walker.setDestination(destination, kRadius);

	const std::string path = figures->dir.file("walk.csv");
	const int arrivedAt = walk(walker, path);
	const std::vector<SSample> samples = readTrace(path);
	ASSERT_FALSE(samples.empty());

	// Arrived in time, and stands within its radius afterwards.
	ASSERT_GE(arrivedAt, 0) << "still walking after " << kMaxFrames << " frames";
	const SSample& last = samples.back();
	EXPECT_LE(std::hypot(last.x - destination.X, last.y - destination.Y), float(kRadius) + 1.0f);

	float closest = 1e9f;
	int closestFrame = -1;
	double cosSum = 0.0;
	int moving = 0;
	int backwards = 0;
	for (std::size_t i = 0; i < samples.size(); ++i)
	{
		const SSample& s = samples[i];
		const float d = distanceToBox(s.x, s.y);
		if (d < closest)
		{
			closest = d;
			closestFrame = s.frame;
		}
		if (i == 0 || s.arrived != 0)
			continue;
		// The heading follows the motion: the model faces (0, -1) turned by the heading.
		const float mx = s.x - samples[i - 1].x;
		const float my = s.y - samples[i - 1].y;
		const float step = std::hypot(mx, my);
		if (step < 0.5f)
			continue;
		const float h = s.heading * 3.14159265f / 180.0f;
		const float c = (mx * std::sin(h) - my * std::cos(h)) / step;
		cosSum += c;
		++moving;
		if (c < 0.0f)
			++backwards;
	}
	EXPECT_GE(closest, kClearance) << "at frame " << closestFrame;
	ASSERT_GT(moving, 100);
	EXPECT_GT(cosSum / moving, 0.9);
	EXPECT_EQ(backwards, 0);
	// It went round, not through: some sample passed beside the box.
	const bool beside = std::any_of(samples.begin(), samples.end(),
		[](const SSample& s) { return std::fabs(s.y) < kBoxHalfY && std::fabs(s.x) > kBoxHalfX; });
	EXPECT_TRUE(beside);
}
} // namespace walkroundbox
