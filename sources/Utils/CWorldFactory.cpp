/*
 * Gives world geometry shared, alpha-tested materials. For each material record it works out a key
 * from the textures and the renderer, returns the cached material if there is one, and otherwise
 * builds, adjusts and stores a new one. The renderer is found through this factory's own
 * createMaterialRenderer, so the choice between "AlphaTest" and the engine's renderer is already
 * part of the key. cityBatchLoading and sceneLighting, set outside, influence the result.
 */
#include "Utils/CWorldFactory.h"

#include "Core/AppGlobals.h"
#include "Utils/CGameFactory.h"
#include "Utils/GameFactoryRules.h"
#include "lumora/collada/EffectParameterValues.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/video/ITexture.h"
#include "resFile.h"

using namespace lumora;

namespace
{
constexpr const char* kNoTexture = "*NOTEX*";

//! Calls f(texture) for every texture the record's sampler2D parameters name, in order.
template <class F>
void forEachRecordTexture(const collada::SMaterial& record, F&& f)
{
	const collada::SMaterialParameter* parameters = res::File::table(record.Parameters);
	for (std::int32_t p = 0; parameters != nullptr && p < record.Parameters.Count; ++p)
	{
		if (parameters[p].ValueType != collada::EEVC_SAMPLER2D)
			continue;
		const collada::SValueRecord values = collada::SValueRecord::of(parameters[p]);
		// Samplers without a texture are passed over. A false result from f ends the whole walk,
		// not just this parameter.
		for (std::uint32_t i = 0; i < values.Count; ++i)
			if (video::ITexture* texture = collada::getSamplerTexture(values, i))
				if (!f(texture))
					return;
	}
}

bool looksUntextured(const video::ITexture& texture)
{
	return gamefactory::hasMarker(texture.getName().c_str(), {"alphablend", "gloweffects", "water"});
}

void setNamed(video::CMaterial& material, const char* name, auto value)
{
	// Renderers differ in the parameters they offer; a name this one lacks (0xFFFF) is skipped.
	const std::uint16_t id = material.getMaterialRenderer()->getParameterID(name);
	if (id != 0xFFFF)
		material.setParameterCvt(id, 0, value);
}
} // namespace

CWorldFactory* CWorldFactory::getInstance()
{
	static CWorldFactory instance;
	return &instance;
}

boost::intrusive_ptr<video::CMaterialRenderer> CWorldFactory::createMaterialRenderer(
	const collada::CColladaDatabase& database, video::IVideoDriver* driver, const collada::SEffect* effect,
	const char* effectName, const char* fileName, collada::CRootSceneNode* root)
{
	// The effect's flag counts only while a city batch is loading; at other times the names alone
	// decide.
	const bool excluded = cityBatchLoading && effect != nullptr && (effect->Flags & collada::SEffect::kOwnRendererInCityBatch);
	const std::initializer_list<const char*> ownRenderer = {"alphablend", "ocean", "water", "gloweffects"};
	const bool own = excluded || effect == nullptr || gamefactory::hasMarker(res::File::string(effect->Id), ownRenderer) ||
					 gamefactory::hasMarker(effectName, ownRenderer);
	// An effect without texture inputs keeps the engine's renderer, even when no marker matches.
	if (!own && gamefactory::countTextureInputs(effect) > 0)
		return gamefactory::effectOfContainer(driver, "./AlphaTest.bdae", "AlphaTest");
	return CColladaFactory::createMaterialRenderer(database, driver, effect, effectName, fileName, root);
}

boost::intrusive_ptr<video::CMaterial> CWorldFactory::createMaterial(const collada::CColladaDatabase& database,
																	 video::IVideoDriver* driver,
																	 const collada::SMaterial* material,
																	 collada::CRootSceneNode* root)
{
	if (material == nullptr)
		return nullptr;
	SWorldMaterialKey key{kNoTexture, nullptr};
	forEachRecordTexture(*material, [&](video::ITexture* texture) {
		// Each texture overwrites the one before, so a record naming "a" and then "b" is keyed by
		// "b". A nameless texture counts as none.
		key.Texture = texture->getName().empty() ? kNoTexture : texture->getName().c_str();
		return true;
	});
	// Needed before the lookup: two records with the same texture but different renderers must get
	// separate entries.
	const boost::intrusive_ptr<video::CMaterialRenderer> renderer =
		gamefactory::rendererOfRecord(*this, database, driver, *material, root);
	key.Renderer = renderer.get();
	const auto cached = worldMaterialCache.find(key);
	if (cached != worldMaterialCache.end())
		return cached->second;

	boost::intrusive_ptr<video::CMaterial> built = CColladaFactory::createMaterial(database, driver, material, root);
	if (!built || !built->getMaterialRenderer())
		return built;
	bool marked = false;
	// Stops at the first marked texture, but what earlier textures set stays. With no marked one,
	// the last texture ends up in "texture", matching the key.
	forEachRecordTexture(*material, [&](video::ITexture* texture) {
		if (looksUntextured(*texture))
		{
			marked = true;
			return false;
		}
		const std::uint16_t id = built->getMaterialRenderer()->getParameterID("texture");
		if (id != 0xFFFF)
			built->setParameter(id, 0, boost::intrusive_ptr<video::ITexture>(texture));
		setNamed(*built, "diffuseColor", video::SColor(0xFFFFFFFFu));
		setNamed(*built, "ambientColor", video::SColor(0xFFFFFFFFu));
		setNamed(*built, "alpha-ref", 0.5f);
		return true;
	});
	if (sceneLighting && !marked)
		gamefactory::selectFogLighting(*built);
	// Stored only once fully adjusted, because later callers get this same object; changing it
	// afterwards changes it for all its users.
	worldMaterialCache[key] = built;
	return built;
}
