/*
 * Draws whichever part of a streamed batch mesh is loaded at the moment. postCompile sizes the
 * index room, and render takes the mesh's lock, drops stale cached indices and hands over to the
 * base node. The other two overrides supply the streaming side: one filters segments by residency,
 * the other copies the listed segments' indices and shifts them to where their vertices now sit.
 */
#include "lumora/scene/CStreamedBatchSceneNode.h"

#include <algorithm>
#include <cstring>

#include "brix/Mutex.h"

namespace lumora
{
namespace scene
{

CStreamedBatchSceneNode::CStreamedBatchSceneNode(std::int32_t id, const boost::intrusive_ptr<CStreamedBatchMesh>& mesh)
	: CBatchSceneNode(id, mesh), StreamedMesh(mesh.get())
{
}

void CStreamedBatchSceneNode::render(void* renderData)
{
	brix::ScopedLock lock(StreamedMesh->getRenderMutex());
	// Tested under the same lock as the draw and before it, so indices computed from old offsets
	// are discarded before they can be used.
	if (StreamedMesh->takeBuffersChanged())
		invalidateVisibleIndexCache(0xFFFFFFFFu);
	CBatchSceneNode::render(renderData);
}

void CStreamedBatchSceneNode::postCompile()
{
	CBatchSceneNode::postCompile();
	MaxSolidIndexCount = MaxTransparentIndexCount = 0;
	const auto& streams = StreamedMesh->getBatchStreams();
	for (std::uint32_t b = 0; b < streams.size(); ++b)
	{
		// Batches below SolidBatchCount are solid, the rest transparent. With two solid batches
		// and stored counts 300, 900 and 600, the solid maximum is 900 and the transparent one
		// 600.
		std::uint32_t& largest = std::int32_t(b) < SolidBatchCount ? MaxSolidIndexCount : MaxTransparentIndexCount;
		largest = std::max(largest, streams[b].StoredIndexCount);
	}
}

bool CStreamedBatchSceneNode::isSegmentVisible(const CBatchMesh::SSegment& segment) const
{
	return segment.Enabled != 0 && StreamedMesh->isResident(segment.Id);
}

std::uint32_t CStreamedBatchSceneNode::updateIndices(std::uint32_t batch, std::uint16_t* destination, std::uint32_t room,
													 const video::IBuffer& source)
{
	SBatchState& state = BatchStates[batch];
	const CStreamedBatchMesh::SBatchStreamingInfo& info = StreamedMesh->getBatchStreams()[batch];
	const auto* from = static_cast<const std::uint8_t*>(source.map(video::EBRMA_CPU));
	std::uint32_t count = 0;
	if (from != nullptr && info.IndexSize != 0 && info.Stride != 0)
	{
		++GatherCount;
		for (std::uint32_t k = 0; k < state.VisibleCount; ++k)
		{
			const std::uint32_t id = Slots[state.SlotIndex + k]->Id;
			const CStreamedBatchMesh::SSegmentStreamingInfo* e = StreamedMesh->getSegmentStream(id);
			if (e == nullptr || !StreamedMesh->isResident(id) || e->VertexAlloc == nullptr || e->IndexAlloc == nullptr)
				continue;
			std::uint32_t start = 0, end = 0;
			StreamedMesh->getIndexRange(start, end, id);
			// A segment is copied whole or skipped. With room 100 and count 90, a range of 12 is
			// passed over, but a later one of 6 still fits. The 64-bit product keeps the size test
			// from wrapping.
			if (end <= start || count + (end - start) > room || std::uint64_t(end) * info.IndexSize > source.getSize())
				continue;
			// Offset is in bytes: 6400 with a stride of 32 gives first vertex 200.
			const std::uint32_t base = e->VertexAlloc->Offset / info.Stride;
			for (std::uint32_t i = start; i < end; ++i)
			{
				const std::uint8_t* at = from + std::size_t(i) * info.IndexSize;
				std::uint32_t index = 0;
				if (info.IndexSize == 1)
					index = *at;
				else if (info.IndexSize == 2)
				{
					std::uint16_t v;
					std::memcpy(&v, at, 2);
					index = v;
				}
				else
					std::memcpy(&index, at, 4);
				// With VertexStart 1000 and base 200, index 1005 becomes 205. The result must fit
				// 16 bits, so the vertex block has to stay within 65536 vertices.
				destination[count++] = static_cast<std::uint16_t>(index - e->VertexStart + base);
			}
		}
	}
	if (from != nullptr)
		source.unmap();
	state.IndicesDirty = 0;
	return count;
}

} // namespace scene
} // namespace lumora
