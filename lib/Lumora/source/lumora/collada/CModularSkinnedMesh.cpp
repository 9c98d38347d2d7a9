/*
 * Assembles one skinned mesh from a chosen module per category. setCategoryModule builds the
 * module meshes, updateBuffer groups those with equivalent materials, and buildMerged gives each
 * group one vertex and index buffer. Each time a merged buffer is prepared, skin points the
 * modules' position and normal streams into it so that they write their results side by side.
 * Modules and Buffers are tied by index, so a change of modules needs a rebuild before the next
 * draw.
 */
#include "lumora/collada/CModularSkinnedMesh.h"

#include <algorithm>
#include <cstring>

#include "lumora/IDevice.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/MaterialPasses.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/collada/VertexStreamAccess.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
// All bits but 0 and 17. Used where positions and normals are left out because skin writes them
// later.
constexpr std::uint32_t kAllButPositionNormal = 0xFFFDFFFEu;
constexpr std::uint32_t kMaxMergedVertices = 0x10000; // 16-bit indices reach vertex 65535

//! The vertices a module buffer's primitives use.
std::uint32_t vertexCountOf(const scene::CMeshBuffer& buffer)
{
	// The stream count can be 0 for parts with separate vertex sources; with a VertexEnd of 120
	// the result is then 120.
	const std::uint32_t streams = buffer.getVertexStreams() ? buffer.getVertexStreams()->getVertexCount() : 0;
	return std::max(streams, buffer.getPrimitiveStream().VertexEnd);
}

bool equivalent(const video::CMaterial* a, const video::CMaterial* b)
{
	// Two missing materials match each other, but a missing one never matches a present one.
	if (a == nullptr || b == nullptr)
		return a == b;
	return a == b || a->isEquivalent(a->getTechnique(), *b, b->getTechnique());
}

video::IVideoDriver* moduleDriver()
{
	IDevice* device = CResFileManager::Inst != nullptr ? CResFileManager::Inst->getDevice() : nullptr;
	return device != nullptr ? device->getVideoDriver() : nullptr;
}
} // namespace

CModularSkinnedMesh::CModularSkinnedMesh(const CColladaDatabase& database, SInstanceModularSkin* instance,
										 CRootSceneNode* root, std::int32_t, bool useProcessBuffers, video::IVideoDriver*)
	: ISkinnedMesh(database, ""), Instance(instance), Root(root)
{
	const std::int32_t selectable = getCategoryCount();
	// Extra categories follow the selectable ones: with 4 selectable and 2 extra, the extras are
	// numbers 4 and 5.
	const std::int32_t total = Instance != nullptr && Instance->ExtraCategoryCount > 0 ? selectable + Instance->ExtraCategoryCount
																					 : selectable;
	// Categories beyond the record's table are not built.
	const std::int32_t readable =
		Instance != nullptr && total > 0 && res::File::record(Instance->Categories, static_cast<std::uint32_t>(total)) != nullptr
			? total
			: 0;
	// Must come before the loop, as category() and setCategoryModule refuse any index at or beyond
	// the size of Modules.
	setModuleCount(static_cast<std::uint32_t>(readable), false);
	for (std::int32_t i = 0; i < readable; ++i)
	{
		const char* wanted = res::File::string(category(i)->DefaultModule);
		std::int32_t found = -1;
		for (std::int32_t c = 0; c < selectable && found < 0 && wanted != nullptr; ++c)
			for (std::int32_t m = 0; m < getCategoryModuleCount(c); ++m)
			{
				const char* name = getModuleName(c, m);
				if (name != nullptr && std::strcmp(name, wanted) == 0)
				{
					found = m;
					break;
				}
			}
		// Rebuilding is held back for each category, so the buffers are built just once, after the
		// loop. A default name that matches nothing gives -1 and leaves the category empty.
		setCategoryModule(i, found, false);
	}
	updateBuffer(useProcessBuffers);
}

CModularSkinnedMesh::~CModularSkinnedMesh()
{
	// Buffers name modules by index, so they go before the modules they refer to.
	Buffers.clear();
	Modules.clear();
}

const SSkinCategory* CModularSkinnedMesh::category(std::int32_t index) const
{
	if (Instance == nullptr || index < 0 || static_cast<std::size_t>(index) >= Modules.size())
		return nullptr;
	// Asks for index + 1 records, so that the wanted entry and those before it are known to be
	// readable.
	const SSkinCategory* categories = res::File::record(Instance->Categories, static_cast<std::uint32_t>(index + 1));
	return categories != nullptr ? categories + index : nullptr;
}

std::int32_t CModularSkinnedMesh::getCategoryCount() const
{
	return Instance != nullptr && Instance->CategoryCount > 0 ? Instance->CategoryCount : 0;
}

const char* CModularSkinnedMesh::getCategoryName(std::int32_t c) const
{
	// Only selectable categories give a name; for the extra ones the result is null, although
	// category() knows them.
	const SSkinCategory* record = c < getCategoryCount() ? category(c) : nullptr;
	return record != nullptr ? res::File::string(record->Name) : nullptr;
}

std::int32_t CModularSkinnedMesh::getCategoryModuleCount(std::int32_t c) const
{
	const SSkinCategory* record = category(c);
	return record != nullptr && res::File::table(record->Modules) != nullptr ? record->Modules.Count : 0;
}

const char* CModularSkinnedMesh::getModuleName(std::int32_t c, std::int32_t m) const
{
	// The module count is 0 for a missing category or table, so passing this test also means that
	// the lookups below are not null.
	if (c >= getCategoryCount() || m < 0 || m >= getCategoryModuleCount(c))
		return nullptr;
	const SSkinModule& module = res::File::table(category(c)->Modules)[m];
	const SInstanceController* controller = res::File::record(module.Controller);
	return controller != nullptr ? urlId(controller->Url) : nullptr;
}

std::int32_t CModularSkinnedMesh::getCurrentModuleId(std::int32_t c) const
{
	return c >= 0 && static_cast<std::size_t>(c) < Modules.size() ? Modules[c].Index : -1;
}

std::int32_t CModularSkinnedMesh::getModuleId(const char* name) const
{
	// The first match wins, and only its index within its category is returned, not the category
	// it was found in.
	for (std::int32_t c = 0; name != nullptr && c < getCategoryCount(); ++c)
		for (std::int32_t m = 0; m < getCategoryModuleCount(c); ++m)
		{
			const char* candidate = getModuleName(c, m);
			if (candidate != nullptr && std::strcmp(candidate, name) == 0)
				return m;
		}
	return -1;
}

// A clear bit 0 in the mask rebuilds with positions and normals kept out of the merged vertex
// buffer; a set bit puts all attributes into it.
std::int32_t CModularSkinnedMesh::rebuild() { return updateBuffer((ProcessBufferMask & 1u) == 0); }

std::int32_t CModularSkinnedMesh::setModuleCount(std::uint32_t count, bool rebuildBuffers)
{
	const std::size_t old = Modules.size();
	Modules.resize(count);
	// Only shrinking needs a rebuild, since added categories start without a mesh and contribute
	// nothing to the buffers.
	return rebuildBuffers && count < old ? rebuild() : 0;
}

std::int32_t CModularSkinnedMesh::setCategoryModule(std::int32_t c, std::int32_t m, bool rebuildBuffers)
{
	// Choosing the module that is already current costs nothing: neither its mesh nor the buffers
	// are rebuilt.
	if (c < 0 || static_cast<std::size_t>(c) >= Modules.size() || Modules[c].Index == m)
		return 0;
	// The slot is emptied first, so a module that cannot be built leaves the category empty
	// instead of keeping the old mesh.
	Modules[c] = SModule{};
	if (m != -1)
	{
		// A module index beyond its category's list builds nothing.
		const SSkinCategory* record = category(c);
		const SSkinModule* modules = record != nullptr ? res::File::table(record->Modules) : nullptr;
		SInstanceController* controller =
			modules != nullptr && m >= 0 && m < record->Modules.Count ? res::File::record(modules[m].Controller) : nullptr;
		const boost::intrusive_ptr<IMesh> mesh =
			controller != nullptr ? Database.constructController(moduleDriver(), controller, Root, true) : nullptr;
		if (auto* skinned = dynamic_cast<ISkinnedMesh*>(mesh.get()))
			Modules[c] = SModule{m, skinned};
		else if (controller != nullptr)
			os::Printer::logf(ELL_ERROR, "Modular skin: module %d of category %d is not a skin, left empty", m, c);
	}
	return rebuildBuffers ? rebuild() : 0;
}

// Places each module mesh in the first group that can take it, then builds the merged groups.
// Groups are made anew, so materials and attribute maps given through setMaterial are lost and
// have to be set again.
std::int32_t CModularSkinnedMesh::updateBuffer(bool useProcessBuffers)
{
	Buffers.clear();
	for (std::uint32_t m = 0; m < Modules.size(); ++m)
	{
		ISkinnedMesh* mesh = Modules[m].Mesh.get();
		if (mesh == nullptr || mesh->getMeshBufferCount() == 0)
			continue;
		const boost::intrusive_ptr<video::CMaterial> material = mesh->getMaterial(0);
		const bool processor = mesh->needOutputBuffer();
		const boost::intrusive_ptr<scene::CMeshBuffer> own = mesh->getMeshBuffer(0);
		const std::uint32_t vertices = own ? vertexCountOf(*own) : 0;
		bool grouped = false;
		for (SModularBuffer& buffer : Buffers)
		{
			// Only meshes that need an output buffer can be merged; any other gets an entry of its
			// own and is drawn from its own buffer.
			if (!processor || !buffer.Merged || !equivalent(buffer.Material.get(), material.get()))
				continue;
			// The limit counts vertices: 40000 + 25536 makes 65536 and still fits, with 65535 as
			// the last index, while 40000 + 30000 does not. The search then goes on, as a later
			// group may have room.
			if (buffer.VertexCount + vertices > kMaxMergedVertices)
			{
				os::Printer::logf(ELL_WARNING, "Modular skin: category %u would pass 65535 merged vertices, kept apart", m);
				continue;
			}
			buffer.Modules.push_back(m);
			buffer.VertexCount += vertices;
			grouped = true;
			break;
		}
		if (grouped)
			continue;
		SModularBuffer buffer;
		buffer.Material = material;
		buffer.Modules = {m};
		// A module too big for 16-bit indices is drawn through its own buffer.
		buffer.Merged = processor && vertices <= kMaxMergedVertices;
		buffer.VertexCount = vertices;
		Buffers.push_back(std::move(buffer));
	}
	NeedsOutputBuffer = false;
	for (SModularBuffer& buffer : Buffers)
		if (buffer.Merged)
		{
			NeedsOutputBuffer = true;
			buildMerged(buffer, useProcessBuffers);
		}
	BoxDirty = true;
	return 0;
}

// Lays out the streams, adds up the sizes, allocates, then copies attributes and indices module by
// module. Any early return leaves MeshBuffer null, which getMeshBuffer passes on and
// onPrepareBufferForRendering answers with EPBR_NO_PROCESS_BUFFER.
void CModularSkinnedMesh::buildMerged(SModularBuffer& buffer, bool useProcessBuffers)
{
	const video::CMaterialRenderer* renderer = buffer.Material ? buffer.Material->getMaterialRenderer().get() : nullptr;
	video::IVideoDriver* driver = renderer != nullptr && renderer->getDriver() != nullptr ? renderer->getDriver() : moduleDriver();
	if (driver == nullptr)
		return;
	// Position is forced in even if the first pass does not name it, because skin reads that
	// stream without testing for it.
	const std::uint32_t attributes = firstPassAttributeMask(buffer.Material.get()) | (1u << video::EVA_POSITION);
	const boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(attributes);
	// Created empty, since the streams have to be laid out over the buffer before its stride, and
	// so its size, is known. The reset further down gives it its memory.
	buffer.VertexBuffer = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 0, nullptr, true);
	if (!streams || !buffer.VertexBuffer)
		return;
	// With process buffers, positions and normals take no room in this buffer; the driver is asked
	// for their storage when the buffer is prepared.
	const std::uint32_t stride = streams->setupStreams(buffer.VertexBuffer, useProcessBuffers ? kAllButPositionNormal : 0xFFFFFFFFu);
	if (useProcessBuffers)
	{
		detachStream(*streams->getStream(video::EVA_POSITION), 3);
		if (video::SVertexStream* normal = findStream(*streams, video::EVA_NORMAL))
			detachStream(*normal, 3);
		streams->updateStates(false);
	}
	std::uint32_t vertices = 0, indices = 0;
	// Sizes are summed with the same tests that the copy loop below uses. The two have to stay
	// alike, or the copy would write past what is allocated here.
	for (std::uint32_t m : buffer.Modules)
	{
		const boost::intrusive_ptr<scene::CMeshBuffer> own = Modules[m].Mesh->getMeshBuffer(0);
		if (!own || !Modules[m].Mesh->needOutputBuffer())
			continue;
		vertices += vertexCountOf(*own);
		indices += own->getPrimitiveStream().IndexCount & 0x7FFFFFFFu;
	}
	streams->setVertexCount(vertices);
	const boost::intrusive_ptr<video::IBuffer> indexBuffer = driver->createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 0, nullptr, true);
	if (!indexBuffer)
		return;
	buffer.MeshBuffer = new scene::CMeshBuffer(
		streams, video::CPrimitiveStream(indexBuffer, 0, indices, 0, vertices, video::EIT_16BIT, video::EPT_TRIANGLES));
	// The arrays are zero-filled, so the positions hold zeros until the first skinning. An empty
	// group gets no memory.
	buffer.VertexBuffer->reset(vertices * stride, stride != 0 && vertices != 0 ? new std::uint8_t[vertices * stride]() : nullptr,
							   true);
	indexBuffer->reset(2 * indices, indices != 0 ? new std::uint8_t[2 * indices]() : nullptr, true);

	auto* out = static_cast<std::uint16_t*>(indexBuffer->map(video::EBMA_CPU_WRITE));
	std::uint32_t offset = 0, written = 0;
	for (std::uint32_t m : buffer.Modules)
	{
		const boost::intrusive_ptr<scene::CMeshBuffer> own = Modules[m].Mesh->getMeshBuffer(0);
		if (!own || !Modules[m].Mesh->needOutputBuffer())
			continue;
		const std::uint32_t count = vertexCountOf(*own);
		if (count == 0)
			continue;
		// Copies what skinning does not change. Positions and normals are left out, as skin writes
		// them into the merged streams.
		streams->copyStreams(own->getVertexStreams(), 0, count, static_cast<std::int32_t>(offset), kAllButPositionNormal);
		const video::CPrimitiveStream& primitives = own->getPrimitiveStream();
		const std::uint32_t n = primitives.IndexCount & 0x7FFFFFFFu;
		const std::uint32_t size = video::getIndexTypeSize(primitives.IndexType);
		const boost::intrusive_ptr<video::IBuffer>& source = primitives.IndexBuffer;
		const auto* in = source ? static_cast<const std::uint8_t*>(static_cast<const video::IBuffer&>(*source).map(video::EBRMA_CURRENT))
								: nullptr;
		// The end of the index range is computed in 64 bits and compared with the buffer's size.
		// If it does not fit, the indices are not read and the vertices are taken in order.
		const bool fits = in != nullptr && size != 0 &&
						  static_cast<std::uint64_t>(primitives.IndexOffset) + static_cast<std::uint64_t>(n) * size <= source->getSize();
		for (std::uint32_t k = 0; out != nullptr && k < n; ++k)
		{
			std::uint32_t index = k; // unindexed parts draw their vertices in order
			if (fits)
			{
				const std::uint8_t* at = in + primitives.IndexOffset + static_cast<std::size_t>(k) * size;
				// Two-byte indices are put together from single bytes, low byte first, so the
				// source address need not be aligned.
				index = size == 1 ? *at : (size == 2 ? static_cast<std::uint32_t>(at[0] | (at[1] << 8)) : 0);
				if (size == 4)
					std::memcpy(&index, at, 4);
			}
			// Clamped to the module's own vertices, then moved to its place in the merged buffer.
			// For a module of 50 vertices starting at 100, index 7 becomes 107 and index 60
			// becomes 149. The group limit keeps the sum within 16 bits.
			out[written++] = static_cast<std::uint16_t>(std::min(index, count - 1) + offset);
		}
		if (in != nullptr)
			source->unmap();
		// Advances by the same count that skin uses, so that indices and skinned positions agree
		// on where each module starts.
		offset += count;
	}
	if (out != nullptr)
		indexBuffer->unmap();
}

boost::intrusive_ptr<scene::CMeshBuffer> CModularSkinnedMesh::getMeshBuffer(std::uint32_t index) const
{
	if (index >= Buffers.size())
		return nullptr;
	const SModularBuffer& buffer = Buffers[index];
	if (buffer.Merged)
		return buffer.MeshBuffer;
	// An unmerged entry holds exactly one module, whose first buffer is drawn directly.
	return Modules[buffer.Modules.front()].Mesh->getMeshBuffer(0);
}

boost::intrusive_ptr<video::CMaterial> CModularSkinnedMesh::getMaterial(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Material : nullptr;
}

boost::intrusive_ptr<video::CMaterialVertexAttributeMap> CModularSkinnedMesh::getMaterialVertexAttributeMap(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Map : nullptr;
}

void CModularSkinnedMesh::setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
									  const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (index >= Buffers.size())
		return;
	// Changes only what the buffer is drawn with; the grouping made from the former materials
	// stays until the next rebuild.
	Buffers[index].Material = material;
	Buffers[index].Map = map;
}

const core::aabbox3d<float>& CModularSkinnedMesh::getBoundingBox() const
{
	if (!BoxDirty)
		return Box;
	// Joins the module boxes by adding both corners of each to the first one. Without any module
	// mesh the box keeps its last value.
	bool first = true;
	for (const SModule& module : Modules)
		if (module.Mesh)
		{
			const core::aabbox3d<float>& box = module.Mesh->getBoundingBox();
			if (first)
				Box = box;
			else
			{
				Box.addInternalPoint(box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z);
				Box.addInternalPoint(box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z);
			}
			first = false;
		}
	BoxDirty = false;
	return Box;
}

void CModularSkinnedMesh::onAnimate(std::uint32_t timeMs)
{
	for (const SModule& module : Modules)
		if (module.Mesh)
			module.Mesh->onAnimate(timeMs);
	// Animation can move the vertices, so the joint box is computed again when next asked for.
	BoxDirty = true;
}

std::uint32_t CModularSkinnedMesh::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
															   std::uint32_t index)
{
	// With skinning switched off, the buffer is reported ready as it stands and no process buffer
	// is requested.
	if (!SkinningEnabled || index >= Buffers.size())
		return EPBR_READY;
	SModularBuffer& buffer = Buffers[index];
	if (!buffer.Merged)
	{
		// An unmerged module is skinned just before drawing; at registration it is only reported
		// ready.
		if (step == EPBS_DRAWING)
			skin(index);
		return EPBR_READY;
	}
	if (!buffer.MeshBuffer || driver == nullptr)
		return EPBR_NO_PROCESS_BUFFER;
	const video::CPrimitiveStream& primitives = buffer.MeshBuffer->getPrimitiveStream();
	// Storage obtained at registration must last until the draw, so it is persistent, while the
	// drawing step needs it just for that draw. Only positions and normals that the first pass
	// uses and the streams hold are requested.
	const std::uint32_t answer = driver->getProcessBuffer(
		step == EPBS_REGISTRATION ? video::EPBT_PERSISTENT : video::EPBT_TEMPORARY, primitives.VertexStart,
		primitives.VertexEnd,
		firstPassAttributeMask(buffer.Material.get()) & kPositionNormalMask & buffer.MeshBuffer->getVertexStreams()->getAttributeMask(),
		buffer.MeshBuffer->getVertexStreams(), buffer.MeshBuffer->getDriverBindingSlot(), false);
	if (answer & EPBR_IN_PROCESS_BUFFER)
	{
		// The set bit makes CMeshSceneNode::render skip its own preparation, so a buffer skinned
		// at registration is not skinned again at drawing.
		ProcessBufferMask |= 1u << (index & 31);
		skin(index);
	}
	return answer;
}

// Skins each module of a merged buffer straight into the merged streams: it redirects the module's
// streams, runs its skinning and puts the streams back. The modules must come in the order
// buildMerged used.
void CModularSkinnedMesh::skin(std::uint32_t index)
{
	if (index >= Buffers.size())
		return;
	SModularBuffer& buffer = Buffers[index];
	if (!buffer.Merged)
	{
		for (std::uint32_t m : buffer.Modules)
			if (Modules[m].Mesh)
				Modules[m].Mesh->skin(0);
		return;
	}
	if (!buffer.MeshBuffer)
		return;
	video::CVertexStreams& merged = *buffer.MeshBuffer->getVertexStreams();
	const video::SVertexStream position = *merged.getStream(video::EVA_POSITION);
	const video::SVertexStream* normalStream = findStream(merged, video::EVA_NORMAL);
	// One mapping for the whole step: the modules' own mappings nest in it.
	void* mapped = position.Buffer ? position.Buffer->map(video::EBMA_CPU_WRITE) : nullptr;
	std::int64_t offset = 0;
	const std::uint32_t stride = position.getStep();
	for (std::uint32_t m : buffer.Modules)
	{
		ISkinnedMesh* mesh = Modules[m].Mesh.get();
		if (mesh == nullptr)
			continue;
		mesh->updateTechnique(0);
		// Such a module has no room in the merged buffer, so it is skinned on its own and the
		// offset does not move.
		if (!mesh->needOutputBuffer())
		{
			mesh->skin(0);
			continue;
		}
		const boost::intrusive_ptr<scene::CMeshBuffer> proxy = mesh->getMeshBuffer(0);
		if (!proxy)
			continue;
		video::CVertexStreams& own = *proxy->getVertexStreams();
		const std::uint32_t first = proxy->getPrimitiveStream().VertexStart;
		// In bytes, taken from the start of the merged stream. With a stride of 24 and 100
		// vertices already placed, a module whose range starts at vertex 0 gets a shift of 2400,
		// so its first vertex becomes merged vertex 100.
		const std::int64_t shift = offset - static_cast<std::int64_t>(stride) * first;
		video::SVertexStream* ownPosition = own.getStream(video::EVA_POSITION);
		video::SVertexStream* ownNormal = findStream(own, video::EVA_NORMAL);
		// Kept to undo the redirection; otherwise the module would go on pointing into the merged
		// storage after this step.
		const video::SVertexStream savedPosition = *ownPosition;
		const video::SVertexStream savedNormal = ownNormal != nullptr ? *ownNormal : video::SVertexStream();
		// Takes over the merged stream's format along with its buffer, since the results must have
		// the layout that the draw reads.
		auto redirect = [shift](video::SVertexStream& target, const video::SVertexStream& source) {
			target.Buffer = source.Buffer;
			target.ValueType = source.ValueType;
			target.ComponentCount = source.ComponentCount;
			target.Stride = source.Stride;
			// Computed in signed 64 bits, because the shift can be negative when the module's
			// range starts late.
			target.Offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(source.Offset)) + shift);
		};
		redirect(*ownPosition, position);
		// Normals are redirected only when both sides have them; otherwise the module's own normal
		// stream is left alone.
		const bool normals = ownNormal != nullptr && normalStream != nullptr;
		if (normals)
			redirect(*ownNormal, *normalStream);
		mesh->skin(0);
		*ownPosition = savedPosition;
		if (normals)
			*ownNormal = savedNormal;
		offset += static_cast<std::int64_t>(stride) * vertexCountOf(*proxy);
	}
	if (mapped != nullptr)
		position.Buffer->unmap();
}

void CModularSkinnedMesh::updateTechnique(std::uint32_t index)
{
	if (index >= Buffers.size())
		return;
	for (std::uint32_t m : Buffers[index].Modules)
		if (Modules[m].Mesh)
			Modules[m].Mesh->updateTechnique(0);
}

void CModularSkinnedMesh::setIsSkinningEnabled(bool enabled)
{
	// Without a process buffer for buffer 0 the call changes nothing, neither here nor in the
	// modules.
	if ((ProcessBufferMask & 1u) == 0)
		return;
	// The modules are switched too, as each one does its own part of the skinning.
	for (const SModule& module : Modules)
		if (module.Mesh)
			module.Mesh->setIsSkinningEnabled(enabled);
	ISkinnedMesh::setIsSkinningEnabled(enabled);
}

} // namespace collada
} // namespace lumora
