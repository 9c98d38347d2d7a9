/*
 * Turns the draws of a scene compile into filled batches. draw checks that a triangle primitive
 * can be read from memory, thisAppendBatch cuts it into spatial clusters when asked to, and
 * bakePiece writes each piece into the open append buffer, calling flush when there is no room.
 * Split settings, callbacks and openAppendBuffer come before the draws; a last flush must hand
 * over the remaining batch, because releaseCompileData drops it unsent. The pieces of one draw
 * share a scratch object whose remap table is wholly unmapped between pieces.
 */
#include "lumora/video/CBatchDriver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "lumora/IDevice.h"
#include "lumora/SCreationParameters.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/DrawClustering.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
// A batch indexes its vertices with 16 bits.
constexpr std::uint32_t kBatchDriverMaxVertices = 65535;
// Marks a source vertex the piece has not used yet; piece indices stay below 65535, so none can
// equal it.
constexpr std::uint32_t kBatchDriverUnmapped = 0xFFFFFFFFu;

// A missing buffer counts as readable because the later steps skip streams without one.
bool batchDriverHasCpuData(const IBuffer* buffer) { return buffer == nullptr || buffer->getData() != nullptr; }

// Copied bytewise, since nothing requires IndexOffset to be even.
std::uint16_t batchDriverIndexAt(const std::uint8_t* indices, std::uint32_t i)
{
	std::uint16_t v;
	std::memcpy(&v, indices + 2u * i, 2);
	return v;
}

//! Why a draw cannot be read safely, or null when every index and vertex it names lies in its buffers.
const char* batchDriverDrawFault(const CVertexStreams& streams, const CPrimitiveStream& primitive)
{
	// The order is tested first: the unsigned difference of a reversed range wraps and could pass
	// as a small count.
	if (primitive.VertexEnd < primitive.VertexStart || primitive.VertexEnd - primitive.VertexStart > kBatchDriverMaxVertices)
		return "more vertices than one batch can index";
	bool cpu = batchDriverHasCpuData(primitive.IndexBuffer.get());
	for (const SVertexStream& stream : streams)
		cpu = cpu && batchDriverHasCpuData(stream.Buffer.get());
	if (!cpu)
		return "its data is not in memory";
	const IBuffer& indexBuffer = *primitive.IndexBuffer;
	// Summed in 64 bits so that a large offset or count cannot wrap past the test. Six indices at
	// offset 12 need 12 + 12 = 24 bytes.
	if (static_cast<std::uint64_t>(primitive.IndexOffset) + 2ull * primitive.IndexCount > indexBuffer.getSize())
		return "its indices run past their buffer";
	const auto* indices = static_cast<const std::uint8_t*>(indexBuffer.getData()) + primitive.IndexOffset;
	for (std::uint32_t i = 0; i < primitive.IndexCount; ++i)
	{
		const std::uint16_t v = batchDriverIndexAt(indices, i);
		if (v < primitive.VertexStart || v >= primitive.VertexEnd)
			return "an index lies outside its vertex range";
	}
	// Keeps VertexEnd - 1 below from wrapping when the range is empty at 0.
	if (primitive.VertexEnd == primitive.VertexStart)
		return nullptr;
	for (const SVertexStream& stream : streams)
	{
		if (!stream.Buffer)
			continue;
		// The last vertex needs just its own bytes, not a full step: offset 12, VertexEnd 100,
		// step 32 and 12 bytes end at 12 + 3168 + 12 = 3192, which fits a 3200-byte buffer.
		const std::uint64_t end = static_cast<std::uint64_t>(stream.Offset) +
								  static_cast<std::uint64_t>(primitive.VertexEnd - 1) * stream.getStep() +
								  stream.getVertexBytes();
		if (end > stream.Buffer->getSize())
			return "its vertex range runs past a stream's buffer";
	}
	return nullptr;
}

//! Whether clustering can read the draw: a triangle list whose first stream holds float positions.
bool batchDriverCanCluster(const CVertexStreams& streams, const CPrimitiveStream& primitive)
{
	// These tests let batchDriverTriangleElements read three floats per corner from the first
	// stream without checking again.
	const SVertexStream* first = streams.begin();
	return primitive.PrimitiveType == EPT_TRIANGLES && first != streams.end() && first->Buffer &&
		   first->Attribute == EVA_POSITION && first->ValueType == EVAVT_FLOAT && first->ComponentCount >= 3 &&
		   !streams.hasState(EVSS_QUANTIZED);
}

//! One element per triangle with the box of its corners, and the box of them all; false when a
//! corner is not finite (a box would silently leave it out).
bool batchDriverTriangleElements(const CVertexStreams& streams, const CPrimitiveStream& primitive,
								 std::vector<core::SKdElement>& elements, core::aabbox3d<float>& bounds)
{
	const SVertexStream& positions = *streams.begin();
	const CPrimitiveStream::SMapBuffer<const std::uint8_t> indexData(primitive.IndexBuffer, EBRMA_CPU);
	const CPrimitiveStream::SMapBuffer<const std::uint8_t> vertexData(positions.Buffer, EBRMA_CPU);
	// Starts inside out, so that the first triangle's box sets both corners.
	bounds = core::aabbox3d<float>(3.4028235e38f, 3.4028235e38f, 3.4028235e38f, -3.4028235e38f, -3.4028235e38f,
								   -3.4028235e38f);
	elements.clear();
	// Still true, with no elements: false is kept for non-finite corners, which the caller logs as
	// such.
	if (!indexData || !vertexData)
		return true;
	const std::uint8_t* indices = indexData.get() + primitive.IndexOffset;
	const std::uint8_t* base = vertexData.get() + positions.Offset;
	const std::uint32_t step = positions.getStep();
	const std::uint32_t triangles = primitive.getPrimitiveCount();
	elements.resize(triangles);
	bool finite = true;
	for (std::uint32_t t = 0; t < triangles; ++t)
	{
		core::SKdElement& element = elements[t];
		// Clusters name triangles by this number; batchDriverCutPiece turns t back into index
		// positions 3t to 3t + 2.
		element.Index = t;
		for (std::uint32_t corner = 0; corner < 3; ++corner)
		{
			float p[3];
			// Indices count from the stream's offset, not from VertexStart, so nothing is
			// subtracted.
			std::memcpy(p, base + static_cast<std::size_t>(batchDriverIndexAt(indices, 3 * t + corner)) * step, sizeof(p));
			finite = finite && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
			if (corner == 0)
				element.Box.reset(p[0], p[1], p[2]);
			else
				element.Box.addInternalPoint(p[0], p[1], p[2]);
		}
		bounds.addInternalBox(element.Box);
	}
	return finite;
}

//! How a cluster's vertices are copied: whole records from the one interleaved buffer, or packed.
struct SBatchCutLayout
{
	bool WholeRecord = false;
	std::uint32_t RecordBytes = 0; // bytes of one new vertex
	std::uint32_t MinOffset = 0;   // whole records: where a record starts in the source
};

// Streams of 12, 12 and 8 bytes at offsets 64, 76 and 88 of one buffer with step 32 span 96 - 64 =
// 32 bytes, so whole 32-byte records are copied from offset 64. Were one of them in another
// buffer, each new vertex would be packed from the streams' own bytes, without any padding.
SBatchCutLayout batchDriverCutLayout(const CVertexStreams& streams)
{
	SBatchCutLayout layout;
	const SVertexStream& first = *streams.begin();
	const std::uint32_t stride = first.getStep();
	std::uint32_t minOffset = first.Offset;
	std::uint32_t maxEnd = 0;
	std::uint32_t packed = 0;
	// Whole records only when every stream lies in the first one's buffer: a record copied from
	// there holds no other buffer's values.
	bool whole = true;
	for (const SVertexStream& stream : streams)
	{
		if (!stream.Buffer)
			continue;
		packed += stream.getVertexBytes();
		minOffset = std::min(minOffset, stream.Offset);
		maxEnd = std::max(maxEnd, stream.Offset + stream.getVertexBytes());
		whole = whole && stream.Buffer == first.Buffer && stream.getStep() == stride;
	}
	// The span test turns away streams that share a buffer and step but lie in separate blocks:
	// 12-byte streams at 0 and 12000 with step 12 span 12012 bytes.
	layout.WholeRecord = whole && maxEnd - minOffset <= stride;
	layout.RecordBytes = layout.WholeRecord ? stride : packed;
	layout.MinOffset = minOffset;
	return layout;
}

//! A cut piece: its own stream set and triangle list.
struct SBatchPiece
{
	boost::intrusive_ptr<const CVertexStreams> Streams;
	CPrimitiveStream Primitive;
};

//! The scratch of one draw's cutting: source index to piece index, the piece's vertex order.
struct SBatchCutScratch
{
	std::vector<std::uint32_t> Remap;
	std::vector<std::uint16_t> Order;
	std::vector<std::uint16_t> Indices;
};

//! The piece of one cluster's triangles: each source vertex once, in order of first use.
bool batchDriverCutPiece(IVideoDriver& driver, const boost::intrusive_ptr<const CVertexStreams>& source,
						 const CPrimitiveStream& primitive, const std::uint8_t* sourceIndices,
						 const std::uint8_t* record, const std::vector<std::uint32_t>& triangles,
						 const SBatchCutLayout& layout, SBatchCutScratch& scratch, SBatchPiece& piece)
{
	scratch.Order.clear();
	scratch.Indices.clear();
	// With VertexStart 5, triangles (7, 9, 8) and (8, 9, 12) give Order 7, 9, 8, 12 and Indices 0,
	// 1, 2, 2, 1, 3.
	for (std::uint32_t t : triangles)
		for (std::uint32_t corner = 0; corner < 3; ++corner)
		{
			const std::uint16_t v = batchDriverIndexAt(sourceIndices, 3 * t + corner);
			std::uint32_t& mapped = scratch.Remap[v - primitive.VertexStart];
			if (mapped == kBatchDriverUnmapped)
			{
				mapped = static_cast<std::uint32_t>(scratch.Order.size());
				scratch.Order.push_back(v);
			}
			scratch.Indices.push_back(static_cast<std::uint16_t>(mapped));
		}
	// Puts back just the entries this piece touched, which is cheaper than refilling the table. It
	// happens before anything can fail, so the next piece starts from a wholly unmapped table even
	// if this one returns false.
	for (std::uint16_t v : scratch.Order)
		scratch.Remap[v - primitive.VertexStart] = kBatchDriverUnmapped;

	const auto vertexCount = static_cast<std::uint32_t>(scratch.Order.size());
	const std::uint32_t vertexBytes = vertexCount * layout.RecordBytes;
	auto* vertexData = new std::uint8_t[vertexBytes == 0 ? 1 : vertexBytes];
	// The buffer gets the array before it is filled. The vertex copies further down write through
	// vertexData, so the buffer has to keep this very memory.
	const boost::intrusive_ptr<IBuffer> vertices = driver.createBuffer(EBT_VERTEX, EBU_CLIENT, vertexBytes, vertexData, true);
	const auto indexBytes = static_cast<std::uint32_t>(2 * scratch.Indices.size());
	auto* indexData = new std::uint8_t[indexBytes == 0 ? 1 : indexBytes];
	std::memcpy(indexData, scratch.Indices.data(), indexBytes);
	const boost::intrusive_ptr<IBuffer> indices = driver.createBuffer(EBT_INDEX, EBU_CLIENT, indexBytes, indexData, true);
	if (!vertices || !indices)
		return false;

	// Works on a clone because the draw's other pieces still read the source streams.
	boost::intrusive_ptr<CVertexStreams> streams = source->clone();
	std::uint32_t packedOffset = 0;
	for (SVertexStream& stream : *streams)
	{
		if (!stream.Buffer)
			continue;
		stream.Buffer = vertices;
		// With MinOffset 64 a stream at offset 76 moves to 12. Its stride stays, as the records
		// are copied whole.
		if (layout.WholeRecord)
			stream.Offset -= layout.MinOffset;
		else
		{
			// Offsets are given out in stream order, the order copyPackedVertex writes in, and the
			// two must agree. Streams of 12 and 8 bytes get offsets 0 and 12 with stride 20.
			stream.Offset = packedOffset;
			stream.Stride = static_cast<std::uint16_t>(layout.RecordBytes);
			packedOffset += stream.getVertexBytes();
		}
	}
	unsigned char* out = vertexData;
	for (std::uint16_t v : scratch.Order)
		copyVertex(v, source, streams, record, out, layout.WholeRecord);
	streams->setVertexCount(vertexCount);
	streams->updateStates(false);
	piece.Streams = streams;
	piece.Primitive = CPrimitiveStream(indices, 0, static_cast<std::uint32_t>(scratch.Indices.size()), 0, vertexCount,
									   EIT_16BIT, EPT_TRIANGLES);
	return true;
}
} // namespace

void copyPackedVertex(unsigned short index, const CVertexStreams& src, unsigned char*& out)
{
	for (const SVertexStream& stream : src)
	{
		if (!stream.Buffer)
			continue;
		const std::uint32_t bytes = stream.getVertexBytes();
		const auto* data = static_cast<const unsigned char*>(stream.Buffer->map(EBRMA_CPU));
		if (data == nullptr)
			continue;
		// Each stream is read with its own offset and step, so the sources may lie in different
		// buffers with different strides.
		std::memcpy(out, data + stream.Offset + static_cast<std::size_t>(index) * stream.getStep(), bytes);
		stream.Buffer->unmap();
		out += bytes;
	}
}

// The driver is dereferenced here, so it must not be null. The low 25 feature bits are taken from
// it; the higher ones stay as the base class set them.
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

// A size of 0 still selects the k-d tree, and cuttingIsOn then answers false. This call and
// setSplitCellSize replace each other's choice: the last one made decides.
void CBatchDriver::setSplitSize(std::uint32_t bytes)
{
	ClusterBytes = bytes;
	UseKdTree = true;
}

void CBatchDriver::setSplitCellSize(const core::vector3d<float>& size)
{
	UseKdTree = false;
	GridCellSize = size;
	const bool anyZero = size.X == 0.0f || size.Y == 0.0f || size.Z == 0.0f;
	const bool allZero = size.X == 0.0f && size.Y == 0.0f && size.Z == 0.0f;
	const bool finite = std::isfinite(size.X) && std::isfinite(size.Y) && std::isfinite(size.Z);
	// (10, 0, 10) is refused with a warning, while (0, 0, 0) passes silently as "no cutting". NaN
	// does not equal 0, hence the separate test for finite values.
	if ((anyZero && !allZero) || !finite)
	{
		os::Printer::logf(ELL_WARNING, "Compile cuts no draw: the cell size (%g, %g, %g) is not usable",
						  static_cast<double>(size.X), static_cast<double>(size.Y), static_cast<double>(size.Z));
		GridCellSize = core::vector3d<float>(0.0f, 0.0f, 0.0f);
	}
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
	if (CurrentAppendBuffer != nullptr)
		return;
	// This driver is passed as the maker, so the append buffer's own two buffers go through
	// createBuffer and are counted.
	AppendBuffers.push_back(new scene::CAppendMeshBuffer(VertexCapacity, IndexCapacity, this, EBU_DYNAMIC, 0xFFFFFFFFu));
	CurrentAppendBufferIndex = 0;
	CurrentAppendBuffer = AppendBuffers.front().get();
	InternalFlags |= EIF_CONFIGURE_APPEND_BUFFER;
}

// Resets the counters too, so read them first. The split settings and capacities are kept for the
// next compile.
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
	// Pointed into AppendBuffers; if it stayed set, openAppendBuffer would return early and leave
	// it dangling.
	CurrentAppendBuffer = nullptr;
	BatchMaterial.reset();
	BatchBaker.reset();
	releaseLastBatchedMaterial();
	DroppedDraws = 0;
	CreatedBuffers = 0;
}

boost::intrusive_ptr<IBuffer> CBatchDriver::createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, unsigned int size,
														 void* data, bool takeOwnership)
{
	// Counted before the base call, so a request that yields null counts as well.
	++CreatedBuffers;
	return CNullDriver::createBuffer(type, usage, size, data, takeOwnership);
}

void CBatchDriver::leaveOut(const char* why)
{
	++DroppedDraws;
	os::Printer::log("Compile left a draw out of its batches", why, ELL_WARNING);
}

bool CBatchDriver::fits(const scene::CAppendMeshBuffer& buffer, std::uint32_t range, std::uint32_t triangles)
{
	// Divisions round down, so a partial vertex at the end is no room. With 64000 bytes, 32000
	// used and stride 32, a range of 1000 fits and 1001 does not. The last test is the 16-bit
	// limit: a batch holding 65000 vertices takes at most 535 more.
	const std::uint32_t freeVertices = (buffer.VertexCapacity - buffer.VertexUsed) / buffer.VertexStride;
	const std::uint32_t freeIndices = (buffer.IndexCapacity - buffer.IndexUsed) / buffer.IndexSize;
	return freeVertices >= range && freeIndices >= 3u * triangles &&
		   buffer.VertexUsed / buffer.VertexStride + range <= kBatchDriverMaxVertices;
}

bool CBatchDriver::cuttingIsOn() const
{
	if (UseKdTree)
		return ClusterBytes != 0;
	// setSplitCellSize stores zeros for a partly zero size, so one non-zero axis means all three
	// are.
	return GridCellSize.X != 0.0f || GridCellSize.Y != 0.0f || GridCellSize.Z != 0.0f;
}

bool CBatchDriver::draw(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
						CDriverBinding** /*binding*/, const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer)
{
	// Nothing to bake, so this is neither logged nor counted.
	if (!streams || primitives.IndexCount == 0)
		return false;
	// Must come before batchDriverDrawFault, which dereferences the index buffer.
	if (primitives.PrimitiveType < EPT_TRIANGLE_STRIP || primitives.PrimitiveType > EPT_TRIANGLES ||
		!primitives.IndexBuffer || primitives.IndexType != EIT_16BIT)
	{
		leaveOut("it is not a 16-bit indexed triangle primitive");
		return false;
	}
	if (const char* fault = batchDriverDrawFault(*streams, primitives))
	{
		leaveOut(fault);
		return false;
	}
	thisAppendBatch(streams, primitives, meshBuffer);
	// Lets go of the streams and mesh buffer, and of a pointer to a primitive that may already be
	// gone.
	CurrentDraw = SBatchDraw();
	return false;
}

void CBatchDriver::thisAppendBatch(const boost::intrusive_ptr<const CVertexStreams>& streams,
								   const CPrimitiveStream& primitive,
								   const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer)
{
	bool mayCut = cuttingIsOn();
	if (SplitSegmentChoiceCallback != nullptr)
	{
		CurrentDraw = SBatchDraw{streams, &primitive, meshBuffer};
		// The callback stands left of the && so that it is asked even when cutting is off. It can
		// forbid cutting but not force it.
		mayCut = SplitSegmentChoiceCallback->mayCut(CurrentDraw) && mayCut;
	}
	DrawClusters clusters;
	if (mayCut && batchDriverCanCluster(*streams, primitive))
	{
		std::vector<core::SKdElement> elements;
		core::aabbox3d<float> bounds;
		if (!batchDriverTriangleElements(*streams, primitive, elements, bounds))
			os::Printer::log("Compile baked a draw whole: some of its positions are not finite", ELL_WARNING);
		else if (UseKdTree)
		{
			const std::uint64_t range = primitive.VertexEnd - primitive.VertexStart;
			// 10000 vertices of 32 bytes with ClusterBytes 65536 make 320000 / 65536 = 4 pieces,
			// and 10000 / 4 = 2500 is passed on as the cluster size. ClusterBytes is not 0 here,
			// since cuttingIsOn had to agree.
			const std::uint64_t pieces = range * streams->begin()->getStep() / ClusterBytes;
			if (pieces > 1)
				kdTreeClustering(clusters, elements, static_cast<std::uint32_t>(range / pieces), bounds);
		}
		else
			spatialGridClustering(clusters, elements, GridCellSize);
	}
	// No clusters means no cutting took place, and a single one would be the whole draw again, so
	// the source is baked without a copy.
	if (clusters.size() < 2)
	{
		bakePiece(streams, primitive, meshBuffer);
		return;
	}

	const SBatchCutLayout layout = batchDriverCutLayout(*streams);
	// Mapped once for the whole loop. For packed copies recordData stays empty, and
	// copyPackedVertex maps the streams itself.
	const CPrimitiveStream::SMapBuffer<const std::uint8_t> indexData(primitive.IndexBuffer, EBRMA_CPU);
	const CPrimitiveStream::SMapBuffer<const std::uint8_t> recordData(
		layout.WholeRecord ? streams->begin()->Buffer : boost::intrusive_ptr<IBuffer>(), EBRMA_CPU);
	if (!indexData || (layout.WholeRecord && !recordData))
	{
		leaveOut("its data could not be read for cutting");
		return;
	}
	// copyVertex adds index times stride to this, with the source index as it stands, not rebased
	// to VertexStart.
	const std::uint8_t* record = layout.WholeRecord ? recordData.get() + layout.MinOffset : nullptr;
	SBatchCutScratch scratch;
	scratch.Remap.assign(primitive.VertexEnd - primitive.VertexStart, kBatchDriverUnmapped);
	// Each piece is cut just before it is baked, so only one piece's copy is alive at a time.
	for (const auto& [key, triangles] : clusters)
	{
		SBatchPiece piece;
		if (!batchDriverCutPiece(*this, streams, primitive, indexData.get() + primitive.IndexOffset, record, triangles,
								 layout, scratch, piece))
		{
			// Just this piece is lost and the rest are still baked, so one draw can raise the drop
			// count several times.
			leaveOut("a piece's buffers could not be made");
			continue;
		}
		bakePiece(piece.Streams, piece.Primitive, meshBuffer);
	}
}

bool CBatchDriver::bakePiece(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitive,
							 const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer)
{
	configureAppendBufferIfNeeded();
	scene::CAppendMeshBuffer* buffer = CurrentAppendBuffer;
	if (buffer == nullptr || !BatchBaker || !BatchMaterial || buffer->VertexStride <= 1)
	{
		leaveOut("no batch material for it");
		return false;
	}
	const std::uint32_t range = primitive.VertexEnd - primitive.VertexStart;
	const std::uint32_t triangles = primitive.getPrimitiveCount();
	if (!fits(*buffer, range, triangles))
	{
		// flush empties the batch, so a second failure means the piece would not fit even an empty
		// one. It also unmaps the buffers, which is why mapping comes afterwards.
		flush();
		if (!fits(*buffer, range, triangles))
		{
			leaveOut("larger than a whole batch");
			return false;
		}
	}
	if (!buffer->mapBuffers())
	{
		leaveOut("the batch could not be mapped");
		return false;
	}
	bakeIntoAppendBuffer(*buffer, streams, primitive);
	if (SegmentCallback != nullptr)
	{
		// The primitive may belong to a piece that ends with the caller's loop step, so the
		// callback must not keep the pointer.
		CurrentDraw = SBatchDraw{streams, &primitive, meshBuffer};
		SegmentCallback->onSegment(CurrentDraw);
	}
	return true;
}

void CBatchDriver::flush()
{
	scene::CAppendMeshBuffer* buffer = CurrentAppendBuffer;
	if (buffer == nullptr)
		return;
	// Unmapped before the callback, which thus receives finished buffers; the next bakePiece maps
	// them again.
	buffer->unmapBuffers();
	if (EndOfBatchCallback != nullptr && buffer->VertexUsed != 0)
		EndOfBatchCallback->onEndOfBatch(*buffer, BatchMaterial);
	// Must follow the callback, which still needs the fill counts. clear is used and not reset,
	// which would also empty the configured streams and the stride that later pieces rely on.
	buffer->clear();
}

} // namespace video
} // namespace lumora
