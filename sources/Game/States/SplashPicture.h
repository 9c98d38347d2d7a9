#ifndef GAME_STATES_SPLASHPICTURE_H
#define GAME_STATES_SPLASHPICTURE_H

class ASprite;

//! The splash picture the loading and splash states draw: the high-resolution sheet at half scale
//! on a screen exactly 960 pixels wide, the normal one otherwise.
class SplashPicture
{
public:
	//! Loads the sheet for the current render target (and sets the sprite scale for it).
	static ASprite* Load();
	//! Draws frame 0 at (0, 0) in the 2D pass, then the rating mark of the Korean or Japanese
	//! market when the game runs in that language.
	static void Draw(ASprite* sheet);
	//! Deletes the sheet and puts the sprite scale back to 1.
	static void Release(ASprite*& sheet);
};

#endif
