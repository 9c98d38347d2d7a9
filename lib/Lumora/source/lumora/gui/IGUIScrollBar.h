#ifndef LUMORA_GUI_IGUISCROLLBAR_H
#define LUMORA_GUI_IGUISCROLLBAR_H

#include <cstdint>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! An integer position from 0 to a maximum, shown as a slider on a tray between two arrow
//! buttons; tells the parent EGUI_EVENT_SCROLL_BAR_CHANGED when the user moves it.
class IGUIScrollBar : public IGUIElement
{
public:
	IGUIScrollBar(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				  const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_SCROLL_BAR, environment, parent, id, rectangle)
	{
	}

	virtual std::int32_t getMax() const = 0;
	//! Below 1 means 0: no slider, the arrows disabled, every position 0. Clamps the position.
	virtual void setMax(std::int32_t max) = 0;
	virtual std::int32_t getSmallStep() const = 0;
	//! The step of the arrows, the arrow keys and the wheel; below 1 means 10.
	virtual void setSmallStep(std::int32_t step) = 0;
	virtual std::int32_t getLargeStep() const = 0;
	//! The step of the page keys and of the tray; below 1 means 50.
	virtual void setLargeStep(std::int32_t step) = 0;
	virtual std::int32_t getPos() const = 0;
	//! Clamped to 0..max; sends no event.
	virtual void setPos(std::int32_t pos) = 0;
};

} // namespace gui
} // namespace lumora

#endif
