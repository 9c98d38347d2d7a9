// The world node over a writer-made city of 48 x 48 cells along scripted paths, loading inline:
// residency against the window's cells, the game's kinds, atlas pages by cell, the turning of
// camera-facing segments and the queues going idle.
#include <cmath>

#include "WorldGridFixture.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LogCapture.h"

namespace world_grid_node_test
{
using lumora::core::vector3df;

TEST_F(WorldGridTest, ResidencyAndPagesFollowTheWindowAlongAPath)
{
	ASSERT_EQ(Node->AtlasCells.size(), 48u * 48u);
	EXPECT_EQ(Node->AtlasCells[gridcity::cellId(3, 3)].size(), 1u) << "atlas0 in the rows of batch 0";
	EXPECT_TRUE(Node->AtlasCells[gridcity::cellId(3, 20)].empty()) << "batch 1's texture is no atlas page";
	const std::pair<float, float> path[] = {{1050, 1050}, {1150, 1300}, {1300, 1580}, {1400, 1700}, {1500, 3300},
											{1550, 3400}, {3900, 3900}, {3900, 1500}, {2100, 1050}, {2100, 1050},
											{4700, 4700}};
	int changed = 0;
	for (auto [x, y] : path)
	{
		SCOPED_TRACE(::testing::Message() << "at " << x << " " << y);
		ASSERT_TRUE(step(x, y));
		changed += !Node->getEnteredCells().empty() || !Node->getLeftCells().empty();
		expectWorldAgrees();
	}
	EXPECT_GE(changed, 9);
	for (const auto& page : Pages.Pages)
	{
		EXPECT_LE(page->Requests, page->Unloads + 1) << "a loaded page is never requested again";
		EXPECT_TRUE(page->PlaceholderSwapped);
	}
	EXPECT_GE(Pages.Pages[0]->Unloads, 1) << "atlas0 went with the last cell of batch 0";
	EXPECT_GE(Pages.Pages[1]->Requests, 2) << "atlas1 was asked for again after it went";

	// The path stops: the loader, the requests and the collision queue all go idle.
	int frames = 0;
	while (CCustomBatchGridSceneNode::createQueueSize() != 0 && frames < 1000)
	{
		ASSERT_TRUE(step(4700, 4700));
		++frames;
	}
	EXPECT_EQ(CCustomBatchGridSceneNode::createQueueSize(), 0u);
	EXPECT_EQ(CCustomBatchGridSceneNode::readyQueueSize(), 0u);
	EXPECT_TRUE(Mesh->tryLoaderIdle());
	EXPECT_TRUE(Pages.Requests.empty());
	step(4700, 4700);
	EXPECT_TRUE(Node->getEnteredCells().empty());
	EXPECT_TRUE(Pages.Requests.empty());
}

TEST_F(WorldGridTest, APlaneStaysResidentAndOnlyLosesItsBodies)
{
	step(2150, 1050);
	ASSERT_TRUE(Mesh->isResident(kPlane));
	EXPECT_TRUE(Mesh->isResident(kHiddenProp)) << "kind 3 streams with its Enabled byte clear";
	std::vector<bool> before(Mesh->getSegmentCount());
	for (std::uint32_t id = 0; id < before.size(); ++id)
		before[id] = Mesh->isResident(id);
	CCustomBatchGridSceneNode::clearCollisionQueues();
	step(3500, 1050);
	EXPECT_FALSE(Node->isCellActive(20, 10));
	EXPECT_TRUE(Mesh->isResident(kPlane)) << "the window never releases a plane";
	EXPECT_FALSE(Mesh->isResident(kHiddenProp));
	std::uint32_t released = 0;
	for (std::uint32_t id = 0; id < before.size(); ++id)
		released += before[id] && !Mesh->isResident(id) ? 1u : 0u;
	EXPECT_EQ(CCustomBatchGridSceneNode::releaseQueueSize(), released + 1) << "each released segment, and the plane's bodies";
	EXPECT_EQ(Node->getActiveCount(kPlane), 0);
	step(2150, 1050);
	EXPECT_TRUE(Mesh->isResident(kPlane));
	EXPECT_EQ(Node->getActiveCount(kPlane), 1) << "counted again, not loaded again";
}

TEST_F(WorldGridTest, APlaneWithoutBodiesAsksForThemAsItsCellEnters)
{
	step(2050, 1050);
	EXPECT_GE(CCustomBatchGridSceneNode::createQueueSize() + CCustomBatchGridSceneNode::readyQueueSize(), 1u);
	CCustomBatchGridSceneNode::clearCollisionQueues();
	gCreateCollisions = false;
	step(3500, 1050);
	step(2050, 1050);
	EXPECT_EQ(CCustomBatchGridSceneNode::createQueueSize(), 0u) << "nothing is asked for while collisions are off";
}

TEST_F(WorldGridTest, PagesAreAskedForOnceAndKeptWhileACellUsesThem)
{
	// Row 5 lies in batch 0's rows, away from the added segments of batch 2.
	step(1050, 550);
	FakeAtlasPage& atlas0 = *Pages.Pages[0];
	FakeAtlasPage& atlas1 = *Pages.Pages[1];
	EXPECT_TRUE(atlas0.Loaded);
	EXPECT_EQ(atlas0.Requests, 1) << "nine entering cells, one request";
	// A page already loaded when more of its cells enter is neither asked for nor unloaded.
	step(1350, 550);
	EXPECT_EQ(atlas0.Requests, 1);
	EXPECT_EQ(atlas0.Unloads, 0);
	EXPECT_FALSE(atlas1.Loaded);

	// Unbound pages and pages of batches past 255 take no part; loaded ones are let go.
	Pages.Pages[2]->Loaded = Pages.Pages[3]->Loaded = true;
	Node->AtlasCells[gridcity::cellId(17, 5)].push_back({300, nullptr});
	Node->AtlasCells[gridcity::cellId(17, 5)].push_back({-1, nullptr});
	step(1650, 550);
	EXPECT_TRUE(Node->isCellActive(17, 5));
	EXPECT_EQ(Pages.Pages[2]->Requests + Pages.Pages[3]->Requests, 0);
	EXPECT_FALSE(Pages.Pages[2]->Loaded);
	EXPECT_FALSE(Pages.Pages[3]->Loaded);
	EXPECT_TRUE(atlas0.Loaded);

	// Into batch 2's rows: atlas1 comes, atlas0 goes with its last cell.
	step(1650, 4000);
	EXPECT_TRUE(atlas1.Loaded);
	EXPECT_FALSE(atlas0.Loaded);
	EXPECT_EQ(atlas0.Unloads, 1);
	EXPECT_TRUE(atlas0.PlaceholderSwapped);
}

TEST_F(WorldGridTest, ACameraFacingSegmentInFrontTurnsToTheView)
{
	Radius = 450;
	step(1050, 1050);
	ASSERT_TRUE(Mesh->isResident(kFacing));
	ASSERT_TRUE(Mesh->isResident(kFacingBehind));
	EXPECT_EQ(Node->getFacingSegments(12, 10).size(), 1u);
	const std::vector<vector3df> before = vertices(kFacingBehind);
	look(1050, 1050, 1300, 1150, 1000);
	const float vx = 250 / std::sqrt(250.f * 250 + 100 * 100), vy = 100 / std::sqrt(250.f * 250 + 100 * 100);
	const float startAngle = std::acos(faceNormal(kFacing).first * vx + faceNormal(kFacing).second * vy);
	ASSERT_GT(startAngle, 0.5f);

	ASSERT_TRUE(Node->onRegisterSceneNode());
	const auto [nx, ny] = faceNormal(kFacing);
	EXPECT_LT(std::acos(std::clamp(nx * vx + ny * vy, -1.0f, 1.0f)), 0.01f);
	const std::vector<vector3df> after = vertices(kFacing);
	EXPECT_NEAR((after[0] + after[3]).X / 2, 1250, 0.01f) << "turned about its box centre";
	EXPECT_NEAR((after[0] + after[3]).Y / 2, 1050, 0.01f);
	EXPECT_EQ(after[2].Z, 40.0f);
	EXPECT_EQ(vertices(kFacingBehind), before) << "behind the camera: left as it is";
	EXPECT_EQ(Node->getFacingCommits(), 1u);
	EXPECT_EQ(Node->getFacingLockPairs(), 2u) << "one lock pair per listed segment";

	Node->orientFacingSegments();
	EXPECT_EQ(Node->getFacingCommits(), 1u) << "already facing: not written again";

	// Too far: beyond sqrt(1.5) far values nothing turns.
	look(1050, 1050, 1050, 1350, 150);
	Node->orientFacingSegments();
	EXPECT_EQ(Node->getFacingCommits(), 1u);

	// Its cell leaving empties the cell's list.
	step(4000, 4000);
	EXPECT_TRUE(Node->getFacingSegments(12, 10).empty());
}

TEST_F(WorldGridTest, WithoutCollisionsTheCullingPassDoesNotTurn)
{
	Radius = 450;
	step(1050, 1050);
	look(1050, 1050, 1300, 1150, 1000);
	gCreateCollisions = false;
	Node->onRegisterSceneNode();
	EXPECT_EQ(Node->getFacingLockPairs(), 0u);
	Manager->setActiveCamera(nullptr);
	gCreateCollisions = true;
	Node->onRegisterSceneNode();
	EXPECT_EQ(Node->getFacingLockPairs(), 0u) << "no camera, nothing to face";
}

} // namespace world_grid_node_test
