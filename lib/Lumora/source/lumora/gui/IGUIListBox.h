#ifndef LUMORA_GUI_IGUILISTBOX_H
#define LUMORA_GUI_IGUILISTBOX_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class IGUISpriteBank;

//! The four colours an item of a list box can override.
enum EGUI_LISTBOX_COLOR : std::int32_t
{
	EGUI_LISTBOX_COLOR_TEXT = 0,
	EGUI_LISTBOX_COLOR_TEXT_HIGHLIGHT,
	EGUI_LISTBOX_COLOR_ICON,
	EGUI_LISTBOX_COLOR_ICON_HIGHLIGHT,
	EGUI_LISTBOX_COLOR_COUNT
};

//! Names by value, then null.
inline constexpr const char* const GUIListBoxColorNames[EGUI_LISTBOX_COLOR_COUNT + 1] = {"text", "textHighlight", "icon",
																			   "iconHighlight", nullptr};

//! A vertical list of text items with optional icons and colours, one of them selected; tells the
//! parent EGUI_EVENT_LIST_BOX_CHANGED when the user selects another item and
//! EGUI_EVENT_LIST_BOX_SELECTED_AGAIN when the selected one is chosen again.
class IGUIListBox : public IGUIElement
{
public:
	IGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_LIST_BOX, environment, parent, id, rectangle)
	{
	}

	virtual std::uint32_t getItemCount() const = 0;
	//! The item's text, or null past the end.
	virtual const wchar_t* getListItem(std::uint32_t id) const = 0;
	//! Appends an item without an icon; answers its index.
	virtual std::uint32_t addItem(const wchar_t* text) = 0;
	//! Appends an item with an icon of the sprite bank (-1: none); answers its index.
	virtual std::uint32_t addItem(const wchar_t* text, std::int32_t icon) = 0;
	//! Removes the item, keeping the selected item selected (cleared when it is the one removed).
	virtual void removeItem(std::uint32_t id) = 0;
	//! The item's icon, -1 past the end.
	virtual std::int32_t getIcon(std::uint32_t id) const = 0;
	//! Takes a reference; null removes the icons' bank.
	virtual void setSpriteBank(IGUISpriteBank* bank) = 0;
	virtual void clear() = 0;
	//! The selected index, or -1.
	virtual std::int32_t getSelected() const = 0;
	//! An index out of range clears the selection; sends no event.
	virtual void setSelected(std::int32_t id) = 0;
	virtual void setAutoScrollEnabled(bool scroll) = 0;
	virtual bool isAutoScrollEnabled() const = 0;
	//! All four colours of the item.
	virtual void setItemOverrideColor(std::uint32_t index, const video::SColor& color) = 0;
	virtual void setItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType,
									  const video::SColor& color) = 0;
	virtual void clearItemOverrideColor(std::uint32_t index) = 0;
	virtual void clearItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) = 0;
	virtual bool hasItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) const = 0;
	//! The colour stored for the item, in use or not; 0 out of range.
	virtual video::SColor getItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) const = 0;
	//! The skin's colour for the kind; 0 without a skin or out of range.
	virtual video::SColor getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const = 0;
	//! Replaces an existing item's text and icon; its colours stay.
	virtual void setItem(std::uint32_t index, const wchar_t* text, std::int32_t icon) = 0;
	//! Inserts before index (at most the count); answers the index, or -1 past the count.
	virtual std::int32_t insertItem(std::uint32_t index, const wchar_t* text, std::int32_t icon) = 0;
	//! Exchanges two existing items; the selected index stays.
	virtual void swapItems(std::uint32_t index1, std::uint32_t index2) = 0;
};

} // namespace gui
} // namespace lumora

#endif
