/*
 * Blends a base mesh and weighted target meshes on the processor into position and normal streams
 * of its own. Construction resolves the meshes into one list with the base at index 0. init must
 * run next, because it creates the output buffers that preparation, morphing and release work on.
 * Preparing a buffer for rendering brings the base up to date, obtains memory where needed and
 * starts the blend. A bit mask shared by these methods records which buffers currently have a
 * process buffer.
 */
#include "lumora/collada/CMorphingMesh.h"

#include <cmath>
#include <cstring>

#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/ControllerNesting.h"
#include "lumora/collada/MaterialPasses.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/collada/VertexStreamAccess.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr std::int32_t kNormalized = 0;
// Used only to find the first contributor; once blending has started, a target is skipped for its
// weight only when that is exactly 0.
constexpr float kNegligibleWeight = 0.000001f;
const core::aabbox3d<float> kNoBaseBox;

//! The geometry record a resolved target word names, or null when it names none of the table.
SGeometry* targetGeometry(const CColladaDatabase& database, std::uint32_t word)
{
	// The word is treated as an address and accepted only if it lies inside the geometry table and
	// exactly on a record boundary. An address in the middle of a record leaves a remainder and
	// gives null, as does one equal to the table's end.
	SCollada* root = database.getRoot();
	SGeometry* geometries = root != nullptr ? res::File::table(root->Geometries) : nullptr;
	if (geometries == nullptr)
		return nullptr;
	const auto first = reinterpret_cast<std::uintptr_t>(geometries);
	const auto address = static_cast<std::uintptr_t>(word);
	const std::uintptr_t bytes = static_cast<std::uintptr_t>(root->Geometries.Count) * sizeof(SGeometry);
	if (address < first || address >= first + bytes || (address - first) % sizeof(SGeometry) != 0)
		return nullptr;
	return reinterpret_cast<SGeometry*>(address);
}

//! out (+)= weight x in over [first, end) of three-float vertices.
void blendInto(const CFloatStreamWriter& out, const CFloatStreamReader& in, std::uint32_t first, std::uint32_t end, float weight,
		   bool add)
{
	// A plain copy is valid only when nothing is accumulated or scaled and both streams are
	// tightly packed, three floats being 12 bytes. For first 10 and end 14 it copies 48 bytes.
	if (!add && weight == 1.0f && out.getStep() == 12 && in.getStep() == 12)
	{
		std::memcpy(out.at(first), in.at(first), static_cast<std::size_t>(end - first) * 12);
		return;
	}
	for (std::uint32_t v = first; v < end; ++v)
	{
		float* o = out.at(v);
		const float* i = in.at(v);
		for (int c = 0; c < 3; ++c)
		{
			const float value = weight == 1.0f ? i[c] : weight * i[c];
			// The first contributor overwrites what the buffer held and later ones add to it. A
			// component of 4 at weight 0.75 stores 3, then 8 at weight 0.25 adds 2, giving 5.
			o[c] = add ? o[c] + value : value;
		}
	}
}
} // namespace

CMorphingMesh::CMorphingMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SController& controller,
							 CRootSceneNode* root)
	: IMesh(database, res::File::string(controller.Id)), Morph(res::File::record(res::Ptr32<SMorph>{controller.Data.Value})),
	  Root(root)
{
	instanciateMesh(driver, root);
}

CMorphingMesh::~CMorphingMesh()
{
	if (Root != nullptr)
		Root->removeMorphingMesh(this);
}

void CMorphingMesh::instanciateMesh(video::IVideoDriver* driver, CRootSceneNode* root)
{
	const std::int32_t count = Morph != nullptr && Morph->TargetCount > 0 ? Morph->TargetCount : 0;
	boost::intrusive_ptr<IMesh> base;
	const char* id = Morph != nullptr ? urlId(Morph->BaseSource) : nullptr;
	// The guard stays in scope while the base is constructed, since a base may itself be a
	// controller and construction can then nest.
	const CControllerNesting nesting;
	if (id != nullptr && nesting.allowed(id))
	{
		// The id is tried as a geometry first and as a controller only if that yields nothing.
		base = Database.constructGeometry(driver, id);
		if (!base)
			base = Database.constructController(driver, id, root);
	}
	if (!base)
		os::Printer::log("Morph without a base mesh", getId(), ELL_ERROR);
	// The base entry is added even when it is null, so index 0 always exists and target j of the
	// record lands at index j + 1.
	Targets.push_back(STarget{base, 1.0f});
	const std::uint32_t* words = Morph != nullptr ? countedRecords(Morph->Targets, count) : nullptr;
	const float* weights = Morph != nullptr ? countedRecords(Morph->Weights, count) : nullptr;
	if (count != 0 && (words == nullptr || weights == nullptr))
	{
		// The lists do not fit the container: no target can be trusted.
		os::Printer::logf(ELL_ERROR, "Morph %s: target or weight list outside the container, no targets", getId());
		// Clearing the list keeps the loop below from running, which leaves the base as the only
		// entry.
		words = nullptr;
	}
	for (std::int32_t j = 0; words != nullptr && j < count; ++j)
	{
		SGeometry* geometry = targetGeometry(Database, words[j]);
		if (geometry == nullptr)
			os::Printer::logf(ELL_ERROR, "Morph %s: target %d names no geometry, left out", getId(), j);
		boost::intrusive_ptr<IMesh> mesh = geometry != nullptr ? Database.constructGeometry(driver, geometry) : nullptr;
		// A rejected target still takes its place with a null mesh, which keeps later indices in
		// step with the record. morph passes over the null mesh, but its weight still counts in
		// the normalized sum.
		Targets.push_back(STarget{mesh, weights[j]});
	}
	// One entry per base buffer, empty until init fills it. Without a base there are none, so an
	// index that passes the range check also implies that a base exists.
	Buffers.resize(base ? base->getMeshBufferCount() : 0);
}

std::uint32_t CMorphingMesh::getMeshBufferCount() const { return static_cast<std::uint32_t>(Buffers.size()); }

const core::aabbox3d<float>& CMorphingMesh::getBoundingBox() const
{
	return getBase() != nullptr ? getBase()->getBoundingBox() : kNoBaseBox;
}

boost::intrusive_ptr<scene::CMeshBuffer> CMorphingMesh::getMeshBuffer(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Buffer : nullptr;
}

boost::intrusive_ptr<video::CMaterial> CMorphingMesh::getMaterial(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Material : nullptr;
}

boost::intrusive_ptr<video::CMaterialVertexAttributeMap> CMorphingMesh::getMaterialVertexAttributeMap(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Map : nullptr;
}

void CMorphingMesh::setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
								const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (index >= Buffers.size())
		return;
	// The base receives the material too, and the local copy later decides which attributes a
	// temporary process buffer is requested for.
	Targets[0].Mesh->setMaterial(index, material, map);
	Buffers[index].Material = material;
	Buffers[index].Map = map;
}

// Narrows the wanted attributes to position and normal, and then to those the output really has.
// The result is 0 while the output buffer has not been created.
std::uint32_t CMorphingMesh::processMask(std::uint32_t buffer, std::uint32_t wanted) const
{
	const scene::CMeshBuffer* output = Buffers[buffer].Buffer.get();
	return output != nullptr && output->getVertexStreams() ? wanted & kPositionNormalMask & output->getVertexStreams()->getAttributeMask()
														   : 0;
}

void CMorphingMesh::init(video::IVideoDriver* driver, bool flag)
{
	IMesh* base = Targets[0].Mesh.get();
	if (base == nullptr)
		return;
	// The base goes first because the loop below reads its buffers and their streams.
	base->init(driver, flag);
	for (std::uint32_t i = 0; i < Buffers.size(); ++i)
	{
		const boost::intrusive_ptr<scene::CMeshBuffer> source = base->getMeshBuffer(i);
		if (!source || !source->getVertexStreams())
			continue;
		const boost::intrusive_ptr<video::CVertexStreams>& in = source->getVertexStreams();
		SBuffer& b = Buffers[i];
		// The buffer object is created once; a repeated init keeps it and refreshes its vertex
		// count and streams.
		if (!b.Buffer)
		{
			const boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(in->getAttributeMask());
			if (!streams)
				continue;
			b.Buffer = new scene::CMeshBuffer(streams, source->getPrimitiveStream());
			b.Buffer->setFlag(1);
		}
		video::CVertexStreams& out = *b.Buffer->getVertexStreams();
		out.setVertexCount(in->getVertexCount());
		// Attributes other than position and normal come from the base, as the blend does not
		// change them.
		out.setStreams(in, ~kPositionNormalMask, 0, false);
		// Position and normal are separated from the base's streams, with three components each,
		// because morph writes them while it reads the base.
		detachStream(*out.getStream(video::EVA_POSITION), 3);
		if (video::SVertexStream* normal = findStream(out, video::EVA_NORMAL))
			detachStream(*normal, 3);
		out.updateStates(false);
		// This pass only reports unusable targets and removes nothing; morph tests the streams
		// again and skips them itself. The log uses the record's numbering, so the entry at index
		// 1 is reported as target 0.
		for (std::size_t j = 1; j < Targets.size(); ++j)
		{
			const boost::intrusive_ptr<scene::CMeshBuffer> target = Targets[j].Mesh ? Targets[j].Mesh->getMeshBuffer(i) : nullptr;
			const video::CPrimitiveStream& range = source->getPrimitiveStream();
			if (Targets[j].Mesh && (!target || !target->getVertexStreams() ||
									!floatStreamCovers(*target->getVertexStreams()->getStream(video::EVA_POSITION),
													   range.VertexStart, range.VertexEnd, 3)))
				os::Printer::logf(ELL_ERROR, "Morph %s: target %u lacks the vertices of buffer %u, left out", getId(),
								  static_cast<unsigned>(j - 1), i);
		}
		// With the flag clear and a driver present, the buffer gets a persistent process buffer
		// here, and the registration step can then morph into it. Otherwise the memory is
		// requested at each later preparation.
		if (!flag && driver != nullptr)
		{
			const video::CPrimitiveStream& primitives = b.Buffer->getPrimitiveStream();
			driver->getProcessBuffer(video::EPBT_PERSISTENT, primitives.VertexStart, primitives.VertexEnd,
									 processMask(i, kPositionNormalMask), b.Buffer->getVertexStreams(),
									 b.Buffer->getDriverBindingSlot(), true);
			ProcessBufferMask |= 1u << (i & 31);
		}
		else
			ProcessBufferMask &= ~(1u << (i & 31));
	}
}

std::uint32_t CMorphingMesh::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
														 std::uint32_t buffer)
{
	IMesh* base = Targets[0].Mesh.get();
	if (base == nullptr || buffer >= Buffers.size())
		return EPBR_NO_PROCESS_BUFFER;
	// The base is prepared before any blending, since morph reads the base's vertices.
	std::uint32_t answer = base->onPrepareBufferForRendering(step, driver, buffer);
	const std::uint32_t bit = 1u << (buffer & 31);
	if (step == EPBS_REGISTRATION)
	{
		// Registration morphs only when there is a process buffer to write into and the buffer is
		// marked dirty, so unchanged weights cost nothing. The base's answer is passed on either
		// way.
		if ((ProcessBufferMask & bit) && (DirtyMask & bit))
		{
			morph(buffer);
			DirtyMask &= ~bit;
		}
		return answer;
	}
	SBuffer& b = Buffers[buffer];
	if (!b.Buffer || driver == nullptr)
		return EPBR_NO_PROCESS_BUFFER;
	const video::CPrimitiveStream& primitives = b.Buffer->getPrimitiveStream();
	// Only attributes used by the material's first pass are requested, so a material that reads no
	// normals needs no memory for them.
	answer = driver->getProcessBuffer(video::EPBT_TEMPORARY, primitives.VertexStart, primitives.VertexEnd,
									  processMask(buffer, firstPassAttributeMask(b.Material.get())),
									  b.Buffer->getVertexStreams(), b.Buffer->getDriverBindingSlot(), false);
	// Without this bit in the answer there is no new memory to fill, so the blend is not run. With
	// it the blend runs whatever the dirty mask says, as freshly obtained memory holds no result
	// yet.
	if (answer & EPBR_IN_PROCESS_BUFFER)
	{
		ProcessBufferMask |= bit;
		morph(buffer);
	}
	return answer;
}

void CMorphingMesh::releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer)
{
	if (buffer >= Buffers.size() || !Buffers[buffer].Buffer || driver == nullptr)
		return;
	const SBuffer& b = Buffers[buffer];
	// The mask is computed as it was when the buffer was obtained. It depends on the current
	// material, so changing the material between preparation and release can make the two masks
	// differ.
	driver->releaseProcessBuffer(video::EPBT_TEMPORARY, b.Buffer->getVertexStreams(), b.Buffer->getPrimitiveStream().VertexStart,
								 processMask(buffer, firstPassAttributeMask(b.Material.get())), nullptr);
	ProcessBufferMask &= ~(1u << (buffer & 31));
}

// Recomputes one output buffer over the base's vertex range. It makes a single pass over the list:
// the first usable contributor overwrites the output and the rest accumulate.
void CMorphingMesh::morph(std::uint32_t buffer)
{
	IMesh* base = Targets[0].Mesh.get();
	if (base == nullptr || buffer >= Buffers.size() || !Buffers[buffer].Buffer)
		return;
	const boost::intrusive_ptr<scene::CMeshBuffer> source = base->getMeshBuffer(buffer);
	if (!source)
		return;
	Targets[0].Weight = 1.0f;
	if (Morph != nullptr && Morph->Method == kNormalized && Targets.size() > 1)
	{
		float sum = 0.0f;
		for (std::size_t j = 1; j < Targets.size(); ++j)
			sum += Targets[j].Weight;
		// In the normalized method the base takes what the targets leave over: weights 0.25 and
		// 0.5 give it 0.25. In other methods it keeps weight 1 and the targets are added on top.
		Targets[0].Weight = 1.0f - sum;
	}
	const std::uint32_t first = source->getPrimitiveStream().VertexStart;
	const std::uint32_t end = source->getPrimitiveStream().VertexEnd;
	video::CVertexStreams& out = *Buffers[buffer].Buffer->getVertexStreams();
	const CFloatStreamWriter positions(*out.getStream(video::EVA_POSITION), first, end, 3);
	// Without writable positions covering the range there is nowhere to put the result. Normals
	// are optional and simply stay unwritten.
	if (!positions)
		return;
	const video::SVertexStream* normalOut = findStream(out, video::EVA_NORMAL);
	const CFloatStreamWriter normals = normalOut != nullptr ? CFloatStreamWriter(*normalOut, first, end, 3) : CFloatStreamWriter();

	bool started = false, normalsStarted = false;
	// Skips leading entries that contribute next to nothing. With one normalized target at weight
	// 1 the base weighs 0, so blending starts at the target and can use the plain copy. If no
	// entry qualifies, the size is returned and the loop below does not run.
	const std::size_t firstTarget = [&] {
		for (std::size_t j = 0; j < Targets.size(); ++j)
			if (std::fabs(Targets[j].Weight) > kNegligibleWeight)
				return j;
		return Targets.size();
	}();
	for (std::size_t j = firstTarget; j < Targets.size(); ++j)
	{
		const float weight = Targets[j].Weight;
		// A zero weight is skipped only after something has been written. Before that, even a zero
		// entry is useful, because it overwrites the old contents of the buffer.
		if ((started && weight == 0.0f) || !Targets[j].Mesh)
			continue;
		const boost::intrusive_ptr<scene::CMeshBuffer> target = Targets[j].Mesh->getMeshBuffer(buffer);
		video::CVertexStreams* in = target ? target->getVertexStreams().get() : nullptr;
		if (in == nullptr)
			continue;
		const CFloatStreamReader from(*in->getStream(video::EVA_POSITION), first, end, 3);
		if (!from)
			continue;
		blendInto(positions, from, first, end, weight, started);
		const video::SVertexStream* normalIn = findStream(*in, video::EVA_NORMAL);
		// Normals are blended only if the first contributor supplied them. If it had none, a later
		// target's weighted share alone would otherwise be stored as the whole normal. Once
		// started, a target without normals merely adds nothing.
		if (normals && normalIn != nullptr && (!started || normalsStarted))
			if (const CFloatStreamReader fromNormals(*normalIn, first, end, 3); fromNormals)
			{
				blendInto(normals, fromNormals, first, end, weight, normalsStarted);
				normalsStarted = true;
			}
		// From here on positions are added instead of overwritten. It is set only after a
		// successful write, so skipped entries leave the overwriting to the next usable one.
		started = true;
	}
}

} // namespace collada
} // namespace lumora
