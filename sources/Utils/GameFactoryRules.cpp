/*
 * Holds the rules both model factories share: matching names, counting an effect's textures,
 * choosing the lit technique and finding renderers. The name tests and counts accept null and
 * answer false or 0, so callers can pass optional strings and effects straight in. Lookups by name
 * report a missing entry as 0xFF or 0xFFFF, which is checked before use.
 */
#include "Utils/GameFactoryRules.h"

#include <cstring>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace gamefactory
{
namespace res = lumora::res;
using lumora::collada::SEffect;
using lumora::collada::SEffectParameter;

// Matches anywhere in the text and minds case: "old_car_texture2" carries the marker
// "car_texture", "Car_Texture" does not.
bool hasMarker(const char* text, std::initializer_list<const char*> markers)
{
	if (text == nullptr)
		return false;
	for (const char* marker : markers)
		if (std::strstr(text, marker) != nullptr)
			return true;
	return false;
}

bool prefixCounts(const char* fileName, const char* prefix)
{
	if (fileName == nullptr)
		return false;
	const char* found = std::strstr(fileName, prefix);
	// The first occurrence decides. Testing for the start of the name first keeps found[-1] from
	// reading before the string.
	return found != nullptr && (found == fileName || found[-1] == '/');
}

bool anyPrefixCounts(const char* fileName, std::initializer_list<const char*> prefixes)
{
	for (const char* prefix : prefixes)
		if (prefixCounts(fileName, prefix))
			return true;
	return false;
}

namespace
{
std::uint32_t countTextures(const res::vector<SEffectParameter>& list)
{
	const SEffectParameter* parameters = res::File::table(list);
	std::uint32_t count = 0;
	for (std::int32_t i = 0; parameters != nullptr && i < list.Count; ++i)
		if (parameters[i].ParameterType == lumora::video::ESPT_TEXTURE)
			++count;
	return count;
}
} // namespace

std::uint32_t countTextureInputs(const SEffect* effect)
{
	if (effect == nullptr)
		return 0;
	// The two lists are never added up: with 2 textures among the fixed parameters and 3 among the
	// programmable ones the answer is 2. The second list counts only when the first is empty.
	if (effect->FixedParameters.Count > 0)
		return countTextures(effect->FixedParameters);
	return countTextures(effect->ProgrammableParameters);
}

void selectFogLighting(lumora::video::CMaterial& material)
{
	const boost::intrusive_ptr<lumora::video::CMaterialRenderer>& renderer = material.getMaterialRenderer();
	// A material without a renderer is treated like a renderer without the technique: it keeps its
	// current one.
	const std::uint8_t technique = renderer ? renderer->getTechniqueID("fog+lighting") : 0xFF;
	if (technique != 0xFF)
		material.setTechnique(technique);
}

boost::intrusive_ptr<lumora::video::CMaterialRenderer> effectOfContainer(lumora::video::IVideoDriver* driver,
																		 const char* fileName, const char* effectId)
{
	// The engine keeps one renderer per effect name: once built, the container need not be opened.
	lumora::video::CMaterialRendererManager* renderers = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	const std::uint16_t built = renderers != nullptr ? renderers->getId(effectId) : 0xFFFF;
	if (built != 0xFFFF)
		return renderers->getMaterialRenderer(built);
	// Reached only when no renderer of that name exists yet. The database is local to this call;
	// the caller keeps the renderer through the returned pointer.
	lumora::collada::CColladaDatabase database(fileName, &lumora::collada::CColladaDatabase::DefaultFactory);
	// A missing container fares as a missing effect: the engine's fallback renderer, not none.
	if (database.getResFile() == nullptr)
		return database.getFactory()->createMaterialRenderer(database, driver, nullptr, effectId, fileName, nullptr);
	return database.constructEffect(driver, effectId, nullptr);
}

boost::intrusive_ptr<lumora::video::CMaterialRenderer> rendererOfRecord(lumora::collada::CColladaFactory& factory,
																		const lumora::collada::CColladaDatabase& database,
																		lumora::video::IVideoDriver* driver,
																		const lumora::collada::SMaterial& material,
																		lumora::collada::CRootSceneNode* root)
{
	const auto* effect = reinterpret_cast<const SEffect*>(static_cast<std::uintptr_t>(material.Effect));
	// An effect for which the resource lookup yields no record is dropped here, before its Id is
	// read below.
	if (effect != nullptr && res::File::record(res::Ptr32<const SEffect>{material.Effect}) == nullptr)
		effect = nullptr;
	const char* url = res::File::string(material.EffectUrl);
	// Turns a reference such as "#paint" into the bare name "paint".
	if (url != nullptr && url[0] == '#')
		++url;
	// Without a URL the effect's own id serves as its name; without an effect as well, the name
	// stays null.
	if (effect != nullptr && url == nullptr)
		url = res::File::string(effect->Id);
	// A virtual call, so the renderer follows the rules of the factory passed in.
	return factory.createMaterialRenderer(database, driver, effect, url, res::File::string(material.EffectFile), root);
}
} // namespace gamefactory
