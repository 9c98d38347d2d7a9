// Ordering a filled batch mesh: solid batches first, and in each batch the static segments first
// with their geometry packed from vertex and index 0, the dynamic ones behind them.
#include <cstring>
#include <utility>
#include <vector>

#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"

namespace lumora
{
namespace scene
{
namespace
{
//! One vertex buffer of a batch: vertex v occupies Step bytes from Base + v Step.
struct SBatchVertexBlock
{
	// Plain pointer without a reference; the batch's vertex streams keep the buffer alive while
	// the block is in use.
	video::IBuffer* Buffer;
	std::uint32_t Base;
	std::uint32_t Step;
	std::uint8_t* Data = nullptr;
};

// Interleaved streams share a buffer and become one block, so their vertices are moved once and
// not once per stream. Offsets 12, 0 and 24 in one buffer with step 32 give Base 0 and Step 32.
// The step comes from the first stream found, so streams sharing a buffer must share a step.
std::vector<SBatchVertexBlock> vertexBlocksOf(const video::CVertexStreams& streams)
{
	std::vector<SBatchVertexBlock> blocks;
	for (const video::SVertexStream& s : streams)
	{
		if (!s.Buffer)
			continue;
		bool known = false;
		for (SBatchVertexBlock& b : blocks)
			if (b.Buffer == s.Buffer.get())
			{
				b.Base = b.Base < s.Offset ? b.Base : s.Offset;
				known = true;
			}
		if (!known)
			blocks.push_back({s.Buffer.get(), s.Offset, s.getStep()});
	}
	return blocks;
}

// Takes the end as exclusive and counts whole steps: Base 0, Step 32 and end 100 need 3200 bytes.
// The 64-bit sum keeps a large range from wrapping round and seeming to fit.
bool vertexRangeFits(const SBatchVertexBlock& b, std::uint32_t end)
{
	return static_cast<std::uint64_t>(b.Base) + static_cast<std::uint64_t>(end) * b.Step <= b.Buffer->getSize();
}
} // namespace

// Partitions in place and returns the number of solid batches, which is also the index of the
// first transparent one. After it order[k] is the former index of the batch now at k. Transparent,
// solid, solid becomes 2, 1, 0 with a result of 2, so the former order is not kept. Segment
// records stay put; sort rewrites the table that names the batches.
std::uint32_t CBatchMesh::sortBatches(video::IVideoDriver*, std::uint32_t* order)
{
	const auto count = static_cast<std::uint32_t>(Batches.size());
	for (std::uint32_t k = 0; k < count && order != nullptr; ++k)
		order[k] = k;
	std::uint32_t i = count, j = 0;
	while (j < i)
	{
		if (!isTransparent(j))
		{
			++j;
			continue;
		}
		// j is not advanced after the swap, because the batch brought in from the end has not been
		// tested yet.
		std::swap(Batches[j], Batches[i - 1]);
		if (order != nullptr)
			std::swap(order[j], order[i - 1]);
		--i;
	}
	return i;
}

// Reorders the records first and then packs the geometry to match. If it returns early or a buffer
// does not map, the geometry stays where it was and the records still describe it, as their ranges
// moved with them.
void CBatchMesh::partitionBatch(SBatch& batch)
{
	const std::uint32_t n = batch.EndSegment - batch.FirstSegment;
	// Only the base records move; the extensions stay at their positions.
	std::vector<SSegment> statics, dynamics;
	// Copies are taken before anything is written back, since both groups land on the same
	// positions. Order within a group is kept: dynamic A, static B, dynamic C, static D becomes B,
	// D, A, C.
	for (std::uint32_t k = 0; k < n; ++k)
	{
		const SSegment& s = *getSegmentAt(batch.FirstSegment + k);
		(s.Source == nullptr ? statics : dynamics).push_back(s);
	}
	std::uint32_t k = 0;
	for (const auto* group : {&statics, &dynamics})
		for (const SSegment& s : *group)
			std::memcpy(getSegmentAt(batch.FirstSegment + k++), &s, sizeof(SSegment));

	CMeshBuffer* mb = batch.MeshBuffer.get();
	if (mb == nullptr || !mb->getVertexStreams() || !mb->getPrimitiveStream().IndexBuffer)
		return;
	std::vector<SBatchVertexBlock> blocks = vertexBlocksOf(*mb->getVertexStreams());
	video::CPrimitiveStream& primitives = mb->getPrimitiveStream();
	// The highest ends in use, checked against the buffers before mapping so that no copy below
	// reads past them.
	std::uint32_t vertexTotal = 0, indexTotal = 0;
	for (std::uint32_t p = 0; p < n; ++p)
	{
		const SSegment& s = *getSegmentAt(batch.FirstSegment + p);
		vertexTotal = vertexTotal > s.VertexEnd ? vertexTotal : s.VertexEnd;
		indexTotal = indexTotal > s.IndexEnd ? indexTotal : s.IndexEnd;
	}
	for (const SBatchVertexBlock& b : blocks)
		if (!vertexRangeFits(b, vertexTotal))
		{
			os::Printer::log("Batch geometry not repacked: segments run past the vertex buffer", ELL_ERROR);
			return;
		}
	// Two bytes per index: this packing works on 16-bit indices.
	if (primitives.IndexOffset + 2ull * indexTotal > primitives.IndexBuffer->getSize())
	{
		os::Printer::log("Batch geometry not repacked: segments run past the index buffer", ELL_ERROR);
		return;
	}
	for (SBatchVertexBlock& b : blocks)
		b.Data = static_cast<std::uint8_t*>(b.Buffer->map(video::EBMA_CPU_WRITE));
	auto* indices = static_cast<std::uint8_t*>(primitives.IndexBuffer->map(video::EBMA_CPU_WRITE));
	// Packing needs all buffers at once. If one fails to map nothing is moved, and those that did
	// map are unmapped at the end.
	bool mapped = indices != nullptr;
	for (const SBatchVertexBlock& b : blocks)
		mapped = mapped && b.Data != nullptr;

	if (mapped)
	{
		indices += primitives.IndexOffset;
		// Moves one segment's geometry (from the given vertex and index data) to its new start.
		auto place = [&](SSegment& s, std::uint32_t vertexStart, std::uint32_t indexStart,
						 const std::vector<std::vector<std::uint8_t>>* vertexSource, std::size_t vertexAt,
						 const std::uint8_t* indexSource) {
			const std::uint32_t vertices = s.VertexEnd - s.VertexStart, count = s.IndexEnd - s.IndexStart;
			// The shift wraps modulo 65536, so one addition serves both directions. Moving from
			// vertex 100 to 40 gives 65476, and index 105 becomes 65581 - 65536 = 45.
			const auto delta = static_cast<std::uint16_t>(vertexStart - s.VertexStart);
			for (std::size_t b = 0; b < blocks.size(); ++b)
			{
				std::uint8_t* to = blocks[b].Data + blocks[b].Base + std::size_t(vertexStart) * blocks[b].Step;
				const std::uint8_t* from = vertexSource != nullptr
											   ? (*vertexSource)[b].data() + vertexAt * blocks[b].Step
											   : blocks[b].Data + blocks[b].Base + std::size_t(s.VertexStart) * blocks[b].Step;
				// memmove, because a segment that moves down by less than its own length overlaps
				// its old place.
				std::memmove(to, from, std::size_t(vertices) * blocks[b].Step);
			}
			std::uint8_t* to = indices + 2ull * indexStart;
			const std::uint8_t* from = indexSource != nullptr ? indexSource : indices + 2ull * s.IndexStart;
			for (std::uint32_t i = 0; i < count; ++i)
			{
				std::uint16_t v;
				std::memcpy(&v, from + 2ull * i, 2);
				v = static_cast<std::uint16_t>(v + delta);
				std::memcpy(to + 2ull * i, &v, 2);
			}
			s.VertexEnd = static_cast<std::uint16_t>(s.VertexEnd + delta);
			s.VertexLimit = static_cast<std::uint16_t>(s.VertexLimit + delta);
			s.VertexStart = static_cast<std::uint16_t>(vertexStart);
			// IndexStart has to be set last, as both lines need its old value. Moving 300..360 to
			// 120 makes the end 180.
			s.IndexEnd += indexStart - s.IndexStart;
			s.IndexLimit += indexStart - s.IndexStart;
			s.IndexStart = indexStart;
		};
		// The dynamic geometry goes to scratch first (already rebased), then the static moves down.
		std::vector<std::vector<std::uint8_t>> scratchVertices(blocks.size());
		std::vector<std::uint8_t> scratchIndices;
		// Two dynamic segments of 4 vertices and 6 indices each give (0, 0) and (4, 12).
		std::vector<std::pair<std::size_t, std::size_t>> scratchAt; // first vertex, first index byte
		std::size_t scratchVertexCount = 0;
		for (const SSegment& s : dynamics)
		{
			scratchAt.emplace_back(scratchVertexCount, scratchIndices.size());
			scratchVertexCount += s.VertexEnd - s.VertexStart;
			for (std::size_t b = 0; b < blocks.size(); ++b)
			{
				const std::uint8_t* from = blocks[b].Data + blocks[b].Base + std::size_t(s.VertexStart) * blocks[b].Step;
				scratchVertices[b].insert(scratchVertices[b].end(), from,
										  from + std::size_t(s.VertexEnd - s.VertexStart) * blocks[b].Step);
			}
			// Indices are copied with their old values; place adds the shift when it writes them
			// back.
			const std::uint8_t* from = indices + 2ull * s.IndexStart;
			scratchIndices.insert(scratchIndices.end(), from, from + 2ull * (s.IndexEnd - s.IndexStart));
		}
		std::uint32_t vertexAt = 0, indexAt = 0;
		// Works in place, so it counts on the static records being in ascending geometry order:
		// each destination then lies at or below its source and overwrites no static segment still
		// to be moved.
		for (std::uint32_t p = 0; p < statics.size(); ++p)
		{
			SSegment& s = *getSegmentAt(batch.FirstSegment + p);
			const std::uint32_t vertices = s.VertexEnd - s.VertexStart, count = s.IndexEnd - s.IndexStart;
			place(s, vertexAt, indexAt, nullptr, 0, nullptr);
			vertexAt += vertices, indexAt += count;
		}
		// Follows the order in which the scratch was filled, so entry d of scratchAt belongs to
		// the record at statics.size() + d.
		for (std::size_t d = 0; d < dynamics.size(); ++d)
		{
			SSegment& s = *getSegmentAt(batch.FirstSegment + static_cast<std::uint32_t>(statics.size() + d));
			const std::uint32_t vertices = s.VertexEnd - s.VertexStart, count = s.IndexEnd - s.IndexStart;
			place(s, vertexAt, indexAt, &scratchVertices, scratchAt[d].first, scratchIndices.data() + scratchAt[d].second);
			vertexAt += vertices, indexAt += count;
		}
	}
	for (const SBatchVertexBlock& b : blocks)
		if (b.Data != nullptr)
			b.Buffer->unmap();
	if (indices != nullptr)
		primitives.IndexBuffer->unmap();
}

// Order matters here: batches are sorted, then each one is partitioned, and then the table is
// written from the final positions. Returns the number of solid batches.
std::uint32_t CBatchMesh::sort(video::IVideoDriver* driver)
{
	DynamicBatchCount = 0;
	StaticBoxDirty = true;
	std::vector<std::uint32_t> order(Batches.size());
	const std::uint32_t solid = sortBatches(driver, order.data());
	std::uint32_t staticTotal = 0;
	for (std::uint32_t b = 0; b < Batches.size(); ++b)
	{
		SBatch& batch = Batches[b];
		const std::uint32_t n = batch.EndSegment - batch.FirstSegment;
		std::uint32_t s = 0;
		for (std::uint32_t k = 0; k < n; ++k)
			if (const SSegment* record = getSegmentAt(batch.FirstSegment + k); record != nullptr && record->Source == nullptr)
				++s;
		batch.StaticSegmentCount = static_cast<std::uint16_t>(s);
		staticTotal += s;
		if (s < n)
		{
			// An entirely dynamic batch has nothing to bring forward, so it is left as it is but
			// still counts as dynamic.
			if (s > 0)
				partitionBatch(batch);
			++DynamicBatchCount;
			if (batch.MeshBuffer)
				batch.MeshBuffer->setFlag(1);
		}
		for (std::uint32_t k = 0; k < n; ++k)
			if (SSegment* record = getSegmentAt(batch.FirstSegment + k); record != nullptr && record->Id < SegmentTable.size())
			{
				// A segment keeps its Id while its place changes: Id 7 ending up second in batch 3
				// is entered as {3, 1}. The link below stores the Id, so it is looked up through
				// this table.
				SegmentTable[record->Id] = {b, k};
				// The owner of dynamic geometry finds its vertices in the batch through the link.
				if (record->Source != nullptr && record->Source->getBatchLink() != nullptr)
					*record->Source->getBatchLink() = SBatchLink{this, record->Id};
			}
	}
	// Sized once before addresses are taken, because growing the vector later would move the boxes
	// the records point to. The boxes start at their default value.
	StaticBoxes.assign(staticTotal, core::aabbox3d<float>());
	std::uint32_t slot = 0;
	for (const SBatch& batch : Batches)
		for (std::uint32_t k = 0; k < batch.StaticSegmentCount; ++k)
		{
			SSegment* record = getSegmentAt(batch.FirstSegment + k);
			if (record->Box != &StaticBoxes[slot])
			{
				// An owned box is released before the pointer is replaced. Clearing OwnsBox then
				// keeps the slot in StaticBoxes from being released as if it were a separate box.
				if (record->OwnsBox)
					releaseBox(record->Box);
				record->OwnsBox = 0;
				record->Box = &StaticBoxes[slot];
			}
			// Counts on across batches: if the first has 3 static segments, the second one's begin
			// at slot 3.
			++slot;
		}
	return solid;
}

} // namespace scene
} // namespace lumora
