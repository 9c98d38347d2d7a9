#ifndef KESTRANE_TOOLS_SAMPLEPACK_MENUMOVIELAYOUT_H
#define KESTRANE_TOOLS_SAMPLEPACK_MENUMOVIELAYOUT_H

// The menu movie's places and colours, shared by the pack part that writes "newmenu.fua" and its
// pictures and the tests that probe them. Places are in the 480 x 320 design space (a movie
// pixel); the movie itself counts twips, kTwips to the unit.

#include <cstdint>

#include "SampleTown.h"

namespace menu_layout
{

struct SRect
{
	std::int32_t X0, Y0, X1, Y1;
	constexpr std::int32_t width() const { return X1 - X0; }
	constexpr std::int32_t height() const { return Y1 - Y0; }
};

inline constexpr const char* kMovieFile = "./newmenu.fua";
inline constexpr std::int32_t kStageWidth = 480;
inline constexpr std::int32_t kStageHeight = 320;
inline constexpr std::uint16_t kFrameRateField = 30 << 8; // 8.8: 30 frames a second
inline constexpr std::int32_t kTwips = 20;

//! The widget table's clips by widget index; 21 and 30 share one clip, as 20 and 33 do.
inline constexpr const char* kWidgetClips[34] = {"widgetMainMenu", "widgetIGMenu", "widgetObjective", "widgetShop",
	"widgetMapLegend", "widgetCorruption", "widgetMission", "widgetVolumes", "widgetControls", "widgetLanguage",
	"widgetAchievement", "widgetAchievements", "widgetStatistics", "widgetHelp", "widgetAbout", "widgetTitle",
	"widgetMoney", "widgetContentBox", "widgetArrows", "widgetBG", "widgetBGMain", "widgetConfirm", "widgetCarRepair",
	"widgetTutorial", "widgetTutoBlock", "widgetSplash", "widgetSplashKorean", "widgetSplashJapanese",
	"widgetGameSetting", "widgetBlackBox", "widgetConfirm", "widgetRetroEffect", "topBar", "widgetBGMain"};
//! Frames of a widget clip's "show" and "hide" labels (the last one stops).
inline constexpr std::int32_t kWidgetLabelFrames = 3;
//! The placeholder clip every menu state is registered over, and the other clips the game finds.
inline constexpr const char* kDummyClip = "dummy";
inline constexpr const char* kTextsClip = "Texts";
inline constexpr const char* kDialogArrowClip = "dialogArrow";
inline constexpr const char* kKoreanClips[2] = {"KoreanRating", "KoreanChart"};
//! The text-flush markers: one over the widgets, one over "Texts".
inline constexpr const char* kFlushMarkers[2] = {"flush_text_widgets", "flush_text_texts"};

// The front end's background and main buttons.
inline constexpr SRect kBgMainPanel = {120, 80, 360, 290};
inline constexpr std::uint8_t kBgMainColour[3] = {24, 28, 40};
inline constexpr std::int32_t kMainButtonCount = 4;
inline constexpr std::int32_t kMainButtonX = 140;
inline constexpr std::int32_t kMainButtonY = 90;
inline constexpr std::int32_t kMainButtonStep = 48;
inline constexpr std::int32_t kMainButtonWidth = 200;
inline constexpr std::int32_t kMainButtonHeight = 36;
constexpr SRect mainButton(std::int32_t i)
{
	return {kMainButtonX, kMainButtonY + kMainButtonStep * i, kMainButtonX + kMainButtonWidth,
		kMainButtonY + kMainButtonStep * i + kMainButtonHeight};
}
//! The ".text" field of a main button, centred in it.
inline constexpr std::int32_t kMainTextWidth = 180;
inline constexpr std::int32_t kMainTextHeight = 20;
constexpr SRect mainButtonText(std::int32_t i)
{
	const SRect b = mainButton(i);
	const std::int32_t x = b.X0 + (kMainButtonWidth - kMainTextWidth) / 2;
	const std::int32_t y = b.Y0 + (kMainButtonHeight - kMainTextHeight) / 2;
	return {x, y, x + kMainTextWidth, y + kMainTextHeight};
}
//! The main buttons' colours by label: "activated" and "focus_out" (also the first frame), then
//! "focus_in", "released" and "clicked", "pressed", "disabled".
inline constexpr std::uint8_t kMainIdleColour[3] = {40, 90, 160};
inline constexpr std::uint8_t kMainFocusColour[3] = {230, 150, 30};
inline constexpr std::uint8_t kMainPressedColour[3] = {200, 200, 200};
inline constexpr std::uint8_t kMainDisabledColour[3] = {90, 90, 90};
//! The other front-end buttons: "more", the online service and the hidden social button.
inline constexpr SRect kMoreButton = {370, 282, 470, 310};
inline constexpr SRect kTandryButton = {10, 282, 110, 310};
inline constexpr SRect kTwitterButton = {10, 244, 50, 274};
inline constexpr std::uint8_t kSideButtonColour[3] = {60, 60, 70};
//! The online button's caption: the game writes none to it. Reads the same in every language.
inline constexpr const char* kTandryCaption = "Online";

// The yes/no dialog.
inline constexpr SRect kConfirmBox = {120, 100, 360, 220};
inline constexpr std::uint8_t kConfirmColour[3] = {235, 235, 235};
inline constexpr SRect kConfirmMessage = {130, 110, 350, 170};
inline constexpr SRect kConfirmYes = {140, 180, 230, 210};
inline constexpr SRect kConfirmNo = {250, 180, 340, 210};
inline constexpr std::uint8_t kConfirmYesColour[3] = {40, 160, 60};
inline constexpr std::uint8_t kConfirmNoColour[3] = {170, 40, 40};
inline constexpr std::uint8_t kDarkTextColour[3] = {20, 20, 20};
inline constexpr std::uint8_t kLightTextColour[3] = {250, 250, 250};

// The menu panel: title, five tab buttons in "groupBoutons" (labels "Show4", "Show5"), back button.
inline constexpr SRect kPanelTitle = {120, 8, 360, 32};
inline constexpr std::int32_t kPanelButtonCount = 5;
//! Wide enough for "Information" on one line, clear of the backdrop from 120.
inline constexpr SRect kPanelButton0 = {8, 40, 118, 68};
inline constexpr std::int32_t kPanelButtonStep = 34;
inline constexpr SRect kPanelBack = {8, 282, 88, 310};
inline constexpr std::uint8_t kPanelButtonColour[3] = {50, 70, 110};
inline constexpr std::uint8_t kPanelSelectedColour[3] = {230, 150, 30};

// The page arrows.
inline constexpr SRect kArrowLeft = {130, 282, 160, 310};
inline constexpr SRect kArrowRight = {320, 282, 350, 310};
inline constexpr SRect kArrowText = {200, 286, 280, 306};
inline constexpr std::uint8_t kArrowColour[3] = {50, 70, 110};

// The tutorial boxes: the scrolling one closes with "btnClose", the blocking one with "btnOk".
inline constexpr SRect kTutorialBox = {100, 60, 380, 260};
inline constexpr SRect kTutorialTitle = {110, 66, 370, 88};
inline constexpr SRect kTutorialContent = {110, 94, 370, 220};
inline constexpr SRect kTutorialClose = {300, 226, 370, 252};
inline constexpr SRect kTutoBlockBox = {100, 60, 380, 260};
inline constexpr SRect kTutoBlockOk = {205, 226, 275, 252};
inline constexpr std::uint8_t kTutorialColour[3] = {30, 40, 60};
inline constexpr std::uint8_t kTutorialButtonColour[3] = {40, 90, 160};
//! The scrolling box's close button's caption: the game writes none to it (the blocking box's
//! "btnOk" gets the string table's "OK"), so it says the same in every language.
inline constexpr const char* kTutorialCloseCaption = "OK";

// The achievement pop-up, the title, help and money displays.
//! Below the completion notice: the top is the objective message's, the bottom the new
//! objective's.
inline constexpr SRect kAchievementBox = {120, 100, 360, 148};
inline constexpr SRect kAchievementHead = {130, 104, 350, 122};
inline constexpr SRect kAchievementName = {130, 124, 350, 142};
inline constexpr std::uint8_t kAchievementColour[3] = {30, 40, 60};
inline constexpr SRect kTitleText = {120, 40, 360, 64};
inline constexpr SRect kTitleIcon = {92, 40, 116, 64};
inline constexpr SRect kHelpText = {100, 70, 380, 270};
inline constexpr SRect kHelpIcon = {100, 40, 124, 64};
inline constexpr SRect kMoneyLabel = {346, 8, 420, 28}; // wide enough for "Money" on one line
inline constexpr SRect kMoneyAmount = {420, 8, 472, 28};

//! One text field: its name, box, device font (a style name of the glyph lists), height and
//! alignment (0 left, 2 centred).
struct SMenuField
{
	const char* Name;
	SRect Box;
	const char* Font;
	std::int32_t Size;
	std::int32_t Align = 2;
	const std::uint8_t* Colour = kLightTextColour;
};
//! The completion notice, dark: it shows over the town by day, the white van often behind it.
inline constexpr std::uint8_t kMissionCompletedColour[3] = {15, 20, 45};

//! The 23 HUD text fields of "Texts", by slot. No field covers the splash picture's probe points,
//! and none but the loading percentage lies in its rows.
inline constexpr SMenuField kHudFields[23] = {
	{"txtCarName", {300, 40, 470, 60}, "carname", 16},
	{"txtCopyright", {100, 296, 330, 312}, "labeltiny", 12},
	{"txtCutsceneDialog", {40, 270, 440, 310}, "dialog", 16},
	{"txtCutsceneSkipButton", {390, 20, 470, 40}, "labelsmall", 14},
	{"txtFailureEvent", {90, 76, 390, 100}, "labelbig", 20},
	{"txtFailureCause", {90, 204, 390, 220}, "labelmedium", 16},
	{"txtFailureTouchScreen", {140, 226, 340, 246}, "labelsmall", 14},
	// Under the splash's title block, on the sky, so the light text reads.
	{"txtLoadingTitle", {140, 146, 340, 170}, "labelmedium", 18},
	{"txtLoadingPerc", {200, 172, 280, 196}, "default", 18},
	{"txtMissionObjective", {90, 20, 390, 44}, "labelmedium", 16},
	// Left-aligned: the new objective's box ends a little right of its text.
	// Low, below the tutorial box and its close button.
	{"txtNewMissionObjective", {60, 262, 420, 282}, "labelmedium", 16, 0},
	// Clear of the money counters' rows on the left.
	{"txtMissionCompleted", {100, 64, 380, 88}, "labelbig", 20, 2, kMissionCompletedColour},
	{"txtMissionTitle", {150, 40, 450, 64}, "labelbig", 20},
	{"txtRaceTimer", {380, 70, 470, 90}, "labelsmall", 14},
	{"txtSplashTouchScreen", {140, 250, 340, 274}, "labelmedium", 18},
	{"txtSplashMoreGames", {340, 290, 470, 310}, "labeltiny", 12},
	{"txtTimer", {200, 8, 280, 28}, "labelsmall", 14},
	{"txtWarning", {60, 128, 420, 148}, "labelmedium", 16},
	{"txtDisclaimer", {60, 180, 420, 196}, "labeltiny", 12},
	{"txtRacePosition", {10, 70, 90, 90}, "labelsmall", 14},
	{"txtChrName1", {50, 250, 200, 266}, "labelsmall", 14},
	{"txtChrName2", {280, 250, 430, 266}, "labelsmall", 14},
	{"txtLoadingCinema", {140, 180, 340, 198}, "labelsmall", 14},
};
inline constexpr std::int32_t kDialogFieldY = 270;
inline constexpr SRect kDialogArrow = {440, 296, 456, 312};

// The chapter intro: a clip with one picture per chapter name, its six argument fields, and the
// root functions that fill and play it.
inline constexpr const char* kIntroClip = "chapterIntro";
inline constexpr const char* kShowIntroFunction = "showChapterIntro";
inline constexpr const char* kHideIntroFunction = "hideChapterIntro";
inline constexpr const char* kIntroEndCallback = "chapterIntroEndCallback";
inline constexpr const char* kIntroFields[6] = {"txtChapter", "txtMission", "txtNumber", "txtTitle", "txtText", "txtMask"};
inline constexpr SRect kIntroPicture = {176, 80, 304, 208};
inline constexpr SRect kIntroTitle = {100, 216, 380, 240};
inline constexpr SRect kIntroText = {60, 244, 420, 262};
//! The six fields' boxes, in the order of kIntroFields: the chapter, mission and number in a row
//! over the picture, the title and the text under it, the mission's mask beside the number.
inline constexpr SRect kIntroFieldBoxes[6] = {{136, 56, 200, 76}, {208, 56, 272, 76}, {280, 56, 344, 76}, kIntroTitle,
	kIntroText, {352, 56, 400, 76}};
inline constexpr std::int32_t kChapterCount = 5;
inline constexpr const char* kChapterTable = "./ChapterTextures.array";
inline constexpr const char* kChapterPictures[kChapterCount] = {"./chapter1.bmp", "./chapter2.bmp", "./chapter3.bmp",
	"./chapter4.bmp", "./chapter5.bmp"};
inline constexpr const char* kChapter2SecondPicture = "./chapter2-2.bmp";
inline constexpr std::uint8_t kChapterColours[kChapterCount][3] = {
	{200, 60, 60}, {60, 180, 60}, {60, 60, 200}, {200, 200, 60}, {200, 60, 200}};
inline constexpr std::uint8_t kChapter2SecondColour[3] = {60, 200, 200};
inline constexpr std::int32_t kChapterPictureSide = 64;
inline constexpr const char* kOnePixelPicture = "./1x1.bmp";

//! The device fonts' file: DejaVu Sans, copied from Debian's fonts-dejavu-core.
inline constexpr const char* kLatinFont = "font_latin.ttf";
inline constexpr const char* kLatinFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kLatinFontPackage = "fonts-dejavu-core";

//! The menus' interface sounds: a short tone each, of its own pitch.
inline constexpr sample_town::SSound kMenuSounds[4] = {
	{94, "int_0094.wav", 120, sample_town::ESF_PCM16},  // refused
	{97, "int_0097.wav", 150, sample_town::ESF_PCM16},  // first menu opened
	{99, "int_0099.wav", 80, sample_town::ESF_PCM16},   // sub-menu or tab
	{100, "int_0100.wav", 150, sample_town::ESF_PCM16}, // all menus closed
};
inline constexpr std::uint32_t kMenuSoundHertz[4] = {220, 660, 880, 440};

// The front end's settings, lists and tutorials.
//! The preview and tutorial sounds: the effects preview in the effects group, the voice preview
//! in the cinematic group (so each previews its own volume), the tutorial's open and close.
inline constexpr sample_town::SSound kFrontEndSounds[4] = {
	{95, "sfx_0095.wav", 90, sample_town::ESF_PCM16},  // effects preview, roll-over, steps
	{106, "int_0106.wav", 160, sample_town::ESF_PCM16}, // tutorial opened
	{107, "int_0107.wav", 160, sample_town::ESF_PCM16}, // tutorial closed
	{308, "cin_0308.wav", 300, sample_town::ESF_PCM16}, // voice preview
};
inline constexpr std::uint32_t kFrontEndSoundHertz[4] = {990, 523, 392, 330};

//! The volume bars "barSFX", "barVFX", "barMusic" of "widgetVolumes": each holds "btnVolume" of
//! kVolumeFrames frames, frame n filling its left n / (kVolumeFrames - 1) in the bar colour over
//! the empty colour, "btnMute" with "on" and "off", and "txtVolume"; the bar titles sit beside.
inline constexpr std::int32_t kVolumeBarCount = 3;
inline constexpr const char* kVolumeBars[kVolumeBarCount] = {"barSFX", "barVFX", "barMusic"};
inline constexpr const char* kVolumeTitles[kVolumeBarCount] = {"txtSFX", "txtVFX", "txtMusic"};
inline constexpr std::int32_t kVolumeFrames = 20;
inline constexpr SRect kVolumeButtons[kVolumeBarCount] = {{200, 80, 390, 100}, {200, 120, 390, 140}, {200, 160, 390, 180}};
inline constexpr std::int32_t kVolumeTitleX0 = 100;
inline constexpr std::int32_t kVolumeMuteX0 = 396;
inline constexpr std::int32_t kVolumeMuteWidth = 24;
inline constexpr std::int32_t kVolumeTextX0 = 424;
inline constexpr std::int32_t kVolumeTextX1 = 470;
inline constexpr std::uint8_t kVolumeFillColour[3] = {60, 180, 60};
inline constexpr std::uint8_t kVolumeEmptyColour[3] = {40, 40, 40};
inline constexpr std::uint8_t kMuteOnColour[3] = {60, 180, 60};
inline constexpr std::uint8_t kMuteOffColour[3] = {170, 40, 40};
//! The playlist row: "txtTitle", "btnLeft", "txtValue" (in "fontall"), "btnRight".
inline constexpr SRect kPlaylistTitle = {100, 210, 195, 230};
inline constexpr SRect kPlaylistLeft = {200, 206, 228, 234};
inline constexpr SRect kPlaylistValue = {232, 210, 358, 230};
inline constexpr SRect kPlaylistRight = {362, 206, 390, 234};
inline constexpr const char* kPlaylistFont = "fontall";

//! A one-value selector row: title, "btnLeft", value, "btnRight", at one height.
struct SSelectorRow
{
	SRect Title, Left, Value, Right;
};
constexpr SSelectorRow selectorRow(std::int32_t y)
{
	return {{100, y, 200, y + 20}, {204, y - 4, 232, y + 24}, {236, y, 356, y + 20}, {360, y - 4, 388, y + 24}};
}
//! "widgetControls": the "steering" and "throttle" clips, each a selector row.
inline constexpr const char* kControlGroups[2] = {"steering", "throttle"};
inline constexpr std::int32_t kControlRowY[2] = {100, 150};
//! "widgetLanguage": a selector row and "btnOk"; "widgetGameSetting" the same with the
//! selector's "selectionBackground" behind the value.
inline constexpr std::int32_t kLanguageRowY = 110;
inline constexpr SRect kLanguageOk = {200, 170, 290, 198};
inline constexpr std::int32_t kGameSettingRowY = 110;
inline constexpr SRect kGameSettingOk = {200, 170, 290, 198};
inline constexpr SRect kSelectionBackground = {234, 106, 358, 134};
inline constexpr std::uint8_t kSelectorButtonColour[3] = {50, 70, 110};
inline constexpr std::uint8_t kSelectionColour[3] = {30, 40, 60};

//! The endless lists: a scroll clip of one frame a pixel over a row, whose "btnScroll" (or
//! "btnTexts") holds the rows and takes the drags; the clip sends its command once a row.
inline constexpr SRect kStatisticsList = {100, 66, 470, 318};
inline constexpr std::int32_t kStatisticsRowHeight = 36;
inline constexpr std::int32_t kStatisticsRows = 7;
inline constexpr std::int32_t kStatisticsNameWidth = 250;
inline constexpr const char* kStatisticsCommand = "UpdateStatistics";
inline constexpr SRect kAchievementsList = {130, 66, 470, 276};
inline constexpr std::int32_t kAchievementsRowHeight = 70;
inline constexpr std::int32_t kAchievementsRows = 4;
inline constexpr SRect kAchievementRowTitle = {32, 2, 340, 22};    //!< in the row
inline constexpr SRect kAchievementRowText = {32, 24, 340, 40};    //!< in the row
inline constexpr SRect kAchievementRowIcon = {2, 4, 26, 28};       //!< in the row
inline constexpr const char* kAchievementsCommand = "UpdateAchievements";
inline constexpr const char* kAchievementLayoutFunction = "updateLayout";
inline constexpr std::uint8_t kIconLockColour[3] = {90, 90, 90};
inline constexpr std::uint8_t kIconUnlockColour[3] = {230, 190, 40};
inline constexpr SRect kAboutList = {100, 40, 470, 280};
inline constexpr std::int32_t kAboutRowHeight = 20;
inline constexpr std::int32_t kAboutRows = 12;
inline constexpr const char* kAboutCommand = "UpdateAbout";
inline constexpr std::uint8_t kListColour[3] = {24, 28, 40};

//! The tutorial bodies: "btnScroll" of kTutorialSteps frames over the box's height, frame n
//! showing "txtContent" kTutorialStepPixels x n higher; the arrows beside it.
inline constexpr std::int32_t kTutorialSteps = 25;
inline constexpr std::int32_t kTutorialStepPixels = 3;
inline constexpr SRect kTutorialScroll = {110, 94, 290, 169};  //!< 75 high
inline constexpr SRect kTutoBlockScroll = {110, 94, 290, 183}; //!< 89 high
inline constexpr SRect kTutorialBody = {0, 0, 180, 150};       //!< the field, in the scroll clip
inline constexpr SRect kTutorialArrowUp = {300, 94, 320, 110};
inline constexpr SRect kTutorialArrowDown = {300, 150, 320, 166};
inline constexpr std::uint8_t kTutorialArrowColour[3] = {230, 150, 30};
//! The arrows' marks, in the light text colour over the arrow's box.
inline constexpr const char* kTutorialArrowUpMark = "^";
inline constexpr const char* kTutorialArrowDownMark = "v";

//! The help widget's pictures by frame label; "empty" for a page without one.
inline constexpr std::int32_t kHelpPictureCount = 13;
inline constexpr const char* kHelpPictures[kHelpPictureCount] = {"controle", "getin", "carControlB", "carControlA",
	"Attack", "weapon", "shop", "Radio", "CB", "repair", "rental", "wanted", "empty"};
inline constexpr std::uint8_t kHelpPictureColours[kHelpPictureCount][3] = {{200, 60, 60}, {60, 180, 60}, {60, 60, 200},
	{200, 200, 60}, {200, 60, 200}, {60, 200, 200}, {150, 100, 50}, {100, 150, 50}, {50, 100, 150}, {150, 50, 100},
	{100, 50, 150}, {240, 240, 240}, {24, 28, 40}};
//! The title widget's icon by achievement category.
inline constexpr const char* kCategoryIcons[3] = {"story", "discovery", "performance"};
inline constexpr std::uint8_t kCategoryColours[3][3] = {{200, 60, 60}, {60, 180, 60}, {60, 60, 200}};
//! The pop-up's icon frames "achievement00" onward.
inline constexpr std::int32_t kAchievementIconCount = 10;
inline constexpr std::uint8_t kAchievementIconColour[3] = {230, 190, 40};
//! The about tab's chart, shown only in Korean.
inline constexpr SRect kKoreanChart = {400, 40, 470, 110};
inline constexpr std::uint8_t kKoreanChartColour[3] = {240, 240, 240};

// The pause menu's service and map widgets.
//! "widgetShop": the rows "btnItem0" to "btnItem3", each with "txtName", "txtPrice",
//! "txtAvailability" and "icon" (places in the row), the row's box in its label's colour.
inline constexpr std::int32_t kShopRowCount = 4;
inline constexpr std::int32_t kShopRowX = 150;
inline constexpr std::int32_t kShopRowY = 70;
inline constexpr std::int32_t kShopRowStep = 48;
inline constexpr std::int32_t kShopRowWidth = 200;
inline constexpr std::int32_t kShopRowHeight = 40;
constexpr SRect shopRow(std::int32_t i)
{
	return {kShopRowX, kShopRowY + kShopRowStep * i, kShopRowX + kShopRowWidth, kShopRowY + kShopRowStep * i + kShopRowHeight};
}
inline constexpr SRect kShopRowIcon = {2, 2, 38, 38};        //!< in the row
inline constexpr SRect kShopRowName = {42, 2, 140, 20};      //!< in the row
inline constexpr SRect kShopRowPrice = {140, 2, 196, 20};    //!< in the row, right-aligned
inline constexpr SRect kShopRowAvailability = {42, 22, 196, 38}; //!< in the row
inline constexpr std::uint8_t kShopRowColour[3] = {50, 70, 110};         //!< "activated" and the first frame
inline constexpr std::uint8_t kShopRowDisabledColour[3] = {90, 90, 90};
//! The icon's labels: the weapon shop's twelve items (in its table's order) and the rentals of
//! sample_town::kCarRentals; each label also with "_sel", the icon of a row that can be bought,
//! in the item's colour; without it the icon is greyed.
inline constexpr std::int32_t kShopItemCount = 12;
inline constexpr const char* kShopItemIcons[kShopItemCount] = {"health", "vest", "bat", "cocktail", "grenade", "beretta",
	"uzi", "shotgun", "ak47", "sniper", "flamethrower", "rpg"};
inline constexpr std::uint8_t kShopItemColours[kShopItemCount][3] = {{220, 40, 40}, {60, 90, 160}, {150, 100, 50},
	{230, 120, 30}, {60, 120, 60}, {120, 120, 130}, {80, 80, 90}, {140, 90, 60}, {110, 80, 50}, {60, 70, 60},
	{240, 80, 20}, {90, 110, 70}};
//! The rentals' icons, in the order of sample_town::kCarRentals: the vehicles' own colours.
inline constexpr const std::uint8_t (*kRentalIconColours[5])[3] = {&sample_town::kBikeColour, &sample_town::kCarSedanColour,
	&sample_town::kCarTaxiColour, &sample_town::kRaceCarColour, &sample_town::kCarPoliceBarColour};
inline constexpr std::uint8_t kShopIconDimColour[3] = {70, 70, 70};
inline constexpr const char* kShopIconSelected = "_sel";

//! "widgetCorruption": the title, "badges" (one frame per wanted level 0 to 5, frame n filling n
//! fifths of the bar with badges, "txtWantedLevel0" under it), the price line and "btnCorrupt".
inline constexpr SRect kCorruptionTitle = {120, 60, 360, 84};
inline constexpr SRect kCorruptionBadges = {165, 96, 315, 126};
inline constexpr std::int32_t kCorruptionBadgeFrames = 6;
inline constexpr std::uint8_t kCorruptionBadgeColour[3] = {230, 190, 40};
inline constexpr std::uint8_t kCorruptionBarColour[3] = {40, 40, 40};
inline constexpr SRect kCorruptionLevelZero = {120, 130, 360, 150};
inline constexpr SRect kCorruptionPrice = {120, 160, 220, 180};
inline constexpr SRect kCorruptionValue = {220, 160, 280, 180};
inline constexpr SRect kCorruptionSlash = {280, 160, 292, 180};
inline constexpr SRect kCorruptionPerBadge = {292, 160, 380, 180};
inline constexpr SRect kCorruptionButton = {190, 200, 290, 232};
inline constexpr std::uint8_t kCorruptionButtonColour[3] = {40, 90, 160};

//! "widgetMission": the contact's portrait "iconNPC" (a label per contact, "?" in "question" for
//! "Nobody"), the objective, three title and value rows, the message line and the two buttons.
inline constexpr SRect kMissionIcon = {110, 50, 158, 98};
inline constexpr SRect kMissionQuestion = {110, 62, 158, 86};
inline constexpr const char* kMissionContacts[2] = {"Contact", "Nobody"};
inline constexpr std::uint8_t kMissionContactColours[2][3] = {{235, 235, 235}, {24, 28, 40}};
inline constexpr SRect kMissionObjective = {170, 50, 470, 98};
inline constexpr std::int32_t kMissionRowY = 110;
inline constexpr std::int32_t kMissionRowStep = 26;
inline constexpr std::int32_t kMissionTitleX0 = 110;
inline constexpr std::int32_t kMissionValueX0 = 230;
inline constexpr std::int32_t kMissionValueX1 = 470;
inline constexpr const char* kMissionRows[3][2] = {{"txtLocationTitle", "txtLocationValue"}, {"txtTypeTitle", "txtTypeValue"},
	{"txtCashRewardTitle", "txtCashRewardValue"}};
inline constexpr SRect kMissionMessage = {110, 200, 470, 220};
inline constexpr SRect kMissionStart = {120, 240, 260, 272};
inline constexpr SRect kMissionAbort = {300, 240, 440, 272};
inline constexpr std::uint8_t kMissionButtonColour[3] = {40, 90, 160};

//! The pause map's tabs: "widgetObjective" and "widgetMapLegend" go to "open" or "close", so do
//! their buttons; the arrow goes to "up" or "down". Neither has a box of its own, so the map
//! shows round their buttons and texts.
//! Each button holds its word clear of its arrow, and the objective's sits right of the panel.
inline constexpr SRect kObjectiveButton = {136, 40, 266, 64};
inline constexpr SRect kObjectiveArrow = {248, 46, 260, 58};
inline constexpr SRect kObjectiveText = {136, 68, 416, 88};
inline constexpr SRect kLegendButton = {350, 282, 470, 310};
inline constexpr SRect kLegendArrow = {452, 290, 464, 302};
inline constexpr std::int32_t kLegendLines = 8;
inline constexpr SRect kLegendLine0 = {380, 110, 470, 128};
inline constexpr std::int32_t kLegendLineStep = 20;
inline constexpr std::uint8_t kMapTabColour[3] = {50, 70, 110};
inline constexpr std::uint8_t kMapArrowColour[3] = {230, 150, 30};

} // namespace menu_layout

#endif
