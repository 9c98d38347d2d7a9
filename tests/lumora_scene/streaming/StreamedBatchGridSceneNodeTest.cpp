// The streaming window of the grid node over a writer-made city of 48 x 48 cells (one quad per
// cell, cell size 100) driven along paths with inline loading: which cells are active, which
// segments are resident and how shared segments are counted.
#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "fixtures/GridCityContainer.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CStreamedBatchGridSceneNode.h"
#include "lumora_scene/SceneTestSupport.h"

namespace streamed_batch_grid_scene_node_test
{
using namespace lumora;
using namespace lumora::scene;
using gridcity::cellId;
using Node = CStreamedBatchGridSceneNode;

//! Loaded and released callbacks per segment id.
struct SCallbacks
{
	std::map<std::uint32_t, int> Loaded, Released;
	static void loaded(int, void* segment, void* data)
	{
		// The void pointer carries the segment's id itself, not an address to follow, so it is
		// cast back to a number. data is the SCallbacks handed to updateStreaming.
		++static_cast<SCallbacks*>(data)->Loaded[std::uint32_t(reinterpret_cast<std::uintptr_t>(segment))];
	}
	static void released(int, void* segment, void* data)
	{
		++static_cast<SCallbacks*>(data)->Released[std::uint32_t(reinterpret_cast<std::uintptr_t>(segment))];
	}
};

//! The entered and left cells a listener hears, in order.
struct SListener : IGridCellListener
{
	std::vector<std::pair<int, int>> Entered, Left;
	void onCellEntered(std::int32_t x, std::int32_t y) override { Entered.emplace_back(x, y); }
	void onCellLeft(std::int32_t x, std::int32_t y) override { Left.emplace_back(x, y); }
};

//! Added segments: kTriple spans cells (10..12, 20); kWide spans 20 x 15 = 300 cells from (20, 30);
//! kDisabled lies in cell (5, 5) with its Enabled byte clear.
constexpr std::uint32_t kTriple = gridcity::kGrid * gridcity::kGrid;
// The ids continue after the one quad per cell, in the order the fixture adds the three segments;
// reordering that list changes what these names stand for.
constexpr std::uint32_t kWide = kTriple + 1;
constexpr std::uint32_t kDisabled = kTriple + 2;

struct StreamingGridTest : ::testing::Test
{
	StreamingGridTest()
		: driver(new RecordingDriver({480, 320}, video::EDT_NULL, 8)),
		  manager(new CSceneManager(driver, nullptr, nullptr, nullptr, nullptr)), materials(driver),
		  palette(std::in_place, std::vector<boost::intrusive_ptr<video::CMaterial>>{materials.make("stone", 4, false)})
	{
		std::vector<gridcity::SCitySegment> added = {gridcity::spanSegment(10, 20, 13, 21), gridcity::spanSegment(20, 30, 40, 45),
													 gridcity::spanSegment(5, 5, 6, 6)};
		// Cleared before the city is written, so the disabled state reaches the mesh through the
		// loaded bytes.
		added[2].Enabled = 0;
		bytes = gridcity::writeCity(*driver, 2, 44, added, palette->get());
		mesh = gridcity::loadCity(bytes, *driver, 44);
		EXPECT_TRUE(mesh);
		node = new Node(core::dimension2d<std::uint32_t>(48, 48), 2, -1, mesh);
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		// Builds the grid; without it updateStreaming returns false. Loading is then made inline,
		// so residency can be checked as soon as an update returns.
		node->postCompile();
		node->setThreadedLoading(false);
	}
	~StreamingGridTest() override
	{
		mesh.reset();
		manager->drop();
		// The optional lets the palette be emptied here, between manager and driver; a plain
		// member would outlive the driver's drop.
		palette.reset();
		driver->drop();
	}
	bool update(float x, float y, float radius = 150, float margin = 50, IGridCellListener* listener = nullptr)
	{
		return node->updateStreaming(frustum, core::vector3df(x, y, 0), radius, margin, listener, SCallbacks::loaded, &calls,
									 SCallbacks::released, &calls);
	}
	//! The active cells that list a segment, counted from the grid's lists.
	std::uint32_t activeCellsListing(std::uint32_t id) const
	{
		// Walks the full grid instead of asking the node's counters, which gives getActiveCount an
		// independent value to agree with.
		std::uint32_t n = 0;
		for (std::int32_t y = 0; y < 48; ++y)
			for (std::int32_t x = 0; x < 48; ++x)
				if (node->isCellActive(x, y))
					for (const CBatchMesh::SSegment* s : *node->getCell(std::uint32_t(x), std::uint32_t(y)))
						n += s->Id == id ? 1u : 0u;
		return n;
	}
	//! After an update at (x, y): every cell of the prefetch window is active, every active cell lies
	//! in the release window of the last changing update, and each enabled segment is resident
	//! exactly while an active cell lists it, with that many active cells counted.
	void expectWindowAgrees(float x, float y, float radius, float margin)
	{
		// A cell counts when it overlaps the open square around the centre; touching an edge is
		// not enough. For centre 1050 and half 150 the square is 900 to 1200: cell 8 ends at 900
		// and cell 12 starts at 1200, so cells 9 to 11 are in.
		const auto inSquare = [](std::int32_t c, float centre, float half) {
			return float(c + 1) * 100 > centre - half && float(c) * 100 < centre + half;
		};
		// An update that changes nothing leaves the last position alone, so cells may still be
		// held by the window of an earlier position. Cells between the two windows may be in
		// either state.
		const core::vector3df& last = node->getLastPosition();
		for (std::int32_t cy = 0; cy < 48; ++cy)
			for (std::int32_t cx = 0; cx < 48; ++cx)
			{
				if (inSquare(cx, x, radius) && inSquare(cy, y, radius))
				{
					EXPECT_TRUE(node->isCellActive(cx, cy)) << cx << " " << cy << " is in the prefetch window";
				}
				if (node->isCellActive(cx, cy))
				{
					EXPECT_TRUE(inSquare(cx, last.X, radius + margin) && inSquare(cy, last.Y, radius + margin))
						<< cx << " " << cy << " is outside the release window";
				}
			}
		for (std::uint32_t id = 0; id < mesh->getSegmentCount(); ++id)
		{
			const bool enabled = mesh->getSegmentById(id)->Enabled != 0;
			const std::uint32_t listing = enabled ? activeCellsListing(id) : 0;
			// A fatal check leaves this helper at the first segment that disagrees, while the
			// calling test goes on. The enter count must be back at zero once an update has ended.
			ASSERT_EQ(mesh->isResident(id), listing > 0) << "segment " << id;
			ASSERT_EQ(node->getActiveCount(id), listing) << "segment " << id;
			ASSERT_EQ(node->getEnterCount(id), 0) << "segment " << id;
		}
	}

	RecordingDriver* driver;
	CSceneManager* manager;
	scenetest::MaterialMaker materials;
	std::optional<gridcity::CCityMaterials> palette; // the materials go before the driver
	std::vector<std::uint8_t> bytes;
	boost::intrusive_ptr<CStreamedBatchMesh> mesh;
	Node* node = nullptr;
	// Left as constructed: these tests place the window by position, radius and margin.
	SViewVolume frustum;
	SCallbacks calls;
};

TEST(StreamedGridWalk, CellsInsideTheExcludedRectangleAreKept)
{
	struct SRecorder : IGridCellVisitor
	{
		std::vector<std::pair<int, int>> New, Kept;
		void visitNewCell(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t) override { New.emplace_back(x, y); }
		void visitKeptCell(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t) override { Kept.emplace_back(x, y); }
	};
	using Cells = std::vector<std::pair<int, int>>;
	struct SCase
	{
		const char* name;
		Node::SCellRect rect, excluded;
		// Both lists are compared in order, with x running fastest. In the first case the columns
		// start at 0.5 cut to 0 and end before 2.5 raised to 3, giving 0 to 2; columns 1 and 2 lie
		// in the excluded rectangle and are kept, column 0 is new.
		Cells fresh, kept;
	} cases[] = {
		{"bounds convert toward zero below and up above", {0.5f, 0.5f, 2.5f, 1.5f}, {1, 0, 3, 2},
		 {{0, 0}, {0, 1}}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}}},
		{"a negative fraction converts to the first cell", {-0.5f, 0, 1, 1}, {-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX}, {{0, 0}}, {}},
		{"no size visits nothing", {3, 3, 3, 3}, {0, 0, 0, 0}, {}, {}},
		{"far outside the grid", {-FLT_MAX, -FLT_MAX, -FLT_MAX / 2, -FLT_MAX / 2}, {0, 0, 1, 1}, {}, {}},
		{"infinite bounds stay inside a cell of the grid", {-INFINITY, 0, 0.5f, 0.5f}, {0, 0, 0, 0}, {{-1, 0}, {0, 0}}, {}},
	};
	for (const SCase& c : cases)
	{
		SRecorder visitor;
		// A visitor can be handed a cell just outside the grid: the case with the infinite bound
		// starts at column -1 of a 4 x 4 grid.
		Node::walkCells(c.rect, c.excluded, visitor, 4, 4);
		EXPECT_EQ(visitor.New, c.fresh) << c.name;
		EXPECT_EQ(visitor.Kept, c.kept) << c.name;
	}
}

TEST_F(StreamingGridTest, AScriptedPathKeepsResidencyEqualToTheWindowsCells)
{
	ASSERT_EQ(node->GridWidth, 48u);
	ASSERT_EQ(node->ExtentA, 4800.0f);
	EXPECT_EQ(node->getLastPosition().X, -FLT_MAX);
	// Mixes short steps, jumps past the old window, windows hanging over the grid's edges and a
	// repeated position. The stops at y = 2050 and at (3000, 3750) touch the segments spread over
	// several cells.
	const std::pair<float, float> path[] = {{1050, 1050}, {1120, 1050}, {1180, 1090}, {1400, 1300}, {1400, 1700},
											{950, 2050},  {1350, 2050}, {3000, 3750}, {3100, 3700}, {200, 4700},
											{4790, 10},   {4790, 10}};
	for (auto [x, y] : path)
	{
		SCOPED_TRACE(::testing::Message() << "at " << x << " " << y);
		update(x, y);
		expectWindowAgrees(x, y, 150, 50);
	}
	EXPECT_TRUE(mesh->tryLoaderIdle());
	// A segment may be loaded once more than it was released, for the stay it is in now. Looking
	// up Released may add entries to that map but not to Loaded, the one being iterated.
	for (const auto& [id, n] : calls.Loaded)
		EXPECT_LE(n, 1 + calls.Released[id]) << "segment " << id << " was loaded while resident";
}

TEST_F(StreamingGridTest, AFirstUpdatePrefetchesTheWholeWindowAndTellsTheListener)
{
	SListener listener;
	EXPECT_TRUE(update(1050, 1050, 150, 50, &listener));
	EXPECT_EQ(listener.Entered.size(), 9u) << "cells 9..11 x 9..11";
	EXPECT_TRUE(listener.Left.empty());
	EXPECT_EQ(node->getActiveCellCount(), 9u);
	EXPECT_EQ(node->getLastPosition(), core::vector3df(1050, 1050, 0));
	EXPECT_TRUE(mesh->isResident(cellId(10, 10)));
	EXPECT_FALSE(mesh->isResident(cellId(12, 10)));
	EXPECT_FALSE(update(1050, 1050, 150, 50, &listener)) << "the same position changes nothing";
	EXPECT_EQ(listener.Entered.size(), 9u);
}

TEST_F(StreamingGridTest, ASegmentInThreeEnteringCellsIsPrefetchedOnceAndLeavesWithItsLastCell)
{
	// Row 20: the window of x = 1150 holds columns 10..12 (all of kTriple); each later step drops one.
	update(1150, 2050);
	EXPECT_EQ(node->getActiveCount(kTriple), 3);
	EXPECT_EQ(calls.Loaded[kTriple], 1);
	EXPECT_TRUE(mesh->isResident(kTriple));
	// Cells leave by the wider window of 150 + 50. At 1350 it begins at 1150, which drops column
	// 10 and holds column 11, ending at 1200; at 1450 it begins at 1250 and of the three holds
	// column 12 alone.
	for (auto [x, active] : {std::pair{1350.f, 2}, {1450.f, 1}})
	{
		update(x, 2050);
		EXPECT_EQ(node->getActiveCount(kTriple), active) << x;
		EXPECT_TRUE(mesh->isResident(kTriple)) << x;
	}
	update(1550, 2050);
	EXPECT_EQ(node->getActiveCount(kTriple), 0);
	EXPECT_FALSE(mesh->isResident(kTriple));
	EXPECT_EQ(calls.Released[kTriple], 1);
	EXPECT_EQ(calls.Loaded[kTriple], 1);
}

TEST_F(StreamingGridTest, ASegmentIsNotReleasedInAnUpdateWhereAnotherOfItsCellsEnters)
{
	// Column 10 alone of kTriple is active at x = 900; the jump to 1300 drops 7..10 and enters 11..14.
	update(900, 2050);
	ASSERT_EQ(node->getActiveCount(kTriple), 1);
	SListener listener;
	update(1300, 2050, 150, 50, &listener);
	// At 1300 the release window begins at 1100, exactly where column 10 ends, so that cell leaves
	// while columns 11 and 12 enter. The release has to take both into account; decided on the
	// leaving cell alone, it would drop the segment and load it again.
	EXPECT_NE(std::find(listener.Left.begin(), listener.Left.end(), std::pair{10, 20}), listener.Left.end());
	EXPECT_NE(std::find(listener.Entered.begin(), listener.Entered.end(), std::pair{11, 20}), listener.Entered.end());
	EXPECT_TRUE(mesh->isResident(kTriple));
	EXPECT_EQ(calls.Released[kTriple], 0);
	EXPECT_EQ(calls.Loaded[kTriple], 1) << "kept, not loaded again";
	EXPECT_EQ(node->getActiveCount(kTriple), 2);
}

TEST_F(StreamingGridTest, ASegmentInThreeHundredCellsIsCountedExactly)
{
	// A window of 31 x 31 cells over the middle of kWide's 20 x 15 cells.
	update(3000, 3750, 1550, 100);
	EXPECT_EQ(node->getActiveCount(kWide), 300) << "an 8-bit count wraps to 44";
	EXPECT_TRUE(mesh->isResident(kWide));
	// Step east column by column until none of kWide's cells is left.
	for (float x = 3100; x <= 5700; x += 100)
	{
		// The release window starts 1650 west of x. The first column of kWide ends at 2100 and
		// goes at x = 3800; its last ends at 4000 and is still held at 5600, so 5700 is the step
		// that frees the segment.
		update(x, 3750, 1550, 100);
		ASSERT_EQ(node->getActiveCount(kWide), activeCellsListing(kWide)) << x;
		if (activeCellsListing(kWide) > 0)
		{
			EXPECT_TRUE(mesh->isResident(kWide)) << x;
		}
	}
	EXPECT_EQ(activeCellsListing(kWide), 0u);
	EXPECT_FALSE(mesh->isResident(kWide));
	EXPECT_EQ(calls.Released[kWide], 1);
}

TEST_F(StreamingGridTest, SmallMovesAddUpAndAJumpSwapsWholeWindows)
{
	update(1020, 1020);
	const std::uint32_t before = node->getActiveCellCount();
	// The window's edges sit 0.2 and 0.7 cells into their cells; 3 moves of 10 cross none.
	for (float x : {1030.f, 1040.f, 1050.f})
	{
		// The last position stays at 1020 through these moves, so the next one is measured over 40
		// rather than 10. At 1050 the east edge is at 1200, just touching column 12; at 1060 it
		// reaches 1210 and column 12 enters.
		EXPECT_FALSE(update(x, 1020)) << x;
		EXPECT_EQ(node->getLastPosition().X, 1020.0f) << x;
	}
	EXPECT_TRUE(update(1060, 1020)) << "0.4 cells from the last change: the east edge crossed";
	EXPECT_EQ(node->getLastPosition().X, 1060.0f);
	EXPECT_GT(node->getActiveCellCount(), before);

	const std::uint32_t oldWindow = node->getActiveCellCount();
	SListener listener;
	EXPECT_TRUE(update(4000, 4000, 150, 50, &listener));
	EXPECT_EQ(listener.Entered.size(), 16u) << "cells 38..41 x 38..41";
	EXPECT_EQ(listener.Left.size(), oldWindow) << "every old cell left in the same update";
	EXPECT_EQ(node->getActiveCellCount(), 16u);
	expectWindowAgrees(4000, 4000, 150, 50);
	EXPECT_FALSE(mesh->isResident(cellId(10, 10)));
}

TEST_F(StreamingGridTest, ASegmentThatDoesNotStreamKeepsItsCounters)
{
	update(550, 550);
	EXPECT_TRUE(node->isCellActive(5, 5));
	EXPECT_EQ(node->getActiveCount(kDisabled), 0);
	EXPECT_FALSE(mesh->isResident(kDisabled));
	update(2550, 550);
	EXPECT_FALSE(node->isCellActive(5, 5));
	// Leaving must skip the segment just as entering did; taking one off here would push a count
	// that was never raised below zero.
	EXPECT_EQ(node->getActiveCount(kDisabled), 0);
	EXPECT_EQ(calls.Released[kDisabled], 0);
}

TEST_F(StreamingGridTest, NothingHappensWithoutAGridOrFarOutside)
{
	EXPECT_FALSE(update(-90000, -90000));
	EXPECT_EQ(node->getActiveCellCount(), 0u);
	EXPECT_EQ(node->getLastPosition().X, -FLT_MAX) << "no cell changed";
	EXPECT_FALSE(update(NAN, NAN));
	// Shares the loaded mesh but is left without postCompile, so it has no cells to stream.
	auto* bare = new Node(core::dimension2d<std::uint32_t>(48, 48), 2, -1, mesh);
	manager->getRootSceneNode()->addChild(bare);
	bare->drop();
	EXPECT_FALSE(bare->updateStreaming(frustum, core::vector3df(1000, 1000, 0), 150, 50, nullptr, nullptr, nullptr, nullptr,
									   nullptr))
		<< "no grid before postCompile";
}

} // namespace streamed_batch_grid_scene_node_test
