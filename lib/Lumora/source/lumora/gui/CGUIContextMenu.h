#ifndef LUMORA_GUI_CGUICONTEXTMENU_H
#define LUMORA_GUI_CGUICONTEXTMENU_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIContextMenu.h"

namespace lumora
{
namespace gui
{
class IGUIFont;

//! The toolkit's pop-up menu: items laid out from the top (text items their caption's width plus
//! 40, separators 100 x 10), sub-menus opening to the right of their item. A pop-up that may take
//! the focus removes itself from its parent as soon as the focus goes anywhere outside it, handing
//! its event parent down to its sub-menus first. Selecting a disabled item, a separator or an item
//! with a sub-menu does nothing. Without a skin menu font the layout keeps the last sizes; without
//! a skin nothing is drawn.
class CGUIContextMenu : public IGUIContextMenu
{
public:
	using ItemArray = std::vector<SItem, core::SAllocator<SItem>>;

	//! takeFocus gives it the focus at once; allowFocus lets it keep the focus (and close when
	//! it goes). Not clipped: a pop-up may reach past its parent.
	CGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					const core::rect<std::int32_t>& rectangle, bool takeFocus = true, bool allowFocus = true);
	//! Drops the sub-menus and the font.
	~CGUIContextMenu() override;

	bool onEvent(const SEvent& event) override;
	void draw() override;
	//! Clears the highlight and hides every sub-menu first.
	void setVisible(bool visible) override;

	std::uint32_t getItemCount() const override { return static_cast<std::uint32_t>(Items.size()); }
	std::uint32_t addItem(const wchar_t* text, std::int32_t commandId = -1, bool enabled = true,
						  bool hasSubMenu = false, bool checked = false) override;
	void addSeparator() override;
	const wchar_t* getItemText(std::uint32_t index) const override;
	void setItemText(std::uint32_t index, const wchar_t* text) override;
	bool isItemEnabled(std::uint32_t index) const override;
	void setItemEnabled(std::uint32_t index, bool enabled) override;
	void setItemChecked(std::uint32_t index, bool checked) override;
	bool isItemChecked(std::uint32_t index) const override;
	void removeItem(std::uint32_t index) override;
	void removeAllItems() override;
	std::int32_t getSelectedItem() const override { return HighLighted; }
	std::int32_t getItemCommandId(std::uint32_t index) const override;
	void setItemCommandId(std::uint32_t index, std::int32_t id) override;
	IGUIContextMenu* getSubMenu(std::uint32_t index) const override;
	void setSubMenu(std::uint32_t index, CGUIContextMenu* menu) override;
	void recalculateSize() override;
	bool highlight(const core::position2d<std::int32_t>& p, bool canOpenSubMenu) override;
	std::uint32_t sendClick(const core::position2d<std::int32_t>& p) override;
	core::rect<std::int32_t> getHRect(const SItem& item, const core::rect<std::int32_t>& absolute) const override;
	core::rect<std::int32_t> getRect(const SItem& item, const core::rect<std::int32_t>& absolute) const override;

	//! The common attributes, then "Position", "ParentItem" (under another menu), "ItemCount" and
	//! per item "IsSeparator", and for text items "Text", "CommandID", "Enabled" and "Checked",
	//! under item keys. Item 0's "Enabled" is a second attribute of that name after the element's.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Item 0's enabled flag is the second "Enabled" of the bag (the only one when there is just
	//! one); a "ParentItem" past the parent's items is ignored; a count the bag cannot hold is cut.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Hides every item's sub-menu.
	void closeAllSubMenus();
	//! Whether some item's sub-menu is visible.
	bool hasOpenSubMenu() const;
	//! The element told of selections when the menu has no parent, here and in every sub-menu.
	void setEventParent(IGUIElement* parent);
	IGUIElement* getEventParent() const { return EventParent; }
	const ItemArray& getItems() const { return Items; }
	std::uint32_t getChangeTime() const { return ChangeTime; }

protected:
	//! A menu of the given element type (the menu bar's).
	CGUIContextMenu(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					const core::rect<std::int32_t>& rectangle, bool takeFocus, bool allowFocus);
	//! The menu font when it changed since the last layout (then laid out again).
	void refreshFont();
	//! The index of the first item whose sub-menu is visible, or -1.
	std::int32_t openSubMenuIndex() const;
	//! The colour of an item's text: disabled, highlighted or plain.
	video::SColor textColor(std::int32_t index) const;

	std::int32_t HighLighted = -1;
	ItemArray Items;
	core::position2d<std::int32_t> Pos;
	std::uint32_t ChangeTime = 0;
	IGUIElement* EventParent = nullptr; // not counted
	bool AllowFocus;
	IGUIFont* LastFont = nullptr; // counted
};

} // namespace gui
} // namespace lumora

#endif
