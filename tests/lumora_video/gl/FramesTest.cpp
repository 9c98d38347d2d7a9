#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

TEST_F(GLDriverTest, AFlatTriangleColoursItsInsideOnly)
{
	clear();
	use(flat("flat", SColor(200, 100, 50, 255)));
	STestVertex a, b, c;
	a.X = 8, a.Y = 8, a.Z = -1;
	b.X = 8, b.Y = 56, b.Z = -1;
	c.X = 56, c.Y = 8, c.Z = -1;
	ASSERT_TRUE(draw(streams({a, b, c}, 0), CPrimitiveStream(nullptr, 0, 3, 0, 3, EIT_NONE, EPT_TRIANGLES)));
	EXPECT_TRUE(nearColor(pixel(16, 16), 200, 100, 50));
	EXPECT_TRUE(nearColor(pixel(50, 50), 0, 0, 0)) << "beyond the hypotenuse";
	EXPECT_TRUE(nearColor(pixel(4, 4), 0, 0, 0));
}
