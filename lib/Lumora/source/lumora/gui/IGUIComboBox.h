#ifndef LUMORA_GUI_IGUICOMBOBOX_H
#define LUMORA_GUI_IGUICOMBOBOX_H

#include <cstdint>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! One selected text out of a list, with an arrow button that opens the list below it; tells the
//! parent EGUI_EVENT_COMBO_BOX_CHANGED when the user selects another text.
class IGUIComboBox : public IGUIElement
{
public:
	IGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				 const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_COMBO_BOX, environment, parent, id, rectangle)
	{
	}

	virtual std::uint32_t getItemCount() const = 0;
	//! The item's text, or null past the end.
	virtual const wchar_t* getItem(std::uint32_t index) const = 0;
	//! Appends a copy of the text (null: empty); the first item added is selected.
	virtual std::uint32_t addItem(const wchar_t* text) = 0;
	//! Removing the selected item clears the selection; removing an earlier one keeps the index.
	virtual void removeItem(std::uint32_t index) = 0;
	virtual void clear() = 0;
	//! The selected index, or -1.
	virtual std::int32_t getSelected() const = 0;
	//! -1 clears the selection; other values outside the items are ignored. Sends no event.
	virtual void setSelected(std::int32_t index) = 0;
	//! Where the shown text sits.
	virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
};

} // namespace gui
} // namespace lumora

#endif
