// A writer-made shape read through its loader and triangulated by ear clipping.
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "../shapes/ShapeTestSupport.h"
#include "vecta/ear_clip_tesselator.h"

namespace
{

using namespace vecta_test;

//! Triangle areas per style and the triangle count.
struct Triangles : vecta::tesselate_new::mesh_accepter
{
	void begin_trilist(int s, int count) override
	{
		style = s;
		triangles += count;
	}
	void accept_trilist_batch(const vecta::point* p, int n) override
	{
		for (int k = 0; k + 2 < n; k += 3)
			area[style] += 0.5 * ((double(p[k + 1].m_x) - p[k].m_x) * (double(p[k + 2].m_y) - p[k].m_y) -
								  (double(p[k + 1].m_y) - p[k].m_y) * (double(p[k + 2].m_x) - p[k].m_x));
	}
	void end_trilist() override {}
	void accept_line_strip(int, const vecta::point*, int) override {}
	void end_shape() override {}
	int style = -1;
	int triangles = 0;
	std::map<int, double> area;
};

class ShapeEarClip : public ShapeFixture
{
};

TEST_F(ShapeEarClip, AShapesFillsComeAsTrianglesOfTheirArea)
{
	struct Case
	{
		const char* name;
		std::vector<SwfContour> contours;
		int triangles;
		double area;
	};
	// The hole runs clockwise too, with the fill on its left: the outside of the small square.
	const Case cases[] = {
		{"square", {SwfContour::rectangle(0, 0, 100, 100, 0, 1)}, 2, 10000},
		{"square with a square hole",
			{SwfContour::rectangle(0, 0, 300, 300, 0, 1), SwfContour::rectangle(100, 100, 200, 200, 1, 0)}, 8, 80000},
	};
	for (const Case& c : cases)
	{
		vecta::smart_ptr<vecta::shape_character_def> shape = shapeFromContours(c.contours);
		ASSERT_TRUE(shape != nullptr) << c.name;
		Triangles out;
		shape->tesselate_new(1.0f, &out);
		EXPECT_EQ(out.triangles, c.triangles) << c.name;
		EXPECT_DOUBLE_EQ(out.area[0], c.area) << c.name;
	}
}

} // namespace
