#ifndef GAME_MENUS_MENUMANAGER_H
#define GAME_MENUS_MENUMANAGER_H

#include <string>
#include <vector>

#include "Game/Menus/CarRentalTable.h"
#include "Game/Menus/ChapterTextureTable.h"
#include "Game/Menus/MenuCheatSequence.h"
#include "menufx/MenuFX.h"

struct AchievementRecord;
class IMenuStackObserver;
class MapView;
class MenuState;
class MultiTouchHandler;
class MenuWidget;
class StringManager;
class StateMachine;

namespace lumora
{
namespace video
{
class CTextureManager;
class ITexture;
} // namespace video
} // namespace lumora

namespace vecta
{
class as_value;
class character;
struct fn_call;
} // namespace vecta

//! The game's one menu movie, "./newmenu.fua", and everything done with it: the 34 widgets over its
//! clips, the 24 menu states over its "dummy" clip and the stack of open menus with its interface
//! sounds, up to four touch cursors a frame, page swipes, the 23 HUD text slots of its "Texts" clip
//! and the chapter intro. While nothing of it is on screen it is neither advanced nor drawn.
//! One instance; main thread only.
class MenuManager
{
public:
	//! Text slots 0 to 22 of the menu movie's "Texts" clip.
	static constexpr int kHudTextSlots = 23;
	//! Slot 2 is the cut-scene dialogue field "Texts.txtCutsceneDialog".
	static constexpr int kDialogSlot = 2;
	static constexpr int kWidgetCount = 34;
	static constexpr int kStateCount = 24;
	//! The page arrows, which swipes turn and switches reset.
	static constexpr int kArrowsWidget = 18;
	//! The tutorial box, whose drag holds the touch.
	static constexpr int kTutorialWidget = 23;
	static constexpr int kCursorCount = RenderFX::CONTROLLER_COUNT;
	static constexpr const char* kMovieFile = "./newmenu.fua";
	static constexpr const char* kPlaceholderTexture = "./1x1.bmp";
	static constexpr const char* kSecondChapter2Picture = "./chapter2-2.bmp";

	//! Intro phases.
	enum EIntroPhase
	{
		INTRO_SHOWING = 0,
		INTRO_SHOWN = 1,
		INTRO_HIDING = 2,
		INTRO_IDLE = 3
	};

	//! Interface sounds of the stack.
	static constexpr int kSoundFirstMenu = 97;
	static constexpr int kSoundSubMenu = 99;
	static constexpr int kSoundAllClosed = 100;
	static constexpr int kSoundUnlock = 105;

	static MenuManager& getInstance();
	virtual ~MenuManager();
	MenuManager(const MenuManager&) = delete;
	MenuManager& operator=(const MenuManager&) = delete;

	// ---- life cycle ----
	//! Reads the tables, starts the Flash runtime, loads the movie and makes the widgets and states.
	//! A second call starts over from a fresh manager.
	void init();
	//! Drops the movie, widgets, states and textures and returns to the values after construction.
	void shutdown();
	//! Cursors, swipes and the hidden taps, then the movie by the machine's frame time.
	void update(StateMachine& machine);
	//! Draws the movie (and the map under it while the map menu is open).
	void render();

	// ---- menu stack ----
	//! Hears every manager's pushes, pops and closes, the chapter intros and the text reloads; null stops.
	static void setStackObserver(IMenuStackObserver* observer);
	void pushMenu(const char* name, bool silent);
	void switchMenu(const char* name, bool silent);
	void popMenu(bool silent);
	void popMenusUntil(const char* name, bool inclusive, bool silent);
	void closeAllMenus(bool silent);
	int getMenuDepth() const;
	//! The stack depth right after "Map" was pushed or switched to; 0 while it is closed.
	int getMapMenuDepth() const { return mapMenuDepth; }
	//! "Map" is open and no menu covers it.
	bool isMapMenuOnTop() const { return mapMenuDepth != 0 && getMenuDepth() == mapMenuDepth; }
	MenuState* getState(const char* name) const;
	//! The named state is the top one; also true when neither exists.
	bool isCurrentState(const char* name) const;
	void setCurrentStateVisible(bool visible);
	//! The menu movie; null before init.
	MenuFX* getMenuFX() const { return menu; }

	// ---- tutorials ----
	void setTutorialTexts(int titleId, int bodyId);
	//! Whether both ids are set.
	bool getTutorialTexts(int& titleId, int& bodyId) const;
	int getTutorialTitleId() const { return tutorialTitleId; }
	int getTutorialBodyId() const { return tutorialBodyId; }
	void openTutorial();
	void popToTutorial();
	//! popToTutorial with the widgets of the popped states hidden at once.
	void popToTutorialNoAnimation();
	bool isTutorialOpen() const { return tutorialOpen; }
	void clearTutorialOpen() { tutorialOpen = false; }
	//! Off only while popToTutorialNoAnimation pops.
	bool isHideAnimationOn() const { return hideAnimationSwitch; }

	// ---- input and focus ----
	int getHandledEventCount() const { return handledEvents; }
	void countHandledEvent() { ++handledEvents; }
	void clearFocus();
	bool isClearingFocus() const { return clearingFocus; }
	void resetIdle() { idle = false; }
	bool isIdle() const { return idle; }
	//! Only the touch a widget captured is fed to the movie until the capture is released.
	void setCursorCapture() { cursorCapture = true; }
	void setCaptureRelease() { captureRelease = true; }
	bool isCursorCaptured() const { return cursorCapture; }
	bool isCaptureReleaseSet() const { return captureRelease; }
	//! A page swipe has just happened: releases on paging buttons are ignored.
	bool isSwipeInProgress() const { return swipeInProgress; }
	//! Cursors bound to touches this frame.
	int getCursorCount() const { return cursorCount; }
	const RenderFX::Cursor& getCursor(int index) const { return cursors[index < 0 || index >= kCursorCount ? 0 : index]; }
	int getCursorTouchId(int index) const { return index < 0 || index >= kCursorCount ? -1 : cursorTouchIds[index]; }

	// ---- other state ----
	int getServicePrice() const { return servicePrice; }
	void setServicePrice(int price) { servicePrice = price; }
	//! Cheats unlocked and the front end is not up.
	bool areCheatsActive() const;
	bool areCheatsUnlocked() const { return cheatsUnlocked; }
	void setCheatSequenceArmed(bool armed);
	bool isCheatSequenceArmed() const { return cheatSequence.isArmed(); }
	int getCheatStep() const { return cheatSequence.getStep(); }
	//! Whether the value changed.
	bool setAsianLanguage(bool asian);
	bool isAsianLanguage() const { return asianLanguage; }
	void setAnimateWidgetHiding(bool animate) { animateWidgetHiding = animate; }
	bool getAnimateWidgetHiding() const { return animateWidgetHiding; }
	//! The code the string manager puts where a text had '|'.
	static int getBarCharCode() { return 17; }
	//! The music playlist chosen in the volumes widget; -2 until one is chosen.
	int getSelectedPlaylist() const;
	void setSelectedPlaylist(int playlist);
	int getScreenOrientationOption() const;
	void setScreenOrientationOption(int option);
	//! The mission list started a mission; the pause state and the mission manager clear it.
	bool missionStartedFromMenu = false;

	// ---- widgets and texts ----
	//! The widget of that index, or null past the table.
	MenuWidget* getWidget(int index) const;
	int getWidgetCount() const { return static_cast<int>(widgets.size()); }
	void setFieldText(const char* path, const char* text, bool html, bool shrinkForAsian);
	void setWidgetFieldText(vecta::character* field, const char* text, bool html, bool shrinkForAsian);
	//! The text of a string id in the current language ("" without texts).
	const char* getString(int id) const;
	//! The language of the texts (English without texts).
	int getCurrentLanguage() const;
	//! The current language as the platform's views number it (above Japanese: English).
	int getPlatformLanguage() const;
	//! The value with the language's thousands grouping.
	const char* formatNumber(int value) const;
	//! The texts the menus read; null: the application's.
	void setStringManager(StringManager* texts) { strings = texts; }
	//! The texts the menus read now (their own or the application's); null without either.
	StringManager* getStringManager() const;
	//! The texture manager the menus load through; null: the application's.
	void setTextureManager(lumora::video::CTextureManager* manager) { textures = manager; }
	lumora::video::CTextureManager* getTextureManager() const;
	void playUISound(int id);
	//! The current player's money.
	int getPlayerMoney() const;
	//! Every kept menu texture whose name holds pattern leaves the texture manager.
	void releaseMenuTextures(const char* pattern);
	int getMenuTextureCount() const { return static_cast<int>(menuTextures.size()); }

	// ---- HUD text slots ----
	//! Shows the HTML text in the slot (null hides it); the field's text height into heightOut.
	//! False for a slot of 23 or more or a field the movie lacks. The slot keeps its own copy.
	bool setHudText(int slot, const char* text, int* heightOut = nullptr);
	//! Shows the string of that id (-1 hides); false when the slot already shows it.
	bool setHudTextId(int slot, int id, int* heightOut = nullptr);
	int getHudTextId(int slot) const;
	//! The slot's text; null while hidden or for a bad slot.
	const char* getHudText(int slot) const;
	//! The slot's last content came from a string id.
	bool isHudTextById(int slot) const { return getHudTextId(slot) != -1; }
	int getHudFieldTextWidth(int slot) const;
	void refreshHudTexts();
	int getShownHudTextCount() const { return shownHudTexts; }
	void showHudTexts();
	void hideHudTexts();
	void showDialogArrow();
	void hideDialogArrow();
	//! The dialogue field's `_y` as the movie placed it; -1 until read.
	int getDialogFieldY() const { return dialogFieldY; }
	//! The level's lines leave with it: an intro on screen is hidden, the dialogue arrow too, every
	//! text field of the movie is emptied and the slots forget their texts and ids.
	void clearLevelTexts();

	// ---- chapter intro ----
	void showChapterIntro(int chapter, int mission, int number3, int titleId, int textId, int number6);
	void hideChapterIntro();
	int getIntroPhase() const { return introPhase; }
	int getIntroChapter() const { return introChapter; }
	//! What the movie's "chapterIntroEndCallback" does.
	void onChapterIntroEnd();
	const ChapterTextureTable& getChapterTextures() const { return chapterTextures; }
	//! The cars the rental menus offer.
	const CarRentalTable& getCarRentals() const { return carRentals; }
	CarRentalTable& getCarRentals() { return carRentals; }

	// ---- the map under the pause menu ----
	void initMapView();
	void drawMapOverlay();
	//! The window over the map image that the pause menu pans and zooms.
	MapView& getMapView();
	//! One frame of the map menu: touches inside the view pan or pinch it, then the marker follows
	//! and the minimap's animated blips advance by the frame time.
	void updateMapView(int frameMs);
	//! Puts the view and the player's marker on the map image and arrow, which the minimap shares
	//! and places for itself whenever it draws.
	void placeMapView();

	// ---- callbacks of the Flash player ----
	static lumora::video::ITexture* loadMenuTexture(const char* name, int width, int height);
	//! The player's file opener: an engine read file, even for a missing path.
	static void* openMenuFile(const char* path, const char* mode);

	// ---- what the world asks that the menus do not name (least forms) ----
	//! The world's menus are set up (the in-game content widget is held once init made the widgets).
	bool hasInGameContent() const { return !widgets.empty(); }
	//! The byte the menus hand to their widgets once the main menu has been seen.
	bool isMainMenuSeen() const { return mainMenuSeen; }
	void setMainMenuSeen(bool seen) { mainMenuSeen = seen; }
	//! The map menu's pending action byte (0: none).
	int mapAction = 0;
	//! Keeps game code from opening menus while set.
	bool openMenuLock = false;
	//! Set while a menu has switched the 3D scene's drawing off; the running mission switches it back.
	bool sceneHidden = false;
	//! Set when a menu was asked for over play; a detected failure drops the request.
	bool menuRequested = false;
	//! Makes the menus ready for the current language: with clearFonts the glyph caches and fonts go
	//! first; for a Latin language every text field is emptied, the language's glyph lists are set
	//! into their fields and preloaded, and the HUD text slots are hidden with their ids cleared.
	void reloadLanguageTexts(bool clearFonts);
	//! The current language's font file ("font_latin.ttf" without texts or a current language).
	const char* getLanguageFontFile() const;
	//! The glyph lists' word for a language ("english" ...); null past the table.
	static const char* getGlyphLanguageWord(int language);
	//! Widget 10 shows the achievement's name and its icon frame ("achievement" and the number in
	//! two digits) before "Achievement" is pushed.
	void setupAchievementPopup(const AchievementRecord& record);

private:
	MenuManager() = default;
	static IMenuStackObserver* stackObserver();

	struct SHudSlot
	{
		int id = -1;
		bool shown = false;
		std::string text;
		vecta::character* field = nullptr; //!< weak: the movie owns it
		bool looked = false;
	};

	//! Before init the stack works over the states alone.
	void ensureStates();
	//! Every text field of the movie, invisible ones too, set to the empty text.
	void emptyEveryTextField();
	//! Hides every slot and clears its id, so no refresh brings an old line back.
	void forgetHudTexts();
	//! The movie, widgets, states and textures go; the other members stay.
	void releaseMovie();
	void createWidgets();
	void createStates();
	void registerFlushCallbacks();
	void refreshTop();
	void recordMapDepth(const char* name);
	void runCheatSequence(MultiTouchHandler& touches, int* active, int& count);
	void bindCursors(MultiTouchHandler& touches, const int* active, int count);
	void decideSwipe(int count);
	void passCursors();
	void removeReleasedCursors();
	void runIdleTest();
	bool drawsNothing() const;
	void resetSwipe();
	vecta::character* slotField(int slot);
	void loadChapterPictures();
	void releaseChapterPictures();
	void replaceTexture(const char* exportName, lumora::video::ITexture* texture);
	lumora::video::ITexture* fetchTexture(const char* name) const;
	static void chapterIntroEndCallback(const vecta::fn_call& call);

	int mapMenuDepth = 0;
	int tutorialTitleId = -1;
	int tutorialBodyId = -1;
	int servicePrice = 0;
	RenderFX::Cursor cursors[kCursorCount] = {};
	int cursorTouchIds[kCursorCount] = {-1, -1, -1, -1};
	int cursorCount = 0;
	MenuFX* menu = nullptr;
	bool idle = false;
	bool clearingFocus = false;
	SHudSlot slots[kHudTextSlots];
	int shownHudTexts = kHudTextSlots;
	bool asianLanguage = false;
	bool animateWidgetHiding = true;
	bool hideAnimationSwitch = true;
	bool cheatsUnlocked = false;
	menucheat::CheatSequence cheatSequence;
	bool tutorialOpen = false;
	int handledEvents = 0;
	int dialogFieldY = -1;
	std::vector<MenuWidget*> widgets;
	std::vector<MenuState*> states;
	int introChapter = 0;
	int introMission = 0;
	int introPhase = INTRO_IDLE;

	ChapterTextureTable chapterTextures;
	CarRentalTable carRentals;
	std::vector<lumora::video::ITexture*> menuTextures; //!< one reference each
	int swipeDx = -1, swipeDy = -1, swipeFrames = -1, swipeLastX = -1, swipeLastY = -1;
	bool swipeInProgress = false;
	bool cursorCapture = false;
	bool captureRelease = false;
	int capturedCursor = -1;
	int lastScreenWidth = 0, lastScreenHeight = 0;
	StringManager* strings = nullptr;
	lumora::video::CTextureManager* textures = nullptr;

	bool mainMenuSeen = false;
};

#endif
