// A duplicated clip carries a copy of its drawing, which then changes on its own.

#include <gtest/gtest.h>

#include "../sprites/SpriteTestSupport.h"
#include "vecta/canvas.h"
#include "vecta/sprite_instance.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class CanvasClone : public TimelinesFixture
{
};

// A null clip or a missing canvas gives null, so the tests can assert on the result before using
// it.
canvas* canvasOf(sprite_instance* clip)
{
	character_def* def = clip ? clip->get_canvas() : nullptr;
	return def ? static_cast<canvas*>(def) : nullptr;
}
} // namespace

TEST_F(CanvasClone, ADuplicatedClipCarriesACopyOfItsCanvas)
{
	canvas* own = canvasOf(Clip);
	ASSERT_NE(own, nullptr);
	own->begin_fill(rgba(10, 20, 30, 255));
	own->line_to(200, 0);
	own->line_to(200, 200);
	// Closing adds the edge from (200, 200) back to (0, 0), which makes three edges out of two
	// line_to calls.
	own->end_fill();

	sprite_instance* copy = static_cast<sprite_instance*>(Clip->clone_display_object(qs_string("copy"), 50));
	ASSERT_NE(copy, nullptr);
	canvas* copied = canvasOf(copy);
	ASSERT_NE(copied, nullptr);
	ASSERT_NE(copied, own);
	ASSERT_EQ(copied->m_paths.size(), own->m_paths.size());
	EXPECT_EQ(copied->m_paths.back().m_edges.size(), 3);
	EXPECT_EQ(copied->m_fill_styles[0].m_color, rgba(10, 20, 30, 255));
	// (150, 50) lies inside the triangle, whose filled half has x greater than y.
	EXPECT_TRUE(copied->point_test_local(150, 50));

	// The fill has ended, so this line opens a new path, and it must appear in the copy alone.
	copied->line_to(0, 300);
	EXPECT_EQ(own->m_paths.size() + 1, copied->m_paths.size());
}
