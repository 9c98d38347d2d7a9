#ifndef LUMORA_GUI_EGUIELEMENTTYPE_H
#define LUMORA_GUI_EGUIELEMENTTYPE_H

#include <cstdint>

namespace lumora
{
namespace gui
{

//! Kinds of GUI element; the names are the "type" of elements in GUI files.
enum EGUI_ELEMENT_TYPE : std::int32_t
{
	EGUIET_BUTTON = 0,
	EGUIET_CHECK_BOX,
	EGUIET_COMBO_BOX,
	EGUIET_CONTEXT_MENU,
	EGUIET_MENU,
	EGUIET_EDIT_BOX,
	EGUIET_FILE_OPEN_DIALOG,
	EGUIET_COLOR_SELECT_DIALOG,
	EGUIET_IN_OUT_FADER,
	EGUIET_IMAGE,
	EGUIET_LIST_BOX,
	EGUIET_MESH_VIEWER,
	EGUIET_MESSAGE_BOX,
	EGUIET_MODAL_SCREEN,
	EGUIET_SCROLL_BAR,
	EGUIET_SPIN_BOX,
	EGUIET_STATIC_TEXT,
	EGUIET_TAB,
	EGUIET_TAB_CONTROL,
	EGUIET_TABLE,
	EGUIET_TOOL_BAR,
	EGUIET_WINDOW,
	EGUIET_COUNT,
	//! The environment's root: no name.
	EGUIET_ROOT = 23
};

//! Names by type, then null.
inline constexpr const char* const GUIElementTypeNames[EGUIET_COUNT + 1] = {
	"button",    "checkBox", "comboBox",   "contextMenu", "menu",       "editBox",    "fileOpenDialog",
	"colorSelectDialog",     "inOutFader", "image",       "listBox",    "meshViewer", "messageBox",
	"modalScreen", "scrollBar", "spinBox", "staticText",  "tab",        "tabControl", "table",
	"toolBar",   "window",   nullptr};

//! The name of a type, or null for the root and every value outside the table.
inline const char* getGUIElementTypeName(std::int32_t type)
{
	return type >= 0 && type < EGUIET_COUNT ? GUIElementTypeNames[type] : nullptr;
}

} // namespace gui
} // namespace lumora

#endif
