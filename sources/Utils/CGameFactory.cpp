/*
 * Builds the parts of a game model by letting the engine's factory work and then adjusting its
 * result, or by putting something else in its place. The file name first decides whether a model
 * comes here at all; the create methods then pick their special cases from markers in effect and
 * geometry names. A loader has to set mainModel before the load, because createMaterial reads it
 * for each material it builds. The performance switch and sceneLighting turn parts of the
 * treatment off. The world material cache is defined here too, but CWorldFactory fills it.
 */
#include "Utils/CGameFactory.h"

#include <cstring>

#include "Core/AppGlobals.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/CDamageMorphingMesh.h"
#include "Utils/GameFactoryRules.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/EffectParameterValues.h"
#include "lumora/collada/IMesh.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

using namespace lumora;

std::map<SWorldMaterialKey, boost::intrusive_ptr<video::CMaterial>> worldMaterialCache;

// Only the map's references go: a material still held elsewhere lives on, but the next world
// material with the same key is built anew.
void clearWorldMaterialCache() { worldMaterialCache.clear(); }

namespace
{
// Performance-profile switch 1 turns the game's own materials off on weak devices.
bool plainMaterials() { return gPerformanceProfile.switches[1]; }

// Compares by pointer over every element of every sampler parameter, whatever the sampler kind,
// since a texture may sit in any array slot.
bool holdsTexture(const video::CMaterial& material, const video::ITexture* texture)
{
	const video::SShaderParameterDef* defs = material.getParameterDefinitions();
	for (std::uint16_t id = 0; defs != nullptr && id < material.getParameterDefinitionCount(); ++id)
	{
		const std::uint8_t type = defs[id].ValueType;
		if (type != video::ESPVT_SAMPLER2D && type != video::ESPVT_SAMPLER3D && type != video::ESPVT_SAMPLERCUBE &&
			type != video::ESPVT_SAMPLERRECT)
			continue;
		for (std::uint32_t i = 0; i < defs[id].ArraySize; ++i)
		{
			// A fresh pointer for each element, so a texture read earlier can't be mistaken for
			// this element's.
			boost::intrusive_ptr<video::ITexture> held;
			if (material.getParameter(id, i, held) && held.get() == texture)
				return true;
		}
	}
	return false;
}

// Textures the record names that the built material did not take are handed back to the texture
// manager, which unregisters one only when nothing but its registry holds it.
void releaseUntakenTextures(video::IVideoDriver* driver, const collada::SMaterial& record,
							const video::CMaterial& material)
{
	// Without a driver there is no texture manager, and the null pointer ends the loop below
	// before its first round.
	video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	const collada::SMaterialParameter* parameters = res::File::table(record.Parameters);
	for (std::int32_t p = 0; textures != nullptr && parameters != nullptr && p < record.Parameters.Count; ++p)
	{
		if (parameters[p].ValueType != collada::EEVC_SAMPLER2D)
			continue;
		const collada::SValueRecord values = collada::SValueRecord::of(parameters[p]);
		for (std::uint32_t i = 0; i < values.Count; ++i)
		{
			video::ITexture* texture = collada::getSamplerTexture(values, i);
			// Held by the registry and the container's image record, and by nothing else.
			if (texture != nullptr && texture->getReferenceCount() <= 2 && !holdsTexture(material, texture))
				textures->removeTexture(texture);
		}
	}
}

// Sets the first parameter of the given type; a renderer without one (id 0xFFFF) leaves the
// material as it is.
void setFirstColor(video::CMaterial& material, video::E_SHADER_PARAMETER_TYPE type, std::uint32_t word)
{
	const std::uint16_t id = material.getMaterialRenderer()->getParameterID(type, 0);
	if (id != 0xFFFF)
		material.setParameterCvt(id, 0, video::SColor(word));
}

// The second vertex stream of a car body moves into a tightly packed buffer of its own; the copy
// moves the stream's real element size.
void repackCarBodyStream(video::IVideoDriver* driver, collada::IMesh& mesh, const char* name)
{
	// Only the first mesh buffer is treated. Holding it here keeps the raw streams pointer below
	// valid to the end of the function.
	const boost::intrusive_ptr<scene::CMeshBuffer> meshBuffer = mesh.getMeshBufferCount() > 0 ? mesh.getMeshBuffer(0) : nullptr;
	video::CVertexStreams* streams = meshBuffer ? meshBuffer->getVertexStreams().get() : nullptr;
	if (streams == nullptr || streams->getStreamCount() < 2 || driver == nullptr)
		return;
	// A reference, so the assignments at the end change the mesh's own stream.
	video::SVertexStream& stream = streams->begin()[1];
	const std::uint32_t vertexCount = streams->getVertexCount();
	const std::uint32_t element = stream.getVertexBytes();
	const std::uint32_t step = stream.getStep();
	const boost::intrusive_ptr<video::IBuffer> old = stream.Buffer;
	// Data built stream by stream already gives each stream a packed buffer of its own (the stream
	// set then counts no vertices): there is nothing to move.
	if (old && stream.Offset == 0 && step == element && old != streams->begin()[0].Buffer)
		return;
	// End of the last vertex's data in the old buffer. The last vertex needs only its element, not
	// a whole step: offset 12, 100 vertices, step 32 and element 8 give 12 + 99 * 32 + 8 = 3188
	// bytes. The 64-bit sum can't wrap and slip past the size check.
	const std::uint64_t reach =
		vertexCount == 0 ? 0 : std::uint64_t(stream.Offset) + std::uint64_t(vertexCount - 1) * step + element;
	if (!old || element == 0 || vertexCount == 0 || reach > old->getSize())
	{
		os::Printer::logf(ELL_WARNING, "Car body \"%s\": its second vertex stream does not fit its buffer; left as built",
						  name);
		return;
	}
	const auto* source = static_cast<const std::uint8_t*>(old->map(video::EBMA_READ_WRITE));
	if (source == nullptr)
		return;
	const std::uint32_t size = vertexCount * element;
	auto* storage = new std::uint8_t[size];
	const boost::intrusive_ptr<video::IBuffer> packed =
		driver->createBuffer(video::EBT_VERTEX, old->getUsage(), size, storage, true);
	void* target = packed ? packed->map(video::EBMA_CPU_WRITE) : nullptr;
	// The stream has not been touched yet, so giving up here leaves the mesh as built. The array
	// is freed here only when no buffer was made to take it.
	if (target == nullptr)
	{
		old->unmap();
		if (!packed)
			delete[] storage;
		else
			packed->unmap();
		return;
	}
	auto* out = static_cast<std::uint8_t*>(target);
	// Gathers the elements without the gaps between them: with step 32 and element 8, vertex 3
	// moves from stream.Offset + 96 to byte 24.
	for (std::uint32_t v = 0; v < vertexCount; ++v)
		std::memcpy(out + v * element, source + stream.Offset + std::size_t(v) * step, element);
	old->unmap();
	// The stream is switched over only after the copy is complete. Buffer, offset and stride must
	// change together, as the old offset and stride don't describe the packed data.
	stream.Buffer = packed;
	stream.Offset = 0;
	stream.Stride = static_cast<std::uint16_t>(element);
	streams->updateHomogeneityInternal(false);
	packed->unmap();
}
} // namespace

CGameFactory* CGameFactory::getInstance()
{
	static CGameFactory instance;
	return &instance;
}

collada::CColladaFactory* CGameFactory::getFactoryForFile(const char* fileName)
{
	// For example, "data/car_a.bdae" gets this factory, while "data/oldcar_a.bdae" does not,
	// because its "car_" follows neither a '/' nor the start of the name.
	if (gamefactory::anyPrefixCounts(fileName, {"car_", "char_", "boat_", "bike_", "heli_", "gun_", "metro_"}))
		return getInstance();
	return nullptr;
}

bool CGameFactory::isMainModelFile(const char* fileName)
{
	// Narrower than getFactoryForFile: guns, the metro and characters other than "char_main_" use
	// this factory without counting as main models.
	return gamefactory::anyPrefixCounts(fileName, {"car_", "boat_", "bike_", "heli_", "char_main_"});
}

boost::intrusive_ptr<video::CMaterialRenderer> CGameFactory::createMaterialRenderer(
	const collada::CColladaDatabase& database, video::IVideoDriver* driver, const collada::SEffect* effect,
	const char* effectName, const char* fileName, collada::CRootSceneNode* root)
{
	// The null test must come before effect->Id is read. A marker in either the effect's id or the
	// name passed in is enough.
	const bool reflective = !plainMaterials() && effect != nullptr &&
							(gamefactory::hasMarker(res::File::string(effect->Id), {"car_texture", "char_velko"}) ||
							 gamefactory::hasMarker(effectName, {"car_texture", "char_velko"}));
	// An effect that isn't reflective counts as 0 inputs and so falls through to the engine's
	// renderer, as does a reflective one with 1 or 4 textures.
	const std::uint32_t inputs = reflective ? gamefactory::countTextureInputs(effect) : 0;
	if (inputs == 2 || inputs == 3)
		return gamefactory::effectOfContainer(driver, "./car_env_mat_iphone3g.bdae", "CarEnvMap");
	return CColladaFactory::createMaterialRenderer(database, driver, effect, effectName, fileName, root);
}

boost::intrusive_ptr<video::CMaterial> CGameFactory::createMaterial(const collada::CColladaDatabase& database,
																	video::IVideoDriver* driver,
																	const collada::SMaterial* material,
																	collada::CRootSceneNode* root)
{
	boost::intrusive_ptr<video::CMaterial> built = CColladaFactory::createMaterial(database, driver, material, root);
	// With scene lighting off the engine's material goes out unchanged: no technique, no fixed
	// colours and no texture release.
	if (!built || !built->getMaterialRenderer() || !sceneLighting)
		return built;
	gamefactory::selectFogLighting(*built);
	if (mainModel && !plainMaterials())
	{
		// All four bytes of each word are equal, so the channel order doesn't matter: 0x96 is 150
		// of 255, 0x32 is 50.
		setFirstColor(*built, video::ESPT_DIFFUSE_COLOR, 0x96969696u);
		setFirstColor(*built, video::ESPT_AMBIENT_COLOR, 0x96969696u);
		setFirstColor(*built, video::ESPT_EMISSION_COLOR, 0x32323232u);
		setFirstColor(*built, video::ESPT_SPECULAR_COLOR, 0xFFFFFFFFu);
	}
	// Has to follow the build, since the textures the finished material holds decide which ones
	// may go.
	releaseUntakenTextures(driver, *material, *built);
	return built;
}

boost::intrusive_ptr<collada::IMesh> CGameFactory::createGeometry(const collada::CColladaDatabase& database,
																  video::IVideoDriver* driver, collada::SGeometry* geometry)
{
	boost::intrusive_ptr<collada::IMesh> mesh = CColladaFactory::createGeometry(database, driver, geometry);
	// A null name is fine here: hasMarker answers false for it, so repacking is skipped.
	const char* name = geometry != nullptr ? res::File::string(geometry->Id) : nullptr;
	if (mesh && gamefactory::hasMarker(name, {"car_body"}))
		repackCarBodyStream(driver, *mesh, name);
	return mesh;
}

boost::intrusive_ptr<collada::IMesh> CGameFactory::createMorph(const collada::CColladaDatabase& database,
															   video::IVideoDriver* driver, collada::SController* controller,
															   collada::CRootSceneNode* root)
{
	if (controller == nullptr)
		return nullptr;
	// The smart pointer owns the morph from the start, so one rejected below for lacking a base is
	// released on return.
	boost::intrusive_ptr<CDamageMorphingMesh> morph = new CDamageMorphingMesh(database, driver, *controller, root);
	morph->changed = true;
	// Everything a morph does reaches its base: one without is not built.
	return morph->getBase() != nullptr ? morph : nullptr;
}

collada::CRootSceneNode* CGameFactory::createScene(const collada::CColladaDatabase& database)
{
	return CColladaFactory::createScene(database);
}

void CGameFactory::releaseCachedModels()
{
	// Dropping the reference destroys an object only if the slot was its last holder; the slots
	// themselves stay usable.
	for (auto& model : cachedModels)
		model = nullptr;
	for (auto& object : cachedObjects)
		object = nullptr;
}

void CGameFactory::clearNameMap() { nameMap.clear(); }
