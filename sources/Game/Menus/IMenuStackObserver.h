#ifndef GAME_MENUS_IMENUSTACKOBSERVER_H
#define GAME_MENUS_IMENUSTACKOBSERVER_H

//! The chapter intro's six values as the menu movie receives them (the two texts by their ids).
struct SChapterIntroShow
{
	int chapter = 0;
	int mission = 0;
	int number3 = 0;
	int titleId = -1;
	int textId = -1;
	int number6 = 0;
};

//! Hears what the menu manager does to its stack and to the movie it drives, as it does it, so that a
//! listener (developer tools, checks of the states that open and close menus) sees every change in order,
//! including the ones that leave the stack as it was.
class IMenuStackObserver
{
public:
	virtual ~IMenuStackObserver() = default;
	//! A state went on top of the stack.
	virtual void menuPushed(const char* name, bool silent) = 0;
	//! The top state came off the stack.
	virtual void menuPopped(const char* name) = 0;
	//! Every menu is about to close, asked for at once.
	virtual void allMenusClosing() = 0;
	//! The tutorial page is being closed with the menus above it; animated is false when they vanish at once.
	virtual void tutorialClosing(bool animated) = 0;
	//! The chapter intro is handed to the movie.
	virtual void chapterIntroShown(const SChapterIntroShow& show) = 0;
	//! The menus' texts are being read again in the current language.
	virtual void languageTextsReloading(bool clearFonts) = 0;
};

#endif
