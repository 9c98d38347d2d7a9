#ifndef LUMORA_GUI_IGUISTATICTEXT_H
#define LUMORA_GUI_IGUISTATICTEXT_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class IGUIFont;

//! A label: text in its rectangle, aligned, optionally word-wrapped, on a background and inside a
//! sunken border. Takes no input of its own.
class IGUIStaticText : public IGUIElement
{
public:
	IGUIStaticText(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_STATIC_TEXT, environment, parent, id, rectangle)
	{
	}

	//! Takes a reference; null means the skin's default font. Breaks the text again.
	virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
	virtual IGUIFont* getOverrideFont() const = 0;
	//! Also turns the override colour on.
	virtual void setOverrideColor(video::SColor color) = 0;
	virtual const video::SColor& getOverrideColor() const = 0;
	virtual void enableOverrideColor(bool enable) = 0;
	virtual bool isOverrideColorEnabled() const = 0;
	//! Also turns the background on.
	virtual void setBackgroundColor(video::SColor color) = 0;
	virtual void setDrawBackground(bool draw) = 0;
	virtual void setDrawBorder(bool draw) = 0;
	//! upperLeft, lowerRight or center for each direction (scale acts as upperLeft); no new break.
	virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
	//! Breaks the text again.
	virtual void setWordWrap(bool enable) = 0;
	virtual bool isWordWrapEnabled() const = 0;
	//! The height the text needs: one line, or every wrapped line; 0 without a skin or a font.
	virtual std::int32_t getTextHeight() const = 0;
	//! The width of the text, or of its widest wrapped line; 0 without a font.
	virtual std::int32_t getTextWidth() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
