#ifndef LUMORA_GUI_IGUITAB_H
#define LUMORA_GUI_IGUITAB_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! One page of a tab control: a container whose caption is its tab's text.
class IGUITab : public IGUIElement
{
public:
	IGUITab(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id, const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_TAB, environment, parent, id, rectangle)
	{
	}

	//! The page's place in its tab control (-1: not placed yet).
	virtual std::int32_t getNumber() const = 0;
	virtual void setDrawBackground(bool draw = true) = 0;
	virtual void setBackgroundColor(video::SColor color) = 0;
	virtual bool isDrawingBackground() const = 0;
	virtual video::SColor getBackgroundColor() const = 0;
	//! The colour of the tab's text.
	virtual void setTextColor(video::SColor color) = 0;
	virtual video::SColor getTextColor() const = 0;
	virtual void setNumber(std::int32_t number) = 0;
};

} // namespace gui
} // namespace lumora

#endif
