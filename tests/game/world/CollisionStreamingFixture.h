#ifndef KESTRANE_TESTS_GAME_WORLD_COLLISIONSTREAMINGFIXTURE_H
#define KESTRANE_TESTS_GAME_WORLD_COLLISIONSTREAMINGFIXTURE_H

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/SegmentGameData.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CNullDriver.h"

namespace physics
{
class b2Body;
}

//! A level for the collision streaming: the physics world, a streamed world mesh of 48-byte
//! records (one batch; segment s has the four vertices the test gives it), its boxes and the
//! table of segment records the handles name. Queues and tunables are reset around each test.
class CollisionStreamingTest : public ::testing::Test
{
protected:
	using Quad = std::array<std::array<float, 3>, 4>;

	void SetUp() override;
	void TearDown() override;

	//! Loads the mesh of the given segments (four vertices each); nothing resident.
	void buildMesh(const std::vector<Quad>& segments);
	//! Game data of a kind for segment id, with a physics record; its handle written.
	BatchSegmentInfo& gameData(std::uint32_t id, std::uint16_t kind);
	//! A stored circle shape and a body definition at (x, y) for the record.
	void storeCircle(BatchSegmentInfo& data, float x, float y);
	void setBox(std::uint32_t id, float minX, float minY, float maxX, float maxY);
	//! One inline cycle loading the segments, the loaded callback reporting each.
	void makeResident(const std::vector<std::uint32_t>& ids);
	//! A frame of both steps around position (radius) with the collision box.
	void frame(float x, float y, float radius, float boxHalf);

	static int worldBodies();
	physics::b2Body* firstBody(std::uint32_t id);

	lumora::video::CNullDriver Driver{static_cast<lumora::IDevice*>(nullptr)};
	std::vector<std::uint8_t> Container; // the mesh reads its segments from these bytes
	boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh> Mesh;
	SegmentGameDataTable Table;
	std::vector<std::unique_ptr<BatchSegmentInfo>> Records;
	std::vector<std::unique_ptr<SegmentCollisionInfo>> PhysicsRecords;
	bool SavedCreate = true;
	int SavedIterations = 15;
	std::uint8_t SavedYield = 1;
};

#endif
