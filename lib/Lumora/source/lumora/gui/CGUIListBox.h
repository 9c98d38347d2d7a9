#ifndef LUMORA_GUI_CGUILISTBOX_H
#define LUMORA_GUI_CGUILISTBOX_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIListBox.h"

namespace lumora
{
namespace gui
{
class IGUIFont;
class IGUIScrollBar;

//! The toolkit's list box: rows as high as the skin font's "A" plus 4, in a flat sunken pane with
//! a vertical scroll bar that shows when the rows do not fit. A click selects (a second one on the
//! same item within 500 ms chooses it again), dragging or, with move-over-select, hovering selects
//! without events, keys move the selection, and typed letters find the next item that begins with
//! them (letter case ignored; letters typed within 500 ms of each other narrow the search, one
//! letter repeated steps through the items). Without a skin it uses a 14-pixel scroll bar and
//! draws only the scroll bar; without a font its rows have no height and draw nothing.
class CGUIListBox : public IGUIListBox
{
public:
	//! One item: its text, its icon (-1: none) and its four override colours.
	struct ListItem
	{
		struct SOverride
		{
			bool Use = false;
			video::SColor Color;
		};
		core::stringw Text;
		std::int32_t Icon = -1;
		SOverride OverrideColors[EGUI_LISTBOX_COLOR_COUNT];
	};
	using ItemArray = std::vector<ListItem, core::SAllocator<ListItem>>;

	//! A tab stop numbered after its tab group's last one, with an invisible scroll bar (id 0) at
	//! its right edge. clip off lets the list and its bar draw outside the parent.
	CGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle, bool clip = true, bool drawBack = false,
				bool moveOverSelect = false);
	//! Drops the scroll bar, the font and the icon bank.
	~CGUIListBox() override;

	bool onEvent(const SEvent& event) override;
	//! The base layout, then the row height and the scroll bar's range.
	void updateAbsolutePosition() override;
	//! The pane, the selected row's highlight, then the icons and texts of the rows in view.
	void draw() override;

	std::uint32_t getItemCount() const override { return static_cast<std::uint32_t>(Items.size()); }
	const wchar_t* getListItem(std::uint32_t id) const override;
	std::uint32_t addItem(const wchar_t* text) override;
	//! With nothing selected (and auto-scroll on) the list scrolls to keep its end in view.
	std::uint32_t addItem(const wchar_t* text, std::int32_t icon) override;
	void removeItem(std::uint32_t id) override;
	std::int32_t getIcon(std::uint32_t id) const override;
	void setSpriteBank(IGUISpriteBank* bank) override;
	void clear() override;
	std::int32_t getSelected() const override { return Selected; }
	void setSelected(std::int32_t id) override;
	void setAutoScrollEnabled(bool scroll) override { AutoScroll = scroll; }
	bool isAutoScrollEnabled() const override { return AutoScroll; }
	void setItemOverrideColor(std::uint32_t index, const video::SColor& color) override;
	void setItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType, const video::SColor& color) override;
	void clearItemOverrideColor(std::uint32_t index) override;
	void clearItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) override;
	bool hasItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) const override;
	video::SColor getItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) const override;
	video::SColor getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const override;
	void setItem(std::uint32_t index, const wchar_t* text, std::int32_t icon) override;
	std::int32_t insertItem(std::uint32_t index, const wchar_t* text, std::int32_t icon) override;
	void swapItems(std::uint32_t index1, std::uint32_t index2) override;

	//! The common attributes, then "DrawBack", "MoveOverSelect", "AutoScroll", "ItemCount" and per
	//! item its text and colours under item keys ("text", "UseColText", "ColText", ...). Icons are
	//! not written.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Items come back without icons; a count beyond what the bag holds is cut, with a log line.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! The keys of a colour kind: "UseColText" and "ColText" and so on; false for other kinds.
	static bool getSerializationLabels(EGUI_LISTBOX_COLOR colorType, core::stringc& useColorLabel,
									   core::stringc& colorLabel);

	IGUIScrollBar* getScrollBar() const { return ScrollBar; }
	std::int32_t getItemHeight() const { return ItemHeight; }
	std::int32_t getItemsIconWidth() const { return ItemsIconWidth; }

private:
	//! The row height when the skin's font changed; the total height and the bar's range always.
	void recalculateItemHeight();
	//! Widens the icon column for an icon of the bank.
	void recalculateItemWidth(std::int32_t icon);
	//! Scrolls the selected row (or the end of the list) into view.
	void recalculateScrollPos();
	//! Selects the row at the height; tells the parent unless onlyHover.
	void selectNew(std::int32_t ypos, bool onlyHover);
	//! The type-ahead search for one typed character.
	void typeAhead(wchar_t c);
	//! The colour an item draws with for the kind.
	video::SColor itemColor(const ListItem& item, EGUI_LISTBOX_COLOR colorType) const;
	bool isIndex(std::uint32_t index) const { return index < Items.size(); }
	void sendEvent(EGUI_EVENT_TYPE kind);
	//! The scroll bar's position.
	std::int32_t scrollPos() const;
	//! Rows are items in view plus the row above and below, from this one on.
	std::int32_t firstRowInView() const;

	ItemArray Items;
	std::int32_t Selected = -1;
	std::int32_t ItemHeight = 0;
	std::int32_t TotalItemHeight = 0;
	std::int32_t ItemsIconWidth = 0;
	IGUIFont* Font = nullptr;           // counted
	IGUISpriteBank* IconBank = nullptr; // counted
	IGUIScrollBar* ScrollBar = nullptr; // counted
	bool Selecting = false;
	bool DrawBack;
	bool MoveOverSelect;
	std::uint32_t SelectTime = 0;
	bool AutoScroll = true;
	core::stringw KeyBuffer;
	std::uint32_t LastKeyTime = 0;
};

} // namespace gui
} // namespace lumora

#endif
