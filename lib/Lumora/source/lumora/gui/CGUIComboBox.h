#ifndef LUMORA_GUI_CGUICOMBOBOX_H
#define LUMORA_GUI_CGUICOMBOBOX_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIComboBox.h"

namespace lumora
{
namespace gui
{
class IGUIButton;
class IGUIListBox;
class IGUIStaticText;

//! The toolkit's combo box: the selected text in a sunken pane, an arrow button at its right edge
//! (the skin's "WindowButtonWidth", 15 pixels without a skin) and, while open, a list box below it
//! of one to five rows that selects as the pointer moves. A pick, Escape or the focus leaving the
//! combo box and its list closes it; the wheel and the arrow, page, home and end keys select
//! without opening it. Without a skin it draws only its parts.
class CGUIComboBox : public IGUIComboBox
{
public:
	using ItemArray = std::vector<core::stringw, core::SAllocator<core::stringw>>;

	//! A tab stop numbered after its tab group's last one, not clipped (the list hangs below it).
	CGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				 const core::rect<std::int32_t>& rectangle);

	bool onEvent(const SEvent& event) override;
	void draw() override;
	//! The selected item's text, or null when nothing is selected.
	const wchar_t* getText() const override;

	std::uint32_t getItemCount() const override { return static_cast<std::uint32_t>(Items.size()); }
	const wchar_t* getItem(std::uint32_t index) const override;
	std::uint32_t addItem(const wchar_t* text) override;
	void removeItem(std::uint32_t index) override;
	void clear() override;
	std::int32_t getSelected() const override { return Selected; }
	void setSelected(std::int32_t index) override;
	void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;

	//! The common attributes, then "HTextAlign", "VTextAlign", "Selected", "ItemCount" and the
	//! items under item keys ("Item", then "Item" + index + "Text").
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! A count beyond what the bag holds is cut, with a log line; an unknown selection keeps the
	//! first item selected.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! The open list, or null.
	IGUIListBox* getListBox() const { return ListBox; }
	IGUIButton* getListButton() const { return ListButton; }
	IGUIStaticText* getSelectedText() const { return SelectedText; }

	//! Most rows the open list shows.
	static constexpr std::int32_t MaxListRows = 5;

private:
	//! Opens the list when closed, closes it when open.
	void openCloseMenu();
	//! Selects index (clamped to the items) and tells the parent when that changed the selection.
	void selectAndReport(std::int32_t index);
	//! Hands a pointer event to the open list, held while it answers; whether the list took it.
	bool passToList(const SEvent& event);
	void sendChanged();

	IGUIButton* ListButton = nullptr;       // a child
	IGUIStaticText* SelectedText = nullptr; // a child
	IGUIListBox* ListBox = nullptr;         // a child while open
	ItemArray Items;
	std::int32_t Selected = -1;
	bool HasFocus = false;
	IGUIElement* LastFocus = nullptr; // compared only
	EGUI_ALIGNMENT HAlign = EGUIA_UPPERLEFT;
	EGUI_ALIGNMENT VAlign = EGUIA_CENTER;
};

} // namespace gui
} // namespace lumora

#endif
