// The batch grid node over a 4 x 4 grid of known segment boxes: which cells list which segments,
// and which segments a frame registers for a table of frustums, against a slow reference of the
// grid's rules and a brute-force frustum test of every segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fixtures/LogCapture.h"
#include "lumora/io/CAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchGridSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/SegmentIntersectors.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace batch_grid_scene_node_test
{
using namespace lumora;
using namespace lumora::scene;
using Box = core::aabbox3d<float>;
using Grid = CBatchGridSceneNode<CBatchSceneNode>;

//! The grid node with its listed segments in view.
struct InspectableGrid : Grid
{
	using Grid::Grid;
	// Reads what the last registration left behind: VisibleCount slots of batch 0, the mesh's
	// single batch, starting at its SlotIndex. Repeats are kept, so a test can notice a segment
	// registered twice.
	std::vector<std::uint32_t> listed() const
	{
		std::vector<std::uint32_t> ids;
		for (std::uint32_t k = 0; k < BatchStates[0].VisibleCount; ++k)
			ids.push_back(Slots[BatchStates[0].SlotIndex + k]->Id);
		return ids;
	}
};

//! Node box (0,0,0)-(400,400,40), z up, cells of 100 x 100. Segments 0-15: one small box in the
//! middle of each cell (id = 4a + b); 16 spans the four middle cells; 17 ends exactly on x = 200;
//! 18 has no width and lies on x = 300; 19 has no width and lies on the far edge x = 400.
struct GridTest : ::testing::Test
{
	GridTest()
		: driver(new RecordingDriver({480, 320}, video::EDT_NULL, 8)),
		  manager(new CSceneManager(driver, nullptr, nullptr, nullptr, nullptr)), materials(driver)
	{
		manager->drawAll();
		camera = new CCameraSceneNode(-1, {200, -100, 30}, {200, 200, 0});
		manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		camera->setUpVector({0, 0, 1});
		manager->setActiveCamera(camera);
		std::vector<Box> boxes;
		for (int a = 0; a < 4; ++a)
			for (int b = 0; b < 4; ++b)
				boxes.push_back(Box({100.f * a + 30, 100.f * b + 30, 0}, {100.f * a + 70, 100.f * b + 70, 10}));
		boxes.push_back(Box({150, 150, 0}, {250, 250, 10}));
		boxes.push_back(Box({110, 10, 0}, {200, 40, 10}));
		boxes.push_back(Box({300, 50, 0}, {300, 60, 10}));
		boxes.push_back(Box({400, 250, 0}, {400, 260, 10}));
		mesh->addBatch();
		std::vector<float> xyz;
		std::vector<std::uint16_t> indices;
		for (std::size_t k = 0; k < boxes.size(); ++k)
		{
			mesh->addSegment(4, 6, 0);
			// The four vertices differ in z alone and give triangles without area. That is enough
			// here, because the tests work on the boxes assigned below and not on the geometry.
			for (int v = 0; v < 4; ++v)
				xyz.insert(xyz.end(), {boxes[k].MinEdge.X, boxes[k].MinEdge.Y, float(v)});
			for (std::uint16_t i : {0, 1, 2, 2, 1, 3})
				indices.push_back(static_cast<std::uint16_t>(4 * k + i));
		}
		mesh->setBuffer(0, batchtest::positionsBuffer(*driver, xyz, indices), materials.make("stone", 2, false));
		for (std::uint32_t k = 0; k < boxes.size(); ++k)
		{
			CBatchMesh::SSegment& s = *mesh->getSegmentAt(k);
			s.Box = CBatchMesh::takeBox();
			s.OwnsBox = 1;
			*s.Box = boxes[k];
		}
		mesh->updateBoundingBox();
		// Has to follow updateBoundingBox so that this box is the one that stays. The segment
		// boxes together span just x 30-400 and y 10-370, which four cells a side would not divide
		// at multiples of 100.
		mesh->setBoundingBox(Box({0, 0, 0}, {400, 400, 40}));
	}
	~GridTest() override
	{
		// The driver goes last, after the fixture's mesh reference and the manager with its scene
		// nodes have been given up.
		mesh.reset();
		manager->drop();
		driver->drop();
	}
	InspectableGrid* grid()
	{
		// The root holds the remaining reference once drop has run. The cells are built from the
		// mesh box as it is during this call, so a test that wants another box sets it before
		// calling grid().
		auto* node = new InspectableGrid(core::dimension2d<std::uint32_t>(4, 4), 2, -1, mesh);
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		node->postCompile();
		return node;
	}
	void look(core::vector3d<float> from, core::vector3d<float> to, float fovDegrees, float far)
	{
		camera->setPosition(from);
		camera->setTarget(to);
		camera->setFOV(fovDegrees * core::DEGTORAD);
		camera->setAspectRatio(1.5f);
		camera->setNearValue(1);
		camera->setFarValue(far);
		// The position is made absolute before the camera registers. reference() reads the view
		// frustum from this camera, so look() has to come before frame() and the comparison.
		camera->updateAbsolutePosition(false);
		camera->onRegisterSceneNode();
	}
	std::vector<std::uint32_t> frame(InspectableGrid& node)
	{
		// Each call runs at a new tick, as consecutive frames would. The node has to return true
		// even with nothing to list, since the tests with culling off and without a grid also come
		// through here.
		++os::Timer::TickCount;
		EXPECT_TRUE(node.onRegisterSceneNode());
		return node.listed();
	}

	//! The grid's rules worked out on world boxes: the frustum box's cell rectangle, each column
	//! walked upward from its first cell not outside the far, left and right planes to the next
	//! one outside; inside cells add everything, straddling ones what the segment test passes.
	std::set<std::uint32_t> reference(std::int32_t culling)
	{
		const SViewVolume& f = camera->getViewFrustum();
		// Turns a world bound into a cell bound: lower ends round down, upper ends round up and
		// are then excluded. A frustum box from x = 150 to 310 gives 1 and 4, thus columns 1 to 3;
		// one from -50 to -10 is clamped to 0 and 0 and gives no column.
		auto cellOf = [](float v, bool up) {
			const float c = up ? std::ceil(v / 100) : std::floor(v / 100);
			return int(std::clamp(c, 0.0f, 4.0f));
		};
		const int a0 = cellOf(f.boundingBox.MinEdge.X, false), a1 = cellOf(f.boundingBox.MaxEdge.X, true);
		const int b0 = cellOf(f.boundingBox.MinEdge.Y, false), b1 = cellOf(f.boundingBox.MaxEdge.Y, true);
		std::set<std::uint32_t> out;
		auto value = [](const core::plane3d<float>& p, const core::vector3d<float>& v) { return p.Normal.dotProduct(v) + p.D; };
		for (int a = a0; a < a1; ++a)
		{
			bool met = false;
			for (int b = b0; b < b1; ++b)
			{
				const Box cell({100.f * a, 100.f * b, 0}, {100.f * a + 100, 100.f * b + 100, 40});
				bool outside = false, straddles = false;
				for (int p : {0, 2, 3})
				{
					float lowest = 1e30f, highest = -1e30f;
					for (int corner = 0; corner < 8; ++corner)
					{
						const core::vector3d<float> c(corner & 1 ? cell.MaxEdge.X : cell.MinEdge.X, corner & 2 ? cell.MaxEdge.Y : cell.MinEdge.Y,
													  corner & 4 ? cell.MaxEdge.Z : cell.MinEdge.Z);
						lowest = std::min(lowest, value(f.planes[p], c));
						highest = std::max(highest, value(f.planes[p], c));
					}
					// Positive plane values lie outside. A cell is outside when even its lowest
					// corner is more than 0.01 beyond one plane, and straddles when its highest
					// corner is beyond one at all. Corner values from -20 to 30 make it straddle;
					// values from 5 to 55 put it outside.
					outside = outside || lowest > 0.01f;
					straddles = straddles || highest > 0;
				}
				// Equal cells along a column shift each plane value by a constant step, so the
				// cells that are not outside form one unbroken run. Once that run has been met and
				// left, no later cell can belong to it.
				if (outside && met)
					break;
				if (outside)
					continue;
				met = true;
				// Reads the node's own cell lists, so lastGrid must be set first, and the result
				// checks which cells are chosen, not how they were filled.
				for (CBatchMesh::SSegment* s : *lastGrid->getCell(a, b))
				{
					const bool passes = culling == 2 ? SFrustumBoxIntersector(f).intersects(*s->Box)
												  : SFrustumBoxIntersector3(f).intersects(*s->Box);
					// A cell wholly inside the three planes adds its segments whatever the box
					// test says, so a segment beyond some other plane can still be listed. The set
					// takes a segment shared by several cells once.
					if (!straddles || passes)
						out.insert(s->Id);
				}
			}
		}
		return out;
	}

	RecordingDriver* driver;
	CSceneManager* manager;
	scenetest::MaterialMaker materials;
	CCameraSceneNode* camera;
	boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
	InspectableGrid* lastGrid = nullptr;
};

std::vector<std::uint32_t> idsOf(const std::vector<CBatchMesh::SSegment*>* cell)
{
	std::vector<std::uint32_t> ids;
	for (const CBatchMesh::SSegment* s : *cell)
		ids.push_back(s->Id);
	return ids;
}

TEST_F(GridTest, SegmentsAreListedInTheCellsTheirBoxesCover)
{
	InspectableGrid* node = grid();
	EXPECT_EQ(node->getType(), 0x6E736762u);
	EXPECT_EQ(node->getAutomaticCulling(), 2);
	EXPECT_EQ(node->AxisA, 0u);
	EXPECT_EQ(node->AxisB, 1u);
	EXPECT_EQ(node->ExtentA, 400.0f);
	EXPECT_EQ(idsOf(node->getCell(0, 0)), (std::vector<std::uint32_t>{0}));
	for (auto [a, b] : {std::pair{1u, 1u}, {1u, 2u}, {2u, 1u}, {2u, 2u}})
	{
		const auto ids = idsOf(node->getCell(a, b));
		EXPECT_EQ(std::count(ids.begin(), ids.end(), 16u), 1) << a << " " << b;
	}
	EXPECT_EQ(idsOf(node->getCell(1, 0)), (std::vector<std::uint32_t>{4, 17}));
	// Segment 17 ends at x = 200, where column 2 begins, and is not expected here. A box without
	// width goes to the cell that starts at its position, so 18 at x = 300 is in column 3; 19 at x
	// = 400 falls back to the last column, as there is no column 4.
	EXPECT_EQ(idsOf(node->getCell(2, 0)), (std::vector<std::uint32_t>{8})) << "a maximum on the boundary stays out";
	EXPECT_EQ(idsOf(node->getCell(3, 0)), (std::vector<std::uint32_t>{12, 18})) << "no width, on a boundary: the cell holding it";
	EXPECT_EQ(idsOf(node->getCell(3, 2)), (std::vector<std::uint32_t>{14, 19})) << "no width, on the far edge";
	EXPECT_EQ(node->SegmentCounters.size(), 40u);
}

TEST_F(GridTest, EachCullingRegistersWhatTheGridRulesGiveAndNoSegmentInView)
{
	InspectableGrid* node = grid();
	lastGrid = node;
	struct View
	{
		const char* name;
		core::vector3d<float> from, to;
		float fov, far;
	} views[] = {
		{"along y from the south", {200, -100, 30}, {200, 200, 0}, 60, 600},
		{"short sight", {200, -100, 30}, {200, 200, 0}, 60, 220},
		{"narrow, diagonal", {-50, -50, 50}, {400, 400, 0}, 20, 900},
		{"down from above a corner", {350, 350, 300}, {340, 360, 0}, 45, 400},
		{"from inside, looking west", {250, 200, 5}, {0, 190, 5}, 70, 300},
		{"from the east", {600, 120, 20}, {0, 120, 0}, 30, 1000},
	};
	int seen = 0, partial = 0; // views that list something, and something short of everything
	for (const View& v : views)
	{
		SCOPED_TRACE(v.name);
		look(v.from, v.to, v.fov, v.far);
		const SViewVolume& f = camera->getViewFrustum();
		for (std::int32_t culling : {2, 8})
		{
			SCOPED_TRACE(culling);
			node->SegmentCulling = culling;
			const std::vector<std::uint32_t> listed = frame(*node);
			const std::set<std::uint32_t> unique(listed.begin(), listed.end());
			EXPECT_EQ(unique.size(), listed.size()) << "every segment once";
			seen += !unique.empty();
			partial += !unique.empty() && unique.size() < mesh->getSegmentCount();
			EXPECT_EQ(unique, reference(culling));
			// This check runs one way: a segment that passes the test must be listed, while a
			// listed one may fail it, because inside cells add their segments untested.
			for (std::uint32_t id = 0; id < mesh->getSegmentCount(); ++id)
			{
				if (SFrustumBoxIntersector(f).intersects(*mesh->getSegmentAt(id)->Box))
				{
					EXPECT_TRUE(unique.count(id)) << "segment " << id << " is in view";
				}
			}
		}
		for (std::int32_t culling : {0, 1, 4})
		{
			node->SegmentCulling = culling;
			const std::vector<std::uint32_t> listed = frame(*node);
			std::set<std::uint32_t> rectangle;
			for (std::uint32_t a = 0; a < 4; ++a)
				for (std::uint32_t b = 0; b < 4; ++b)
				{
					const Box cell({100.f * a, 100.f * b, -1e9f}, {100.f * a + 100, 100.f * b + 100, 1e9f});
					// Strict comparisons match the rounding in reference(): a frustum box that
					// ends at x = 200 takes in column 1 but not column 2. The height is not
					// compared.
					if (cell.MinEdge.X < f.boundingBox.MaxEdge.X && cell.MaxEdge.X > f.boundingBox.MinEdge.X &&
						cell.MinEdge.Y < f.boundingBox.MaxEdge.Y && cell.MaxEdge.Y > f.boundingBox.MinEdge.Y)
						for (std::uint32_t id : idsOf(node->getCell(a, b)))
							rectangle.insert(id);
				}
			EXPECT_EQ(std::set<std::uint32_t>(listed.begin(), listed.end()), rectangle) << culling;
			EXPECT_EQ(std::set<std::uint32_t>(listed.begin(), listed.end()).size(), listed.size());
		}
		node->SegmentCulling = 3;
		EXPECT_TRUE(frame(*node).empty()) << "an unknown culling adds nothing";
	}
	// Six views under two cullings make twelve rounds. These floors keep the comparisons above
	// from passing on sets that are mostly empty or mostly complete.
	EXPECT_GE(seen, 10);
	EXPECT_GE(partial, 8);
}

TEST_F(GridTest, NothingIsRegisteredOutsideTheBoxOrWithCullingOff)
{
	InspectableGrid* node = grid();
	look({200, 200, 30}, {200, 200, 0}, 60, 600);
	EXPECT_FALSE(frame(*node).empty());
	look({-2000, -2000, 30}, {-3000, -2000, 0}, 30, 500);
	EXPECT_TRUE(frame(*node).empty());
	// Goes back to the view that listed something, so the empty result that follows comes from the
	// culling switch alone.
	look({200, 200, 30}, {200, 200, 0}, 60, 600);
	manager->setCullingEnabled(false);
	EXPECT_TRUE(frame(*node).empty());
	manager->setCullingEnabled(true);
	EXPECT_FALSE(frame(*node).empty());
}

TEST_F(GridTest, AttributesRoundTripAndUpAxisAloneRebuildsWithTheOldOrigins)
{
	InspectableGrid* node = grid();
	boost::intrusive_ptr<io::CAttributes> attributes(new io::CAttributes(), false); // adopts the first reference
	node->serializeAttributes(attributes.get());
	EXPECT_EQ(attributes->getInt("UpAxis"), 2);
	EXPECT_EQ(attributes->getInt("GridWidth"), 4);
	EXPECT_EQ(attributes->getInt("GridHeight"), 4);

	auto* other = new InspectableGrid(core::dimension2d<std::uint32_t>(2, 3), 3, -1, mesh);
	manager->getRootSceneNode()->addChild(other);
	other->drop();
	EXPECT_EQ(other->UpAxis, 3);
	other->deserializeAttributes(attributes.get());
	EXPECT_EQ(other->UpAxis, 2);
	EXPECT_EQ(other->GridWidth, 4u);
	EXPECT_EQ(other->GridHeight, 4u);

	// Only the up axis changes in the attributes, and the node is rebuilt on x and z. The rows
	// keep origin 0 and extent 400 from y, hence 100 per row; the boxes end at z = 10 and land in
	// row 0, where column 0 gathers segments 0 to 3.
	attributes->setAttribute("UpAxis", 1);
	node->deserializeAttributes(attributes.get());
	EXPECT_EQ(node->AxisA, 0u);
	EXPECT_EQ(node->AxisB, 2u);
	EXPECT_EQ(node->OriginB, 0.0f) << "the y origin and extent stand for z until the next postCompile";
	EXPECT_EQ(node->ExtentB, 400.0f);
	EXPECT_EQ(idsOf(node->getCell(0, 0)), (std::vector<std::uint32_t>{0, 1, 2, 3})) << "every box is below z = 100";
	EXPECT_TRUE(node->getCell(0, 1)->empty());
}

TEST_F(GridTest, AZeroExtentBuildsNoGrid)
{
	// The box must be flat before grid() builds the cells, and the log capture must already be
	// running to catch what that reports.
	mesh->setBoundingBox(Box({0, 0, 0}, {0, 400, 40}));
	LogCapture log;
	InspectableGrid* node = grid();
	EXPECT_TRUE(node->Cells.empty());
	EXPECT_TRUE(log.contains("grid")) << log.text();
	look({200, 200, 30}, {200, 200, 0}, 60, 600);
	EXPECT_TRUE(frame(*node).empty());
}

TEST(GridInstances, TheStreamedInstanceTellsItsType)
{
	boost::intrusive_ptr<CStreamedBatchMesh> mesh = new CStreamedBatchMesh(48, 1782579, 4, 524288, 2);
	// The constructor alone has to settle the type and the axes; neither node in this test is
	// compiled or added to a scene.
	CBatchGridSceneNode<CStreamedBatchSceneNode> node(core::dimension2d<std::uint32_t>(48, 48), 2, -1, mesh);
	EXPECT_EQ(node.getType(), 0x6E736762u);
	EXPECT_EQ(node.AxisA, 0u);
	EXPECT_EQ(node.AxisB, 1u);
	CBatchGridSceneNode<CBatchSceneNode> plain(core::dimension2d<std::uint32_t>(48, 48), 7, -1,
											   boost::intrusive_ptr<CBatchMesh>(new CBatchMesh()));
	EXPECT_EQ(plain.UpAxis, 0) << "an unknown up axis counts as x";
	EXPECT_EQ(plain.AxisA, 1u);
	EXPECT_EQ(plain.AxisB, 2u);
}

} // namespace batch_grid_scene_node_test
