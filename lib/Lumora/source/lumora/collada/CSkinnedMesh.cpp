/*
 * Deforms a source mesh by a skin's joints, choosing a skinning technique for each buffer. The
 * constructor builds the source and the candidate techniques, attach gives them the node to search
 * for joints, and init or the first preparation chooses and initialises a technique for each
 * buffer. Later calls repeat that check, so a change of the material's technique takes effect on
 * the next use. Animation and attachment mark the shared cache, which was handed to all
 * techniques. Without a source the buffer list stays empty and the drawing methods return early.
 */
#include "lumora/collada/CSkinnedMesh.h"

#include "lumora/collada/CColladaHardwareMatrixSkinTechnique.h"
#include "lumora/collada/CColladaHardwareQuatSkinTechnique.h"
#include "lumora/collada/CColladaHardwareTextureSkinTechnique.h"
#include "lumora/collada/CColladaSoftwareSkinTechnique.h"
#include "lumora/collada/ControllerNesting.h"
#include "lumora/collada/MaterialPasses.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/VertexStreamAccess.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
// The values index Techniques, and chooseTechnique walks that array from the start, so their order
// is also the order of preference.
enum E_CANDIDATE
{
	EC_TEXTURE,
	EC_MATRIX,
	EC_QUATERNION,
	EC_SOFTWARE
};
} // namespace

CSkinnedMesh::CSkinnedMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SController& controller,
						   CRootSceneNode* root)
	: ISkinnedMesh(database, res::File::string(controller.Id)),
	  Skin(res::File::record(res::Ptr32<SSkin>{controller.Data.Value}))
{
	instanciateMesh(driver, root);
	// Techniques need a skin even when the controller has no record. The empty one is static so
	// that it stays alive after the constructor returns, and it is shared by all such meshes.
	static SSkin noSkin{};
	SSkin& skin = Skin != nullptr ? *Skin : noSkin;
	Techniques[EC_TEXTURE] = std::make_unique<detail::CColladaHardwareTextureSkinTechnique>(skin, Cache);
	Techniques[EC_MATRIX] = std::make_unique<detail::CColladaHardwareMatrixSkinTechnique>(skin, Cache);
	Techniques[EC_QUATERNION] = std::make_unique<detail::CColladaHardwareQuatSkinTechnique>(skin, Cache);
	Techniques[EC_SOFTWARE] = std::make_unique<detail::CColladaSoftwareSkinTechnique>(skin, Cache);
}

// Defined here because the header only declares the technique class, and destroying the unique_ptr
// members needs the complete type.
CSkinnedMesh::~CSkinnedMesh() = default;

void CSkinnedMesh::instanciateMesh(video::IVideoDriver* driver, CRootSceneNode* root)
{
	const char* id = Skin != nullptr ? urlId(Skin->Source) : nullptr;
	// Lives until the function returns, so it spans the construction calls below. The id is tried
	// as a geometry first and as a controller only when that yields nothing; a refused id ends in
	// the logged error.
	const CControllerNesting nesting;
	if (id != nullptr && nesting.allowed(id))
	{
		Source = Database.constructGeometry(driver, id);
		if (!Source)
			Source = Database.constructController(driver, id, root);
	}
	if (!Source)
	{
		os::Printer::log("Skin without a source mesh", getId(), ELL_ERROR);
		return;
	}
	Box = Source->getBoundingBox();
	// Sized once from the source, so a buffer index means the same in both meshes.
	Buffers.resize(Source->getMeshBufferCount());
	for (SSkinBuffer& buffer : Buffers)
		buffer.StaticSource = Source->getType() == 0;
}

boost::intrusive_ptr<scene::CMeshBuffer> CSkinnedMesh::getMeshBuffer(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Proxy : nullptr;
}

boost::intrusive_ptr<video::CMaterial> CSkinnedMesh::getMaterial(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Material : nullptr;
}

boost::intrusive_ptr<video::CMaterialVertexAttributeMap> CSkinnedMesh::getMaterialVertexAttributeMap(std::uint32_t index) const
{
	return index < Buffers.size() ? Buffers[index].Map : nullptr;
}

void CSkinnedMesh::setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
							   const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	if (index >= Buffers.size())
		return;
	Buffers[index].Material = material;
	Buffers[index].Map = map;
	// 255 marks both as unset, so the next use chooses and initialises again. As the two are now
	// equal, initTechniqueIfNeeded alone could skip the work; chooseTechnique must run before it.
	Buffers[index].ChosenTechnique = 255;
	Buffers[index].InitialisedTechnique = 255;
	if (Source)
		Source->setMaterial(index, material, map);
}

const core::aabbox3d<float>& CSkinnedMesh::getBoundingBox() const
{
	if ((Cache.Flags & ESCF_BOUNDING_BOX) != 0 && Techniques[EC_TEXTURE])
	{
		// The result goes into the mutable Box, so the reference returned earlier sees the new box
		// too. A minimum X above the maximum means the box is empty.
		const core::aabbox3d<float> joints = Techniques[EC_TEXTURE]->computeBoundingBox();
		// No joint found yet: the source's box stays.
		if (joints.MinEdge.X <= joints.MaxEdge.X)
			Box = joints;
	}
	return Box;
}

void CSkinnedMesh::onAnimate(std::uint32_t timeMs)
{
	if (Source)
		Source->onAnimate(timeMs);
	Cache.Flags |= ESCF_FRAME;
}

void CSkinnedMesh::attach(scene::ISceneNode* root)
{
	RootNode = root;
	for (const auto& technique : Techniques)
		technique->attach(root);
	// Setting every bit marks all cached results as out of date, since they may stem from joints
	// under the previous root.
	Cache.Flags = 0xFFFFFFFFu;
}

scene::CMeshBuffer* CSkinnedMesh::sourceBuffer(std::uint32_t buffer) const
{
	// The source holds its buffers, so the plain pointer outlives the call.
	return Source ? Source->getMeshBuffer(buffer).get() : nullptr;
}

detail::IColladaSkinTechnique* CSkinnedMesh::getTechnique(std::uint32_t buffer) const
{
	return buffer < Buffers.size() ? Buffers[buffer].Technique : nullptr;
}

void CSkinnedMesh::chooseTechnique(std::uint32_t buffer)
{
	// The index is not checked here; callers do that. A buffer without a material counts as
	// technique 0.
	SSkinBuffer& b = Buffers[buffer];
	const video::CMaterial* material = b.Material.get();
	const std::uint8_t technique = material != nullptr ? material->getTechnique() : 0;
	if (b.Technique != nullptr && technique == b.ChosenTechnique)
		return;
	b.ChosenTechnique = technique;
	// The processor technique is set before the renderer is examined, so Technique is never null
	// afterwards, even with no material, an index past the renderer's techniques or no candidate
	// that accepts.
	b.Technique = Techniques[EC_SOFTWARE].get();
	const video::CMaterialRenderer* renderer = material != nullptr ? material->getMaterialRenderer().get() : nullptr;
	if (renderer == nullptr || technique >= renderer->getTechniqueCount())
		return;
	for (const auto& candidate : Techniques)
		if (candidate->checkAvailability(renderer->getTechnique(technique)))
		{
			b.Technique = candidate.get();
			return;
		}
}

void CSkinnedMesh::initTechniqueIfNeeded(std::uint32_t buffer)
{
	SSkinBuffer& b = Buffers[buffer];
	// Skips the work only if this choice was already initialised and a proxy exists. Technique is
	// used unchecked below, so chooseTechnique must have run.
	if (b.ChosenTechnique == b.InitialisedTechnique && b.Proxy)
		return;
	const video::CMaterial* material = b.Material.get();
	video::IVideoDriver* driver =
		material != nullptr && material->getMaterialRenderer() ? material->getMaterialRenderer()->getDriver() : Driver;
	// One bit for each buffer records whether init asked for a process buffer; buffer 5 uses 0x20.
	// The bit is cleared on false because a new technique may no longer need it.
	if (b.Technique->init(b, sourceBuffer(buffer), driver, InitFlag))
		ProcessBufferMask |= 1u << (buffer & 31);
	else
		ProcessBufferMask &= ~(1u << (buffer & 31));
	b.InitialisedTechnique = b.ChosenTechnique;
}

void CSkinnedMesh::init(video::IVideoDriver* driver, bool flag)
{
	if (!Source)
		return;
	Source->init(driver, false);
	// Kept with the driver for later initialisations, which a change of material technique can
	// trigger during drawing. The source always gets false instead.
	InitFlag = flag;
	Driver = driver;
	for (std::uint32_t i = 0; i < Buffers.size(); ++i)
	{
		chooseTechnique(i);
		// Reset after the choice, so init runs even when the chosen technique stayed the same.
		Buffers[i].InitialisedTechnique = 255;
		initTechniqueIfNeeded(i);
	}
}

std::uint32_t CSkinnedMesh::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
														std::uint32_t buffer)
{
	if (!Source || buffer >= Buffers.size())
		return EPBR_NO_PROCESS_BUFFER;
	// The source goes first because its buffer is the input of the skinning step.
	const std::uint32_t answer = Source->onPrepareBufferForRendering(step, driver, buffer);
	// One flag serves the whole mesh, so a drawn buffer must be released before the next one is
	// prepared, or its state is overwritten.
	ReleaseSource = step == EPBS_DRAWING && (answer & EPBR_IN_PROCESS_BUFFER) != 0;
	SSkinBuffer& b = Buffers[buffer];
	if (!SkinningEnabled)
	{
		// With skinning off no technique runs: a proxy that already has bound data needs no
		// process buffer, otherwise the source's answer stands.
		const video::CDriverBinding* binding = b.Proxy ? b.Proxy->getDriverBinding() : nullptr;
		return binding != nullptr && binding->Buffer && binding->Buffer->getData() != nullptr ? EPBR_NO_PROCESS_BUFFER
																							   : answer;
	}
	chooseTechnique(buffer);
	initTechniqueIfNeeded(buffer);
	return b.Technique->onPrepareBufferForRendering(step, driver, b, sourceBuffer(buffer));
}

void CSkinnedMesh::skin(std::uint32_t buffer)
{
	if (!Source || buffer >= Buffers.size())
		return;
	chooseTechnique(buffer);
	initTechniqueIfNeeded(buffer);
	Buffers[buffer].Technique->skin(Buffers[buffer], sourceBuffer(buffer));
}

void CSkinnedMesh::updateTechnique(std::uint32_t buffer)
{
	if (!Source || buffer >= Buffers.size())
		return;
	chooseTechnique(buffer);
	initTechniqueIfNeeded(buffer);
}

bool CSkinnedMesh::needOutputBuffer()
{
	bool need = false;
	for (std::uint32_t i = 0; i < Buffers.size(); ++i)
	{
		// Runs for every buffer, even once need is true, so all choices are current afterwards.
		chooseTechnique(i);
		need = need || Buffers[i].Technique->needOutputBuffer();
	}
	return need;
}

void CSkinnedMesh::setIsSkinningEnabled(bool enabled)
{
	// Joints may have moved while skinning was off, so the frame is marked as new. This compares
	// with the old state and must come before the base call at the end.
	if (enabled && !SkinningEnabled)
		Cache.Flags |= ESCF_FRAME;
	if ((ProcessBufferMask & 1u) == 0)
		for (std::uint32_t i = 0; i < Buffers.size(); ++i)
		{
			chooseTechnique(i);
			SSkinBuffer& b = Buffers[i];
			scene::CMeshBuffer* source = sourceBuffer(i);
			if (!b.Technique->needOutputBuffer() || !b.Proxy || source == nullptr)
				continue;
			video::CVertexStreams& proxy = *b.Proxy->getVertexStreams();
			if (enabled)
			{
				// Positions and normals are separated from the source's streams before skinning
				// writes to them; switching off points the proxy back at the source's streams
				// instead.
				detachStream(*proxy.getStream(video::EVA_POSITION), 3);
				if (video::SVertexStream* normal = findStream(proxy, video::EVA_NORMAL))
					detachStream(*normal, 3);
				proxy.updateStates(false);
			}
			else
				proxy.setStreams(source->getVertexStreams(), kPositionNormalMask, 0, false);
		}
	ISkinnedMesh::setIsSkinningEnabled(enabled);
}

void CSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer)
{
	// The source's buffer is released even when skinning is off, since it was prepared in either
	// case; clearing the flag prevents a second release.
	if (ReleaseSource && Source)
	{
		Source->releaseProcessBuffer(driver, buffer);
		ReleaseSource = false;
	}
	if (!SkinningEnabled)
		return;
	ISkinnedMesh::releaseProcessBuffer(driver, buffer);
}

core::CMatrix4<float> CSkinnedMesh::getTransform(const core::CMatrix4<float>& nodeMatrix) const
{
	// With skinning off the vertices come straight from the source, so the bind-shape matrix that
	// skinning would account for is applied here. Bit 0 stands for the whole mesh.
	if (SkinningEnabled || (ProcessBufferMask & 1u) != 0 || Skin == nullptr)
		return ISkinnedMesh::getTransform(nodeMatrix);
	core::CMatrix4<float> result;
	core::CMatrix4<float>::setAffineProduct(nodeMatrix, core::CMatrix4<float>(Skin->BindShapeMatrix, false), result);
	return result;
}

} // namespace collada
} // namespace lumora
