/*
 * Draws a mesh of many small segments grouped into batches, culling segments singly but drawing
 * them together. postCompile must run once the mesh is final: it sizes the batch states, the slot
 * table and the index cache, and registration and rendering stop early while the state count
 * differs from the mesh's batch count. Registration lists visible segments in their batch's range
 * of Slots and hands the scene manager a number as render data. render decodes that number,
 * gathers the listed segments' 16-bit indices into one block and draws it. Tick stamps and counts
 * decide whether a cached block can be reused.
 */
#include "lumora/scene/CBatchSceneNode.h"

#include <algorithm>
#include <cstring>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/SegmentIntersectors.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// The tick is cut to 32 bits. The methods below compare ticks only for equality, so the order of
// two values does not matter.
std::uint32_t nodeTick() { return static_cast<std::uint32_t>(os::Timer::TickCount); }

//! Index storage taken from the process-buffer heap for one draw.
struct SIndexScratch
{
	// Two bytes are taken per index. A count of zero takes nothing and leaves Block null, which
	// callers must test before gathering into it.
	explicit SIndexScratch(std::uint32_t indices)
		: Block(indices != 0 ? static_cast<std::uint16_t*>(core::allocProcessBuffer(2u * indices)) : nullptr)
	{
	}
	// Runs when the drawing scope ends, so the block outlives the draw call that reads its
	// indices.
	~SIndexScratch()
	{
		if (Block != nullptr)
			core::releaseProcessBuffer(Block);
	}
	std::uint16_t* Block;
};
} // namespace

// The mesh must not be null, since the other methods dereference it unchecked. MeshRef holds the
// same mesh under its base type so that getMesh can return a reference to a pointer of that type.
CBatchSceneNode::CBatchSceneNode(std::int32_t id, const boost::intrusive_ptr<CBatchMesh>& mesh)
	: IMeshSceneNode(id), Mesh(mesh), MeshRef(mesh)
{
}

CBatchSceneNode::CBatchSceneNode(std::int32_t id) : CBatchSceneNode(id, new CBatchMesh())
{
	setAutomaticCulling(EAC_FRUSTUM_BOX);
}

CBatchSceneNode::~CBatchSceneNode() = default;

const core::aabbox3d<float>& CBatchSceneNode::getBoundingBox() const { return Mesh->getBoundingBox(); }

// An index past the last batch gives null instead of reaching into the mesh.
boost::intrusive_ptr<video::CMaterial> CBatchSceneNode::getMaterial(std::uint32_t i) const
{
	return i < Mesh->getMeshBufferCount() ? Mesh->getMaterial(i) : nullptr;
}

std::uint32_t CBatchSceneNode::getMaterialCount() const { return Mesh->getMeshBufferCount(); }

// The sort comes first because it yields the number of solid batches, which postCompile then takes
// over instead of counting. With skipPostCompile set, the caller has to run postCompile itself
// before the new layout can be drawn.
void CBatchSceneNode::setup(bool skipPostCompile, video::IVideoDriver* driver)
{
	SolidBatchCount = static_cast<std::int32_t>(Mesh->sort(driver));
	TransparentCursor = SolidBatchCount;
	Mesh->updateBoundingBox();
	Mesh->initStaticSegmentBoundingBoxes();
	Mesh->init();
	if (!skipPostCompile)
		postCompile();
}

void CBatchSceneNode::postCompile()
{
	const std::uint32_t n = Mesh->getMeshBufferCount();
	// A negative count means that no sort has supplied it. The leading run of batches that are not
	// transparent is counted instead, so solid batches must come first: solid, solid, transparent
	// gives 2.
	if (SolidBatchCount < 0)
	{
		std::uint32_t first = 0;
		while (first < n && !Mesh->isTransparent(first))
			++first;
		SolidBatchCount = static_cast<std::int32_t>(first);
		TransparentCursor = SolidBatchCount;
	}
	// Fresh states start with IndicesDirty set, so the first draw of a batch gathers its indices.
	BatchStates.assign(n, SBatchState());
	Slots.assign(Mesh->getSegmentCount(), nullptr);
	std::uint32_t slot = 0;
	MaxSolidIndexCount = MaxTransparentIndexCount = 0;
	for (std::uint32_t b = 0; b < n; ++b)
	{
		const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
		// Each batch owns a run of slots as long as its segment range. Ranges of 3, 5 and 2
		// segments start at slots 0, 3 and 8 and need 10 slots.
		BatchStates[b].SlotIndex = slot;
		slot += batch.EndSegment - batch.FirstSegment;
		const std::uint32_t count = batch.MeshBuffer ? batch.MeshBuffer->getPrimitiveStream().IndexCount : 0;
		// The largest index count is kept separately for solid and transparent batches; it sizes
		// the scratch block, so one size fits whichever batch of that kind is drawn.
		std::uint32_t& largest = std::int32_t(b) < SolidBatchCount ? MaxSolidIndexCount : MaxTransparentIndexCount;
		largest = std::max(largest, count);
	}
	// Segment ranges may add up to more than the mesh's segment count; the table grows to the
	// larger number so that the last batch's run stays inside it.
	Slots.resize(std::max<std::size_t>(Slots.size(), slot), nullptr);
	// Comes last because the rebuild reads SolidBatchCount and writes to BatchStates.
	invalidateVisibleIndexCache(0xFFFFFFFFu);
}

void CBatchSceneNode::invalidateVisibleIndexCache(std::uint32_t batch)
{
	if (!HasVisibleIndexCache)
		return;
	if (batch != 0xFFFFFFFFu)
	{
		if (batch < BatchStates.size())
			BatchStates[batch].IndicesDirty = 1;
		return;
	}
	// Dropping the entries releases each client buffer together with the index storage it lies
	// over. Only solid batches get a new entry, with room for their full index count, so later
	// gathers never have to move the storage.
	VisibleIndexCache.clear();
	for (std::int32_t b = 0; b < SolidBatchCount && std::uint32_t(b) < BatchStates.size(); ++b)
	{
		const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
		SCachedIndices cached;
		cached.Indices.resize(batch.MeshBuffer ? batch.MeshBuffer->getPrimitiveStream().IndexCount : 0);
		VisibleIndexCache.push_back(std::move(cached));
		BatchStates[b].IndicesDirty = 1;
	}
}

// Puts a segment in the next free slot of the batch that the segment table names as its owner, or
// of the given batch when the Id lies outside the table. A full run ignores further segments,
// which keeps them out of the next batch's slots.
void CBatchSceneNode::listSegment(std::uint32_t batch, CBatchMesh::SSegment& segment)
{
	const std::uint32_t owner = segment.Id < Mesh->getSegmentCount() ? Mesh->getSegmentTable()[segment.Id].BatchIndex : batch;
	SBatchState& state = BatchStates[owner];
	const std::uint32_t room = Mesh->getBatches()[owner].EndSegment - Mesh->getBatches()[owner].FirstSegment;
	if (state.VisibleCount >= room)
		return;
	// Must read the old stamp before it is overwritten. If the batch was last registered at tick
	// 100 and the segment was last listed at 100, it was in the previous set; a stamp of 80 means
	// it is newly visible and the indices must be gathered again. Segments that dropped out are
	// found by the count comparison at registration.
	state.IndicesDirty |= state.RegisterTick != segment.LastVisibleTick ? 1u : 0u;
	segment.LastVisibleTick = nodeTick();
	Slots[state.SlotIndex + state.VisibleCount++] = &segment;
}

template <class Intersector>
void CBatchSceneNode::addVisibleSegments(std::uint32_t batch, const Intersector& intersector)
{
	const CBatchMesh::SBatch& b = Mesh->getBatches()[batch];
	const std::uint32_t tick = nodeTick();
	for (std::uint32_t p = b.FirstSegment; p < b.EndSegment; ++p)
	{
		CBatchMesh::SSegment* s = Mesh->getSegmentAt(p);
		// A segment already stamped with this tick is passed over, so it does not take a second
		// slot.
		if (s == nullptr || s->LastVisibleTick == tick || !isSegmentVisible(*s))
			continue;
		// A segment without a box cannot be tested and counts as visible.
		if (s->Box != nullptr && !intersector.intersects(*s->Box))
			continue;
		listSegment(batch, *s);
	}
}

// The template's body is in this source file, so other sources can link only against the
// intersector types instantiated here; using a further type elsewhere needs another line.
template void CBatchSceneNode::addVisibleSegments<SUniverseIntersector>(std::uint32_t, const SUniverseIntersector&);
template void CBatchSceneNode::addVisibleSegments<SBoxIntersector>(std::uint32_t, const SBoxIntersector&);
template void CBatchSceneNode::addVisibleSegments<SFrustumBoxIntersector>(std::uint32_t, const SFrustumBoxIntersector&);
template void CBatchSceneNode::addVisibleSegments<SFrustumBoxIntersector3>(std::uint32_t, const SFrustumBoxIntersector3&);

bool CBatchSceneNode::onRegisterSceneNode()
{
	if (!isVisible())
		return false;
	beginRegistration();
	// Cleared before the checks below, so a node that is culled or not yet compiled keeps no
	// segments from an earlier frame.
	clearVisibleSegments();
	CSceneManager* manager = getSceneManager();
	if (manager == nullptr || BatchStates.size() != Mesh->getMeshBufferCount() || manager->isCulled(this))
		return false;
	std::int32_t culling = 0;
	const ICameraSceneNode* camera = manager->getActiveCamera();
	// Segment culling applies only while the manager's own culling is on; otherwise mode 0 lists
	// the enabled segments untested. The manager's switch is held off during registration and put
	// back before returning.
	const bool switched = manager->isCullingEnabled();
	if (switched)
	{
		culling = SegmentCulling;
		manager->setCullingEnabled(false);
	}
	// These modes read the camera's frustum, so without a camera they fall back to listing without
	// a test.
	if ((culling == 1 || culling == 2 || culling == 8) && camera == nullptr)
		culling = 0;
	for (std::uint32_t b = 0; b < BatchStates.size(); ++b)
	{
		switch (culling)
		{
		case 0:
		case 4: addVisibleSegments(b, SUniverseIntersector()); break; // listed, cache or not
		case 1: addVisibleSegments(b, SBoxIntersector(camera->getViewFrustum().boundingBox)); break;
		case 2: addVisibleSegments(b, SFrustumBoxIntersector(camera->getViewFrustum())); break;
		case 8: addVisibleSegments(b, SFrustumBoxIntersector3(camera->getViewFrustum())); break;
		default: break;
		}
	}
	if (RegisterSolidBatchesOnce)
	{
		// One registration with null render data stands for the whole solid range, and is left out
		// when updateInfo counts no visible segment there.
		if (updateInfo(0, static_cast<std::uint32_t>(std::max(SolidBatchCount, 0))) > 0)
			manager->registerNodeForRendering(this, nullptr, nullptr, static_cast<E_SCENE_NODE_RENDER_PASS>(3), nullptr,
											  kOwnRenderingLayer);
	}
	else
		registerSolidBatches();
	registerTransparentBatches();
	if (switched)
		manager->setCullingEnabled(true);
	return true;
}

// Stamps the batches that have listed segments and returns the number of those segments. An empty
// batch keeps its old tick and count, so its cached indices can still match if the same segments
// come back later.
std::uint32_t CBatchSceneNode::updateInfo(std::uint32_t first, std::uint32_t end)
{
	std::uint32_t sum = 0;
	for (std::uint32_t b = first; b < end && b < BatchStates.size(); ++b)
	{
		SBatchState& s = BatchStates[b];
		if (s.VisibleCount == 0)
			continue;
		s.RegisterTick = nodeTick();
		s.IndicesDirty |= s.VisibleCount != s.PreviousCount ? 1u : 0u;
		sum += s.VisibleCount;
	}
	return sum;
}

// Resetting the counts is enough: slots beyond VisibleCount are not read, so old pointers may
// remain in them.
void CBatchSceneNode::clearVisibleSegments()
{
	for (SBatchState& s : BatchStates)
		s.VisibleCount = 0;
}

void CBatchSceneNode::registerSolidBatches()
{
	CSceneManager* manager = getSceneManager();
	// The data is the batch number plus one, because zero already means the whole solid range to
	// render.
	for (std::int32_t b = 0; b < SolidBatchCount && manager != nullptr; ++b)
		if (BatchStates[b].VisibleCount != 0)
			manager->registerNodeForRendering(this, Mesh->getMaterial(b), reinterpret_cast<void*>(std::uintptr_t(b + 1)),
											  static_cast<E_SCENE_NODE_RENDER_PASS>(4), nullptr, kOwnRenderingLayer);
	// Unlike updateInfo, this stamps empty batches too; a batch whose count fell to zero since its
	// last draw becomes dirty here.
	for (std::int32_t b = 0; b < SolidBatchCount; ++b)
	{
		BatchStates[b].RegisterTick = nodeTick();
		BatchStates[b].IndicesDirty |= BatchStates[b].VisibleCount != BatchStates[b].PreviousCount ? 1u : 0u;
	}
}

void CBatchSceneNode::registerTransparentBatches()
{
	CSceneManager* manager = getSceneManager();
	for (std::uint32_t b = static_cast<std::uint32_t>(std::max(SolidBatchCount, 0)); b < BatchStates.size(); ++b)
	{
		SBatchState& state = BatchStates[b];
		const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
		for (std::uint32_t k = 0; k < state.VisibleCount && manager != nullptr; ++k)
		{
			const CBatchMesh::SSegment& s = *Slots[state.SlotIndex + k];
			// The position is the byte distance from the batch's first segment divided by the
			// record stride, as records need not be the size of SSegment.
			const std::uint32_t position = static_cast<std::uint32_t>(
				(reinterpret_cast<const std::uint8_t*>(&s) - reinterpret_cast<const std::uint8_t*>(Mesh->getSegmentAt(batch.FirstSegment))) /
				std::ptrdiff_t(Mesh->getRecordStride()));
			const core::vector3d<float> centre = Mesh->getBatchSegmentCenter(s.Id);
			// The low 16 bits carry the batch and the rest the position plus one, so even position
			// 0 gives at least 0x10000. Batch 5, position 2 becomes 0x30005, which render splits
			// back into 5 and 2. Batch numbers must therefore fit in 16 bits.
			manager->registerNodeForRendering(this, Mesh->getMaterial(b),
											  reinterpret_cast<void*>(std::uintptr_t(b + (position + 1) * 0x10000u)),
											  static_cast<E_SCENE_NODE_RENDER_PASS>(8), &centre, s.RenderingLayer);
		}
		state.RegisterTick = nodeTick();
		// The list is emptied because rendering fills the same slots again, in the order in which
		// the manager calls back.
		state.VisibleCount = 0;
	}
}

// Copies the listed segments' index ranges one after another in slot order. Room and the result
// count indices, not bytes.
std::uint32_t CBatchSceneNode::updateIndices(std::uint32_t batch, std::uint16_t* destination, std::uint32_t room,
											 const video::IBuffer& source)
{
	SBatchState& state = BatchStates[batch];
	const video::CPrimitiveStream& p = Mesh->getBatches()[batch].MeshBuffer->getPrimitiveStream();
	const auto* from = static_cast<const std::uint8_t*>(source.map(video::EBRMA_CPU));
	std::uint32_t count = 0;
	if (from != nullptr)
	{
		++GatherCount;
		for (std::uint32_t k = 0; k < state.VisibleCount; ++k)
		{
			const CBatchMesh::SSegment& s = *Slots[state.SlotIndex + k];
			const std::uint32_t n = s.IndexEnd - s.IndexStart;
			// A segment with a reversed range, one that would overflow the destination or one that
			// ends past the source buffer is left out whole; the others are still copied.
			if (s.IndexEnd < s.IndexStart || count + n > room ||
				p.IndexOffset + 2ull * s.IndexEnd > source.getSize())
				continue;
			// Offsets are in bytes at two per index: with IndexOffset 100, a segment from 30 to 36
			// copies 12 bytes starting at byte 160.
			std::memcpy(destination + count, from + p.IndexOffset + 2ull * s.IndexStart, 2ull * n);
			count += n;
		}
		source.unmap();
	}
	state.IndicesDirty = 0;
	return count;
}

void CBatchSceneNode::drawBatch(video::IVideoDriver& driver, std::uint32_t b, std::uint16_t* storage, std::uint32_t count)
{
	drawBatch(driver, b, driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 2 * count, storage, false), count);
}

void CBatchSceneNode::drawBatch(video::IVideoDriver& driver, std::uint32_t b,
								const boost::intrusive_ptr<video::IBuffer>& indices, std::uint32_t count)
{
	const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
	const video::CPrimitiveStream& p = batch.MeshBuffer->getPrimitiveStream();
	// Only the index source and count are replaced. The gathered indices still refer to the
	// batch's own vertices, so its vertex range and primitive type carry over.
	video::CPrimitiveStream stream(indices, 0, count, p.VertexStart, p.VertexEnd, video::EIT_16BIT, p.PrimitiveType);
	const std::uint8_t technique = batch.Material ? batch.Material->getTechnique() : 0;
	const boost::intrusive_ptr<video::CVertexAttributeMap>* map =
		batch.AttributeMap ? &batch.AttributeMap->get(technique, 0) : nullptr;
	driver.setMaterial(batch.Material, technique, map);
	driver.draw(batch.MeshBuffer->getVertexStreams(), stream, nullptr, nullptr);
}

void CBatchSceneNode::renderSolidBatch(video::IVideoDriver& driver, std::uint32_t b)
{
	SBatchState& state = BatchStates[b];
	const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
	if (state.VisibleCount == 0 || !batch.MeshBuffer || !batch.MeshBuffer->getPrimitiveStream().IndexBuffer)
		return;
	const video::IBuffer& source = *batch.MeshBuffer->getPrimitiveStream().IndexBuffer;
	if (HasVisibleIndexCache && b < VisibleIndexCache.size())
	{
		SCachedIndices& cached = VisibleIndexCache[b];
		if (!cached.Indices.empty())
		{
			// While the visible set is unchanged, the stored indices and their count are used
			// again without mapping the source buffer.
			if (state.IndicesDirty)
				cached.Count = updateIndices(b, cached.Indices.data(), std::uint32_t(cached.Indices.size()), source);
			if (cached.Count != 0)
			{
				// A cached batch is drawn every frame: its buffer is kept rather than made anew.
				if (!cached.Buffer)
					cached.Buffer = driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 2 * cached.Count,
														cached.Indices.data(), false);
				else if (cached.Buffer->getSize() != 2 * cached.Count)
					cached.Buffer->reset(2 * cached.Count, cached.Indices.data(), false);
				drawBatch(driver, b, cached.Buffer, cached.Count);
			}
		}
	}
	else
	{
		SIndexScratch scratch(MaxSolidIndexCount);
		const std::uint32_t count = scratch.Block != nullptr ? updateIndices(b, scratch.Block, MaxSolidIndexCount, source) : 0;
		if (count != 0)
			drawBatch(driver, b, scratch.Block, count);
	}
	// Remembered for the next registration, where a different count marks the indices dirty.
	state.PreviousCount = state.VisibleCount;
}

// Draws the run of segments collected for the batch at TransparentCursor, then empties the list so
// that the next run starts at its first slot.
void CBatchSceneNode::flushTransparentBatch(video::IVideoDriver& driver)
{
	if (TransparentCursor < 0 || std::uint32_t(TransparentCursor) >= BatchStates.size())
		return;
	const auto b = static_cast<std::uint32_t>(TransparentCursor);
	SBatchState& state = BatchStates[b];
	if (state.VisibleCount == 0)
		return;
	std::uint32_t size = MaxTransparentIndexCount;
	for (std::uint32_t k = 0; size == 0 && k < state.VisibleCount; ++k)
		size += Slots[state.SlotIndex + k]->IndexEnd - Slots[state.SlotIndex + k]->IndexStart;
	const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
	if (size >= 1 && batch.MeshBuffer && batch.MeshBuffer->getPrimitiveStream().IndexBuffer)
	{
		SIndexScratch scratch(size);
		const std::uint32_t count =
			scratch.Block != nullptr ? updateIndices(b, scratch.Block, size, *batch.MeshBuffer->getPrimitiveStream().IndexBuffer) : 0;
		if (count != 0)
			drawBatch(driver, b, scratch.Block, count);
	}
	state.VisibleCount = 0;
}

// Collects successive segments of one batch and delays the draw until another batch follows or the
// manager's next node is a different one. For batch 5, batch 5, batch 6, the third call draws the
// first two together. Slot order keeps the call order within that draw.
void CBatchSceneNode::renderTransparentSegment(video::IVideoDriver& driver, std::uint32_t b, std::uint32_t position)
{
	if (b >= BatchStates.size())
		return;
	const CBatchMesh::SBatch& batch = Mesh->getBatches()[b];
	CBatchMesh::SSegment* s = position < std::uint32_t(batch.EndSegment - batch.FirstSegment)
								  ? Mesh->getSegmentAt(batch.FirstSegment + position)
								  : nullptr;
	if (s == nullptr)
		return;
	if (BatchStates[b].VisibleCount == 0 || TransparentCursor != std::int32_t(b))
	{
		// The flush acts on the old cursor, so it must come before the cursor moves to the new
		// batch.
		flushTransparentBatch(driver);
		TransparentCursor = static_cast<std::int32_t>(b);
	}
	listSegment(b, *s);
	CSceneManager* manager = getSceneManager();
	if (manager == nullptr || manager->getNextRenderedNode() != this)
		flushTransparentBatch(driver);
}

void CBatchSceneNode::render(void* renderData)
{
	CSceneManager* manager = getSceneManager();
	video::IVideoDriver* driver = manager != nullptr ? manager->getVideoDriver() : nullptr;
	if (driver == nullptr || BatchStates.size() != Mesh->getMeshBufferCount())
		return;
	driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
	const bool batching = driver->getOption(video::EVDO_BATCHING);
	// The driver's batching is held off while this node draws its own gathered batches, and
	// restored only if it was on.
	if (batching)
		driver->setOption(video::EVDO_BATCHING, false);
	const auto data = reinterpret_cast<std::uintptr_t>(renderData);
	if (data == 0)
		for (std::int32_t b = 0; b < SolidBatchCount; ++b)
			renderSolidBatch(*driver, static_cast<std::uint32_t>(b));
	else if (data < 0x10000)
	{
		if (std::int64_t(data) - 1 < SolidBatchCount)
			renderSolidBatch(*driver, static_cast<std::uint32_t>(data - 1));
	}
	else
		renderTransparentSegment(*driver, static_cast<std::uint32_t>(data % 0x10000),
								 static_cast<std::uint32_t>(data / 0x10000 - 1));
	if (batching)
		driver->setOption(video::EVDO_BATCHING, true);
}

// The three counts are written for display; deserializeAttributes does not read them back.
void CBatchSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	IMeshSceneNode::serializeAttributes(out, options);
	out->addEnum("SegmentAutomaticCulling", getCullingTypeName(SegmentCulling), CullingTypeNames);
	out->addBool("RegisterSolidBatchesOnce", RegisterSolidBatchesOnce);
	out->addBool("HasVisibleIndexCache", HasVisibleIndexCache);
	out->addInt("Max index count (solid)", static_cast<std::int32_t>(MaxSolidIndexCount), true);
	out->addInt("Max index count (transparent)", static_cast<std::int32_t>(MaxTransparentIndexCount), true);
	out->addInt("Solid batch count", SolidBatchCount, true);
}

void CBatchSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	IMeshSceneNode::deserializeAttributes(in, options);
	if (in->existsAttribute("SegmentAutomaticCulling"))
		SegmentCulling = getCullingTypeFromName(in->getEnum("SegmentAutomaticCulling"));
	if (in->existsAttribute("RegisterSolidBatchesOnce"))
		RegisterSolidBatchesOnce = in->getBool("RegisterSolidBatchesOnce");
	if (in->existsAttribute("HasVisibleIndexCache"))
	{
		const bool cache = in->getBool("HasVisibleIndexCache");
		if (cache != HasVisibleIndexCache)
		{
			// The flag has to change before the rebuild, which returns at once while the cache is
			// off.
			HasVisibleIndexCache = cache;
			// Swapping with an empty vector also frees the capacity, which clear would keep.
			if (!cache)
				std::vector<SCachedIndices>().swap(VisibleIndexCache);
			else if (Mesh->getMeshBufferCount() != 0)
				invalidateVisibleIndexCache(0xFFFFFFFFu);
		}
	}
}

} // namespace scene
} // namespace lumora
