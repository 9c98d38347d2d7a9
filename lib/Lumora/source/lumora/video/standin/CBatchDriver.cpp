/*
 * Gathers triangle draws into one append buffer instead of rendering them. draw() checks a draw,
 * flushes if there is no room, then maps the buffer and bakes the geometry into it. flush() unmaps
 * the buffer, reports a non-empty batch to the callback and empties it for reuse. A final flush()
 * must come before releaseCompileData(), which drops callbacks and buffers without reporting
 * pending geometry.
 */
#include "lumora/video/CBatchDriver.h"

#include "lumora/IDevice.h"
#include "lumora/SCreationParameters.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
// A missing buffer counts as readable, so an unused stream does not rule out the draw.
bool batchHasCpuData(const IBuffer* buffer) { return buffer == nullptr || buffer->getData() != nullptr; }
// A batch indexes its vertices with 16 bits.
constexpr std::uint32_t kMaxBatchVertices = 65535;
} // namespace

// The driver must not be null. Its low 25 feature bits replace those of the base class; higher
// bits are kept.
CBatchDriver::CBatchDriver(std::uint32_t vertexCapacity, std::uint32_t indexCapacity, IVideoDriver* driver)
	: CNullDriver(driver), VertexCapacity(vertexCapacity), IndexCapacity(indexCapacity), Driver(driver)
{
	setOption(EVDO_BATCHING, true);
	// What the real driver can do decides what the bakers may write.
	FeatureFlags = (FeatureFlags & ~0x1FFFFFFu) | (driver->getFeatureFlags() & 0x1FFFFFFu);
}

CBatchDriver::~CBatchDriver() { releaseCompileData(); }

void CBatchDriver::getAppendBufferSizes(const IVideoDriver* driver, std::uint32_t& vertexBytes,
										std::uint32_t& indexBytes)
{
	// The driver sizes its append buffers from these same settings.
	const SCreationParameters defaults;
	const SCreationParameters& settings =
		driver != nullptr && driver->getDevice() != nullptr ? driver->getDevice()->getCreationParameters() : defaults;
	vertexBytes = static_cast<std::uint32_t>(settings.Sizes[0]);
	indexBytes = static_cast<std::uint32_t>(settings.Sizes[1]);
}

// This and setSplitCellSize() exclude each other: the later call decides UseKdTree.
void CBatchDriver::setSplitSize(std::uint32_t bytes)
{
	ClusterBytes = bytes;
	UseKdTree = true;
}

void CBatchDriver::setSplitCellSize(const core::vector3d<float>& size)
{
	GridCellSize = size;
	UseKdTree = false;
}

void CBatchDriver::setCallbacks(IEndOfBatchCallback* endOfBatch, ISegmentCallback* segment,
								ISplitSegmentChoiceCallback* split)
{
	EndOfBatchCallback = endOfBatch;
	SegmentCallback = segment;
	SplitSegmentChoiceCallback = split;
}

void CBatchDriver::openAppendBuffer()
{
	// Keeps a single append buffer open. CurrentAppendBuffer is a plain pointer into
	// AppendBuffers, so the two must be cleared together.
	if (CurrentAppendBuffer != nullptr)
		return;
	AppendBuffers.push_back(new scene::CAppendMeshBuffer(VertexCapacity, IndexCapacity, this, EBU_DYNAMIC, 0xFFFFFFFFu));
	CurrentAppendBufferIndex = 0;
	CurrentAppendBuffer = AppendBuffers.front().get();
	InternalFlags |= EIF_CONFIGURE_APPEND_BUFFER;
}

void CBatchDriver::releaseCompileData()
{
	setCallbacks(nullptr, nullptr, nullptr);
	CurrentDraw = SBatchDraw();
	CurrentMaterial = nullptr;
	CurrentTechnique = 0xFF;
	CommittedMaterial = nullptr;
	CommittedTechnique = 0xFF;
	CurrentAttributeMap = nullptr;
	AppendBuffers.clear();
	CurrentAppendBuffer = nullptr;
	BatchMaterial.reset();
	BatchBaker.reset();
	releaseLastBatchedMaterial();
	DroppedDraws = 0;
}

void CBatchDriver::leaveOut(const char* why)
{
	++DroppedDraws;
	os::Printer::log("Compile left a draw out of its batches", why, ELL_WARNING);
}

// Tests bytes and the 16-bit index limit separately: 60000 vertices used plus 6000 new ones fail
// even with memory left. The stride must not be 0, which draw() checks beforehand. Indices are
// counted as a list, three per triangle, also for strips.
bool CBatchDriver::fits(const scene::CAppendMeshBuffer& buffer, std::uint32_t range, std::uint32_t triangles)
{
	const std::uint32_t freeVertices = (buffer.VertexCapacity - buffer.VertexUsed) / buffer.VertexStride;
	const std::uint32_t freeIndices = (buffer.IndexCapacity - buffer.IndexUsed) / buffer.IndexSize;
	return freeVertices >= range && freeIndices >= 3u * triangles &&
		   buffer.VertexUsed / buffer.VertexStride + range <= kMaxBatchVertices;
}

bool CBatchDriver::draw(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
						CDriverBinding** /*binding*/, const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer)
{
	if (!streams || primitives.IndexCount == 0)
		return false;
	CurrentDraw = SBatchDraw{streams, &primitives, meshBuffer};
	// This driver bakes every draw whole, whatever the answer.
	if (SplitSegmentChoiceCallback != nullptr)
		SplitSegmentChoiceCallback->mayCut(CurrentDraw);
	// CurrentDraw points at the caller's primitives, so it is cleared on every way out, but only
	// after the segment callback has seen it.
	struct SForget
	{
		SBatchDraw& draw;
		~SForget() { draw = SBatchDraw(); }
	} forget{CurrentDraw};

	// These refusals are silent; those further down go through leaveOut() and are counted.
	if (primitives.PrimitiveType < EPT_TRIANGLE_STRIP || primitives.PrimitiveType > EPT_TRIANGLES ||
		!primitives.IndexBuffer || primitives.IndexType != EIT_16BIT)
		return false;
	const std::uint32_t range = primitives.VertexEnd - primitives.VertexStart;
	// If the end lies before the start, the unsigned difference has wrapped, so the order is
	// tested before range is used.
	if (primitives.VertexEnd < primitives.VertexStart || range > kMaxBatchVertices)
	{
		leaveOut("more vertices than one batch can index");
		return false;
	}
	configureAppendBufferIfNeeded();
	scene::CAppendMeshBuffer* buffer = CurrentAppendBuffer;
	if (buffer == nullptr || !BatchBaker || !BatchMaterial || buffer->VertexStride <= 1)
	{
		leaveOut("no batch material for it");
		return false;
	}
	bool cpu = batchHasCpuData(primitives.IndexBuffer.get());
	for (const SVertexStream& stream : *streams)
		cpu = cpu && batchHasCpuData(stream.Buffer.get());
	if (!cpu)
	{
		leaveOut("its data is not in memory");
		return false;
	}
	const std::uint32_t triangles = primitives.getPrimitiveCount();
	if (!fits(*buffer, range, triangles))
	{
		// Flushing empties the buffer, so a second failure means that the draw exceeds even an
		// empty batch.
		flush();
		if (!fits(*buffer, range, triangles))
		{
			leaveOut("larger than a whole batch");
			return false;
		}
	}
	// Mapped only after the possible flush, which would unmap it again.
	if (!buffer->mapBuffers())
	{
		leaveOut("the batch could not be mapped");
		return false;
	}
	bakeIntoAppendBuffer(*buffer, streams, primitives);
	if (SegmentCallback != nullptr)
		SegmentCallback->onSegment(CurrentDraw);
	// The result is false for baked draws too, so it does not tell whether the draw was taken.
	return false;
}

void CBatchDriver::flush()
{
	scene::CAppendMeshBuffer* buffer = CurrentAppendBuffer;
	if (buffer == nullptr)
		return;
	// The callback gets the buffer unmapped and still filled; it must take what it needs before
	// clear() resets it.
	buffer->unmapBuffers();
	if (EndOfBatchCallback != nullptr && buffer->VertexUsed != 0)
		EndOfBatchCallback->onEndOfBatch(*buffer, BatchMaterial);
	buffer->clear();
}

} // namespace video
} // namespace lumora
