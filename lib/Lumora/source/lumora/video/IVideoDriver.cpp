/*
 * Implements the driver-independent half of rendering: it creates or borrows the managers, sends
 * materials and draws either straight to the driver or to the batcher, validates textures before
 * creation and publishes lights and fog as global parameters. A caller sets a material and then
 * draws; the batching option decides for both calls which path they take. The constructor only
 * wires up the managers, init registers the globals, and initImplementationDependentData makes the
 * buffers and streams, which clearImplementationDependentData releases again. Dynamic lights and
 * fog rely on parameter ids that follow one another, so the order of registration in init matters
 * to several other methods.
 */
#include "lumora/video/IVideoDriver.h"

#include <cstdio>
#include <cstring>

#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IShader.h"
#include "lumora/video/IShaderManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{

const char* const IVideoDriver::DynamicLightParameterNamePrefix = "DynamicLight";
// One table shared by all drivers and rewritten by each defaultAttributeMap call.
std::uint8_t IVideoDriver::DefaultAttribMap[EVA_COUNT];

// Maps each attribute to the position of its stream in the set, with 0xFF for an attribute the set
// lacks. For Color0 followed by Position, the entries are 0 and 1. The result points into the
// shared static table, so it must be used before the next call.
const std::uint8_t* IVideoDriver::defaultAttributeMap(const CVertexStreams& streams)
{
	std::memset(DefaultAttribMap, 0xFF, sizeof(DefaultAttribMap));
	std::uint8_t position = 0;
	for (const SVertexStream& stream : streams)
	{
		if (stream.Attribute < EVA_COUNT)
			DefaultAttribMap[stream.Attribute] = position;
		++position;
	}
	return DefaultAttribMap;
}

// Prefers the map given with the current material; a missing array or an empty slot for this pass
// falls back to the order of the streams. The pass must lie within the caller's array, whose
// length is not known here.
const std::uint8_t* IVideoDriver::passAttributeMap(std::uint8_t pass, const CVertexStreams& streams) const
{
	if (CurrentAttributeMap != nullptr && CurrentAttributeMap[pass])
		return CurrentAttributeMap[pass]->getTable();
	return defaultAttributeMap(streams);
}

namespace
{
const char* const kFogColorName = "FogColor";
const char* const kFogDensityName = "FogDensity";
const char* const kFogStartEndName = "FogStartEnd";
const char* const kSceneAmbientLightName = "SceneAmbientLight";
constexpr unsigned int kFogCount = 4;

// A power of two has a single bit set, so clearing the lowest one leaves 0: 64 & 63 is 0, while 48
// & 47 is 32. Zero and negative sizes fail the first test.
bool isPowerOfTwo(std::int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// The light every empty dynamic-light slot holds: black, ambient type.
boost::intrusive_ptr<CLight> makeDefaultLight()
{
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	if (!light)
		return light;
	light->ambientColor = SColorf(0, 0, 0, 0);
	light->diffuseColor = SColorf(0, 0, 0, 0);
	light->specularColor = SColorf(0, 0, 0, 0);
	light->attenuation = core::vector3d<float>(1, 0, 0);
	light->radius = 0;
	light->innerConeAngle = 0;
	light->outerConeAngle = 0;
	light->falloff = 0;
	light->type = ELT_AMBIENT;
	light->castShadows = false;
	return light;
}

void grabDriver(IVideoDriver* driver) { driver->grab(); }
void dropDriver(IVideoDriver* driver) { driver->drop(); }

// Attribute bags hold their driver through the attribute hooks (the engine core cannot see this
// class), so the hooks are in place before a driver can be handed to one.
void installDriverCounting()
{
	const io::SAttributeVideoHooks& installed = io::getAttributeVideoHooks();
	if (installed.grabDriver == &grabDriver && installed.dropDriver == &dropDriver)
		return;
	// Only the driver pair is replaced; the texture pair that ITexture installs is carried over by
	// the copy.
	io::SAttributeVideoHooks hooks = installed;
	hooks.grabDriver = &grabDriver;
	hooks.dropDriver = &dropDriver;
	io::setAttributeVideoHooks(hooks);
}

// Stem and index are joined without a separator, so "FogColor" and 2 give "FogColor2". The names
// must come out the same in init and lookUpGlobalIds, or the lookup misses. A result too long for
// the buffer is cut and still terminated.
void makeName(char* out, std::size_t size, const char* stem, unsigned int index)
{
	std::snprintf(out, size, "%s%u", stem, index);
}
} // namespace

IVideoDriver::IVideoDriver(IDevice* device, IShaderManager* shaderManager,
						   CMaterialRendererManager* materialRendererManager, CTextureManager* textureManager,
						   CGlobalMaterialParameterManager* globalParameters,
						   const boost::intrusive_ptr<CLight>& defaultLight)
	: DefaultLight(defaultLight), Device(device), ShaderManager(shaderManager),
	  MaterialRendererManager(materialRendererManager), TextureManager(textureManager), GlobalParameters(globalParameters)
{
	installDriverCounting();
	// The shader manager receives a driver that is still being built: managers the caller left out
	// do not exist yet at this point.
	if (ShaderManager)
		ShaderManager->init(this, true);
	if (!DefaultLight)
		DefaultLight = makeDefaultLight();
	// Each manager the caller did not give is made here and owned; given ones stay the caller's.
	if (MaterialRendererManager == nullptr)
	{
		OwnedMaterialRendererManager = std::make_unique<CMaterialRendererManager>(this);
		MaterialRendererManager = OwnedMaterialRendererManager.get();
		InternalFlags |= EIF_OWNS_MATERIAL_RENDERERS;
	}
	if (TextureManager == nullptr)
	{
		OwnedTextureManager = std::make_unique<CTextureManager>(this);
		TextureManager = OwnedTextureManager.get();
		// The texture and global parameter managers share this flag, so it cannot tell which of
		// them is owned. Code that needs to know tests the Owned pointers instead.
		InternalFlags |= EIF_OWNS_TEXTURES_AND_GLOBALS;
	}
	if (GlobalParameters == nullptr)
	{
		OwnedGlobalParameters = std::make_unique<CGlobalMaterialParameterManager>(this);
		GlobalParameters = OwnedGlobalParameters.get();
		InternalFlags |= EIF_OWNS_TEXTURES_AND_GLOBALS;
	}
	else
		lookUpGlobalIds();
}

// Releases by hand, in a fixed order, what the driver owns. Managers borrowed from the caller are
// left alone, since only the Owned pointers are reset.
IVideoDriver::~IVideoDriver()
{
	// The bakers' batch materials hold this driver's shaders: released first, the managers free them.
	releaseBatchBakersOf(this);
	OwnedMaterialRendererManager.reset();
	OwnedTextureManager.reset();
	if (OwnedGlobalParameters)
	{
		// Values hold light references; they go before the manager (normally done already by
		// clearImplementationDependentData).
		OwnedGlobalParameters->clearParameters();
		OwnedGlobalParameters.reset();
	}
	for (auto& map : ForceCommitAttributeMaps)
		map.reset();
	ForceCommitStreams.reset();
	BatchBaker.reset();
	BatchMaterial.reset();
	releaseLastBatchedMaterial();
	AppendBuffers.clear();
	CurrentAppendBuffer = nullptr;
	ShaderManager.reset();
	RenderTargets.clear();
	DynamicLights.clear();
	ProcessBufferPool.clear();
	AuxVertexBuffer.reset();
	AuxColorBuffer.reset();
	AuxIndexBuffer.reset();
	LineStreams.reset();
	ListStreams.reset();
	QuadStreams.reset();
	DefaultLight.reset();
}

// Finds the ids in a manager that the caller supplied and that may already have been filled by an
// earlier init. If the first light is absent the other ids are not looked up, and init must
// register them.
void IVideoDriver::lookUpGlobalIds()
{
	char name[64];
	makeName(name, sizeof(name), DynamicLightParameterNamePrefix, 0);
	FirstDynamicLightId = GlobalParameters->getId(name);
	if (FirstDynamicLightId == INVALID_ID)
		return;
	for (unsigned int i = 0; i < kFogCount; ++i)
	{
		makeName(name, sizeof(name), kFogColorName, i);
		FogColorIds[i] = GlobalParameters->getId(name);
	}
	SceneAmbientLightId = GlobalParameters->getId(kSceneAmbientLightName);
}

void IVideoDriver::init(unsigned short hardwareLights, unsigned short dynamicLightSlots, unsigned char stencilBits)
{
	HardwareLightCount = hardwareLights;
	DynamicLightSlots = dynamicLightSlots;
	StencilBits = stencilBits;
	CGlobalMaterialParameterManager& globals = *GlobalParameters;
	char name[64];

	// Slots are registered back to back because addDynamicLight finds slot n as
	// FirstDynamicLightId + n. With no slots the first id keeps its previous value.
	for (unsigned int slot = 0; slot < dynamicLightSlots; ++slot)
	{
		makeName(name, sizeof(name), DynamicLightParameterNamePrefix, slot);
		const unsigned short id = globals.addParameter(name, ESPT_LIGHT, ESPVT_LIGHT, 1, static_cast<std::uint8_t>(slot));
		// This internal reference is given back by dropInternal in
		// clearImplementationDependentData; the two loops must cover the same ids.
		globals.grabInternal(id);
		globals.setParameter(id, 0, DefaultLight);
		if (slot == 0)
			FirstDynamicLightId = id;
	}

	SceneAmbientLightId = globals.addParameter(kSceneAmbientLightName, ESPT_SCENE_AMBIENT_LIGHT, ESPVT_COLORF, 1, 255);
	globals.grabInternal(SceneAmbientLightId);

	// Each fog takes three ids in the order colour, density, start-end, and only the colour id is
	// kept. If that is 20, the cleanup expects density at 21 and start-end at 22, so no other
	// parameter may be registered in between.
	for (unsigned int fog = 0; fog < kFogCount; ++fog)
	{
		makeName(name, sizeof(name), kFogColorName, fog);
		const unsigned short colorId = globals.addParameter(name, ESPT_FOG_COLOR, ESPVT_COLOR, 1, 255);
		globals.grabInternal(colorId);
		SColor color(0);
		color.setRed(255);
		color.setGreen(0);
		color.setBlue(128);
		color.setAlpha(255);
		globals.setParameter(colorId, 0, color);

		makeName(name, sizeof(name), kFogDensityName, fog);
		const unsigned short densityId = globals.addParameter(name, ESPT_FOG_DENSITY, ESPVT_FLOAT, 1, 255);
		globals.grabInternal(densityId);
		globals.setParameter(densityId, 0, 1.0f);

		makeName(name, sizeof(name), kFogStartEndName, fog);
		const unsigned short startEndId = globals.addParameter(name, ESPT_FOG_START_END, ESPVT_FLOAT2, 1, 255);
		globals.grabInternal(startEndId);
		globals.setParameter(startEndId, 0, core::vector2d<float>(0.0f, 1.0f));

		FogColorIds[fog] = colorId;
	}
}

// Resets the counters that countDraw raises during the frame; without this call the next endScene
// would register the sums of several frames.
bool IVideoDriver::beginScene()
{
	PrimitivesDrawn = 0;
	DrawCalls = 0;
	DrawCalls2D = 0;
	TextureBinds = 0;
	return true;
}

bool IVideoDriver::endScene()
{
	FPSCounter.registerFrame(os::Timer::getRealTime(), PrimitivesDrawn, DrawCalls, DrawCalls2D, TextureBinds);
	return true;
}

// Primitives of 2D and 3D draws go into one total, while the number of calls is kept apart for
// each kind.
void IVideoDriver::countDraw(const CPrimitiveStream& primitives, bool is2D)
{
	PrimitivesDrawn += primitives.getPrimitiveCount();
	if (is2D)
		++DrawCalls2D;
	else
		++DrawCalls;
}

// Reads what endScene registered, not the running count of the frame being drawn. 0 selects the
// latest figure, 1 the average and every other value the total.
std::uint32_t IVideoDriver::getPrimitiveCountDrawn(unsigned int which) const
{
	if (which == 0)
		return FPSCounter.getPrimitive();
	if (which == 1)
		return FPSCounter.getPrimitiveAverage();
	return FPSCounter.getPrimitiveTotal();
}

void IVideoDriver::setOption(unsigned int bits, bool on)
{
	if (on)
	{
		Options |= bits;
		return;
	}
	// The bit is cleared before the flush, so a draw() made meanwhile goes to drawImpl instead of
	// being appended again.
	Options &= ~bits;
	// Nothing may stay pending once batching is off.
	if (bits & EVDO_BATCHING)
		flush();
}

// The method keeps no pointer to the new binding, so the caller takes ownership.
CDriverBinding* IVideoDriver::createBinding()
{
	return new CDriverBinding(this);
}

// With batching on, the draw is handed to appendBatch and may reach the device only at a later
// flush; otherwise drawImpl runs at once. An empty index range returns false on both paths.
bool IVideoDriver::draw(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
						CDriverBinding** binding, const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer)
{
	if (primitives.IndexCount == 0)
		return false;
	if (Options & EVDO_BATCHING)
		return appendBatch(streams, primitives, binding);
	return drawImpl(streams, primitives, binding);
}

void IVideoDriver::setMaterial(const boost::intrusive_ptr<CMaterial>& material, unsigned char technique,
							   const boost::intrusive_ptr<CVertexAttributeMap>* attributeMap)
{
	if (Options & EVDO_BATCHING)
	{
		setBatchedMaterial(material, technique, attributeMap);
		return;
	}
	// A baker left over from batching does not belong to a material that is set directly, so it is
	// released first.
	BatchBaker.reset();
	// A null material clears only the current selection. The committed pair stays, so setting the
	// same unchanged material again can still take the short path in commitMaterial.
	if (!material)
	{
		CurrentMaterial = nullptr;
		CurrentTechnique = 0xFF;
		CurrentAttributeMap = attributeMap;
		return;
	}
	commitMaterial(material.get(), technique, attributeMap);
}

// Two records are kept: Current names what the next draw uses, Committed what was last sent
// through commitCurrentMaterial. Comparing them saves sending an unchanged material again. The
// attribute map array is stored as a plain pointer, so it must outlive its use by later draws.
void IVideoDriver::commitMaterial(CMaterial* material, unsigned char technique,
								  const boost::intrusive_ptr<CVertexAttributeMap>* attributeMap)
{
	CurrentMaterial = material;
	CurrentTechnique = technique;
	CurrentAttributeMap = attributeMap;
	CMaterialRenderer* renderer = material->getMaterialRenderer().get();
	const std::uint8_t mapped = material->getTechnique();
	const CMaterial::SStateWithoutRenderState& state = material->getState();
	if (material == CommittedMaterial && !(state.parametersDirtyMask & (1u << mapped)) &&
		technique == CommittedTechnique)
	{
		// Same material, nothing changed: only the per-draw part may need applying again.
		if (technique < renderer->getTechniqueCount())
		{
			const STechnique& t = renderer->getTechnique(technique);
			// A technique with several passes, or one whose single pass changed its render state,
			// is applied again even though the parameters are the same.
			if (t.passCount > 1 || t.passes[0].renderStateChanged)
				commitMaterialRenderer(renderer);
		}
		return;
	}
	commitCurrentMaterial();
	CommittedMaterial = material;
	CommittedTechnique = technique;
	// The masks below are built from an 8-bit value, so a technique of 8 or more has no bit to
	// clear and no hash to refresh.
	if (technique >= 8)
		return;
	const std::uint8_t bit = static_cast<std::uint8_t>(1u << technique);
	// The state is a reference into the material, so the hash bit is read before
	// clearParametersDirty can alter it.
	const bool hashStale = (state.hashDirtyMask & bit) != 0;
	material->clearParametersDirty(technique);
	// The range of the mapped technique is tested before it is used as an index. Only a technique
	// with exactly one pass gets its hash refreshed here.
	if (hashStale && mapped < renderer->getTechniqueCount() && renderer->getTechnique(mapped).passCount == 1 &&
		technique < renderer->getTechniqueCount())
		material->updateParametersHashCode(technique);
}

// Makes the driver take a texture now by drawing a single point with it, then puts the previous
// material back. It does nothing unless initImplementationDependentData managed to build the
// point's streams and set the option.
void IVideoDriver::forceCommitTexture(const boost::intrusive_ptr<ITexture>& texture)
{
	if (!(Options & EVDO_FORCE_COMMIT_TEXTURE) || !texture)
		return;
	// With batching on, the point would only be appended and the texture not committed. Switching
	// it off also flushes the draws already waiting, so they keep their place before this one.
	const bool batching = (Options & EVDO_BATCHING) != 0;
	if (batching)
		setOption(EVDO_BATCHING, false);

	const std::uint16_t id = MaterialRendererManager->createMaterialRenderer(EMT_FORCE_COMMIT_TEXTURE);
	boost::intrusive_ptr<CMaterial> instance = MaterialRendererManager->getMaterialInstance(id, true);
	// The texture type serves both as the parameter index and as the technique index, so this
	// material must keep its parameters and techniques in the order of the texture types.
	const std::uint16_t type = static_cast<std::uint16_t>(texture->getType());
	if (instance && instance->setParameter(type, 0, texture))
	{
		CMaterial* savedMaterial = CurrentMaterial;
		const unsigned char savedTechnique = CurrentTechnique;
		const boost::intrusive_ptr<CVertexAttributeMap>* savedMap = CurrentAttributeMap;

		// Going through commitMaterial rather than setMaterial leaves the batch baker untouched.
		commitMaterial(instance.get(), static_cast<unsigned char>(type), &ForceCommitAttributeMaps[0]);
		draw(ForceCommitStreams, CPrimitiveStream(nullptr, 0, 1, 0, 1, EIT_NONE, EPT_POINTS), nullptr, nullptr);
		// The instance can outlive this call, so its parameter is emptied; otherwise it would go
		// on holding a reference to the texture.
		instance->setParameter(type, 0, boost::intrusive_ptr<ITexture>());

		// The forced draw replaced the committed material, so the earlier one must be committed
		// again and not just pointed to.
		if (savedMaterial)
			commitMaterial(savedMaterial, savedTechnique, savedMap);
		else
		{
			CurrentMaterial = nullptr;
			CurrentTechnique = savedTechnique;
			CurrentAttributeMap = savedMap;
		}
	}
	else
		os::Printer::log("Force commit of a texture without its material", texture->getName().c_str(), ELL_WARNING);

	if (batching)
		setOption(EVDO_BATCHING, true);
}

// The driver keeps plain pointers to materials. Without this, a new material allocated at the same
// address could pass for the committed one and never be sent.
void IVideoDriver::onMaterialDestroyed(CMaterial* material)
{
	if (material == CurrentMaterial)
	{
		CurrentMaterial = nullptr;
		CurrentAttributeMap = nullptr;
		CurrentTechnique = 0xFF;
	}
	if (material == CommittedMaterial)
	{
		CommittedMaterial = nullptr;
		CommittedTechnique = 0xFF;
	}
}

// Keeps CurrentShader from pointing at a shader that no longer exists.
void IVideoDriver::onShaderDestroyed(IShader* shader)
{
	if (shader == CurrentShader)
		CurrentShader = nullptr;
}

// Checks the description against the driver's features before createTextureImpl sees it. Each
// failed check logs its reason and returns null, so callers must expect null.
boost::intrusive_ptr<ITexture> IVideoDriver::createTexture(const char* name, const STextureDesc& desc)
{
	const char* shown = name != nullptr ? name : "";
	// The range is tested before the shift. Type 0 selects the 2D feature bit and each following
	// type the next bit up; a type out of range yields 0 and is refused.
	const std::uint32_t typeBit = desc.Type >= 0 && desc.Type < ETT_COUNT ? (EVDF_TEXTURE_2D << desc.Type) : 0;
	if (typeBit == 0 || !(FeatureFlags & typeBit))
	{
		os::Printer::logf(ELL_ERROR, "adding texture %s: %s type not supported", shown, getTextureTypeName(desc.Type));
		return nullptr;
	}
	const std::uint32_t depth = static_cast<std::uint32_t>(desc.Depth);
	if (desc.Width <= 0 || desc.Height <= 0 || desc.Depth <= 0)
	{
		os::Printer::logf(ELL_ERROR, "adding texture %s: null dimension not supported (provided: %dx%dx%u)", shown,
						  desc.Width, desc.Height, depth);
		return nullptr;
	}
	const bool is3D = desc.Type == ETT_3D;
	// Depth takes part only for 3D textures; for other types width and height alone must match.
	if (!(FeatureFlags & EVDF_NON_SQUARE_TEXTURES) && (desc.Width != desc.Height || (is3D && desc.Depth != desc.Width)))
	{
		os::Printer::logf(ELL_ERROR, "adding texture %s: non square dimension not supported (provided: %dx%dx%u)",
						  shown, desc.Width, desc.Height, depth);
		return nullptr;
	}
	// Rectangle textures are exempt from the power-of-two rule.
	if (desc.Type != ETT_RECTANGLE && !(FeatureFlags & EVDF_NPOT_TEXTURES) &&
		(!isPowerOfTwo(desc.Width) || !isPowerOfTwo(desc.Height) || (is3D && !isPowerOfTwo(desc.Depth))))
	{
		os::Printer::logf(ELL_ERROR,
						  "adding texture %s: non power-of-two dimension not supported (provided: %dx%dx%u)", shown,
						  desc.Width, desc.Height, depth);
		return nullptr;
	}
	const pixel_format::SPixelFormatDesc& format = pixel_format::getDesc(desc.Format);
	// A block size of 0 counts as 1, which keeps the remainders below from dividing by zero. With
	// blocks 4 wide, a width of 130 leaves 2 and is refused, while 128 passes.
	const std::uint32_t bw = format.BlockWidth != 0 ? format.BlockWidth : 1;
	const std::uint32_t bh = format.BlockHeight != 0 ? format.BlockHeight : 1;
	const std::uint32_t bd = format.BlockDepth != 0 ? format.BlockDepth : 1;
	if (static_cast<std::uint32_t>(desc.Width) % bw != 0 || static_cast<std::uint32_t>(desc.Height) % bh != 0 ||
		depth % bd != 0)
	{
		os::Printer::logf(ELL_ERROR,
						  "adding texture %s: texture size is not a multiple of its pixel format's (%s) block size (%ux%ux%u)",
						  shown, getPixelFormatName(desc.Format), format.BlockWidth, format.BlockHeight,
						  format.BlockDepth);
		return nullptr;
	}
	return createTextureImpl(shown, desc);
}

// Users are released before what they use: material instances hold textures as parameters, so a
// texture may become unused only after the materials are gone. Clearing textures first would leave
// those behind until the next call.
void IVideoDriver::removeUnused()
{
	if (Device != nullptr && Device->get2DDriver() != nullptr)
		Device->get2DDriver()->freeTextures();
	MaterialRendererManager->removeAllBatchBaker();
	MaterialRendererManager->clearUnusedInstances();
	MaterialRendererManager->removeAll(false);
	TextureManager->clearPlaceHolders();
	TextureManager->removeAll(false);
}

// Puts the light into the next free slot: with the first id at 5 and two lights active, the third
// goes to id 7. Once all slots are taken, or before any are registered, the light is silently
// ignored.
void IVideoDriver::addDynamicLight(const boost::intrusive_ptr<CLight>& light)
{
	if (DynamicLightCount >= DynamicLightSlots || FirstDynamicLightId == INVALID_ID)
		return;
	GlobalParameters->setParameter(static_cast<unsigned short>(FirstDynamicLightId + DynamicLightCount), 0, light);
	DynamicLights.push_back(light);
	++DynamicLightCount;
}

const boost::intrusive_ptr<CLight>& IVideoDriver::getDynamicLight(unsigned short index) const
{
	// The method returns a reference, so an index out of range needs a null pointer that outlives
	// the call. A reference to a real light holds only until the light list changes.
	static const boost::intrusive_ptr<CLight> noLight;
	if (index >= DynamicLightCount)
		return noLight;
	return DynamicLights[index];
}

// Used slots go back to the default light, so materials read black and the parameters let go of
// the old lights. Slots beyond the count were not given a light by addDynamicLight and need no
// reset.
void IVideoDriver::deleteAllDynamicLights()
{
	for (unsigned short i = 0; i < DynamicLightCount; ++i)
		GlobalParameters->setParameter(static_cast<unsigned short>(FirstDynamicLightId + i), 0, DefaultLight);
	DynamicLights.clear();
	DynamicLightCount = 0;
}

void IVideoDriver::initImplementationDependentData()
{
	// The shared buffers start with zero bytes.
	ProcessBufferPool.push_back(createBuffer(EBT_VERTEX, EBU_CLIENT, 0, nullptr, true));
	AuxVertexBuffer = createBuffer(EBT_VERTEX, EBU_CLIENT, 0, nullptr, true);
	AuxColorBuffer = createBuffer(EBT_VERTEX, EBU_CLIENT, 0, nullptr, true);
	AuxIndexBuffer = createBuffer(EBT_INDEX, EBU_CLIENT, 0, nullptr, true);

	if (FeatureFlags & EVDF_NEEDS_FORCE_COMMIT)
	{
		// The single vertex is three zero floats, 12 bytes.
		std::uint8_t* position = new std::uint8_t[12]();
		boost::intrusive_ptr<IBuffer> buffer = createBuffer(EBT_VERTEX, EBU_STATIC, 12, position, true);
		if (buffer)
		{
			// A buffer the driver already holds in its current state is not bound again.
			const bool clean = buffer->hasFlag(EBUF_IN_DRIVER) && !buffer->hasFlag(EBUF_DIRTY);
			if (!clean && buffer->getUsage() != EBU_CLIENT)
				buffer->bind(true);
			ForceCommitStreams = CVertexStreams::allocate(0);
			ForceCommitStreams->setupStreams(buffer, 0xFFFFFFFFu);
			ForceCommitStreams->setVertexCount(1);
			const std::uint8_t pairs[4] = {0, 0, 1, 0};
			boost::intrusive_ptr<CVertexAttributeMap> map = new CVertexAttributeMap(ForceCommitStreams, 2, pairs, true);
			// All slots share one map, so every pass of the forced draw finds the same table.
			for (auto& slot : ForceCommitAttributeMaps)
				slot = map;
			// The option is set last and only if the buffer was made, so forceCommitTexture cannot
			// run without its streams.
			setOption(EVDO_FORCE_COMMIT_TEXTURE, true);
		}
	}

	// Line set: Color0 (0, unsigned byte, 4) and Position (4, float, 3), 16 bytes a vertex. List set:
	// positions (12 bytes) and colours (4 bytes) in buffers of their own. Quad set: TexCoord0 (0,
	// float, 2), Color0 (8, unsigned byte, 4), Position (12, float, 3), 24 bytes a vertex.
	struct SLayout
	{
		E_VERTEX_ATTRIBUTE Attribute;
		IBuffer* Buffer;
		std::uint32_t Offset;
		std::uint16_t ValueType;
		std::uint16_t Components;
		std::uint16_t Stride;
	};
	auto layOut = [](const boost::intrusive_ptr<CVertexStreams>& set, std::initializer_list<SLayout> layout) {
		if (!set)
			return;
		for (const SLayout& l : layout)
		{
			SVertexStream* stream = set->getStream(l.Attribute);
			// An attribute missing from the set, or a buffer that could not be created, is skipped
			// and the rest is still laid out.
			if (stream == set->end() || l.Buffer == nullptr)
				continue;
			stream->Buffer = l.Buffer;
			stream->Offset = l.Offset;
			stream->ValueType = l.ValueType;
			stream->ComponentCount = l.Components;
			stream->Stride = l.Stride;
		}
		// The states are refreshed once, after all streams of the set have their final buffers and
		// formats.
		set->updateStates(false);
	};
	LineStreams = CVertexStreams::allocate(0, 1u << EVA_COLOR0);
	// All three sets read AuxVertexBuffer but with strides of 16, 12 and 24 bytes, so its content
	// fits only one of them at a time and must be written anew when the kind of draw changes.
	layOut(LineStreams, {{EVA_COLOR0, AuxVertexBuffer.get(), 0, EVAVT_UBYTE, 4, 16},
						 {EVA_POSITION, AuxVertexBuffer.get(), 4, EVAVT_FLOAT, 3, 16}});
	ListStreams = CVertexStreams::allocate(0, 1u << EVA_COLOR0);
	layOut(ListStreams, {{EVA_POSITION, AuxVertexBuffer.get(), 0, EVAVT_FLOAT, 3, 12},
						 {EVA_COLOR0, AuxColorBuffer.get(), 0, EVAVT_UBYTE, 4, 4}});
	QuadStreams = CVertexStreams::allocate(1, 1u << EVA_COLOR0);
	layOut(QuadStreams, {{EVA_TEXCOORD0, AuxVertexBuffer.get(), 0, EVAVT_FLOAT, 2, 24},
						 {EVA_COLOR0, AuxVertexBuffer.get(), 8, EVAVT_UBYTE, 4, 24},
						 {EVA_POSITION, AuxVertexBuffer.get(), 12, EVAVT_FLOAT, 3, 24}});

	// Two append buffers for batching, of the sizes of the device's creation settings.
	std::uint32_t vertexBytes = 0, indexBytes = 0;
	CBatchDriver::getAppendBufferSizes(this, vertexBytes, indexBytes);
	for (int k = 0; k < 2; ++k)
		AppendBuffers.push_back(new scene::CAppendMeshBuffer(vertexBytes, indexBytes, this, EBU_CLIENT, 0xFFFFFFFFu));
	CurrentAppendBufferIndex = 0;
	// A plain pointer into AppendBuffers, which owns the object; it must be changed together with
	// the list and the index.
	CurrentAppendBuffer = AppendBuffers.front().get();
}

// Undoes initImplementationDependentData and the internal references taken in init. The streams go
// along with the buffers they read, since either one could otherwise keep the other's data in use.
void IVideoDriver::clearImplementationDependentData()
{
	ForceCommitStreams.reset();
	for (auto& map : ForceCommitAttributeMaps)
		map.reset();
	LineStreams.reset();
	ListStreams.reset();
	QuadStreams.reset();
	AuxVertexBuffer.reset();
	AuxColorBuffer.reset();
	AuxIndexBuffer.reset();
	// The current pointer goes with them: a later flush must not reach a freed buffer.
	AppendBuffers.clear();
	CurrentAppendBuffer = nullptr;
	BatchMaterial.reset();
	releaseLastBatchedMaterial();

	// One flag stands for both managers: each is cleared only when it is the driver's own.
	if (OwnedGlobalParameters && FirstDynamicLightId != INVALID_ID)
	{
		// Runs over all slots, not just the lights in use, because init took a reference for each
		// of them.
		for (unsigned short i = 0; i < DynamicLightSlots; ++i)
			GlobalParameters->dropInternal(static_cast<unsigned short>(FirstDynamicLightId + i));
		// The invalid id makes a second call skip this block and makes addDynamicLight ignore
		// further lights.
		FirstDynamicLightId = INVALID_ID;
		GlobalParameters->dropInternal(SceneAmbientLightId);
		SceneAmbientLightId = INVALID_ID;
		for (unsigned short& fogId : FogColorIds)
		{
			// Colour, density and start-end follow one another, so a colour id of 20 releases 20,
			// 21 and 22.
			for (unsigned short k = 0; k < 3; ++k)
				GlobalParameters->dropInternal(static_cast<unsigned short>(fogId + k));
			fogId = INVALID_ID;
		}
		GlobalParameters->clearParameters();
	}
	// A texture manager borrowed from the caller may still serve others, so only an owned one is
	// cleared.
	if (OwnedTextureManager)
		OwnedTextureManager->clearDriverSpecificResources();
	ShaderManager->clearDriverSpecificResources();
}

} // namespace video
} // namespace lumora
