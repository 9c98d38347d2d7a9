// Compiling static subtrees into batch nodes: the subtree is drawn once through the batch driver,
// which bakes the draws into batches; the callbacks here turn each baked draw into a segment and
// each closed batch into buffers and a material of the target's batch mesh.
#include <cstring>
#include <map>

#include "lumora/core/RandomString.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISegmentCompileCallback.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/InvalidId.h"
#include "lumora/video/MaterialParameterMatching.h"

namespace lumora
{
namespace scene
{
namespace
{
//! What a closed batch keeps until the compile gives it its own renderer.
struct SBatchConfig
{
	// A clone made when the batch closes. Its parameter values are read only after the whole
	// subtree has been drawn, when makeBatchMaterial copies them.
	boost::intrusive_ptr<video::CMaterial> Material;
	// Taken from the first pass of the clone's technique at the moment the batch closes. It keeps
	// its default when there is no such pass, and makeBatchMaterial then returns null anyway.
	video::detail::renderpass::SRenderState PassRenderState;
	boost::intrusive_ptr<CMeshBuffer> MeshBuffer;
};

//! Opens a batch for the first segment after each closed one and adds every baked draw to it.
struct SDefaultSegmentCompileCallback : video::CBatchDriver::ISegmentCallback
{
	SDefaultSegmentCompileCallback(CBatchSceneNode& target, CSceneManager& manager, ISegmentCompileCallback* user)
		: Target(target), Manager(manager), User(user)
	{
	}

	void onSegment(const video::SBatchDraw& draw) override
	{
		CBatchMesh& mesh = *Target.getBatchMesh();
		const video::CPrimitiveStream& primitive = *draw.Primitive;
		const std::uint32_t vertices = primitive.VertexEnd - primitive.VertexStart;
		// The vertex count is handed on as 16 bits: 65535 still fits, while 65536 would turn into
		// 0.
		if (vertices > 0xFFFFu)
		{
			// The batch driver never bakes such a draw; a segment cannot describe one.
			os::Printer::log("Compile refused a segment of more than 65535 vertices", ELL_ERROR);
			return;
		}
		// A batch is opened only when a draw arrives, so closing one does not leave an empty batch
		// behind if nothing more is baked.
		if (CurrentBatch < 0)
			CurrentBatch = static_cast<std::int32_t>(mesh.addBatch());
		std::int32_t layer = 0;
		// The layer comes from the list entry being drawn, so this relies on renderLists running
		// at the same time. Entries of lists without a layer report 0.
		Manager.getCurrentRenderedNode(nullptr, &layer);
		// Three indices per primitive: a box of 12 triangles gives a segment of 36 indices.
		const std::uint32_t segment = mesh.addSegment(static_cast<std::uint16_t>(vertices),
													  3u * primitive.getPrimitiveCount(),
													  static_cast<std::int16_t>(layer));
		// The user's callback runs after the segment exists in the mesh, so it can use the index
		// it is given.
		if (User != nullptr)
			User->onSegment(mesh, segment, SSegmentRecord{draw.Streams, draw.Primitive, &Manager});
	}

	CBatchSceneNode& Target;
	CSceneManager& Manager;
	ISegmentCompileCallback* User;
	// The batch that takes new segments, or -1 when none is open. onSegment sets it and
	// onEndOfBatch puts it back to -1; both callbacks must work on this one value to agree on the
	// batch index.
	std::int32_t CurrentBatch = -1;
};

//! Copies each closed batch into buffers of the drawing driver and keeps its material.
struct SDefaultEndOfBatchCallback : video::CBatchDriver::IEndOfBatchCallback
{
	SDefaultEndOfBatchCallback(SDefaultSegmentCompileCallback& segments, video::IVideoDriver& driver)
		: Segments(segments), Driver(driver)
	{
	}

	// Makes a buffer from a heap copy of the first bytes of source, so the batch does not depend
	// on the append buffer's storage. The array is passed on to createBuffer and not freed here.
	boost::intrusive_ptr<video::IBuffer> copyOf(video::E_BUFFER_TYPE type, const video::IBuffer* source,
												std::uint32_t bytes)
	{
		auto* data = new std::uint8_t[bytes == 0 ? 1 : bytes];
		if (bytes != 0)
			std::memcpy(data, source->getData(), bytes);
		return Driver.createBuffer(type, Usage, bytes, data, true);
	}

	void onEndOfBatch(CAppendMeshBuffer& buffer, const boost::intrusive_ptr<video::CMaterial>& material) override
	{
		// A batch with no open index, no material or no readable data gets no entry in Configs, so
		// compileRoots sets no buffer for it. Resetting the index makes the next draw start a new
		// batch.
		if (Segments.CurrentBatch < 0 || !material || !buffer.VertexBuffer || !buffer.IndexBuffer ||
			buffer.VertexBuffer->getData() == nullptr || buffer.IndexBuffer->getData() == nullptr)
		{
			os::Printer::log("Compile dropped a batch it could not read", ELL_ERROR);
			Segments.CurrentBatch = -1;
			return;
		}
		const boost::intrusive_ptr<video::IBuffer> vertices = copyOf(video::EBT_VERTEX, buffer.VertexBuffer.get(), buffer.VertexUsed);
		const boost::intrusive_ptr<video::IBuffer> indices = copyOf(video::EBT_INDEX, buffer.IndexBuffer.get(), buffer.IndexUsed);

		// One bit per stream id: ids 0 and 3 give 1 + 8 = 9.
		std::uint32_t mask = 0;
		for (std::uint8_t id : buffer.ConfiguredStreams)
			mask |= 1u << id;
		// VertexUsed counts bytes, not vertices: 960 used bytes at a stride of 32 are 30 vertices.
		const std::uint32_t vertexCount = buffer.VertexUsed / buffer.VertexStride;
		boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(mask);
		const video::CVertexStreams& from = *buffer.getVertexStreams();
		// The streams are interleaved in one buffer, so each shares the same copied vertex buffer
		// and keeps the offset and stride it had in the source. That works because the copy starts
		// at byte 0.
		for (std::uint8_t id : buffer.ConfiguredStreams)
		{
			const auto attribute = static_cast<video::E_VERTEX_ATTRIBUTE>(id);
			const video::SVertexStream* source = from.getStream(attribute);
			video::SVertexStream* target = streams->getStream(attribute);
			if (source == from.end() || target == streams->end())
				continue;
			target->Buffer = vertices;
			target->Offset = source->Offset;
			target->ValueType = source->ValueType;
			target->ComponentCount = source->ComponentCount;
			target->Stride = source->Stride;
		}
		streams->setVertexCount(vertexCount);
		streams->updateStates(false);
		// IndexUsed is in bytes too: 72 bytes of 2-byte indices are 36 indices, or 12 triangles.
		const video::CPrimitiveStream primitives(indices, 0, buffer.IndexUsed / buffer.IndexSize, 0, vertexCount,
												 video::EIT_16BIT, video::EPT_TRIANGLES);

		// Keyed by the batch's index in the mesh, which compileRoots later uses to put buffer and
		// material in the right place.
		SBatchConfig& config = Configs[static_cast<std::uint32_t>(Segments.CurrentBatch)];
		config.Material = material->clone(core::randomString(14).c_str());
		const video::CMaterialRenderer* renderer = config.Material ? config.Material->getMaterialRenderer().get() : nullptr;
		const std::uint8_t technique = config.Material ? config.Material->getTechnique() : 0;
		// The technique index and the pass count are both checked before passes[0] is read.
		if (renderer != nullptr && technique < renderer->getTechniqueCount() &&
			renderer->getTechnique(technique).passCount > 0)
			config.PassRenderState = renderer->getTechnique(technique).passes[0].renderState;
		config.MeshBuffer = new CMeshBuffer(streams, primitives);
		Segments.CurrentBatch = -1;
	}

	SDefaultSegmentCompileCallback& Segments;
	video::IVideoDriver& Driver;
	const video::E_BUFFER_USAGE Usage = video::EBU_CLIENT;
	std::map<std::uint32_t, SBatchConfig> Configs;
};

//! A material of a new renderer with one technique "ZeTechnique" of one pass over the source's
//! shader, holding the source's parameter values; null (logged) when the renderer cannot be made.
boost::intrusive_ptr<video::CMaterial> makeBatchMaterial(video::CMaterialRendererManager& manager,
														 const SBatchConfig& config)
{
	const video::CMaterialRenderer* source = config.Material ? config.Material->getMaterialRenderer().get() : nullptr;
	const std::uint8_t technique = config.Material ? config.Material->getTechnique() : 0;
	// Renderers are built through a begin/end sequence on the manager, so a new one is not started
	// while another is still being built.
	if (source == nullptr || technique >= source->getTechniqueCount() || source->getTechnique(technique).passCount == 0 ||
		manager.isCreating())
	{
		os::Printer::log("Compile could not give a batch its material", ELL_ERROR);
		return nullptr;
	}
	// The reference points into the source renderer, which config.Material keeps alive during the
	// calls below.
	const boost::intrusive_ptr<const video::IShader>& shader = source->getTechnique(technique).passes[0].shader;
	manager.beginMaterialRenderer(core::randomString(20).c_str(), true);
	manager.beginTechnique("ZeTechnique", true);
	manager.addRenderPass(shader, config.PassRenderState);
	manager.endTechnique(true, source->getBindedLightCount(technique, 0));
	const std::uint16_t id = manager.endMaterialRenderer();
	const boost::intrusive_ptr<video::CMaterialRenderer>& renderer = manager.getMaterialRenderer(id);
	if (!renderer)
	{
		os::Printer::log("Compile could not give a batch its material", ELL_ERROR);
		return nullptr;
	}
	// Identity values go in first; the source's values are copied onto the material afterwards, so
	// the order matters.
	renderer->initParametersToIdentity();
	// An instance of its own rather than the manager's cached one, so that the renderer goes
	// with the batch.
	boost::intrusive_ptr<video::CMaterial> material = video::CMaterial::allocate(renderer, nullptr);
	if (material)
		core::copyMaterialParameters(material, config.Material);
	return material;
}
} // namespace

CBatchSceneNode* CSceneManager::compile(ISceneNode* root, CBatchSceneNode* target, bool deferPostCompile,
										ISegmentCompileCallback* segmentCallback,
										video::ISplitSegmentChoiceCallback* splitCallback, std::uint32_t splitSize)
{
	// A null root becomes a list holding one null, which the registration walk takes as the
	// manager's root: the whole scene is compiled.
	return compile(std::vector<ISceneNode*>{root}, target, deferPostCompile, segmentCallback, splitCallback, splitSize);
}

CBatchSceneNode* CSceneManager::compile(ISceneNode* root, CBatchSceneNode* target, bool deferPostCompile,
										ISegmentCompileCallback* segmentCallback,
										video::ISplitSegmentChoiceCallback* splitCallback,
										const core::vector3d<float>& splitCellSize)
{
	return compile(std::vector<ISceneNode*>{root}, target, deferPostCompile, segmentCallback, splitCallback,
				   splitCellSize);
}

CBatchSceneNode* CSceneManager::compile(const std::vector<ISceneNode*>& roots, CBatchSceneNode* target,
										bool deferPostCompile, ISegmentCompileCallback* segmentCallback,
										video::ISplitSegmentChoiceCallback* splitCallback, std::uint32_t splitSize)
{
	// Without a batch driver the call still goes on to compileRoots, which logs the error and
	// returns target.
	if (BatchDriver != nullptr)
		BatchDriver->setSplitSize(splitSize);
	return compileRoots(roots, target, deferPostCompile, segmentCallback, splitCallback);
}

CBatchSceneNode* CSceneManager::compile(const std::vector<ISceneNode*>& roots, CBatchSceneNode* target,
										bool deferPostCompile, ISegmentCompileCallback* segmentCallback,
										video::ISplitSegmentChoiceCallback* splitCallback,
										const core::vector3d<float>& splitCellSize)
{
	if (BatchDriver != nullptr)
		BatchDriver->setSplitCellSize(splitCellSize);
	return compileRoots(roots, target, deferPostCompile, segmentCallback, splitCallback);
}

CBatchSceneNode* CSceneManager::compileRoots(const std::vector<ISceneNode*>& roots, CBatchSceneNode* target,
											 bool deferPostCompile, ISegmentCompileCallback* segmentCallback,
											 video::ISplitSegmentChoiceCallback* splitCallback)
{
	if (BatchDriver == nullptr || DrawingDriver == nullptr)
	{
		os::Printer::log("Compile needs a video driver", ELL_ERROR);
		return target;
	}
	if (target == nullptr)
		target = new CBatchSceneNode(-1);

	// Both callbacks live on this stack frame and the second refers to the first. The batch driver
	// must be done with them before this method returns.
	SDefaultSegmentCompileCallback segments(*target, *this, segmentCallback);
	SDefaultEndOfBatchCallback batches(segments, *DrawingDriver);
	BatchDriver->setCallbacks(&batches, &segments, splitCallback);
	BatchDriver->openAppendBuffer();

	// Makes the batch driver the manager's video driver, so nodes that draw through getVideoDriver
	// are baked instead of shown. The drawInit call near the end puts the drawing driver back.
	drawInit(BatchDriver);
	const bool wasCompiling = CompileMode;
	CompileMode = true;
	registerSceneNodesCompile(roots);
	// Kept on while the lists draw too: a mesh node then draws its blended buffers in the solid
	// pass instead of skipping them there.
	renderLists(BatchDriver);
	CompileMode = wasCompiling;
	CurrentRenderPass = ESNRP_NONE;
	// The last batch must be closed before the loop below reads Configs, or it would be left out.
	BatchDriver->flush();

	video::CMaterialRendererManager* renderers = DrawingDriver->getMaterialRendererManager();
	CBatchMesh& mesh = *target->getBatchMesh();
	for (const auto& [index, config] : batches.Configs)
	{
		boost::intrusive_ptr<video::CMaterial> material =
			renderers != nullptr ? makeBatchMaterial(*renderers, config) : nullptr;
		// A batch whose material could not be made still gets its mesh buffer, with a null
		// material.
		mesh.setBuffer(index, config.MeshBuffer, material);
		if (material)
			mesh.ownRenderer(index);
	}

	target->setup(deferPostCompile, DrawingDriver);
	drawInit(DrawingDriver);
	BatchDriver->releaseCompileData();
	return target;
}

} // namespace scene
} // namespace lumora
