#ifndef GAME_KESTRANE_CHARACTER_H
#define GAME_KESTRANE_CHARACTER_H

//! Stands in for the characters' shared statics until characters are built: records the calls.
class Character
{
public:
	//! Loads the shared animation set (the real one reads "./anim_ingame.bdae").
	static void initSharedAnimations();
	//! Releases the cached character models.
	static void releaseModelCache();
	static void preloadBloodEffects();
	static void preloadWaterEffects(const char* first, const char* second);
};

#endif
