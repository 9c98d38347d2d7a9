#ifndef UTILS_CGAMEFACTORY_H
#define UTILS_CGAMEFACTORY_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CColladaFactory.h"
#include "lumora/core/IObject.h"
#include "lumora/video/CMaterial.h"

//! The collada factory of the game's models (vehicles, characters, guns, the metro, the sun
//! scene): reflective cars get the shared "CarEnvMap" renderer, lit materials "fog+lighting", main
//! models fixed colours, a car body a second vertex stream of its own, and morph controllers become
//! damage morphs. One shared instance; which models get it is decided by their file name.
class CGameFactory : public lumora::collada::CColladaFactory
{
public:
	//! The shared factory, made on first use.
	static CGameFactory* getInstance();
	//! The shared factory for a game model's file name (a game-model prefix opening the name or a
	//! path element), else null: the caller then takes the engine's default factory.
	static lumora::collada::CColladaFactory* getFactoryForFile(const char* fileName);
	//! Whether the level-object loader raises mainModel around the load of this file.
	static bool isMainModelFile(const char* fileName);

	boost::intrusive_ptr<lumora::video::CMaterialRenderer> createMaterialRenderer(
		const lumora::collada::CColladaDatabase& database, lumora::video::IVideoDriver* driver,
		const lumora::collada::SEffect* effect, const char* effectName, const char* fileName,
		lumora::collada::CRootSceneNode* root) override;
	boost::intrusive_ptr<lumora::video::CMaterial> createMaterial(const lumora::collada::CColladaDatabase& database,
																 lumora::video::IVideoDriver* driver,
																 const lumora::collada::SMaterial* material,
																 lumora::collada::CRootSceneNode* root) override;
	boost::intrusive_ptr<lumora::collada::IMesh> createGeometry(const lumora::collada::CColladaDatabase& database,
															   lumora::video::IVideoDriver* driver,
															   lumora::collada::SGeometry* geometry) override;
	boost::intrusive_ptr<lumora::collada::IMesh> createMorph(const lumora::collada::CColladaDatabase& database,
															lumora::video::IVideoDriver* driver,
															lumora::collada::SController* controller,
															lumora::collada::CRootSceneNode* root) override;
	lumora::collada::CRootSceneNode* createScene(const lumora::collada::CColladaDatabase& database) override;

	//! Releases the cached model slots and the further cached objects.
	void releaseCachedModels();
	//! Empties the name map.
	void clearNameMap();

	//! Raised by the level-object loader only while it loads a main model.
	bool mainModel = false;

	// Caches the model loaders may keep through the factory; nothing here fills them.
	static constexpr int kCachedModelCount = 4;
	static constexpr int kCachedObjectCount = 3;
	boost::intrusive_ptr<lumora::IObject> cachedModels[kCachedModelCount];
	boost::intrusive_ptr<lumora::IObject> cachedObjects[kCachedObjectCount];
	std::map<std::string, int> nameMap;
};

//! Key of a shared world material: the last texture's name ("*NOTEX*" for none) and the renderer
//! the material gets, so that effects which stay different never share a material.
struct SWorldMaterialKey
{
	std::string Texture;
	const lumora::video::CMaterialRenderer* Renderer = nullptr;

	bool operator<(const SWorldMaterialKey& other) const
	{
		if (Texture != other.Texture)
			return Texture < other.Texture;
		return std::less<const lumora::video::CMaterialRenderer*>()(Renderer, other.Renderer);
	}
};

//! The world materials shared across the level, each held by the map.
extern std::map<SWorldMaterialKey, boost::intrusive_ptr<lumora::video::CMaterial>> worldMaterialCache;
//! Drops every shared world material (when the game leaves a level).
void clearWorldMaterialCache();

#endif
