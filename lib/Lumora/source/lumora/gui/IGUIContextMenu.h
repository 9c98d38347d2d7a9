#ifndef LUMORA_GUI_IGUICONTEXTMENU_H
#define LUMORA_GUI_IGUICONTEXTMENU_H

#include <cstdint>

#include "lumora/core/dimension2d.h"
#include "lumora/core/position2d.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class CGUIContextMenu;

//! A menu of text items and separators; an item can be disabled, checked, carry a command id and
//! own a sub-menu. Selecting an item tells the parent EGUI_EVENT_MENU_ITEM_SELECTED with the
//! menu holding the item as Caller. Indexes at or past the item count are ignored by setters and
//! answered with -1, null or false.
class IGUIContextMenu : public IGUIElement
{
public:
	IGUIContextMenu(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					const core::rect<std::int32_t>& rectangle)
		: IGUIElement(type, environment, parent, id, rectangle)
	{
	}

	//! One item: caption (empty for separators), flags, size and place from the layout, sub-menu.
	struct SItem
	{
		core::stringw Text;
		bool IsSeparator = false;
		bool Enabled = true;
		bool Checked = false;
		core::dimension2d<std::int32_t> Dim;
		std::int32_t PosY = 0;
		CGUIContextMenu* SubMenu = nullptr; // counted
		std::int32_t CommandId = -1;
	};

	virtual std::uint32_t getItemCount() const = 0;
	//! A null text adds a separator; with hasSubMenu the item gets a hidden sub-menu whose id is the
	//! command id. Answers the new item's index.
	virtual std::uint32_t addItem(const wchar_t* text, std::int32_t commandId = -1, bool enabled = true,
								  bool hasSubMenu = false, bool checked = false) = 0;
	virtual void addSeparator() = 0;
	virtual const wchar_t* getItemText(std::uint32_t index) const = 0;
	virtual void setItemText(std::uint32_t index, const wchar_t* text) = 0;
	virtual bool isItemEnabled(std::uint32_t index) const = 0;
	virtual void setItemEnabled(std::uint32_t index, bool enabled) = 0;
	virtual void setItemChecked(std::uint32_t index, bool checked) = 0;
	virtual bool isItemChecked(std::uint32_t index) const = 0;
	//! The item's sub-menu stays among the menu's children.
	virtual void removeItem(std::uint32_t index) = 0;
	virtual void removeAllItems() = 0;
	//! The highlighted item, or -1.
	virtual std::int32_t getSelectedItem() const = 0;
	virtual std::int32_t getItemCommandId(std::uint32_t index) const = 0;
	virtual void setItemCommandId(std::uint32_t index, std::int32_t id) = 0;
	virtual IGUIContextMenu* getSubMenu(std::uint32_t index) const = 0;
	//! The menu becomes the item's sub-menu: hidden, unable to take the focus (which moves to this
	//! menu when the sub-menu held it); null leaves the item without one.
	virtual void setSubMenu(std::uint32_t index, CGUIContextMenu* menu) = 0;
	//! Measures the items and sizes the menu and places the sub-menus.
	virtual void recalculateSize() = 0;
	//! Highlights the item under the absolute point (through open sub-menus first); true when one
	//! is under it.
	virtual bool highlight(const core::position2d<std::int32_t>& p, bool canOpenSubMenu) = 0;
	//! 0 nothing hit, 1 an item selected (and reported), 2 an item that cannot be selected.
	virtual std::uint32_t sendClick(const core::position2d<std::int32_t>& p) = 0;
	//! The item's hit rectangle within the menu's absolute one.
	virtual core::rect<std::int32_t> getHRect(const SItem& item, const core::rect<std::int32_t>& absolute) const = 0;
	//! The item's text rectangle within the menu's absolute one.
	virtual core::rect<std::int32_t> getRect(const SItem& item, const core::rect<std::int32_t>& absolute) const = 0;
};

} // namespace gui
} // namespace lumora

#endif
