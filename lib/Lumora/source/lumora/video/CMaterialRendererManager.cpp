/*
 * Covers the registry upkeep, the on-demand built-in renderers and the pink wireframe fallback of
 * the material renderer manager. Registry entries and the BuiltInIds slots point at each other, so
 * whatever registers or removes a built-in renderer has to keep both sides in step. Built-in types
 * are produced in one batch by an effect-file reader that all managers share, and it must be
 * installed before the first request. The fallback goes through the same begin, technique, pass
 * and end sequence as other renderers and depends on the construction state those steps leave
 * behind.
 */
#include "lumora/video/CMaterialRendererManager.h"

#include <cstring>
#include <vector>

#include "lumora/os/Printer.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/video/CMaterialRendererCreationState.h"
#include "lumora/video/CNullShaderManager.h"
#include "lumora/video/IShader.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ShaderBindables.h"

namespace lumora
{
namespace video
{

namespace
{
const char* const kPinkShaderName = "Pink Bad Shader";
const char* const kPinkParameter = "invalid pink stuff";
const char* const kDefaultEffectsFile = "./DefaultEffects.bdae";
CMaterialRendererManager::EffectFileReader gEffectFileReader = nullptr;
} // namespace

CMaterialRendererManager::CMaterialRendererManager(IVideoDriver* driver) : Driver(driver)
{
	// INVALID_ID marks a type as not built yet; createMaterialRenderer tests for it to decide what
	// to request.
	for (auto& id : BuiltInIds)
		id = INVALID_ID;
}

CMaterialRendererManager::~CMaterialRendererManager()
{
	destroyCreationState();
	// Renderers that outlive the manager must leave the driver's global parameters alone.
	for (auto it = Renderers.begin(); it != Renderers.end(); ++it)
		if (const auto& renderer = Renderers.getValue(it->second.ID))
			renderer->setDriver(nullptr);
}

std::uint16_t CMaterialRendererManager::insert(const char* name, const boost::intrusive_ptr<CMaterialRenderer>& renderer,
											   bool ownName)
{
	return Renderers.insert(name, renderer, ownName);
}

bool CMaterialRendererManager::remove(std::uint16_t id, bool force)
{
	const auto* properties = Renderers.getProperties(id);
	if (!properties)
		return false;
	// Copied before the removal, because the properties belong to the entry that is about to go.
	const std::uint16_t builtIn = properties->builtInType;
	if (!Renderers.remove(id, force))
		return false;
	// EMT_COUNT means the renderer serves no built-in type and would index past the array. The id
	// comparison keeps a slot that now names another renderer. Once cleared, the slot lets
	// createMaterialRenderer build the type again.
	if (builtIn < EMT_COUNT && BuiltInIds[builtIn] == id)
		BuiltInIds[builtIn] = INVALID_ID;
	return true;
}

std::uint16_t CMaterialRendererManager::removeAll(bool force)
{
	// The ids are gathered first because remove takes entries out of the collection, which must
	// not happen while iterating over it.
	std::vector<std::uint16_t> ids;
	for (auto it = Renderers.begin(); it != Renderers.end(); ++it)
		ids.push_back(it->second.ID);
	std::uint16_t removed = 0;
	for (std::uint16_t id : ids)
		if (remove(id, force))
			++removed;
	return removed;
}

const std::uint8_t* CMaterialRendererManager::getTechniqueMapTable(std::uint16_t id) const
{
	const auto* properties = const_cast<Registry&>(Renderers).getProperties(id);
	return properties ? properties->techniqueMap : nullptr;
}

void CMaterialRendererManager::setTechniqueMapTable(std::uint16_t id, const std::uint8_t* table)
{
	// Only the pointer is stored, so the table must stay alive as long as the entry refers to it.
	// An id without an entry is ignored.
	if (auto* properties = Renderers.getProperties(id))
		properties->techniqueMap = table;
}

boost::intrusive_ptr<CMaterial> CMaterialRendererManager::getMaterialInstance(std::uint16_t id, bool reset)
{
	const boost::intrusive_ptr<CMaterialRenderer>& renderer = Renderers.getValue(id);
	auto* properties = Renderers.getProperties(id);
	if (!renderer || !properties)
		return nullptr;
	if (properties->defaultInstance)
	{
		// All callers share this one instance, so a reset also changes it for those who already
		// hold it.
		if (reset)
			properties->defaultInstance->reset();
		return properties->defaultInstance;
	}
	properties->defaultInstance = CMaterial::allocate(renderer);
	return properties->defaultInstance;
}

void CMaterialRendererManager::clearUnusedInstance(std::uint16_t id)
{
	const boost::intrusive_ptr<CMaterialRenderer>& renderer = Renderers.getValue(id);
	auto* properties = Renderers.getProperties(id);
	if (!renderer || !properties || !properties->defaultInstance)
		return;
	// The renderer's two references are the registry's and the cached instance's own; the
	// instance's single one is the cache. An outside material of the same renderer raises the
	// first count to 3, and the cached instance stays.
	if (renderer->getReferenceCount() == 2 && properties->defaultInstance->getReferenceCount() == 1)
		properties->defaultInstance.reset();
}

void CMaterialRendererManager::clearUnusedInstances()
{
	std::vector<std::uint16_t> ids;
	for (auto it = Renderers.begin(); it != Renderers.end(); ++it)
		ids.push_back(it->second.ID);
	for (std::uint16_t id : ids)
		clearUnusedInstance(id);
}

void CMaterialRendererManager::removeAllBatchBaker()
{
	releaseAllBatchBakers();
	for (auto it = Renderers.begin(); it != Renderers.end(); ++it)
	{
		const auto& renderer = Renderers.getValue(it->second.ID);
		if (!renderer)
			continue;
		const std::uint32_t passes = renderer->getTotalPassCount();
		for (std::uint32_t p = 0; p < passes; ++p)
			detail::releaseShaderBatchBaker(renderer->getPasses()[p].shader.get());
	}
}

void CMaterialRendererManager::setEffectFileReader(EffectFileReader reader) { gEffectFileReader = reader; }

CMaterialRendererManager::EffectFileReader CMaterialRendererManager::getEffectFileReader() { return gEffectFileReader; }

const char* CMaterialRendererManager::getDefaultEffectsFileName() { return kDefaultEffectsFile; }

std::uint16_t CMaterialRendererManager::createMaterialRenderer(E_MATERIAL_TYPE type)
{
	if (type >= EMT_COUNT)
		return INVALID_ID;
	// Without a reader an unbuilt type answers INVALID_ID here, and a later call can still succeed
	// once a reader is installed.
	if (BuiltInIds[type] != INVALID_ID || gEffectFileReader == nullptr)
		return BuiltInIds[type];
	const char* const* names = getStringsInternal(static_cast<E_MATERIAL_TYPE*>(nullptr));
	std::vector<const char*> wanted;
	std::vector<std::uint16_t> types;
	// Collects every missing type, not just the requested one, so that one reader call serves them
	// all. The two lists run in parallel: if types 0 and 2 are missing and 1 is built, result 1
	// belongs to type 2.
	for (std::uint16_t i = 0; i < EMT_COUNT; ++i)
	{
		if (BuiltInIds[i] != INVALID_ID || std::strcmp(names[i], MaterialTypePlaceholderName) == 0)
			continue;
		wanted.push_back(names[i]);
		types.push_back(i);
	}
	std::vector<boost::intrusive_ptr<CMaterialRenderer>> renderers(wanted.size());
	gEffectFileReader(Driver, kDefaultEffectsFile, wanted.data(), wanted.size(), renderers.data());
	for (std::size_t k = 0; k < renderers.size(); ++k)
	{
		if (!renderers[k])
			continue;
		// Slot and builtInType are set together so that remove can find the slot again. A type
		// whose result is null keeps INVALID_ID, and the next request for it calls the reader
		// again.
		BuiltInIds[types[k]] = renderers[k]->getId();
		if (auto* properties = Renderers.getProperties(renderers[k]->getId()))
			properties->builtInType = types[k];
	}
	return BuiltInIds[type];
}

boost::intrusive_ptr<CMaterial> CMaterialRendererManager::createMaterialInstance(E_MATERIAL_TYPE type)
{
	const std::uint16_t id = createMaterialRenderer(type);
	if (id == INVALID_ID)
		return nullptr;
	// Allocates a separate material on each call, unlike getMaterialInstance, which hands out the
	// cached one.
	return CMaterial::allocate(Renderers.getValue(id));
}

boost::intrusive_ptr<IShader> CMaterialRendererManager::createPinkWireFrameShader()
{
	if (!Driver || !Driver->getShaderManager())
		return nullptr;
	// The type is tested as a bit mask, so a single test covers several drivers: 0x7 matches 1, 2
	// and 4.
	const std::int32_t type = Driver->getDriverType();
	if (type & 0x7)
	{
		// The fixed-function family: a zero vertex state and four default texture environments.
		CFixedGLShaderManager* fixed = Driver->getShaderManager()->asFixedGLShaderManager();
		return fixed != nullptr
				   ? fixed->createShader(kPinkShaderName, SFixedGLShaderVertexState(), SFixedGLShaderFragmentState())
				   : nullptr;
	}
	if (type & 0x18)
	{
		// The colour is a constant in the fragment source; the matrix is the only uniform this
		// shader declares.
		CGLSLShaderManager* glsl = Driver->getShaderManager()->asGLSLShaderManager();
		return glsl != nullptr ? glsl->createShader(kPinkShaderName,
													"attribute highp   vec4 Vertex;\n"
													"uniform   mediump mat4 WorldViewProjectionMatrix;\n"
													"void main(void)\n"
													"{\n"
													"    gl_Position = WorldViewProjectionMatrix * Vertex;\n"
													"}\n",
													"",
													"void main(void)\n"
													"{\n"
													"    gl_FragColor = vec4(0.8, 0.3, 0.5, 1.0);\n"
													"}\n",
													"")
							   : nullptr;
	}
	if (type & (0x60 | 0x300) || type == 0x800)
		return nullptr;
	if (type == EDT_NULL)
		return static_cast<CNullShaderManager*>(Driver->getShaderManager())->createShader(kPinkShaderName);
	return nullptr;
}

detail::renderpass::SRenderState CMaterialRendererManager::getPinkWireFrameRenderState()
{
	detail::renderpass::SRenderState state;
	state.BlendEnable = 0;
	state.BlendSrcFactor = EBF_ONE;
	state.BlendDstFactor = EBF_ZERO;
	state.BlendEquation = EBE_ADD;
	state.ColorMaskRed = state.ColorMaskGreen = state.ColorMaskBlue = state.ColorMaskAlpha = 1;
	state.DepthTestEnable = 1;
	state.DepthFunc = ECF_LEQUAL;
	state.DepthMask = 1;
	// With culling off back faces are drawn too, which is why both polygon modes below are set to
	// lines.
	state.CullFaceEnable = 0;
	state.CullFace = EFS_BACK;
	state.FrontFace = EFW_CCW;
	state.PolygonModeFront = EPM_LINE;
	state.PolygonModeBack = EPM_LINE;
	state.StencilTestEnable = 0;
	state.StencilFunc = ECF_ALWAYS;
	state.StencilRef = 0;
	state.StencilFuncMask = 255;
	state.StencilOpFail = state.StencilOpZFail = state.StencilOpZPass = ESO_KEEP;
	state.PolygonOffsetFillEnable = state.PolygonOffsetLineEnable = state.PolygonOffsetPointEnable = 0;
	state.SampleAlphaToCoverageEnable = 0;
	state.SampleCoverageEnable = 0;
	state.SampleCoverageInvert = 0;
	state.BlendColor = SColor(0);
	state.LineWidth = 1.0f;
	state.PointSize = 1.0f;
	state.PolygonOffsetFactor = 0.0f;
	state.PolygonOffsetUnits = 1.0f;
	state.SampleCoverageValue = 1.0f;
	return state;
}

void CMaterialRendererManager::createPinkWireFrameRenderPass()
{
	const boost::intrusive_ptr<IShader> shader = createPinkWireFrameShader();
	if (!shader)
		return;
	if (!addRenderPass(shader, getPinkWireFrameRenderState()))
		return;
	// A shader without a diffuse colour parameter needs no binding, and the pass already added
	// stays as it is.
	const std::uint16_t diffuse = shader->getParameterID(ESPT_DIFFUSE_COLOR, ESS_PRIMARY, 0);
	if (diffuse == INVALID_ID)
		return;
	// Type, value type and array size are left open and are deduced from the shader parameter
	// bound below.
	const STemporaryID parameter =
		addParameterInternal(core::SSharedString(kPinkParameter), ESPT_UNKNOWN, ESPVT_UNKNOWN, 0xFFFFFFFFu, true);
	// The index relies on addRenderPass having just appended the pass: with one open pass it is 0.
	// The binding has to wait because the technique is still open.
	if (parameter)
		addDeferredBinding(parameter, static_cast<std::uint8_t>(Creation->openPasses.size() - 1), diffuse);
}

boost::intrusive_ptr<CMaterialRenderer> CMaterialRendererManager::createPinkWireFrameMaterialRenderer(const char* name)
{
	// The previous value is restored at the end, so a call made while the flag is already set does
	// not clear it early.
	const bool wasBuilding = BuildingPinkFallback;
	BuildingPinkFallback = true;
	if (beginMaterialRenderer(name, true))
	{
		beginTechnique("invalid", true);
		createPinkWireFrameRenderPass();
		// Automatic binding is off, so only the deferred colour binding, if there is one, is
		// applied.
		endTechnique(false, 0);
	}
	// Also called when begin failed: for a name already taken it answers the existing renderer's
	// id, which makes this a create-or-get.
	const std::uint16_t id = endMaterialRenderer();
	BuildingPinkFallback = wasBuilding;
	return Renderers.getValue(id);
}

} // namespace video
} // namespace lumora
