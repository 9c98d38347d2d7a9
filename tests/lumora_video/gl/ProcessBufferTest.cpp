// The statuses of process-buffer requests and what they leave in the streams, and vertices
// written into them each frame, as skinning does, drawn on Mesa.
#include "fixtures/LogCapture.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/scene/IBatchSegmentLookup.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// Requests name attributes as a mask with one bit for each; the bit number is the attribute's
// enumerator.
constexpr std::uint32_t kPositions = 1u << EVA_POSITION;

class ProcessBufferTest : public NoGLDriverTest
{
protected:
	// Eight vertices with positions and normals but no texture coordinates; the refusal test
	// depends on that gap.
	boost::intrusive_ptr<CVertexStreams> eight() { return streams(std::vector<STestVertex>(8), 1u << EVA_NORMAL); }
	// Returns a reference into the streams, so it shows later changes. Tests that compare before
	// and after have to take a copy.
	static const SVertexStream& position(const boost::intrusive_ptr<CVertexStreams>& s)
	{
		return *s->getStream(EVA_POSITION);
	}
	void TearDown() override
	{
		// The fixture owns the binding that a request creates through its pointer. It is deleted
		// while the driver still exists, and deleting null does nothing when a test made none.
		delete Binding;
		NoGLDriverTest::TearDown();
	}
	CDriverBinding* Binding = nullptr;
};

//! A batch mesh whose segment 3 starts at vertex 10 of one batch.
class CTestBatchMesh : public scene::IBatchSegmentLookup
{
public:
	bool getSegment(std::uint32_t segment, boost::intrusive_ptr<scene::CMeshBuffer>& batch,
					std::uint16_t& firstVertex) const override
	{
		// For other segments the outputs stay untouched, so a caller may read them only after
		// true.
		if (segment != 3)
			return false;
		batch = Batch;
		firstVertex = 10;
		return true;
	}
	boost::intrusive_ptr<scene::CMeshBuffer> Batch;
};
} // namespace

TEST_F(ProcessBufferTest, TwoTemporaryRequestsTakeTwoPoolEntriesThatComeBackOnRelease)
{
	auto a = eight(), b = eight();
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, a, nullptr, true), EPBS_READY);
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, b, nullptr, true), EPBS_READY);
	ASSERT_TRUE(position(a).Buffer && position(b).Buffer);
	EXPECT_NE(position(a).Buffer, position(b).Buffer);
	EXPECT_NE(position(a).Buffer->getData(), position(b).Buffer->getData());
	// Skinning writes each frame's positions there.
	std::memset(position(a).Buffer->getData(), 0, 8 * position(a).Stride);
	// Taken while both entries are in use. The pool size counts the free ones, so two releases
	// must raise it by exactly 2.
	const std::size_t taken = Driver->getProcessBufferPoolSize();
	Driver->releaseProcessBuffer(EPBT_TEMPORARY, a, 0, kPositions, nullptr);
	Driver->releaseProcessBuffer(EPBT_TEMPORARY, b, 0, kPositions, nullptr);
	EXPECT_EQ(Driver->getProcessBufferPoolSize(), taken + 2);
}

TEST_F(ProcessBufferTest, PersistentRequestsKeepTheirStorageInTheBinding)
{
	auto s = eight();
	// The range runs from vertex 2 up to but not including 6. The null Binding is filled in by the
	// request, and the last argument permits an allocation.
	ASSERT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 2, 6, kPositions, s, &Binding, true), EPBS_READY);
	ASSERT_NE(Binding, nullptr);
	const void* storage = Binding->Buffer->getData();
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 2, 6, kPositions, s, &Binding, false), EPBS_READY)
		<< "the same range and mask need no allocation";
	EXPECT_EQ(Binding->Buffer->getData(), storage);

	const SVertexStream before = position(s);
	// A wider range does not fit the storage held, and false forbids a new allocation. The refusal
	// must leave the streams pointing where they did.
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 0, 8, kPositions, s, &Binding, false), EPBS_OTHER_STORAGE);
	EXPECT_EQ(position(s).Buffer, before.Buffer);
	EXPECT_EQ(position(s).Offset, before.Offset);

	auto temporary = eight();
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, temporary, &Binding, true),
			  EPBS_NOTHING_TO_DO)
		<< "the binding holds a CPU copy";

	// Read before the release, which sets the stride to 0. The release takes the range's start
	// back off the offset, 2 vertices of the old stride.
	const std::uint32_t stride = position(s).Stride, offset = position(s).Offset;
	Driver->releaseProcessBuffer(EPBT_PERSISTENT, s, 2, kPositions, Binding);
	EXPECT_FALSE(position(s).Buffer);
	EXPECT_EQ(position(s).Stride, 0u);
	EXPECT_EQ(position(s).Offset, offset - 2 * stride);
}

TEST_F(ProcessBufferTest, APersistentReleaseFreesTheStorageOnlyWhenItNamesAttributesOrGivesNoStreams)
{
	auto s = eight();
	ASSERT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 0, 8, kPositions, s, &Binding, true), EPBS_READY);
	const void* storage = Binding->Buffer->getData();
	const SVertexStream before = position(s);
	Driver->releaseProcessBuffer(EPBT_PERSISTENT, s, 0, 0, Binding);
	EXPECT_EQ(Binding->Buffer->getData(), storage) << "a mask of 0 with streams detaches nothing";
	EXPECT_EQ(position(s).Buffer, before.Buffer);
	// Asking again without permission to allocate proves that the storage is still valid for the
	// same range.
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 0, 8, kPositions, s, &Binding, false), EPBS_READY);

	// Null streams with a mask of 0 do free the memory, unlike the call above, but the buffer
	// object stays and now gives a null data pointer.
	Driver->releaseProcessBuffer(EPBT_PERSISTENT, nullptr, 0, 0, Binding);
	ASSERT_TRUE(Binding->Buffer) << "the binding keeps its buffer object";
	EXPECT_EQ(Binding->Buffer->getData(), nullptr);
}

TEST_F(ProcessBufferTest, ABindingIntoABatchSegmentPointsTheStreamsAtTheBatchsVertices)
{
	CTestBatchMesh batchMesh;
	// Vertices 2 to 5 of the mesh land on 10 to 13 of the batch, so 16 are enough.
	std::vector<STestVertex> batchVertices(16);
	auto batchStreams = streams(batchVertices, 1u << EVA_NORMAL);
	batchMesh.Batch = new scene::CMeshBuffer(batchStreams, strip(16));
	auto s = eight();
	Binding = Driver->createBinding();
	Binding->BatchMesh = &batchMesh;
	Binding->SegmentIndex = 3;
	const std::uint32_t both = kPositions | 1u << EVA_NORMAL;
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 2, 6, both, s, &Binding, true), EPBS_IN_BATCH);
	const SVertexStream& batchPosition = *batchStreams->getStream(EVA_POSITION);
	// Vertex 2 of the mesh is vertex 10 of the batch.
	for (E_VERTEX_ATTRIBUTE attribute : {EVA_POSITION, EVA_NORMAL})
	{
		const SVertexStream& mine = *s->getStream(attribute);
		const SVertexStream& theirs = *batchStreams->getStream(attribute);
		EXPECT_EQ(mine.Buffer, theirs.Buffer) << attribute;
		EXPECT_EQ(mine.Stride, theirs.Stride);
		// The streams are indexed by the mesh's own numbers, so the shift is 10 - 2 = 8 vertices:
		// index 2 then reads batch vertex 10. One stride serves both attributes, as they are
		// interleaved.
		EXPECT_EQ(mine.Offset, theirs.Offset + 8 * batchPosition.Stride);
	}
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 2, 6, both, s, &Binding, true), EPBS_NOTHING_TO_DO)
		<< "the batch holds the data";

	Binding->SegmentIndex = 4; // no batch: the binding keeps storage of its own
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 2, 6, both, s, &Binding, true), EPBS_READY);
}

TEST_F(ProcessBufferTest, AnExhaustedHeapWithoutExcessProvidesNothing)
{
	auto s = eight();
	const SVertexStream before = position(s);
	// The setting is global to the process, so it is saved here and put back right after the
	// request.
	const bool excess = core::isProcessBufferHeapExcessEnabled();
	// At 12 bytes each, 100,000,000 positions are 1.2 billion bytes. That still fits 32 bits, so
	// it is the heap that refuses and not the size check.
	core::setProcessBufferHeapExcessEnabled(false);
	// 100 million positions: far more than the heap.
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 100000000, kPositions, s, nullptr, true), EPBS_NO_STORAGE);
	core::setProcessBufferHeapExcessEnabled(excess);
	EXPECT_EQ(position(s).Buffer, before.Buffer);
	EXPECT_EQ(position(s).Offset, before.Offset);
	// The failed request must not have kept a pool entry, or left the streams in a state that
	// stops a normal one.
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, s, nullptr, true), EPBS_READY)
		<< "the pool entry is still there";
	Driver->releaseProcessBuffer(EPBT_TEMPORARY, s, 0, kPositions, nullptr);
}

TEST_F(ProcessBufferTest, RequestsOutsideTheStreamsAreRefusedWithALogLine)
{
	auto s = eight();
	const SVertexStream before = position(s);
	LogCapture log;
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 6, 2, kPositions, s, nullptr, true), EPBS_NO_STORAGE);
	EXPECT_TRUE(log.contains("the range ends before it begins", ELL_ERROR));
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, 1u << EVA_TEXCOORD0, s, nullptr, true), EPBS_NO_STORAGE);
	EXPECT_TRUE(log.contains("an attribute the streams lack", ELL_ERROR));
	// A persistent request keeps its storage in a binding, so without a place for one it cannot be
	// met.
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 0, 8, kPositions, s, nullptr, true), EPBS_NO_STORAGE);
	// 0x20000000 is 2^29, and 12 times that is 6,442,450,944, past the 32 bit limit of
	// 4,294,967,295. A wrapped product would pass as a much smaller size.
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 0x20000000, kPositions, s, nullptr, true), EPBS_NO_STORAGE);
	EXPECT_TRUE(log.contains("does not fit 32 bits", ELL_ERROR)) << "12 x 2^29 bytes";
	EXPECT_EQ(position(s).Buffer, before.Buffer);
}

TEST_F(GLDriverTest, PositionsWrittenIntoATemporaryBufferEachFrameAreWhatIsDrawn)
{
	// The mesh's own positions are a quad at the top left; each frame moves it, as skinning would.
	auto mesh = streams(quad(0, 0, 8, 8), 0);
	use(flat("skinned", SColor(0, 255, 0, 255)));
	for (int frame = 0; frame < 3; ++frame)
	{
		SCOPED_TRACE(frame);
		// The quad starts at 16, 32 and 48, so it never covers the mesh's own place at 0 to 8.
		const float left = 16.0f * float(frame + 1);
		clear(SColor(0, 0, 0, 255));
		ASSERT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 4, kPositions, mesh, nullptr, true), EPBS_READY);
		// Fetched anew in each frame, after the request, since that is what sets the buffer,
		// offset and stride to write through.
		const SVertexStream& position = *mesh->getStream(EVA_POSITION);
		auto* at = static_cast<std::uint8_t*>(position.Buffer->getData());
		const std::vector<STestVertex> moved = quad(left, 0, left + 8, 8);
		for (std::size_t i = 0; i < moved.size(); ++i)
		{
			const float xyz[3] = {moved[i].X, moved[i].Y, moved[i].Z};
			// Writes only the three floats of each position and steps by the stride, so anything
			// between positions is left alone.
			std::memcpy(at + position.Offset + i * position.Stride, xyz, sizeof(xyz));
		}
		draw(mesh, strip(4));
		// Released only after the draw, because the release takes the storage away from the
		// streams. Without it each frame would hold on to another block.
		Driver->releaseProcessBuffer(EPBT_TEMPORARY, mesh, 0, kPositions, nullptr);
		// Samples the middle of the 8 wide quad, x = 20 in the first frame, clear of its edges.
		EXPECT_TRUE(nearColor(pixel(int(left) + 4, 4), 0, 255, 0));
		EXPECT_TRUE(nearColor(pixel(4, 4), 0, 0, 0)) << "not at the mesh's own place";
	}
	EXPECT_EQ(core::getProcessBufferHeapUsedBytes(), 0u) << "every block went back";
}
