#ifndef DATA_ASPRITE_ASPRITE_H
#define DATA_ASPRITE_ASPRITE_H

#include <string>

//! The sprite renderer's scale (0.5 for the high-resolution splash picture, else 1.0).
extern float gSpriteScale;

//! Stands in for the sprite-sheet renderer until the menus and the HUD are built: it loads and
//! draws nothing.
class ASprite
{
public:
	//! A sprite sheet by file name.
	explicit ASprite(const char* fileName) : name(fileName != nullptr ? fileName : "") {}
	const std::string& getFileName() const { return name; }
	//! Draws every module of a frame at (x, y).
	void paintFrame(int frame, int x, int y, int flags);

	//! Releases the textures whose name contains the text.
	static void releaseTexturesContaining(const char* text);
	//! Empties the sprite batch.
	static void clearBatch();
	//! Draws the sprite batch.
	static void flushBatch();

private:
	std::string name;
};

#endif
