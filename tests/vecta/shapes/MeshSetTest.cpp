// Strips of trapezoids, mesh sets chosen by scale, their records in the movie's cache file, and
// the point test of shapes.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "../MovieTestSupport.h"
#include "ShapeTestSupport.h"
#include "vecta/cxform.h"
#include "vecta/matrix.h"
#include "vecta/mesh_set.h"
#include "vecta/qs_file.h"
#include "vecta/tri_stripper.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class MeshSets : public ShapeFixture
{
protected:
	// Counts the render calls logged under this name. rfind with position 0 matches only at the
	// start of a line, so a name appearing later in a line is not counted.
	int drawn(const char* call) const
	{
		return static_cast<int>(std::count_if(Render.OwnLines.begin(), Render.OwnLines.end(),
			[&](const std::string& l) { return l.rfind(call, 0) == 0; }));
	}
	// The same scale goes on both axes. It is the input from which the shape picks or builds a
	// mesh set.
	void displayAt(shape_character_def* shape, float scale)
	{
		matrix m;
		m.m_[0][0] = scale;
		m.m_[1][1] = scale;
		shape->display(m, cxform(), 1.0f, shape->m_fill_styles, shape->m_line_styles);
	}
};

// The strip a stripper stores, read back from a mesh set.
std::vector<point> flushed(const tri_stripper& s)
{
	mesh_set set;
	s.flush(&set, 0);
	std::vector<point> out;
	// An empty stripper adds no layer, so there is no layer 0 to read.
	if (set.get_layer_count() == 0)
		return out;
	const array<float>& f = set.get_layer(0).m_meshes[0]->m_triangle_strip;
	// The strip is a flat run of x and y values, so two floats make one vertex.
	for (int i = 0; i + 1 < f.size(); i += 2)
		out.push_back(point(f[i], f[i + 1]));
	return out;
}

std::vector<float> floats(const array<float>& a)
{
	return std::vector<float>(a.data(), a.data() + a.size());
}

// Exact comparison is fine here, since the corners are small whole numbers that the stripper
// passes on without arithmetic.
bool same(const std::vector<point>& a, const std::vector<point>& b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i)
		if (a[i].m_x != b[i].m_x || a[i].m_y != b[i].m_y)
			return false;
	return true;
}
} // namespace

TEST(TriStripper, ChainsStackedTrapezoidsAndJoinsStripsWithRepeatedVertices)
{
	tri_stripper stacked;
	stacked.add_trapezoid({0, 0}, {10, 0}, {0, 10}, {10, 10});
	// The top of this trapezoid is the bottom of the one before, so only its two lower corners are
	// appended: 4 + 2 = 6 vertices.
	stacked.add_trapezoid({0, 10}, {10, 10}, {0, 20}, {10, 20});
	EXPECT_TRUE(same(flushed(stacked), {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 20}, {10, 20}}));

	// A top whose corners meet starts its own strip, even where another strip ends there.
	tri_stripper apex;
	apex.add_trapezoid({5, 0}, {5, 0}, {0, 10}, {10, 10});
	apex.add_trapezoid({0, 10}, {0, 10}, {0, 20}, {10, 20});
	EXPECT_EQ(apex.get_strips().size(), 2);

	// Strips that don't touch are joined by repeating the last vertex of one and the first of the
	// next. The triangles in between have no area and draw nothing. Each join adds two vertices, 4
	// + 6 + 6 = 16 in all, and each strip still starts at an even index, which keeps its winding.
	tri_stripper three;
	three.add_trapezoid({0, 0}, {1, 0}, {0, 1}, {1, 1});
	three.add_trapezoid({5, 0}, {6, 0}, {5, 1}, {6, 1});
	three.add_trapezoid({9, 0}, {10, 0}, {9, 1}, {10, 1});
	EXPECT_TRUE(same(flushed(three), {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}, {5, 0}, {5, 0}, {6, 0}, {5, 1}, {6, 1},
		{6, 1}, {9, 0}, {9, 0}, {10, 0}, {9, 1}, {10, 1}}));

	EXPECT_TRUE(flushed(tri_stripper()).empty());
}

TEST_F(MeshSets, ScalesShareMeshSetsWithinAFactorOfThree)
{
	shape_character_def* shape = shapeFromContours({SwfContour::rectangle(0, 0, 100, 100, 1)}).get_ptr();
	displayAt(shape, 1.0f);
	displayAt(shape, 2.0f);
	displayAt(shape, 1.0f);
	// Three displays leave two sets: scale 2 needed a finer one, and the second display at scale 1
	// found the first set again.
	EXPECT_EQ(shape->get_cached_mesh_count(), 2);
	// The coarser set comes first, so the order is by falling tolerance.
	EXPECT_GT(shape->get_cached_mesh(0)->get_error_tolerance(), shape->get_cached_mesh(1)->get_error_tolerance());
	EXPECT_FLOAT_EQ(shape->get_cached_mesh(0)->get_error_tolerance(), 15.0f); // 0.75 × 20 twips
	EXPECT_EQ(drawn("draw_mesh_strip"), 3);

	// At a scale this close to zero the shape is neither drawn nor given a mesh set, so both
	// counts stay as they were.
	displayAt(shape, 1e-7f);
	EXPECT_EQ(drawn("draw_mesh_strip"), 3);
	EXPECT_EQ(shape->get_cached_mesh_count(), 2);
}

TEST_F(MeshSets, MeshRecordsRoundTripThroughTheCacheFile)
{
	SwfContour line;
	line.line = 1;
	line.start = {0, 0};
	line.lineTo(300, 40).curveTo(500, 500, 0, 300);
	SwfShape s;
	s.bounds = {0, 500, 0, 500};
	// Two fill styles, but the rectangle uses only the second. The first mesh slot stays null, and
	// the file must bring that gap back as well.
	s.fills.resize(2);
	s.lines.resize(1);
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 0, 2), line});
	smart_ptr<movie_def_impl> def = movieOf(s, 32);
	shape_character_def* shape = static_cast<shape_character_def*>(def->get_character_def(1));
	displayAt(shape, 1.0f);
	// Ten times the scale calls for a finer tolerance, so the file has two sets to carry.
	displayAt(shape, 10.0f);

	std::vector<std::uint8_t> cache;
	std::unique_ptr<qs_file> out(MemoryFile::open(&cache));
	def->output_cached_data(out.get(), cache_options());

	// This movie is built from the same shape but never displayed, so any mesh sets it has must
	// come from the cache file.
	smart_ptr<movie_def_impl> again = movieOf(s, 32);
	std::unique_ptr<qs_file> in(MemoryFile::openCopy(cache));
	again->input_cached_data(in.get());
	shape_character_def* read = static_cast<shape_character_def*>(again->get_character_def(1));
	ASSERT_EQ(read->get_cached_mesh_count(), 2);
	for (int i = 0; i < 2; ++i)
	{
		const mesh_set& a = *shape->get_cached_mesh(i);
		const mesh_set& b = *read->get_cached_mesh(i);
		EXPECT_EQ(a.get_error_tolerance(), b.get_error_tolerance());
		ASSERT_EQ(b.get_layer_count(), 1);
		const mesh_set::layer& la = a.get_layer(0);
		const mesh_set::layer& lb = b.get_layer(0);
		ASSERT_EQ(la.m_meshes.size(), 2);
		ASSERT_EQ(lb.m_meshes.size(), 2);
		EXPECT_EQ(lb.m_meshes[0], nullptr); // style 1 has no mesh
		ASSERT_NE(lb.m_meshes[1], nullptr);
		EXPECT_EQ(floats(lb.m_meshes[1]->m_triangle_strip), floats(la.m_meshes[1]->m_triangle_strip));
		ASSERT_EQ(lb.m_line_strips.size(), 1);
		EXPECT_EQ(lb.m_line_strips[0]->m_style, 0);
		EXPECT_EQ(floats(lb.m_line_strips[0]->m_coords), floats(la.m_line_strips[0]->m_coords));
	}
	EXPECT_GT(shape->get_cached_mesh(1)->get_layer(0).m_line_strips[0]->m_coords.size(),
		shape->get_cached_mesh(0)->get_layer(0).m_line_strips[0]->m_coords.size()); // finer when zoomed
}

TEST_F(MeshSets, CacheRecordCountsPastTheFileReadNothingMore)
{
	shape_character_def* shape = shapeFromContours({SwfContour::rectangle(0, 0, 100, 100, 1)}).get_ptr();
	struct Case
	{
		const char* name;
		std::vector<std::uint8_t> bytes;
		int sets;
	};
	// Writes a count as four bytes, lowest first: 1 becomes 1, 0, 0, 0.
	const auto s32 = [](std::int32_t v) {
		return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
			static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
	};
	const auto cat = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
		std::vector<std::uint8_t> all;
		for (const auto& p : parts)
			all.insert(all.end(), p.begin(), p.end());
		return all;
	};
	const std::vector<std::uint8_t> tolerance = {0, 0, 0x80, 0x3F};
	// The records start with a set count, and each set with a tolerance and a layer count. In the
	// last case the first set is complete with 0 layers, while the second announces 5 and the
	// bytes end there, so one set remains.
	const Case cases[] = {
		{"a set count past the file", s32(0x7FFFFFFF), 0},
		{"a negative set count", s32(-1), 0},
		{"a layer count past the file", cat({s32(1), tolerance, s32(100000000)}), 0},
		{"a strip float count past the file", cat({s32(1), tolerance, s32(1), s32(1), {1}, s32(0x3FFFFFFF)}), 0},
		{"a second set cut short keeps the first", cat({s32(2), tolerance, s32(0), tolerance, s32(5)}), 1},
	};
	for (const Case& c : cases)
	{
		std::unique_ptr<qs_file> in(MemoryFile::openCopy(c.bytes));
		// The same shape is used throughout. The only case that leaves a set behind comes last, so
		// no earlier count can include leftovers.
		shape->input_cached_data(in.get());
		EXPECT_EQ(shape->get_cached_mesh_count(), c.sets) << c.name;
	}
}

TEST_F(MeshSets, PointTestsCountCrossingsByTheHalfOpenRule)
{
	SwfShape s;
	s.bounds = {0, 200, 0, 200};
	s.fills.resize(1);
	SwfContour diamond;
	diamond.fill1 = 1;
	diamond.start = {100, 0};
	// At y = 100 a ray to the right meets the vertex (200, 100), where two edges join. Counting
	// each edge's y range as half open gives that vertex to just one of them. The count is then 1,
	// odd, so the point is inside; counting both would give 2 and put it outside.
	diamond.lineTo(200, 100).lineTo(100, 200).lineTo(0, 100).lineTo(100, 0);
	s.records = outlineRecords({diamond});
	shape_character_def* shape = shapeOf(s, 22);

	SwfShape bulge = s;
	SwfContour arc;
	arc.fill1 = 1;
	arc.start = {0, 0};
	arc.curveTo(400, 100, 0, 200); // reaches x = 200 at y = 100
	arc.lineTo(0, 0);
	bulge.records = outlineRecords({arc});
	// Holds on to the first shape's movie, so that the raw pointer in shape stays valid after
	// shapeOf makes another.
	smart_ptr<movie_def_impl> keep = Movie;
	shape_character_def* curved = shapeOf(bulge, 22);

	struct Case
	{
		const char* name;
		shape_character_def* shape;
		float x, y;
		bool inside;
	};
	// The points within the bounds are decided by crossings alone. For (190, 30), the curve at y =
	// 30 is only at about x = 102, so the point lies beyond it.
	const Case cases[] = {
		{"centre", shape, 100, 100, true},
		{"the ray passes through the right vertex once", shape, 50, 100, true},
		{"outside a corner, inside the bounds", shape, 10, 10, false},
		{"past the bounds", shape, 201, 100, false},
		{"inside the curve's bulge", curved, 150, 100, true},
		{"beyond the curve's bulge", curved, 190, 30, false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.shape->point_test_local(c.x, c.y), c.inside) << c.name;

	// The right edge of the bound passes the bound test: a shape reaching it contains its edge.
	shape_character_def* square = shapeFromContours({SwfContour::rectangle(0, 0, 100, 100, 1)}).get_ptr();
	// The bound is set by hand so that its limits are known exactly: 99.5 falls within it and
	// 100.5 does not.
	square->m_bound = rect{0, 100, 0, 100};
	EXPECT_TRUE(square->point_test_local(99.5f, 50));
	EXPECT_FALSE(square->point_test_local(100.5f, 50));
	square->m_paths[0].m_fill0 = -1; // a cleared path contains nothing
	EXPECT_FALSE(square->point_test_local(50, 50));
}
