// The drawing-API canvas: call sequences and the paths, edges and flags they leave, the mesh
// cache dropped on change, and copies.

#include <functional>

#include <gtest/gtest.h>

#include "ShapeTestSupport.h"
#include "vecta/canvas.h"
#include "vecta/cxform.h"
#include "vecta/matrix.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class Canvas : public ShapeFixture
{
};

// What one path should hold: style indices counted from 1, with 0 for none, the start point, and
// the end point of each edge in order.
struct PathExpect
{
	int fill0, line;
	bool newShape;
	float ax, ay;
	std::vector<std::array<float, 2>> anchors;
};

void expectPaths(const canvas& c, const std::vector<PathExpect>& expected, const char* name)
{
	// The counts must agree before paths are indexed. A failure leaves only this helper, so the
	// caller's loop still runs the remaining cases.
	ASSERT_EQ(c.m_paths.size(), static_cast<int>(expected.size())) << name;
	for (int i = 0; i < c.m_paths.size(); ++i)
	{
		const path& p = c.m_paths[i];
		const PathExpect& e = expected[static_cast<std::size_t>(i)];
		EXPECT_EQ(p.m_fill0, e.fill0) << name << " path " << i;
		// The canvas puts its fill on side 0, so side 1 is expected to be empty for each path and
		// has no field in PathExpect.
		EXPECT_EQ(p.m_fill1, 0) << name << " path " << i;
		EXPECT_EQ(p.m_line, e.line) << name << " path " << i;
		EXPECT_EQ(p.m_new_shape, e.newShape) << name << " path " << i;
		// The extra parentheses keep the commas inside the braces from splitting the macro's
		// arguments.
		EXPECT_EQ((std::array<float, 2>{p.m_ax, p.m_ay}), (std::array<float, 2>{e.ax, e.ay})) << name << " path " << i;
		std::vector<std::array<float, 2>> anchors;
		for (int j = 0; j < p.m_edges.size(); ++j)
			anchors.push_back({p.m_edges[j].m_ax, p.m_edges[j].m_ay});
		EXPECT_EQ(anchors, e.anchors) << name << " path " << i;
	}
}
} // namespace

TEST_F(Canvas, CallSequencesLeaveTheirPaths)
{
	const rgba red(255, 0, 0, 255);
	struct Case
	{
		const char* name;
		std::function<void(canvas&)> calls;
		std::vector<PathExpect> paths;
	};
	const Case cases[] = {
		{"fill, move, three lines, end: closed back to the move",
			[&](canvas& c) {
				// begin_fill opens a path at the pen, (0, 0), and move_to then opens another. The
				// flagged path therefore stays empty, and the figure lands in the second one,
				// without the flag.
				c.begin_fill(red);
				c.move_to(10, 10);
				c.line_to(100, 10);
				c.line_to(100, 100);
				c.line_to(10, 100);
				c.end_fill();
			},
			{{1, 0, true, 0, 0, {}}, {1, 0, false, 10, 10, {{100, 10}, {100, 100}, {10, 100}, {10, 10}}}}},
		{"move first, then fill: the flagged path holds the figure",
			[&](canvas& c) {
				// With the pen already in place, begin_fill opens its path at (10, 10) and no move
				// follows, so the flag and the edges end up on the same path.
				c.move_to(10, 10);
				c.begin_fill(red);
				c.line_to(100, 10);
				c.line_to(100, 100);
				c.line_to(10, 100);
				c.end_fill();
			},
			{{0, 0, false, 10, 10, {}}, {1, 0, true, 10, 10, {{100, 10}, {100, 100}, {10, 100}, {10, 10}}}}},
		{"end on a closed path adds no edge",
			[&](canvas& c) {
				c.begin_fill(red);
				c.line_to(50, 0);
				// This line is already back at the start, so end_fill has no gap to close.
				c.line_to(0, 0);
				c.end_fill();
			},
			{{1, 0, true, 0, 0, {{50, 0}, {0, 0}}}}},
		{"end on an empty path adds none",
			[&](canvas& c) {
				c.begin_fill(red);
				c.end_fill();
			},
			{{1, 0, true, 0, 0, {}}}},
		{"line first starts a path at the origin",
			[&](canvas& c) { c.line_to(30, 40); },
			{{0, 0, true, 0, 0, {{30, 40}}}}},
		{"a second move to the pen adds no path",
			[&](canvas& c) {
				// The first move opens a path at (5, 5). The second leaves the pen where it is and
				// changes nothing.
				c.move_to(5, 5);
				c.move_to(5, 5);
			},
			{{0, 0, false, 5, 5, {}}}},
		{"a line after end has no fill and the current line style",
			[&](canvas& c) {
				// Setting the line style opens a path of its own at (0, 0), which stays empty
				// because begin_fill opens the next one straight away.
				c.set_line_style(40, red);
				c.begin_fill(red);
				c.line_to(10, 0);
				c.end_fill();
				c.line_to(20, 20);
			},
			{{0, 1, false, 0, 0, {}}, {1, 1, true, 0, 0, {{10, 0}, {0, 0}}}, {0, 1, true, 10, 0, {{20, 20}}}}}, // closing does not move the pen
		// A path opens at every style change, and a path with a fill closes when the next opens:
		// the figure's last side, back to the move, is never drawn.
		{"a line style set inside a fill closes the figure there",
			[&](canvas& c) {
				c.begin_fill(red);
				c.move_to(10, 10);
				c.line_to(100, 10);
				// The first path closes back to (10, 10). The second starts at the pen, (100, 10),
				// and keeps the fill, so end_fill closes it to (100, 10) and not to the figure's
				// first corner.
				c.set_line_style(40, red);
				c.line_to(100, 100);
				c.line_to(10, 100);
				c.end_fill();
			},
			{{1, 0, true, 0, 0, {}}, {1, 0, false, 10, 10, {{100, 10}, {10, 10}}},
				{1, 1, false, 100, 10, {{100, 100}, {10, 100}, {100, 10}}}}},
		// The fill is current when the open line path closes, so the line gains an edge home.
		{"a fill begun after an open line closes that line",
			[&](canvas& c) {
				c.set_line_style(40, red);
				c.line_to(100, 0);
				c.line_to(100, 100);
				c.begin_fill(red);
			},
			{{0, 1, false, 0, 0, {{100, 0}, {100, 100}, {0, 0}}}, {1, 1, true, 100, 100, {}}}},
	};
	for (const Case& c : cases)
	{
		// A fresh canvas for each case, so the pen, styles and paths of one sequence cannot leak
		// into the next.
		canvas drawing(Player.get_ptr());
		c.calls(drawing);
		expectPaths(drawing, c.paths, c.name);
	}
}

TEST_F(Canvas, ChangesDropTheMeshCacheAndCopiesCarryTheShape)
{
	smart_ptr<canvas> c(new (swf::MEMHINT_NONE) canvas(Player.get_ptr()));
	c->begin_fill(rgba(0, 255, 0, 255));
	c->line_to(100, 0);
	c->line_to(100, 100);
	c->end_fill();
	const matrix identity;
	// Displaying is what builds a mesh set. Without it the count would be zero and the later drop
	// could not be seen.
	c->display(identity, cxform(), 1.0f, c->m_fill_styles, c->m_line_styles);
	EXPECT_EQ(c->get_cached_mesh_count(), 1);
	// The triangle is (0, 0), (100, 0), (100, 100), so (90, 50) is inside, while (10, 50) is
	// within its bounds but left of the diagonal.
	EXPECT_TRUE(c->point_test_local(90, 50));
	EXPECT_FALSE(c->point_test_local(10, 50));

	smart_ptr<canvas> copy(new (swf::MEMHINT_NONE) canvas(Player.get_ptr()));
	copy->copy_from(*c);
	// The copy takes over paths and styles but no meshes; it has to build its own when displayed.
	EXPECT_EQ(copy->get_cached_mesh_count(), 0);
	EXPECT_EQ(copy->m_paths.size(), c->m_paths.size());
	EXPECT_EQ(copy->m_fill_styles[0].m_color, rgba(0, 255, 0, 255));
	EXPECT_TRUE(copy->point_test_local(90, 50));
	copy->line_to(0, 100);
	EXPECT_EQ(c->m_paths.back().m_edges.size(), 3); // the original keeps its own paths

	// A single added line makes the cached meshes stale, so the whole cache must go.
	c->line_to(0, 100);
	EXPECT_EQ(c->get_cached_mesh_count(), 0);
}
