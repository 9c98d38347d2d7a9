// Draw-call batching of IVideoDriver: while EVDO_BATCHING is on, draws of small meshes are baked
// into the current append buffer and drawn together at the next flush.
#include <algorithm>
#include <cstring>

#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CGenericBaker.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/IShader.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
//! Whether every byte a draw reads lies in CPU memory the baker can copy.
bool hasCpuData(const IBuffer* buffer) { return buffer == nullptr || buffer->getData() != nullptr; }
} // namespace

// Forgets the last material given to setBatchedMaterial and frees the private heap copy made of
// it. It may run when there is no copy, since the members are simply set to their empty values
// again.
void IVideoDriver::releaseLastBatchedMaterial()
{
	// The copy is taken out of the member before it is destroyed, so the driver no longer names it
	// while destroyHeap runs.
	CMaterial* copy = LastBatchedMaterialCopy;
	LastBatchedMaterialCopy = nullptr;
	LastBatchedMaterial = nullptr;
	LastBatchedTechnique = 0xFF;
	CMaterial::destroyHeap(copy);
}

// Finds the baker through the shader of the technique's first pass and lets it supply the material
// the batch is drawn with. With no material, or no shader in that pass, both members become null;
// isUnbatchable then refuses each draw, and the next setBatchedMaterial selects again.
void IVideoDriver::selectBatchBaker(const boost::intrusive_ptr<CMaterial>& material, unsigned char technique)
{
	if (!material)
	{
		BatchBaker.reset();
		BatchMaterial.reset();
		return;
	}
	const CMaterialRenderer* renderer = material->getMaterialRenderer().get();
	const IShader* shader = nullptr;
	// The technique is checked against the count before it is looked up, and a technique without
	// passes has no shader to ask.
	if (renderer != nullptr && technique < renderer->getTechniqueCount() && renderer->getTechnique(technique).passCount > 0)
		shader = renderer->getTechnique(technique).passes[0].shader.get();
	if (shader == nullptr)
	{
		BatchBaker.reset();
		BatchMaterial.reset();
		return;
	}
	// The baker is made on first use and kept by the shader, so later materials with the same
	// shader find it ready.
	if (!shader->getBatchBaker())
		shader->initBatchBaker(shader->getHashValue());
	BatchBaker = shader->getBatchBaker();
	BatchMaterial = BatchBaker ? BatchBaker->getBatchMaterial(material, technique) : nullptr;
	// A new baker may need another vertex layout, so the current buffer is laid out at once.
	// setBatchedMaterial flushes before it swaps one baker for another, so no batch is pending in
	// the old layout.
	if (BatchBaker && CurrentAppendBuffer != nullptr)
		BatchBaker->configureAppendBuffer(boost::intrusive_ptr<scene::CAppendMeshBuffer>(CurrentAppendBuffer));
}

// Makes the bakers and their batch materials ahead of the first draw by walking the registered
// renderers and their techniques. Nothing happens while the manager is still creating renderers.
void IVideoDriver::prepareBatchBakers()
{
	CMaterialRendererManager* manager = MaterialRendererManager;
	if (manager == nullptr || manager->isCreating())
		return;
	// The batch renderers made here join the registry: only the renderers there now are walked.
	const std::size_t size = manager->getRegistry().getTableSize();
	for (std::size_t id = 0; id < size; ++id)
	{
		const boost::intrusive_ptr<CMaterialRenderer> renderer = manager->getMaterialRenderer(static_cast<std::uint16_t>(id));
		if (!renderer)
			continue;
		// One material serves all techniques of a renderer, and it is allocated only when a
		// technique turns out to need it.
		boost::intrusive_ptr<CMaterial> material;
		for (std::uint8_t t = 0; t < renderer->getTechniqueCount(); ++t)
		{
			const STechnique& technique = renderer->getTechnique(t);
			const IShader* shader = technique.passCount > 0 ? technique.passes[0].shader.get() : nullptr;
			if (shader == nullptr)
				continue;
			if (!shader->getBatchBaker())
				shader->initBatchBaker(shader->getHashValue());
			IBatchBaker* baker = shader->getBatchBaker().get();
			const auto* generic = dynamic_cast<const CGenericBaker*>(baker);
			// A generic baker whose batch renderer id is no longer 0xFFFF has nothing left to
			// prepare. Bakers of other types have no such id to test and are asked each time.
			if (baker == nullptr || (generic != nullptr && generic->getBatchRendererId() != 0xFFFF))
				continue;
			// Without a material the remaining techniques cannot be prepared either, so the walk
			// goes on with the next renderer.
			if (!material && !(material = CMaterial::allocate(renderer)))
				break;
			baker->getBatchMaterial(material, t);
		}
	}
}

// Does the layout work that flush leaves behind when it moves to a buffer with other streams. The
// flag is cleared even without a baker, because selectBatchBaker lays out the buffer itself once
// it finds one.
void IVideoDriver::configureAppendBufferIfNeeded()
{
	if (!(InternalFlags & EIF_CONFIGURE_APPEND_BUFFER))
		return;
	InternalFlags &= ~static_cast<std::uint32_t>(EIF_CONFIGURE_APPEND_BUFFER);
	if (BatchBaker && CurrentAppendBuffer != nullptr)
		BatchBaker->configureAppendBuffer(boost::intrusive_ptr<scene::CAppendMeshBuffer>(CurrentAppendBuffer));
}

void IVideoDriver::setBatchedMaterial(const boost::intrusive_ptr<CMaterial>& material, unsigned char technique,
									  const boost::intrusive_ptr<CVertexAttributeMap>* attributeMap)
{
	// Being the same object is not enough: parameters changed since the last call set the dirty
	// bit, and the baker must then see a fresh copy.
	const bool same = material && material.get() == LastBatchedMaterial &&
					  !(material->getState().parametersDirtyMask & (1u << material->getTechnique())) &&
					  technique == CurrentTechnique;
	if (!BatchBaker)
		selectBatchBaker(material, technique);
	else if (!same)
	{
		// A compatible material joins the running batch, which is how draws with different
		// materials can share one flush.
		if (!BatchBaker->isCompatible(material, technique))
		{
			// The flush comes before the selection because it draws with the attribute map of
			// BatchBaker, which must still be the baker that filled the buffer.
			flush();
			selectBatchBaker(material, technique);
		}
		else
			configureAppendBufferIfNeeded();
	}
	else
		configureAppendBufferIfNeeded();
	if (!same)
	{
		releaseLastBatchedMaterial();
		if (material)
		{
			// Baking reads this copy, so changes the caller makes to the material after this call
			// do not reach draws baked with it. The plain pointer beside it serves only for the
			// comparison above.
			LastBatchedMaterialCopy = material->cloneHeap();
			LastBatchedMaterial = material.get();
			LastBatchedTechnique = technique;
			// The dirty masks are tested for techniques 0 to 7 only; a higher number skips the
			// whole step.
			if (technique < 8 && (material->getState().parametersDirtyMask & (1u << technique)))
			{
				// Read before the clear, so that the decision below rests on the state the
				// material arrived with.
				const bool hashStale = (material->getState().hashDirtyMask & (1u << technique)) != 0;
				material->clearParametersDirty(technique);
				const CMaterialRenderer* renderer = material->getMaterialRenderer().get();
				const std::uint8_t mapped = material->getTechnique();
				if (hashStale && renderer != nullptr && mapped < renderer->getTechniqueCount() &&
					renderer->getTechnique(mapped).passCount == 1)
					material->updateParametersHashCode(technique);
			}
		}
	}
	// Whichever branch ran above has laid out the buffer, or there was no baker or buffer to do it
	// with, so no work is left for the flag to announce.
	InternalFlags &= ~static_cast<std::uint32_t>(EIF_CONFIGURE_APPEND_BUFFER);
	if (BatchMaterial)
		commitMaterial(BatchMaterial.get(), 0, attributeMap);
	else
	{
		// No batch material means the coming draws go out one by one. The map is still remembered,
		// because drawUnbatched commits the material copy with it.
		CurrentMaterial = nullptr;
		CurrentTechnique = 0xFF;
		CurrentAttributeMap = attributeMap;
	}
}

bool IVideoDriver::isUnbatchable(const CVertexStreams& streams, const CPrimitiveStream& primitives) const
{
	// If the end lies before the start this subtraction wraps to a huge number, so the next test
	// compares the two ends as well as the limit.
	const std::uint32_t range = primitives.VertexEnd - primitives.VertexStart;
	if (primitives.VertexEnd < primitives.VertexStart || range > static_cast<std::uint32_t>(BatchIndexRangeLimit))
		return true;
	// Points and lines are not batched. Nor are quads: the bakers rewrite lists, strips and fans
	// only, and a quad takes two triangles, more than the three indices a batch counts per primitive.
	if (primitives.PrimitiveType < EPT_TRIANGLE_STRIP || primitives.PrimitiveType > EPT_TRIANGLES)
		return true;
	// A draw without an index buffer passes this test; one with an index buffer needs 16-bit
	// indices that the CPU can read.
	if (primitives.IndexBuffer && (primitives.IndexType != EIT_16BIT || !hasCpuData(primitives.IndexBuffer.get())))
		return true;
	// Without a batch to put it in, or data the baker can read, a draw is drawn as it is.
	if (CurrentAppendBuffer == nullptr || !BatchBaker || !BatchMaterial || CurrentAppendBuffer->VertexStride <= 1)
		return true;
	for (const SVertexStream& stream : streams)
		if (!hasCpuData(stream.Buffer.get()))
			return true;
	// A draw larger than a whole append buffer would never fit, whatever is flushed.
	const scene::CAppendMeshBuffer& buffer = *CurrentAppendBuffer;
	// The products are formed in 64 bits so that they cannot wrap. For example, 1000 vertices of
	// 32 bytes need 32000 bytes, and 500 triangles with 2-byte indices need 3 * 500 * 2 = 3000.
	return static_cast<std::uint64_t>(range) * buffer.VertexStride > buffer.VertexCapacity ||
		   3ull * primitives.getPrimitiveCount() * buffer.IndexSize > buffer.IndexCapacity;
}

void IVideoDriver::commitBatchedOrClear(CMaterial* material, unsigned char technique)
{
	if (material != nullptr)
		commitMaterial(material, technique, CurrentAttributeMap);
	else
	{
		CurrentMaterial = nullptr;
		CurrentTechnique = 0xFF;
	}
}

// Draws with the copy of the caller's material instead of the batch material. Pass true for
// restoreBatchMaterial when a batch stays pending, since flush commits no material and draws with
// the one that is current.
void IVideoDriver::drawUnbatched(const boost::intrusive_ptr<const CVertexStreams>& streams,
								 const CPrimitiveStream& primitives, CDriverBinding** binding, bool restoreBatchMaterial)
{
	commitBatchedOrClear(LastBatchedMaterialCopy, LastBatchedTechnique);
	drawImpl(streams, primitives, binding);
	if (restoreBatchMaterial)
		commitBatchedOrClear(BatchMaterial.get(), 0);
}

void IVideoDriver::drawInsteadOfBatching(const boost::intrusive_ptr<const CVertexStreams>& streams,
										 const CPrimitiveStream& primitives, CDriverBinding** binding)
{
	// In order, the pending batch is flushed first so that earlier draws reach the screen first.
	// Out of order, the batch stays pending and its material has to be put back after the draw.
	const bool outOfOrder = (Options & EVDO_BATCH_OUT_OF_ORDER) != 0;
	if (!outOfOrder)
	{
		flush();
		configureAppendBufferIfNeeded();
	}
	drawUnbatched(streams, primitives, binding, outOfOrder);
}

// Returns false only when there are no streams. True means the draw was dealt with, either baked
// into the buffer or drawn directly, so the caller must not draw it again.
bool IVideoDriver::appendBatch(const boost::intrusive_ptr<const CVertexStreams>& streams,
							   const CPrimitiveStream& primitives, CDriverBinding** binding)
{
	if (!streams)
		return false;
	// A flush from outside (2D drawing, a caller) may have moved to a buffer of another layout
	// without a setMaterial since: it is laid out before anything is baked into it.
	configureAppendBufferIfNeeded();
	if (isUnbatchable(*streams, primitives))
	{
		drawInsteadOfBatching(streams, primitives, binding);
		return true;
	}

	scene::CAppendMeshBuffer* buffer = CurrentAppendBuffer;
	const std::uint32_t range = primitives.VertexEnd - primitives.VertexStart;
	const std::uint32_t triangles = primitives.getPrimitiveCount();
	// Used bytes are turned into whole vertices and indices. With a capacity of 65536 bytes, 64000
	// used and a stride of 32, 48 vertices are free and 2000 are used. The last test keeps vertex
	// numbers within 16-bit indices, whatever the capacity.
	auto fits = [&](const scene::CAppendMeshBuffer& b) {
		const std::uint32_t freeVertices = (b.VertexCapacity - b.VertexUsed) / b.VertexStride;
		const std::uint32_t freeIndices = (b.IndexCapacity - b.IndexUsed) / b.IndexSize;
		const std::uint32_t usedVertices = b.VertexUsed / b.VertexStride;
		return freeVertices >= range && freeIndices >= 3u * triangles && usedVertices + range < 65536u;
	};
	if (!fits(*buffer))
	{
		flush();
		configureAppendBufferIfNeeded();
		// The flush may have moved on to another buffer with another stride, so the pointer is
		// read again and the stride checked before fits divides by it.
		buffer = CurrentAppendBuffer;
		if (buffer == nullptr || buffer->VertexStride <= 1 || !fits(*buffer))
		{
			// The next buffer is still too full (a flush that drew nothing): drawn as it is, between
			// the batched draws.
			drawUnbatched(streams, primitives, binding, true);
			return true;
		}
	}
	// Buffers that give no memory to write into: the draw is drawn as it is, never lost.
	if (!buffer->mapBuffers())
	{
		drawInsteadOfBatching(streams, primitives, binding);
		return true;
	}
	bakeIntoAppendBuffer(*buffer, streams, primitives);
	return true;
}

void IVideoDriver::bakeIntoAppendBuffer(scene::CAppendMeshBuffer& buffer,
										const boost::intrusive_ptr<const CVertexStreams>& streams,
										const CPrimitiveStream& primitives)
{
	const std::uint32_t range = primitives.VertexEnd - primitives.VertexStart;
	const std::uint32_t triangles = primitives.getPrimitiveCount();
	// The table is taken for the streams of this draw, while bakerMap below describes the streams
	// of the append buffer.
	const std::uint8_t* table = passAttributeMap(0, *streams);
	const std::uint32_t usedVertices = buffer.VertexUsed / buffer.VertexStride;
	const std::uint32_t usedIndices = buffer.IndexUsed / buffer.IndexSize;
	const boost::intrusive_ptr<CVertexAttributeMap>& bakerMap = BatchBaker->getVertexAttributeMap();
	BatchBaker->bake(streams, primitives, LastBatchedMaterialCopy, LastBatchedTechnique, table, buffer.getVertexStreams(),
					 buffer.getPrimitiveStream(), BatchMaterial.get(), bakerMap ? bakerMap->getTable() : nullptr, this,
					 primitives.VertexStart, primitives.VertexEnd, 0, triangles, usedVertices, usedIndices / 3,
					 0xFFFFFFFFu);
	// With 100 vertices used, a range of 24 and a stride of 32, the new end is 124 * 32 = 3968
	// bytes. The 16-bit cast loses nothing, as fits has kept the sum below 65536.
	buffer.VertexUsed = std::max<std::uint32_t>(
		buffer.VertexUsed, static_cast<std::uint32_t>(static_cast<std::uint16_t>(range + usedVertices)) * buffer.VertexStride);
	// Rounded down to whole triangles to match the usedIndices / 3 handed to the baker. With 36
	// indices used, 12 triangles added and 2-byte indices, the end is (36 + 36) * 2 = 144 bytes.
	buffer.IndexUsed = std::max<std::uint32_t>(buffer.IndexUsed, (usedIndices / 3 * 3 + 3 * triangles) * buffer.IndexSize);
}

// Draws what the current buffer holds in one call, empties it and moves on to the next buffer of
// the ring. An empty buffer is not drawn and stays the current one, which is why appendBatch
// checks the fit again afterwards.
void IVideoDriver::flush()
{
	scene::CAppendMeshBuffer* buffer = CurrentAppendBuffer;
	if (buffer == nullptr || Flushing)
		return;
	// The buffers are unmapped before the test for an empty batch, so they do not stay mapped when
	// nothing is drawn.
	buffer->unmapBuffers();
	const std::uint32_t usedVertices = buffer->VertexUsed / buffer->VertexStride;
	const std::uint32_t usedIndices = buffer->IndexUsed / buffer->IndexSize;
	if (usedVertices == 0 || usedIndices == 0)
		return;
	// A state change inside the draw would flush again: the batch is drawn once.
	Flushing = true;
	CPrimitiveStream& primitives = buffer->getPrimitiveStream();
	primitives.IndexCount = usedIndices;
	primitives.VertexStart = 0;
	primitives.VertexEnd = usedVertices;
	primitives.IndexType = EIT_16BIT;
	buffer->getVertexStreams()->setVertexCount(usedVertices);

	// The batch is drawn with an identity world matrix, so that the matrix set for some other draw
	// does not move the baked vertices. The old one is copied first, because setTransform replaces
	// it.
	const bool worldChanged = !getTransform(ETS_WORLD).getIdentityFlag();
	core::CMatrix4<float> world;
	if (worldChanged)
	{
		world = getTransform(ETS_WORLD);
		setTransform(ETS_WORLD, core::CMatrix4<float>());
	}
	// The map of the baker applies to this draw alone; the caller's map returns right after it.
	const boost::intrusive_ptr<CVertexAttributeMap>* savedMap = CurrentAttributeMap;
	if (BatchBaker)
		CurrentAttributeMap = &BatchBaker->getVertexAttributeMap();
	drawImpl(buffer->getVertexStreams(), primitives, nullptr);
	CurrentAttributeMap = savedMap;
	if (worldChanged)
		setTransform(ETS_WORLD, world);
	buffer->clear();
	Flushing = false;

	// The ring wraps around: with 4 buffers, index 3 is followed by 0. With a single buffer the
	// same one is used again.
	CurrentAppendBufferIndex = static_cast<std::uint32_t>((CurrentAppendBufferIndex + 1) % AppendBuffers.size());
	scene::CAppendMeshBuffer* next = AppendBuffers[CurrentAppendBufferIndex].get();
	// Only the need is noted here. The layout is done by configureAppendBufferIfNeeded before the
	// next bake, when the baker in use is known.
	if (next->ConfiguredStreams != buffer->ConfiguredStreams)
		InternalFlags |= EIF_CONFIGURE_APPEND_BUFFER;
	CurrentAppendBuffer = next;
}

} // namespace video
} // namespace lumora
