#ifndef GAME_MENUS_MENUMANAGER_H
#define GAME_MENUS_MENUMANAGER_H

#include <string>
#include <vector>

class MenuFX;
class MenuWidget;
class StringManager;
class StateMachine;

//! Stands in for the menu manager until the Flash menus are built: it keeps the texts, flags and
//! options the shell sets and shows nothing.
class MenuManager
{
public:
	//! Text slots 0 to 22 of the menu movie's "Texts" clip.
	static constexpr int kHudTextSlots = 23;

	static MenuManager& getInstance();

	void init();
	// ---- mission flow (recorded until the menus land) ----
	//! Closes the menus down to the tutorial, unless one blocks the game.
	void popToTutorialBlocked();
	// ---- end mission flow ----
	//! Per-frame update of the menus with the global state machine.
	void Update(StateMachine& machine);
	//! Draws the Flash menus.
	void Draw(StateMachine& machine);
	//! Shows or hides a clip of the menu movie.
	void SetVisible(const char* name, bool visible);
	//! Releases the menu textures whose name contains the text.
	void releaseMenuTextures(const char* text);

	//! The byte that says the world is loaded.
	bool isInGame() const { return inGame; }
	void setInGame(bool value) { inGame = value; }

	//! The text id shown in a slot (-1: hidden); a slot out of range is ignored.
	void setHudTextId(int slot, int id, int flags = 0);
	int getHudTextId(int slot) const;
	void setHudText(int slot, const char* text);
	const std::string& getHudText(int slot) const;
	//! Shows or hides the clip "Texts".
	void showHudTexts() { hudTextsShown = true; }
	void hideHudTexts() { hudTextsShown = false; }
	bool areHudTextsShown() const { return hudTextsShown; }

	void popMenu(bool silent);
	//! How many menus are open, and whether the top one is the named state.
	int getMenuDepth() const { return static_cast<int>(openMenus.size()); }
	bool isCurrentState(const char* name) const;
	void closeAllMenus(bool silent);
	//! The in-game content widget is held (the world's menus are set up).
	bool hasInGameContent() const { return inGameContent; }
	void setTextsLocked(bool locked) { textsLocked = locked; }
	bool areTextsLocked() const { return textsLocked; }
	void reloadLanguageTexts(int mode);
	int getScreenOrientationOption() const { return screenOrientationOption; }
	void setScreenOrientationOption(int option);

	//! The title and body string ids of the next tutorial page (recorded).
	void setTutorialTexts(int titleId, int bodyId);
	int getTutorialTitleId() const { return tutorialTitleId; }
	int getTutorialBodyId() const { return tutorialBodyId; }

	//! Opens a Flash menu by name over the others.
	void pushMenu(const char* name, bool silent);
	//! The price the repair menu shows (recorded).
	void setRepairPrice(int price);
	int getRepairPrice() const { return repairPrice; }
	//! The music-library playlist the player chose; -1 for none.
	int getPlaylistIndex() const { return playlistIndex; }
	//! The byte the menus hand to their widgets once the main menu has been seen.
	bool isMainMenuSeen() const { return mainMenuSeen; }
	void setMainMenuSeen(bool seen) { mainMenuSeen = seen; }

	//! What the world's menus would set up; tests set it directly.
	bool inGameContent = false;
	//! The menus pushed and not yet popped, the top last.
	std::vector<std::string> openMenus;
	//! What the music menu would set; tests set it directly.
	int playlistIndex = -1;

	// ---- missions ----
	//! The chapter-intro title of a starting mission: chapter, mission number, part, title and
	//! objective text ids and the mission's five completion bits (recorded).
	void showChapterIntro(int chapter, int missionNumber, int part, int titleText, int objectiveText,
		int completionBits);
	//! The chapter intro's state: 1 waiting for the go-on, 3 finished; no intro movie plays yet.
	int getChapterIntroState() const { return chapterIntroState; }
	//! Tells the intro movie to go on (recorded).
	void continueChapterIntro();
	//! Set while a menu has switched the 3D scene's drawing off; the running mission switches it back.
	bool sceneHidden = false;
	int chapterIntroState = 3;
	// ---- end missions ----

	// ---- failure detection ----
	//! The "dialogArrow" clip of the cut-scene dialogue box.
	void showDialogArrow() { dialogArrowShown = true; }
	void hideDialogArrow() { dialogArrowShown = false; }
	bool isDialogArrowShown() const { return dialogArrowShown; }
	bool dialogArrowShown = false;
	//! Set when a menu was asked for over play; a detected failure drops the request.
	bool menuRequested = false;
	// ---- end failure detection ----

	// ---- cinematics: the tutorial page and the achievement pop-up (recorded) ----
	//! Whether the tutorial page is among the open menus.
	bool isTutorialOpen() const;
	//! Opens the tutorial page over the others, or shows the open one again.
	void openTutorial();
	//! How often the tutorial was opened or shown again.
	int tutorialOpens = 0;
	//! What the "Achievement" state is given: the title and body text ids and the icon frame's name.
	void setAchievementState(int titleId, int bodyId, const char* icon);
	int achievementTitleId = -1;
	int achievementBodyId = -1;
	std::string achievementIcon;
	//! Shows or hides a pop-up element (0 to 31; others are ignored).
	void setPopupVisible(int element, bool visible);
	bool isPopupVisible(int element) const;
	unsigned popupsShown = 0;
	//! Whether a slot's last content came from a text id (else from a plain text).
	bool isHudTextById(int slot) const { return slot >= 0 && slot < kHudTextSlots && hudTextById[slot]; }
	bool hudTextById[kHudTextSlots] = {};
	// ---- end cinematics ----

	// ---- side missions: the "Confirm" dialog until the menus give it its buttons ----
	//! The question the open "Confirm" shows (recorded).
	void setDialogText(int textId);
	int getDialogTextId() const { return dialogTextId; }
	//! A tap in design space: on the open "Confirm" the left half answers yes and the right half
	//! no, and the dialog closes. False when no "Confirm" is on top.
	bool tapConfirm(float designX, float designY);
	//! The last answer: 1 yes, 0 no, -1 none since the dialog opened.
	int getConfirmAnswer() const { return confirmAnswer; }
	int dialogTextId = -1;
	int confirmAnswer = -1;
	// ---- end side missions ----
	// ---- dialogue: the measured dialogue text and the tutorial's close ----
	//! Slot 2 is the dialogue text field "Texts.txtCutsceneDialog".
	static constexpr int kDialogSlot = 2;
	//! Shows a text id like setHudTextId; for slot 2 answers the text's height plus 4 (the field
	//! moves up to keep its bottom at y 310 when taller than the room below its default y), else -1.
	int setHudTextIdMeasured(int slot, int id);
	//! The dialogue field's y on the 320-high screen before a tall text moves it.
	int getDialogFieldDefaultY() const { return dialogFieldDefaultY; }
	//! Closes the menus above the tutorial page and the page itself.
	void popToTutorial();
	//! What the stand-in measures slot 2's text at, until the field is laid out; tests set it.
	int dialogTextHeight = 20;
	int dialogFieldDefaultY = 256;
	// ---- end dialogue ----

	// ---- menu widgets: what the widgets ask of the manager ----
	//! The menu movie; null until the movie is loaded (tests set it directly).
	MenuFX* getMenuFX() const { return menu; }
	MenuFX* menu = nullptr;
	//! The widget of that index, or null past the table (tests fill it directly).
	MenuWidget* getWidget(int index) const;
	std::vector<MenuWidget*> widgets;
	//! Sets the text field at the dotted path; shrinkForAsian wraps the text at 90 % size while the
	//! language is Asian.
	void setFieldText(const char* path, const char* text, bool html, bool shrinkForAsian);
	//! The text of a string id in the current language ("" without texts).
	const char* getString(int id) const;
	//! The value with the language's thousands grouping.
	const char* formatNumber(int value) const;
	//! The texts the widgets read; null: the application's.
	StringManager* strings = nullptr;
	//! Plays an interface sound of the menus.
	void playUISound(int id);
	//! Removes the movie's focus; widgets ignore the focus-out this causes.
	void clearFocus();
	bool isClearingFocus() const { return clearingFocus; }
	bool clearingFocus = false;
	void countHandledEvent() { ++handledEvents; }
	int getHandledEventCount() const { return handledEvents; }
	int handledEvents = 0;
	//! Only the touch a widget captured is fed to the movie until the capture is released.
	void setCursorCapture() { cursorCapture = true; }
	void setCaptureRelease() { captureRelease = true; }
	bool cursorCapture = false;
	bool captureRelease = false;
	//! A page swipe has just happened: releases on paging buttons are ignored.
	bool isSwipeInProgress() const { return swipeInProgress; }
	bool swipeInProgress = false;
	//! Widgets hidden by a state's exit play their "hide" animation.
	void setAnimateWidgetHiding(bool animate) { animateWidgetHiding = animate; }
	bool getAnimateWidgetHiding() const { return animateWidgetHiding; }
	bool animateWidgetHiding = true;
	//! Off while the tutorial pops without animation.
	bool hideAnimationSwitch = true;
	//! The player's money the money widget shows (tests set it; -1 reads the current player's).
	int getPlayerMoney() const;
	int moneyOverride = -1;
	//! Replaces the top menu by the named one.
	void switchMenu(const char* name, bool silent);
	//! The stack depth right after "Map" was pushed or switched to; 0 while it is closed.
	int getMapMenuDepth() const { return mapMenuDepth; }
	int mapMenuDepth = 0;
	//! Set while "Map" is the active top menu.
	bool mapOpen = false;
	// ---- end menu widgets ----

private:
	bool inGame = false;
	int hudTextIds[kHudTextSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
									 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
	std::string hudTexts[kHudTextSlots];
	bool hudTextsShown = false;
	bool textsLocked = false;
	int screenOrientationOption = 0;
	bool mainMenuSeen = false;
	int repairPrice = 0;
	int tutorialTitleId = -1;
	int tutorialBodyId = -1;
};

#endif
