// Morph shapes: reading both states, interpolation at a ratio, the one mesh set per ratio, and
// end shapes that pair their edges differently or run short.

#include <gtest/gtest.h>

#include "ShapeTestSupport.h"
#include "vecta/character.h"
#include "vecta/matrix.h"
#include "vecta/mesh_set.h"
#include "vecta/player.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class Morphs : public ShapeFixture
{
protected:
	// The ratio is set on the character while the definition does the interpolating, so each test
	// needs an instance to pass to display.
	smart_ptr<character> instanceOf(morph2_character_def* def)
	{
		return smart_ptr<character>(Player->create_generic_character(def, nullptr, 1));
	}
	// A morph of one red rectangle (0..100)² growing to (0..300)², filled on fill1.
	static SwfMorph growingSquare()
	{
		SwfMorph m;
		m.startBounds = {0, 100, 0, 100};
		m.endBounds = {0, 300, 0, 300};
		SwfMorphFill f;
		f.startColor = {255, 0, 0, 255};
		f.endColor = {0, 0, 255, 255};
		m.fills = {f};
		m.startRecords = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 0, 1)});
		m.endRecords = outlineRecords({SwfContour::rectangle(0, 0, 300, 300, 0, 1)});
		return m;
	}
	// Control point first, then anchor. A straight edge has both at the same place, so its values
	// repeat in pairs.
	static std::array<float, 4> ends(const edge& e) { return {e.m_cx, e.m_cy, e.m_ax, e.m_ay}; }
};
} // namespace

TEST_F(Morphs, RatiosZeroAndOneGiveTheStatesWithFillSidesExchanged)
{
	morph2_character_def* def = morphOf(growingSquare(), 46);
	ASSERT_NE(def, nullptr);
	smart_ptr<character> ch = instanceOf(def);
	// 0.5 comes last on purpose: the checks after the loop look at the halfway state that the last
	// display left in the definition.
	for (float t : {0.0f, 1.0f, 0.5f})
	{
		ch->set_ratio(t);
		// Interpolation happens in display, which writes the result into the definition's own
		// paths, styles and bound. Setting the ratio alone would leave the earlier state there.
		def->display(ch.get_ptr());
		const shape_character_def& state = t == 0.0f ? def->get_start_shape() : def->get_end_shape();
		ASSERT_EQ(def->m_paths.size(), 1);
		// The records put the fill on side 1, and the morph's paths have it on side 0.
		EXPECT_EQ(def->m_paths[0].m_fill0, 1);
		EXPECT_EQ(def->m_paths[0].m_fill1, 0);
		// The side grows from 100 to 300, so ratio 0.5 gives 100 + 200 × 0.5 = 200.
		const float size = 100 + 200 * t;
		EXPECT_EQ(ends(def->m_paths[0].m_edges[1]), (std::array<float, 4>{size, size, size, size})) << t;
		EXPECT_EQ(def->m_bound.m_x_max, size);
		// Halfway there is no stored state to compare with, only the computed size.
		if (t != 0.5f)
		{
			EXPECT_EQ(ends(def->m_paths[0].m_edges[2]), ends(state.m_paths[0].m_edges[2]));
		}
	}
	// Red falls from 255 to 0 while blue rises, so both stand at 127.5, which rounds to 128.
	EXPECT_EQ(def->m_fill_styles[0].m_color, rgba(128, 0, 128, 255));
	// The halfway square is 200 wide, so 250 is outside it although the end shape would contain
	// it.
	EXPECT_TRUE(def->point_test_local(150, 150));
	EXPECT_FALSE(def->point_test_local(250, 250));
}

TEST_F(Morphs, OneMeshSetPerRatioWhateverTheZoom)
{
	SwfMorph m = growingSquare();
	m.fills[0].type = 0x10;
	m.fills[0].stops = {{{0, {255, 0, 0, 255}}, {0, {0, 255, 0, 255}}}, {{255, {0, 0, 255, 255}}, {255, {9, 9, 9, 255}}}};
	morph2_character_def* def = morphOf(m, 46);
	smart_ptr<character> ch = instanceOf(def);
	ch->set_ratio(0.25f);
	def->display(ch.get_ptr());
	const int bitmaps = Render.bitmapCount();
	EXPECT_GT(bitmaps, 0);
	def->display(ch.get_ptr());
	EXPECT_EQ(Render.bitmapCount(), bitmaps); // the gradient is rendered once for the ratio
	matrix zoom;
	// Eight times the scale would call for a finer tolerance in a plain shape. The morph must keep
	// the set it has, so three displays make one build.
	zoom.m_[0][0] = zoom.m_[1][1] = 8.0f;
	ch->set_matrix_ptr(&zoom);
	def->display(ch.get_ptr());
	EXPECT_EQ(def->get_mesh_builds(), 1);
	// A new ratio changes the outline itself, so the old mesh no longer fits and a second build is
	// due.
	ch->set_ratio(0.5f);
	def->display(ch.get_ptr());
	EXPECT_EQ(def->get_mesh_builds(), 2);
	ASSERT_NE(def->get_current_mesh(), nullptr);
	EXPECT_NE(def->get_current_mesh()->get_layer(0).m_meshes[0], nullptr);
}

TEST_F(Morphs, GradientCountsTakeTheWholeByteAndLinesWithAFillDrawWhite)
{
	SwfMorph m = growingSquare();
	SwfMorphFill g;
	g.type = 0x10;
	// Nineteen does not fit in four bits: a reader that masked the count would get 3 and take the
	// remaining records for the next fill. The largest ratio, 18 × 13 = 234, still fits in a byte.
	for (int i = 0; i < 19; ++i)
		g.stops.push_back({{static_cast<std::uint8_t>(i * 10), {1, 2, 3, 4}}, {static_cast<std::uint8_t>(i * 13), {5, 6, 7, 8}}});
	m.fills.push_back(g);
	m.fills.push_back(m.fills[0]); // read right after the nineteen records
	SwfMorphLine filled;
	filled.startWidth = 20;
	filled.endWidth = 60;
	filled.hasFill = true;
	filled.join = 2;
	SwfMorphLine plain;
	plain.startColor = {10, 20, 30, 40};
	m.lines = {filled, plain};
	morph2_character_def* def = morphOf(m, 84);
	ASSERT_EQ(def->get_start_shape().m_fill_styles.size(), 3);
	EXPECT_EQ(def->get_start_shape().m_fill_styles[1].m_gradients.size(), 19);
	EXPECT_EQ(def->get_end_shape().m_fill_styles[1].m_gradients[18].m_ratio, 18 * 13);
	EXPECT_EQ(def->get_start_shape().m_fill_styles[2].m_color, rgba(255, 0, 0, 255));
	ASSERT_EQ(def->m_line_styles.size(), 2);
	smart_ptr<character> ch = instanceOf(def);
	ch->set_ratio(0.5f);
	def->display(ch.get_ptr());
	// Halfway between the widths 20 and 60.
	EXPECT_EQ(def->m_line_styles[0].m_width, 40);
	EXPECT_EQ(def->m_line_styles[0].m_color, rgba());
	EXPECT_EQ(def->m_line_styles[1].m_color.m_r, 10 / 2);
}

TEST_F(Morphs, EndEdgesPairInOrderAcrossPathsAndAShortEndLeavesTheRest)
{
	SwfMorph m = growingSquare();
	// The end square split into two paths of two edges each.
	SwfContour a;
	a.fill1 = 1;
	a.start = {0, 0};
	// The start square is one path of four edges. Pairing runs on across the end shape's paths, so
	// the start's third edge, index 2, meets the first edge of b, which ends at (0, 300).
	a.lineTo(300, 0).lineTo(300, 300);
	SwfContour b;
	b.fill1 = 1;
	b.start = {300, 300};
	b.lineTo(0, 300).lineTo(0, 0);
	m.endRecords = outlineRecords({a, b});
	morph2_character_def* def = morphOf(m, 46);
	smart_ptr<character> ch = instanceOf(def);
	ch->set_ratio(1.0f);
	def->display(ch.get_ptr());
	ASSERT_EQ(def->m_paths[0].m_edges.size(), 4);
	EXPECT_EQ(ends(def->m_paths[0].m_edges[2]), (std::array<float, 4>{0, 300, 0, 300}));
	EXPECT_EQ(ends(def->m_paths[0].m_edges[3]), (std::array<float, 4>{0, 0, 0, 0}));

	SwfMorph shortEnd = growingSquare();
	SwfContour half;
	half.fill1 = 1;
	half.start = {0, 0};
	// One end edge against four start edges: only the first has a partner, and at ratio 1 it moves
	// to (300, 0).
	half.lineTo(300, 0);
	shortEnd.endRecords = outlineRecords({half});
	morph2_character_def* cut = morphOf(shortEnd, 46);
	smart_ptr<character> cutInstance = instanceOf(cut);
	cutInstance->set_ratio(1.0f);
	cut->display(cutInstance.get_ptr());
	// Displayed a second time to show that the shortage is logged once and not again with each
	// frame.
	cut->display(cutInstance.get_ptr());
	EXPECT_EQ(ends(cut->m_paths[0].m_edges[0]), (std::array<float, 4>{300, 0, 300, 0}));
	EXPECT_EQ(ends(cut->m_paths[0].m_edges[1]), (std::array<float, 4>{100, 100, 100, 100})); // unpaired: stays
	int logged = 0;
	for (const auto& line : VectaLog::lines())
		logged += line.text.find("fewer edges") != std::string::npos;
	EXPECT_EQ(logged, 1);
}
