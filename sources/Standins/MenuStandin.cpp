/*
 * Holds the menu object, built on first use, and the sprite code's shared values.
 */
#include "Standins/MenuStandin.h"

MenuManager& MenuManager::getInstance()
{
	static MenuManager instance;
	return instance;
}

int ASprite::clearCalls = 0;
int ASprite::flushCalls = 0;

float gSpriteScale = 1.0f;
std::vector<std::string> ASprite::releasedTextures;
