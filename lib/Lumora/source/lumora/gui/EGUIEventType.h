#ifndef LUMORA_GUI_EGUIEVENTTYPE_H
#define LUMORA_GUI_EGUIEVENTTYPE_H

#include <cstdint>

namespace lumora
{
namespace gui
{

//! What a GUI event (SEvent::GUIEvent::GUIEventType) reports to an element's parent.
enum EGUI_EVENT_TYPE : std::int32_t
{
	//! To the element losing the focus (Element: the one getting it); true keeps the focus.
	EGUI_EVENT_FOCUS_LOST = 0,
	//! To the element getting the focus (Element: the previous one); true refuses it.
	EGUI_EVENT_FOCUSED,
	EGUI_EVENT_HOVERED,
	EGUI_EVENT_LEFT,
	EGUI_EVENT_ELEMENT_CLOSED,
	EGUI_EVENT_BUTTON_CLICKED,
	EGUI_EVENT_SCROLL_BAR_CHANGED,
	EGUI_EVENT_CHECK_BOX_CHANGED,
	EGUI_EVENT_LIST_BOX_CHANGED,
	EGUI_EVENT_LIST_BOX_SELECTED_AGAIN,
	EGUI_EVENT_DIALOG_ACCEPTED,
	EGUI_EVENT_DIALOG_CANCELLED,
	EGUI_EVENT_MESSAGE_BOX_YES,
	EGUI_EVENT_MESSAGE_BOX_NO,
	EGUI_EVENT_MESSAGE_BOX_OK,
	EGUI_EVENT_MESSAGE_BOX_CANCEL,
	EGUI_EVENT_EDIT_BOX_ENTER,
	EGUI_EVENT_TAB_CHANGED,
	EGUI_EVENT_MENU_ITEM_SELECTED,
	EGUI_EVENT_COMBO_BOX_CHANGED,
	EGUI_EVENT_SPIN_BOX_CHANGED,
	EGUI_EVENT_TABLE_CHANGED,
	EGUI_EVENT_TABLE_HEADER_CHANGED,
	EGUI_EVENT_TABLE_SELECTED_AGAIN,
	EGUI_EVENT_COUNT
};

//! Names by value, then null.
inline constexpr const char* const GUIEventTypeNames[EGUI_EVENT_COUNT + 1] = {
	"focusLost",      "focused",          "hovered",         "left",           "elementClosed",
	"buttonClicked",  "scrollBarChanged", "checkBoxChanged", "listBoxChanged", "listBoxSelectedAgain",
	"dialogAccepted", "dialogCancelled",  "messageBoxYes",   "messageBoxNo",   "messageBoxOk",
	"messageBoxCancel", "editBoxEnter",   "tabChanged",      "menuItemSelected", "comboBoxChanged",
	"spinBoxChanged", "tableChanged",     "tableHeaderChanged", "tableSelectedAgain", nullptr};

} // namespace gui
} // namespace lumora

#endif
