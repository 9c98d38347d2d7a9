#ifndef GAME_KESTRANE_CHARACTER_H
#define GAME_KESTRANE_CHARACTER_H

class LevelObject;
namespace lumora::scene
{
class ISceneNode;
}

//! Stands in for the characters' shared statics until characters are built: records the calls.
class Character
{
public:
	//! The character model cache's copy of a model; the stand-in caches none.
	static lumora::scene::ISceneNode* getCachedModel(const char* modelName);
	//! The metatype whose model a character of this metatype uses; the stand-in maps none.
	static int mapModelVariant(int metatype) { return metatype; }
	//! The vehicle a character sits in: the object's stand-in traits (none unless set).
	static LevelObject* getVehicle(const LevelObject* character);

	//! Loads the shared animation set (the real one reads "./anim_ingame.bdae").
	static void initSharedAnimations();
	//! Releases the cached character models.
	static void releaseModelCache();
	static void preloadBloodEffects();
	static void preloadWaterEffects(const char* first, const char* second);
};

#endif
