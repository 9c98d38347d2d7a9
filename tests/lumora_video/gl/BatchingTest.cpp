// Which draws the batcher appends and which it draws directly, counted through the entry points.
#include <functional>

#include <GLES/gl.h>

#include "fixtures/LogCapture.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
class BatchingTest : public NoGLDriverTest
{
protected:
	void SetUp() override
	{
		NoGLDriverTest::SetUp();
		Driver->setOption(EVDO_BATCHING, true);
		use(flat("batched", SColor(255, 255, 255, 255)));
	}

	std::uint64_t drawCalls() const { return gl.count("glDrawElements") + gl.count("glDrawArrays"); }
	std::uint32_t pendingVertices() const
	{
		return Driver->getCurrentAppendBuffer() != nullptr ? Driver->getCurrentAppendBuffer()->VertexUsed : 0;
	}

	// An indexed triangle list over vertices [0, count), 16- or 8-bit indices.
	bool drawIndexed(std::uint32_t count, E_INDEX_TYPE type = EIT_16BIT)
	{
		std::vector<STestVertex> vertices(count);
		for (std::uint32_t i = 0; i < count; ++i)
			vertices[i].X = float(i % 64), vertices[i].Y = float(i / 64);
		std::vector<std::uint8_t>& bytes = Blocks.emplace_back();
		const std::uint32_t triangles = count / 3;
		for (std::uint32_t i = 0; i < triangles * 3; ++i)
		{
			const std::uint32_t index = i == 0 ? count - 1 : i; // reaches the last vertex
			bytes.push_back(std::uint8_t(index));
			if (type == EIT_16BIT)
				bytes.push_back(std::uint8_t(index >> 8));
		}
		auto indices = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, unsigned(bytes.size()), bytes.data(), false);
		return draw(streams(vertices, 0), CPrimitiveStream(indices, 0, triangles * 3, 0, count, type, EPT_TRIANGLES));
	}
};
} // namespace

TEST_F(BatchingTest, SmallTriangleDrawsAreAppendedAndOthersDrawnDirectly)
{
	struct SCase
	{
		const char* name;
		std::function<bool()> draw;
		bool appended;
	};
	const SCase cases[] = {
		{"96 vertices", [this] { return drawIndexed(96); }, true},
		{"97 vertices", [this] { return drawIndexed(97); }, false},
		{"8-bit indices", [this] { return drawIndexed(12, EIT_8BIT); }, false},
		{"a line list",
		 [this] {
			 return draw(streams(quad(0, 0, 4, 4), 0), CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_LINES));
		 },
		 false},
		{"an unindexed triangle list",
		 [this] {
			 return draw(streams(quad(0, 0, 4, 4), 0), CPrimitiveStream(nullptr, 0, 3, 0, 3, EIT_NONE, EPT_TRIANGLES));
		 },
		 true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		Driver->flush();
		gl.clearCounts();
		EXPECT_TRUE(c.draw());
		EXPECT_EQ(drawCalls(), c.appended ? 0u : 1u);
		EXPECT_EQ(pendingVertices() != 0, c.appended);
		Driver->flush();
		EXPECT_EQ(drawCalls(), 1u) << "the batch is drawn at the flush";
	}
}

TEST_F(BatchingTest, AFlushWithNothingAppendedDrawsNothingAndKeepsTheBuffer)
{
	Driver->flush();
	const std::uint32_t index = Driver->getCurrentAppendBufferIndex();
	gl.clearCounts();
	Driver->flush();
	EXPECT_EQ(drawCalls(), 0u);
	EXPECT_EQ(Driver->getCurrentAppendBufferIndex(), index);
}

TEST_F(BatchingTest, ADirectDrawFlushesThePendingBatchUnlessOutOfOrder)
{
	for (bool outOfOrder : {false, true})
	{
		SCOPED_TRACE(outOfOrder ? "out of order" : "in order");
		Driver->flush();
		Driver->setOption(EVDO_BATCH_OUT_OF_ORDER, outOfOrder);
		drawIndexed(6);
		ASSERT_NE(pendingVertices(), 0u);
		gl.clearCounts();
		drawIndexed(97);
		EXPECT_EQ(pendingVertices() != 0, outOfOrder);
		EXPECT_EQ(drawCalls(), outOfOrder ? 1u : 2u);
	}
}

TEST_F(BatchingTest, OneUnchangedMaterialSetTwiceIsCopiedOnce)
{
	auto material = flat("same", SColor(10, 20, 30, 255));
	use(material);
	drawIndexed(6);
	const std::uint32_t pending = pendingVertices();
	use(material);
	drawIndexed(6);
	EXPECT_GT(pendingVertices(), pending) << "the same material keeps the batch";
	// Another colour would be baked into the vertices; another render state cannot join.
	detail::renderpass::SRenderState blended;
	blended.BlendEnable = 1;
	auto other = flat("other", SColor(10, 20, 30, 255), blended);
	gl.clearCounts();
	use(other);
	EXPECT_EQ(drawCalls(), 1u) << "a material that cannot join flushes";
}

TEST_F(BatchingTest, TheNextAppendBufferIsReconfiguredOnlyWhenItsVertexFormatDiffers)
{
	auto configurePending = [this] { return (Driver->getInternalFlags() & IVideoDriver::EIF_CONFIGURE_APPEND_BUFFER) != 0; };
	// The first buffer took the material's format; the second has none yet.
	drawIndexed(6);
	Driver->flush();
	EXPECT_TRUE(configurePending());
	drawIndexed(6);
	EXPECT_FALSE(configurePending()) << "configured before the draw was baked";
	const std::vector<std::uint8_t> format = Driver->getCurrentAppendBuffer()->ConfiguredStreams;
	Driver->flush();
	EXPECT_FALSE(configurePending()) << "both buffers hold the same format now";
	EXPECT_EQ(Driver->getCurrentAppendBuffer()->ConfiguredStreams, format);
}
