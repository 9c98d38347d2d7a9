#ifndef LUMORA_GUI_IGUIEDITBOX_H
#define LUMORA_GUI_IGUIEDITBOX_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class IGUIFont;

//! A text entry field with a cursor, a selection and the clipboard; single-line, word-wrapped or
//! multi-line, optionally limited in length or masked as a password. Tells the parent
//! EGUI_EVENT_EDIT_BOX_ENTER when Return is pressed in a box that does not take line breaks.
class IGUIEditBox : public IGUIElement
{
public:
	IGUIEditBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_EDIT_BOX, environment, parent, id, rectangle)
	{
	}

	//! Takes a reference; null means the skin's default font. Breaks the text again.
	virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
	//! Also turns the override colour on.
	virtual void setOverrideColor(video::SColor color) = 0;
	virtual void enableOverrideColor(bool enable) = 0;
	virtual void setDrawBorder(bool border) = 0;
	//! upperLeft, lowerRight or center for the lines and for the block of lines.
	virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
	//! Breaks lines at the box's width.
	virtual void setWordWrap(bool enable) = 0;
	virtual bool isWordWrapEnabled() const = 0;
	//! Line breaks in the text start new lines, and Return types one.
	virtual void setMultiLine(bool enable) = 0;
	virtual bool isMultiLineEnabled() const = 0;
	//! Scrolls to keep the cursor visible.
	virtual void setAutoScroll(bool enable) = 0;
	virtual bool isAutoScrollEnabled() const = 0;
	//! Enabling masks every character as passwordChar and makes the box single-line.
	virtual void setPasswordBox(bool enable, wchar_t passwordChar = L'*') = 0;
	virtual bool isPasswordBox() const = 0;
	//! The size of the laid-out lines.
	virtual core::dimension2d<std::int32_t> getTextDimension() = 0;
	//! The most characters the box takes (0: no limit); a longer text is cut.
	virtual void setMax(std::uint32_t max) = 0;
	virtual std::uint32_t getMax() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
