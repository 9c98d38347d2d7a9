// Which draws the batcher appends and which it draws directly, counted through the entry points.
#include <functional>

#include <GLES/gl.h>

#include "fixtures/LogCapture.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CGenericBaker.h"
#include "lumora/video/IShader.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
class BatchingTest : public NoGLDriverTest
{
protected:
	// Batching goes on before the material is selected, so that selecting it already sets up the
	// batch the tests append to.
	void SetUp() override
	{
		NoGLDriverTest::SetUp();
		Driver->setOption(EVDO_BATCHING, true);
		Batched = flat("batched", SColor(255, 255, 255, 255));
		use(Batched);
	}

	//! Draws that reached drawImpl since the last call: direct draws and drawn batches.
	int takeDirectDraws()
	{
		// Returns the difference and moves the mark, so a call whose result is ignored discards
		// the draws made so far.
		const int draws = Driver->DrawImplCalls - SeenDraws;
		SeenDraws = Driver->DrawImplCalls;
		return draws;
	}

	//! Client-memory vertices and an unindexed primitive stream of that type over all of them.
	bool drawUnindexed(std::uint32_t count, E_PRIMITIVE_TYPE type)
	{
		return draw(streams(std::vector<STestVertex>(count), 0),
					CPrimitiveStream(nullptr, 0, count, 0, count, EIT_NONE, type));
	}

	boost::intrusive_ptr<CMaterial> Batched;
	int SeenDraws = 0;

	std::uint64_t drawCalls() const { return gl.count("glDrawElements") + gl.count("glDrawArrays"); }
	// Reports the used bytes of the current append buffer, or 0 when there is none. The tests
	// therefore only compare it with zero or with an earlier reading, not with a number of
	// vertices.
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
		// Rounded down to whole triangles: 97 vertices give 32 triangles and 96 indices.
		const std::uint32_t triangles = count / 3;
		for (std::uint32_t i = 0; i < triangles * 3; ++i)
		{
			// With 97 vertices the other indices end at 95, so without this swap vertex 96 would
			// not be referenced at all.
			const std::uint32_t index = i == 0 ? count - 1 : i; // reaches the last vertex
			// Low byte first. With 8-bit indices this byte is the whole index, so such a draw may
			// have at most 256 vertices.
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
	// The first two cases mark the limit from both sides: 96 vertices are still appended, 97 are
	// not.
	const SCase cases[] = {
		{"96 vertices", [this] { return drawIndexed(96); }, true},
		{"97 vertices", [this] { return drawIndexed(97); }, false},
		{"8-bit indices", [this] { return drawIndexed(12, EIT_8BIT); }, false},
		{"a line list", [this] { return drawUnindexed(4, EPT_LINES); }, false},
		{"an unindexed triangle list", [this] { return drawUnindexed(3, EPT_TRIANGLES); }, true},
		{"a triangle fan", [this] { return drawUnindexed(5, EPT_TRIANGLE_FAN); }, true},
		// The bakers write triangles of lists, strips and fans only.
		{"quads", [this] { return drawUnindexed(8, EPT_QUADS); }, false},
		{"a quad strip", [this] { return drawUnindexed(6, EPT_QUAD_STRIP); }, false},
		// The bakers read the vertices on the CPU.
		{"vertices held only by the driver",
		 [this] {
			 auto set = CVertexStreams::allocate(1u << EVA_POSITION);
			 // 48 bytes hold four positions of three floats. No data is passed, so there is
			 // nothing in client memory for a baker to read.
			 set->setupStreams(Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, nullptr, false), 1u << EVA_POSITION);
			 set->setVertexCount(4);
			 return draw(set, strip(4));
		 },
		 false},
		{"no material to batch with",
		 [this] {
			 Driver->setMaterial(nullptr, 0, nullptr);
			 const bool drawn = drawUnindexed(3, EPT_TRIANGLES);
			 // Selected again before returning, so the flush that ends the iteration and any case
			 // after it find a material to batch with.
			 use(Batched);
			 return drawn;
		 },
		 false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Flush first, then discard the count: the other way round, a batch drawn by this flush
		// would be charged to the case.
		Driver->flush();
		takeDirectDraws();
		EXPECT_TRUE(c.draw());
		// An appended draw counts 0 now and 1 at the flush below, a direct one 1 now and 0 then,
		// so each draw is seen exactly once.
		EXPECT_EQ(takeDirectDraws(), c.appended ? 0 : 1);
		EXPECT_EQ(pendingVertices() != 0, c.appended);
		Driver->flush();
		EXPECT_EQ(takeDirectDraws(), c.appended ? 1 : 0) << "the batch is drawn at the flush";
	}
}

TEST_F(BatchingTest, DrawsTheAppendBuffersCannotTakeAreDrawnDirectly)
{
	struct SCase
	{
		const char* name;
		std::uint32_t vertexBytes;
		bool withMemory;
		bool outOfOrder;
	};
	const SCase cases[] = {
		{"buffers whose maps fail", 16384, false, false},
		{"buffers whose maps fail, out of order", 16384, false, true},
		// Six vertices of the unlit layout do not fit in 64 bytes, whatever is flushed.
		{"a draw larger than a whole buffer", 64, true, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Without memory the buffers exist but cannot be mapped. With 64 bytes even an empty
		// buffer is too small: position and colour take 16 bytes a vertex, so six vertices need
		// 96.
		Driver->replaceAppendBuffers(c.vertexBytes, 4096, c.withMemory);
		Driver->setOption(EVDO_BATCH_OUT_OF_ORDER, c.outOfOrder);
		// Selected after the buffers and the option have changed, so the batch is set up for the
		// new ones.
		use(Batched);
		takeDirectDraws();
		gl.clearCounts();
		EXPECT_TRUE(drawIndexed(6));
		EXPECT_EQ(takeDirectDraws(), 1) << "the draw is not lost";
		EXPECT_EQ(drawCalls(), 1u);
		EXPECT_EQ(pendingVertices(), 0u);
		// In order, the direct draw leaves the copy of the batched material selected. Out of
		// order, the batch material is current again, ready for the next append.
		EXPECT_EQ(Driver->getCurrentMaterial(), c.outOfOrder ? Driver->getBatchMaterial().get()
															 : Driver->getLastBatchedMaterialCopy());
	}
}

TEST_F(BatchingTest, ADrawNoFlushMakesRoomForIsDrawnUnderTheBatchedMaterialOrNone)
{
	// Draws of two indices (no whole triangle) fill the vertices while no index is counted: the flush draws nothing
	// and frees nothing, so a draw comes that finds no room even after it.
	std::vector<std::uint8_t>& bytes = Blocks.emplace_back(6, 0);
	// Three 16-bit zeros, of which the draws use two. Both address vertex 0, so the indices are in
	// range and only the missing third one keeps a triangle from forming.
	auto indices = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, 6, bytes.data(), false);
	auto noTriangles = [&] {
		return draw(streams(std::vector<STestVertex>(48), 0),
					CPrimitiveStream(indices, 0, 2, 0, 48, EIT_16BIT, EPT_TRIANGLES));
	};
	for (bool withCopy : {true, false})
	{
		SCOPED_TRACE(withCopy ? "with the material's copy" : "without a copy");
		Driver->replaceAppendBuffers(2048, 4096);
		use(Batched);
		const CMaterial* copy = Driver->getLastBatchedMaterialCopy();
		// Comes after use(), which makes the copy, and after its address was taken for the
		// comparison below.
		if (!withCopy)
			Driver->dropBatchedCopy();
		takeDirectDraws();
		int direct = 0;
		// At 16 bytes a vertex a draw takes 768 bytes, so 2048 hold two and the third finds no
		// room. The bound of ten only ends the loop should no direct draw come.
		for (int k = 0; k < 10 && direct == 0; ++k)
		{
			EXPECT_TRUE(noTriangles());
			direct = takeDirectDraws();
		}
		ASSERT_EQ(direct, 1) << "the draw is not lost";
		// The direct draw runs under the copy of the batched material where one exists, and under
		// no material once it was dropped.
		EXPECT_EQ(Driver->MaterialAtLastDraw, withCopy ? copy : nullptr);
		EXPECT_EQ(Driver->getCurrentMaterial(), Driver->getBatchMaterial().get()) << "the batch goes on after it";
	}
}

TEST_F(BatchingTest, AFlushWithNothingAppendedDrawsNothingAndKeepsTheBuffer)
{
	// Empties whatever is pending, so the second flush below is certain to find nothing appended.
	Driver->flush();
	const std::uint32_t index = Driver->getCurrentAppendBufferIndex();
	gl.clearCounts();
	Driver->flush();
	EXPECT_EQ(drawCalls(), 0u);
	// Moving on to the next buffer belongs to drawing a batch; an empty flush must not use one up.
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
		// One vertex over the limit, hence a direct draw. In order it pushes the pending batch out
		// first, two draw calls; out of order it overtakes the batch, one call, and the batch
		// stays pending.
		drawIndexed(97);
		EXPECT_EQ(pendingVertices() != 0, outOfOrder);
		EXPECT_EQ(drawCalls(), outOfOrder ? 1u : 2u);
	}
}

TEST_F(BatchingTest, OneUnchangedMaterialSetTwiceIsCopiedOnce)
{
	auto material = flat("same", SColor(10, 20, 30, 255));
	use(material);
	const CMaterial* copy = Driver->getLastBatchedMaterialCopy();
	ASSERT_NE(copy, nullptr);
	drawIndexed(6);
	const std::uint32_t pending = pendingVertices();
	// A block above the copy: a second copy could not take the first one's place in the heap.
	core::SScopedProcessArray<std::uint8_t> above;
	ASSERT_NE(above.allocate(64), nullptr);
	const std::size_t heapUsed = core::getProcessBufferHeapUsedBytes();
	// Neither the copy's address nor the heap's use may change, which together rule out both a new
	// copy and a leaked one.
	use(material);
	EXPECT_EQ(Driver->getLastBatchedMaterialCopy(), copy) << "the material was copied again";
	EXPECT_EQ(core::getProcessBufferHeapUsedBytes(), heapUsed);
	drawIndexed(6);
	EXPECT_GT(pendingVertices(), pending) << "the same material keeps the batch";

	// A changed parameter is a new copy.
	material->setParameter(material->getMaterialRenderer()->getParameterID(ESPT_DIFFUSE_COLOR), 0,
						   SColor(40, 50, 60, 255));
	use(material);
	EXPECT_NE(Driver->getLastBatchedMaterialCopy(), copy);

	// Another colour would be baked into the vertices; another render state cannot join.
	detail::renderpass::SRenderState blended;
	blended.BlendEnable = 1;
	auto other = flat("other", SColor(10, 20, 30, 255), blended);
	gl.clearCounts();
	// The flush comes from selecting the material, before anything is drawn with it. The count of
	// 1 also shows that the batch outlived the colour change above; had that flushed it, nothing
	// would be left to draw here.
	use(other);
	EXPECT_EQ(drawCalls(), 1u) << "a material that cannot join flushes";
}

TEST_F(BatchingTest, TheNextAppendBufferIsReconfiguredOnlyWhenItsVertexFormatDiffers)
{
	auto configurePending = [this] { return (Driver->getInternalFlags() & IVideoDriver::EIF_CONFIGURE_APPEND_BUFFER) != 0; };
	// The first buffer took the material's format; the second has none yet.
	drawIndexed(6);
	Driver->flush();
	// The flush moved on to the second buffer. The flag only records that a layout is due; the
	// work waits for the next draw.
	EXPECT_TRUE(configurePending());
	drawIndexed(6);
	EXPECT_FALSE(configurePending()) << "configured before the draw was baked";
	const std::vector<std::uint8_t> format = Driver->getCurrentAppendBuffer()->ConfiguredStreams;
	Driver->flush();
	// This flush returned to the first buffer, whose recorded streams equal the wanted format, so
	// no layout is due.
	EXPECT_FALSE(configurePending()) << "both buffers hold the same format now";
	EXPECT_EQ(Driver->getCurrentAppendBuffer()->ConfiguredStreams, format);
}

// Built on the plain fixture rather than BatchingTest, whose SetUp() already selects a batched
// material and would create the baker too early.
TEST_F(NoGLDriverTest, PreparedBatchBakersServeTheFirstBatchedDrawWithoutANewRenderer)
{
	const boost::intrusive_ptr<CMaterial> first = flat("prepared", SColor(255, 10, 20, 30));
	const IShader* shader = first->getMaterialRenderer()->getTechnique(0).passes[0].shader.get();
	ASSERT_FALSE(shader->getBatchBaker()) << "nothing drawn batched yet";
	Driver->prepareBatchBakers();
	// A bare pointer, valid because the shader holds the baker and the material first keeps the
	// shader alive to the end of the test.
	const auto* baker = dynamic_cast<const CGenericBaker*>(shader->getBatchBaker().get());
	ASSERT_NE(baker, nullptr);
	const std::uint16_t batchRenderer = baker->getBatchRendererId();
	ASSERT_NE(batchRenderer, 0xFFFF) << "the batch renderer is made";
	// Preparing fills the shaders' bakers only; the driver's current baker and batch material stay
	// empty until a material is used with batching on.
	EXPECT_FALSE(Driver->getBatchBaker()) << "the selected baker stays as it was";
	EXPECT_FALSE(Driver->getBatchMaterial());
	const std::uint16_t renderers = Driver->getMaterialRendererManager()->getMaterialRendererCount();
	Driver->prepareBatchBakers();
	// A second call finds the baker in place, so the number of renderers must not grow.
	EXPECT_EQ(Driver->getMaterialRendererManager()->getMaterialRendererCount(), renderers) << "made once";

	Driver->setOption(EVDO_BATCHING, true);
	use(first);
	// Compares addresses: an equal but newly made baker would mean the preparation was wasted.
	EXPECT_EQ(Driver->getBatchBaker().get(), baker);
	EXPECT_EQ(baker->getBatchRendererId(), batchRenderer) << "the first batched draw takes the prepared one";
	EXPECT_EQ(Driver->getMaterialRendererManager()->getMaterialRendererCount(), renderers);
	EXPECT_EQ(Driver->getBatchMaterial(), baker->getBatchMaterial());
}
