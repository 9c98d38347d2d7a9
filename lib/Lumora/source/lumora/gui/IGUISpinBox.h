#ifndef LUMORA_GUI_IGUISPINBOX_H
#define LUMORA_GUI_IGUISPINBOX_H

#include <cstdint>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class IGUIEditBox;

//! A number typed into an edit box, with two buttons that add or subtract a step, a permitted
//! range and a fixed number of decimals. The value is the edit box's text. Tells the parent
//! EGUI_EVENT_SPIN_BOX_CHANGED after a button or Return.
class IGUISpinBox : public IGUIElement
{
public:
	IGUISpinBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_SPIN_BOX, environment, parent, id, rectangle)
	{
	}

	virtual IGUIEditBox* getEditBox() const = 0;
	//! Prints the value in the current format, then keeps it in range.
	virtual void setValue(float value) = 0;
	//! The text as a number; 0 for text that does not begin with one.
	virtual float getValue() const = 0;
	//! Keeps the value in the new range.
	virtual void setRange(float min, float max) = 0;
	virtual float getMin() const = 0;
	virtual float getMax() const = 0;
	virtual void setStepSize(float step = 1.0f) = 0;
	//! Decimals printed: -1 is the format "%f", N is "%.Nf". Prints the value again.
	virtual void setDecimalPlaces(std::int32_t places) = 0;
	virtual float getStepSize() const = 0;
	//! A value below the range becomes its minimum, above it its maximum; one inside stays as typed.
	virtual void verifyValueRange() = 0;
};

} // namespace gui
} // namespace lumora

#endif
