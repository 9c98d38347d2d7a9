/*
 * Stores merged geometry as batches split into segments, with the segment records packed in one
 * byte array at a fixed stride. A mesh is filled batch by batch: addBatch opens one, addSegment
 * appends to the last one, and setBuffer supplies geometry and material. An id leads through
 * SegmentTable to a batch and an index in it, and from there to a record's position. The bounding
 * box is worked out on demand: the static part when marked dirty, the dynamic part at most once
 * per tick.
 */
#include "lumora/scene/CBatchMesh.h"

#include <cstring>
#include <limits>

#include <boost/pool/pool.hpp>

#include "lumora/core/RandomString.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/MeshBufferQuantization.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
//! Segment boxes not kept elsewhere, from one address-ordered pool.
boost::pool<>& segmentBoxPool()
{
	// Shared by all meshes of the process; boost::pool does no locking, so boxes must be taken and
	// released on one thread at a time.
	static boost::pool<> pool(sizeof(core::aabbox3d<float>));
	return pool;
}

std::uint32_t meshTick() { return static_cast<std::uint32_t>(os::Timer::TickCount); }

std::size_t recordStrideFor(std::uint32_t recordSize)
{
	// The 44 is the base record's size with 32-bit pointers, so the extension is counted from
	// there but placed after the real base record. With 64-bit pointers that takes 64 bytes: a
	// record size of 50 gives 70, rounded up to 72 so that the next record is aligned.
	const std::size_t extension = recordSize > 44 ? recordSize - 44 : 0;
	const std::size_t raw = sizeof(CBatchMesh::SSegment) + extension;
	const std::size_t align = alignof(CBatchMesh::SSegment);
	return (raw + align - 1) / align * align;
}
} // namespace

core::aabbox3d<float>* CBatchMesh::takeBox()
{
	void* block = segmentBoxPool().ordered_malloc();
	return block != nullptr ? new (block) core::aabbox3d<float>() : nullptr;
}

// Takes only boxes that came from takeBox; null is ignored.
void CBatchMesh::releaseBox(core::aabbox3d<float>* box)
{
	if (box != nullptr)
		segmentBoxPool().ordered_free(box);
}

void CBatchMesh::SSegment::clone(const SSegment& other)
{
	*this = other;
	// The assignment copied the pointer, and two records owning one box would release it twice. If
	// the pool has no memory, the copy ends with no box and owns none. A box that is not owned
	// stays shared.
	if (other.OwnsBox && other.Box != nullptr)
	{
		Box = takeBox();
		if (Box != nullptr)
			*Box = *other.Box;
		OwnsBox = Box != nullptr;
	}
}

CBatchMesh::CBatchMesh(std::uint32_t segmentRecordSize)
	: SegmentRecordSize(segmentRecordSize), RecordStride(recordStrideFor(segmentRecordSize))
{
}

CBatchMesh::~CBatchMesh()
{
	const std::uint32_t count = static_cast<std::uint32_t>(SegmentData.size() / RecordStride);
	for (std::uint32_t p = 0; p < count; ++p)
		if (SSegment* s = getSegmentAt(p); s->OwnsBox)
			releaseBox(s->Box);
	for (SBatch& batch : Batches)
	{
		if (!batch.OwnsRenderer || !batch.Material || !batch.Material->getMaterialRenderer())
			continue;
		// The driver and the id are read first, because the reference may dangle once the batch
		// lets go of its material. The batch's own references go before the removal, so that they
		// don't count as holders of the renderer.
		const video::CMaterialRenderer& renderer = *batch.Material->getMaterialRenderer();
		video::IVideoDriver* driver = renderer.getDriver(); // null once the manager went
		const std::uint16_t id = renderer.getId();
		batch.AttributeMap.reset();
		batch.Material.reset();
		if (driver != nullptr && driver->getMaterialRendererManager() != nullptr)
			driver->getMaterialRendererManager()->remove(id, false);
	}
}

// With a stride of 64 and 192 bytes, position 2 ends exactly at 192 and is valid, while 3 gives
// null. The pointer lasts until SegmentData is resized, as addSegment does.
CBatchMesh::SSegment* CBatchMesh::getSegmentAt(std::uint32_t position)
{
	return (position + 1) * RecordStride <= SegmentData.size()
			   ? reinterpret_cast<SSegment*>(SegmentData.data() + position * RecordStride)
			   : nullptr;
}

const CBatchMesh::SSegment* CBatchMesh::getSegmentAt(std::uint32_t position) const
{
	return const_cast<CBatchMesh*>(this)->getSegmentAt(position);
}

CBatchMesh::SSegment* CBatchMesh::getSegmentById(std::uint32_t id)
{
	if (id >= SegmentTable.size() || SegmentTable[id].BatchIndex >= Batches.size())
		return nullptr;
	const SSegmentInfo& info = SegmentTable[id];
	// In a batch whose FirstSegment is 10, index 3 is the record at position 13.
	return getSegmentAt(Batches[info.BatchIndex].FirstSegment + info.IndexInBatch);
}

const CBatchMesh::SSegment* CBatchMesh::getSegmentById(std::uint32_t id) const
{
	return const_cast<CBatchMesh*>(this)->getSegmentById(id);
}

// Records of size 44 or less have no extension, so nothing may be read or written through the
// pointer then.
std::uint8_t* CBatchMesh::getSegmentExtension(std::uint32_t position)
{
	SSegment* s = getSegmentAt(position);
	return s != nullptr ? reinterpret_cast<std::uint8_t*>(s) + sizeof(SSegment) : nullptr;
}

void CBatchMesh::setMaterial(std::uint32_t i, const boost::intrusive_ptr<video::CMaterial>& material,
							 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (i >= Batches.size())
		return;
	Batches[i].Material = material;
	Batches[i].AttributeMap = map;
}

// The box lasts until the next recomputation: while StaticBoxDirty is set, the next getBoundingBox
// replaces it.
void CBatchMesh::setBoundingBox(const core::aabbox3d<float>& box)
{
	BoundingBox = box;
	BoundingBoxTick = meshTick();
}

std::uint32_t CBatchMesh::addBatch()
{
	SBatch batch;
	// Positions are kept in 16 bits, which limits a mesh to 65535 segments.
	batch.FirstSegment = batch.EndSegment = static_cast<std::uint16_t>(SegmentTable.size());
	Batches.push_back(batch);
	return static_cast<std::uint32_t>(Batches.size() - 1);
}

std::uint32_t CBatchMesh::addSegment(std::uint16_t vertexCount, std::uint32_t indexCount, std::int16_t renderingLayer)
{
	if (Batches.empty())
		addBatch();
	SBatch& batch = Batches.back();
	std::uint32_t vertexStart = 0, indexStart = 0;
	// While the mesh is being filled, ids and positions are the same, so EndSegment - 1 serves as
	// the id of the batch's last segment. After a first segment of 100 vertices and 300 indices,
	// one of 50 and 90 gets vertices 100 to 150 and indices 300 to 390, ends excluded.
	if (batch.EndSegment > batch.FirstSegment)
		if (const SSegment* last = getSegmentById(static_cast<std::uint32_t>(batch.EndSegment - 1)))
			vertexStart = last->VertexEnd, indexStart = last->IndexEnd;
	SegmentTable.push_back({static_cast<std::uint32_t>(Batches.size() - 1),
							static_cast<std::uint32_t>(batch.EndSegment - batch.FirstSegment)});
	batch.EndSegment = static_cast<std::uint16_t>(batch.EndSegment + 1);

	const auto id = static_cast<std::uint32_t>(SegmentData.size() / RecordStride);
	// Growing the array may move every record, so pointers from getSegmentAt must not be kept
	// across this call. The new bytes are zero, the extension's included.
	SegmentData.resize(SegmentData.size() + RecordStride, 0);
	SSegment& s = *getSegmentAt(id);
	s.Table = &SegmentTable;
	s.Id = id;
	s.Source = nullptr;
	s.Box = nullptr;
	s.IndexStart = indexStart;
	s.IndexEnd = s.IndexLimit = indexStart + indexCount;
	s.LastVisibleTick = 0;
	s.Enabled = 1;
	s.OwnsBox = 0;
	s.RenderingLayer = renderingLayer;
	s.VertexStart = static_cast<std::uint16_t>(vertexStart);
	// Vertex positions are 16-bit and count from the batch's start, so the segments of one batch
	// may hold 65535 vertices together.
	s.VertexEnd = s.VertexLimit = static_cast<std::uint16_t>(vertexStart + vertexCount);
	return id;
}

void CBatchMesh::setBuffer(std::uint32_t i, const boost::intrusive_ptr<CMeshBuffer>& buffer,
						   const boost::intrusive_ptr<video::CMaterial>& material)
{
	if (i >= Batches.size())
		return;
	SBatch& batch = Batches[i];
	batch.MeshBuffer = buffer;
	batch.Material = material ? material->clone(core::randomString(14).c_str()) : nullptr;
	// The map ties the renderer's inputs to the buffer's streams, so it needs both; without a
	// material or a buffer it is null.
	batch.AttributeMap = batch.Material && buffer
							 ? video::CMaterialVertexAttributeMap::allocate(batch.Material->getMaterialRenderer(),
																			buffer->getVertexStreams())
							 : nullptr;
}

// A batch counts as solid when it has no material or renderer, or when its technique is out of
// range or has no passes.
bool CBatchMesh::isTransparent(std::uint32_t i) const
{
	const video::CMaterial* material = i < Batches.size() ? Batches[i].Material.get() : nullptr;
	if (material == nullptr || !material->getMaterialRenderer())
		return false;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	const std::uint8_t t = material->getTechnique();
	return t < renderer.getTechniqueCount() && renderer.getTechnique(t).passCount > 0 &&
		   renderer.getTechnique(t).passes[0].renderState.BlendEnable != 0;
}

void CBatchMesh::initStaticSegmentBoundingBoxes()
{
	for (const SBatch& batch : Batches)
	{
		const video::CVertexStreams* streams = batch.MeshBuffer ? batch.MeshBuffer->getVertexStreams().get() : nullptr;
		for (std::uint32_t k = 0; k < batch.StaticSegmentCount; ++k)
		{
			SSegment* s = getSegmentAt(batch.FirstSegment + k);
			if (s == nullptr)
				break;
			// A box that is already there is overwritten in place, whoever owns it; only a missing
			// one is taken from the pool and marked as owned.
			if (s->Box == nullptr)
			{
				s->Box = takeBox();
				s->OwnsBox = s->Box != nullptr;
			}
			if (s->Box != nullptr && streams != nullptr)
				streams->computeBoundingBox(s->VertexStart, s->VertexEnd, *s->Box);
		}
	}
}

void CBatchMesh::updateBoundingBox() const
{
	const std::uint32_t tick = meshTick();
	if (StaticBoxDirty)
	{
		for (std::size_t b = 0; b < Batches.size(); ++b)
		{
			const SBatch& batch = Batches[b];
			core::aabbox3d<float> box;
			bool first = true;
			const video::CVertexStreams* streams = batch.MeshBuffer ? batch.MeshBuffer->getVertexStreams().get() : nullptr;
			for (std::uint32_t k = 0; k < batch.StaticSegmentCount && streams != nullptr; ++k)
			{
				const SSegment* s = getSegmentAt(batch.FirstSegment + k);
				core::aabbox3d<float> segment;
				if (s == nullptr || !streams->computeBoundingBox(s->VertexStart, s->VertexEnd, segment))
					continue;
				// The first segment's box replaces the default one, whose extents of -1 to 1 would
				// otherwise widen the result.
				if (first)
					box = segment, first = false;
				else
					box.addInternalBox(segment);
			}
			if (b == 0)
				StaticBoundingBox = box;
			else
				StaticBoundingBox.addInternalBox(box);
		}
		BoundingBox = StaticBoundingBox;
		BoundingBoxTick = tick;
		StaticBoxDirty = false;
	}
	if (DynamicBatchCount == 0)
		return;
	// Every batch that holds dynamic segments contributes, wherever the partition put it.
	const float big = std::numeric_limits<float>::max();
	// The box starts inside out, so the first one added sets all its limits. If none is added it
	// must not be used, which is what any guards.
	core::aabbox3d<float> dynamic(core::vector3d<float>(big, big, big), core::vector3d<float>(-big, -big, -big));
	bool any = false;
	for (const SBatch& batch : Batches)
		for (std::uint32_t p = batch.FirstSegment + batch.StaticSegmentCount; p < batch.EndSegment; ++p)
			if (const SSegment* s = getSegmentAt(p); s != nullptr && s->Box != nullptr)
			{
				dynamic.addInternalBox(*s->Box);
				any = true;
			}
	if (DynamicBatchCount < Batches.size())
	{
		// Starting again from the static box each time lets the result shrink when dynamic
		// segments move back.
		BoundingBox = StaticBoundingBox;
		if (any)
			BoundingBox.addInternalBox(dynamic);
	}
	else if (any)
		BoundingBox = dynamic;
	BoundingBoxTick = tick;
}

const core::aabbox3d<float>& CBatchMesh::getBoundingBox() const
{
	// Without dynamic batches the tick is not looked at, so the box is computed once and then kept
	// until StaticBoxDirty is set.
	if (StaticBoxDirty || (DynamicBatchCount != 0 && BoundingBoxTick != meshTick()))
		updateBoundingBox();
	return BoundingBox;
}

void CBatchMesh::quantizeComponents(bool shortNormals, bool quantizePositions, video::IVideoDriver* driver)
{
	for (SBatch& batch : Batches)
		if (batch.MeshBuffer && batch.StaticSegmentCount == batch.EndSegment - batch.FirstSegment)
			if (auto quantized = core::createQuantizedBuffer(batch.MeshBuffer, shortNormals, quantizePositions, driver))
				batch.MeshBuffer = quantized;
}

void CBatchMesh::getIndexRange(std::uint32_t& start, std::uint32_t& end, std::uint32_t segment) const
{
	const SSegment* s = getSegmentById(segment);
	// An unknown id gives the empty range 0 to 0.
	start = s != nullptr ? s->IndexStart : 0;
	end = s != nullptr ? s->IndexEnd : 0;
}

core::vector3d<float> CBatchMesh::getBatchSegmentCenter(std::uint32_t segment) const
{
	const SSegment* s = getSegmentById(segment);
	if (s == nullptr)
		return {};
	if (s->Box != nullptr)
		return s->Box->getCenter();
	// The box computed here is not stored, so each call for a segment without one goes through its
	// vertices again.
	core::aabbox3d<float> box;
	const SBatch& batch = Batches[SegmentTable[segment].BatchIndex];
	if (batch.MeshBuffer && batch.MeshBuffer->getVertexStreams())
		batch.MeshBuffer->getVertexStreams()->computeBoundingBox(s->VertexStart, s->VertexEnd, box);
	return box.getCenter();
}

bool CBatchMesh::getSegment(std::uint32_t segment, boost::intrusive_ptr<CMeshBuffer>& batch,
							std::uint16_t& firstVertex) const
{
	const SSegment* s = getSegmentById(segment);
	// On false both outputs keep the values the caller gave them.
	if (s == nullptr || !Batches[SegmentTable[segment].BatchIndex].MeshBuffer)
		return false;
	batch = Batches[SegmentTable[segment].BatchIndex].MeshBuffer;
	firstVertex = s->VertexStart;
	return true;
}

} // namespace scene
} // namespace lumora
