// What the immediate line drawing declares to the driver's draw: the vertex range and index count
// of the caller's arrays, and nothing at all for indices past the vertices.
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
//! The ES 1.1 driver (over no GL) keeping the primitive streams and vertex counts its draws receive.
class CLineProbe : public COpenGLESDriver
{
public:
	using COpenGLESDriver::COpenGLESDriver;
	// Stands in for the real draw and returns true, so the line functions see a draw that worked.
	// It copies plain numbers, which leaves the checks independent of the streams' later life.
	bool drawImpl(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
				  CDriverBinding**) override
	{
		Drawn.push_back({primitives.IndexCount, primitives.VertexStart, primitives.VertexEnd, streams->getVertexCount(),
						 primitives.PrimitiveType});
		return true;
	}
	// The order of the members matters: drawImpl fills them by position from a braced list.
	struct SDraw
	{
		std::uint32_t IndexCount, VertexStart, VertexEnd, VertexCount;
		E_PRIMITIVE_TYPE Type;
	};
	std::vector<SDraw> Drawn;
};

class ImmediateDrawingTest : public NoGLDriverTest
{
protected:
	void SetUp() override
	{
		NoGLDriverTest::SetUp();
		// A second driver beside the fixture's own, sharing its Device and its table of GL calls.
		Probe = new CLineProbe(&Device, gl.table());
		ASSERT_TRUE(Probe->initialise(core::dimension2d<int>(W, H), false));
	}
	void TearDown() override
	{
		// Probe is still null if SetUp stopped early. It is dropped before the base tears down,
		// because the Device and table it was given belong to the base.
		if (Probe != nullptr)
			Probe->drop();
		NoGLDriverTest::TearDown();
	}
	CLineProbe* Probe = nullptr;
};
} // namespace

TEST_F(ImmediateDrawingTest, LineListsDeclareTheCallersVertexRangeAndIndexCount)
{
	core::vector3d<float> positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
	unsigned short indices[4] = {0, 1, 2, 3};
	SColor colours[5] = {};
	Probe->draw3DLines(positions, indices, colours, 4, 2);
	core::position2d<int> points[5] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}, {2, 2}};
	// One line uses two indices, but five points are passed. The range must end at 5, the caller's
	// vertex count and an exclusive end, and not at 2, just past the highest index used.
	Probe->draw2DLines(points, indices, colours, 5, 1);
	ASSERT_EQ(Probe->Drawn.size(), 2u);
	const CLineProbe::SDraw& lines3D = Probe->Drawn[0];
	EXPECT_EQ(lines3D.IndexCount, 4u);
	EXPECT_EQ(lines3D.VertexStart, 0u);
	EXPECT_EQ(lines3D.VertexEnd, 4u);
	EXPECT_EQ(lines3D.Type, EPT_LINES);
	const CLineProbe::SDraw& lines2D = Probe->Drawn[1];
	EXPECT_EQ(lines2D.IndexCount, 2u);
	EXPECT_EQ(lines2D.VertexEnd, 5u);
	EXPECT_EQ(lines2D.VertexCount, 5u);
}

TEST_F(ImmediateDrawingTest, AnIndexPastTheVerticesDrawsNothing)
{
	core::vector3d<float> positions[2] = {{0, 0, 0}, {1, 0, 0}};
	// Index 2 is the first one out of range for two vertices, so this tests the exact boundary.
	// Index 0 is valid, yet the whole draw is dropped.
	unsigned short indices[2] = {0, 2};
	SColor colours[2] = {};
	LogCapture log;
	Probe->draw3DLines(positions, indices, colours, 2, 1);
	EXPECT_TRUE(Probe->Drawn.empty());
	EXPECT_TRUE(log.contains("Line index 2 reaches past the 2 vertices", ELL_ERROR)) << log.text();
}
