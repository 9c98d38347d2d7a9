#ifndef LUMORA_GUI_EGUISKINTYPES_H
#define LUMORA_GUI_EGUISKINTYPES_H

#include <cstdint>

namespace lumora
{
namespace gui
{

//! The looks a skin can take; the names are the environment's "Skin" attribute.
enum EGUI_SKIN_TYPE : std::int32_t
{
	EGST_WINDOWS_CLASSIC = 0,
	EGST_WINDOWS_METALLIC,
	EGST_BURNING_SKIN,
	EGST_UNKNOWN,
	EGST_COUNT
};

inline constexpr const char* const GUISkinTypeNames[EGST_COUNT + 1] = {"windowsClassic", "windowsMetallic", "burning",
																	   "unknown", nullptr};

//! The skin's colours; the names are their attribute keys.
enum EGUI_DEFAULT_COLOR : std::int32_t
{
	EGDC_3D_DARK_SHADOW = 0,
	EGDC_3D_SHADOW,
	EGDC_3D_FACE,
	EGDC_3D_HIGH_LIGHT,
	EGDC_3D_LIGHT,
	EGDC_ACTIVE_BORDER,
	EGDC_ACTIVE_CAPTION,
	EGDC_APP_WORKSPACE,
	EGDC_BUTTON_TEXT,
	EGDC_GRAY_TEXT,
	EGDC_HIGH_LIGHT,
	EGDC_HIGH_LIGHT_TEXT,
	EGDC_INACTIVE_BORDER,
	EGDC_INACTIVE_CAPTION,
	EGDC_TOOLTIP,
	EGDC_TOOLTIP_BACKGROUND,
	EGDC_SCROLLBAR,
	EGDC_WINDOW,
	EGDC_WINDOW_SYMBOL,
	EGDC_ICON,
	EGDC_ICON_HIGH_LIGHT,
	EGDC_COUNT
};

inline constexpr const char* const GUISkinColorNames[EGDC_COUNT + 1] = {
	"3DDarkShadow",  "3DShadow",        "3DFace",          "3DHighlight", "3DLight",      "ActiveBorder",
	"ActiveCaption", "AppWorkspace",    "ButtonText",      "GrayText",    "Highlight",    "HighlightText",
	"InactiveBorder", "InactiveCaption", "ToolTip",        "ToolTipBackground", "ScrollBar", "Window",
	"WindowSymbol",  "Icon",            "IconHighlight",   nullptr};

//! The skin's sizes in pixels; the names are their attribute keys.
enum EGUI_DEFAULT_SIZE : std::int32_t
{
	EGDS_SCROLLBAR_SIZE = 0,
	EGDS_MENU_HEIGHT,
	EGDS_WINDOW_BUTTON_WIDTH,
	EGDS_CHECK_BOX_WIDTH,
	EGDS_MESSAGE_BOX_WIDTH,
	EGDS_MESSAGE_BOX_HEIGHT,
	EGDS_BUTTON_WIDTH,
	EGDS_BUTTON_HEIGHT,
	EGDS_TEXT_DISTANCE_X,
	EGDS_TEXT_DISTANCE_Y,
	EGDS_COUNT
};

inline constexpr const char* const GUISkinSizeNames[EGDS_COUNT + 1] = {
	"ScrollBarSize", "MenuHeight",   "WindowButtonWidth", "CheckBoxWidth", "MessageBoxWidth", "MessageBoxHeight",
	"ButtonWidth",   "ButtonHeight", "TextDistanceX",     "TextDistanceY", nullptr};

//! The skin's default texts; the names are their attribute keys.
enum EGUI_DEFAULT_TEXT : std::int32_t
{
	EGDT_MSG_BOX_OK = 0,
	EGDT_MSG_BOX_CANCEL,
	EGDT_MSG_BOX_YES,
	EGDT_MSG_BOX_NO,
	EGDT_WINDOW_CLOSE,
	EGDT_WINDOW_MAXIMIZE,
	EGDT_WINDOW_MINIMIZE,
	EGDT_WINDOW_RESTORE,
	EGDT_COUNT
};

inline constexpr const char* const GUISkinTextNames[EGDT_COUNT + 1] = {
	"MessageBoxOkay",     "MessageBoxCancel",    "MessageBoxYes",        "MessageBoxNo",
	"WindowButtonClose",  "WindowButtonMaximize", "WindowButtonMinimize", "WindowButtonRestore", nullptr};

//! The skin's icons, each a sprite number of its sprite bank; the names are their attribute keys.
enum EGUI_DEFAULT_ICON : std::int32_t
{
	EGDI_WINDOW_MAXIMIZE = 0,
	EGDI_WINDOW_RESTORE,
	EGDI_WINDOW_CLOSE,
	EGDI_WINDOW_MINIMIZE,
	EGDI_WINDOW_RESIZE,
	EGDI_CURSOR_UP,
	EGDI_CURSOR_DOWN,
	EGDI_CURSOR_LEFT,
	EGDI_CURSOR_RIGHT,
	EGDI_MENU_MORE,
	EGDI_CHECK_BOX_CHECKED,
	EGDI_DROP_DOWN,
	EGDI_SMALL_CURSOR_UP,
	EGDI_SMALL_CURSOR_DOWN,
	EGDI_RADIO_BUTTON_CHECKED,
	EGDI_MORE_LEFT,
	EGDI_MORE_RIGHT,
	EGDI_MORE_UP,
	EGDI_MORE_DOWN,
	EGDI_EXPAND,
	EGDI_COLLAPSE,
	EGDI_FILE,
	EGDI_DIRECTORY,
	EGDI_COUNT
};

inline constexpr const char* const GUISkinIconNames[EGDI_COUNT + 1] = {
	"windowMaximize", "windowRestore",  "windowClose",  "windowMinimize", "windowResize",  "cursorUp",
	"cursorDown",     "cursorLeft",     "cursorRight",  "menuMore",       "checkBoxChecked", "dropDown",
	"smallCursorUp",  "smallCursorDown", "radioButtonChecked", "moreLeft", "moreRight",    "moreUp",
	"moreDown",       "expand",         "collapse",     "file",           "directory",     nullptr};

//! The skin's font slots (no names table: fonts are not attributes).
enum EGUI_DEFAULT_FONT : std::int32_t
{
	DefaultFont = 0,
	ButtonFont,
	WindowFont,
	MenuFont,
	TooltipFont,
	EGDF_COUNT
};

} // namespace gui
} // namespace lumora

#endif
