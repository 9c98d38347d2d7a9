/*
 * Builds a numeric field whose value lives nowhere but in the edit box's text: reading it parses
 * that text, writing it prints through the current format. Each way of changing the value
 * therefore ends in the same cycle of print, read back and compare with the range. Clicks and
 * Return arrive as events from the child elements, run that cycle and then go to the parent as one
 * change event. The children are made in the constructor and the other methods use the edit box
 * without a null check, so it must exist for the whole life of the object.
 */
#include "lumora/gui/CGUISpinBox.h"

#include <cwchar>
#include <limits>

#include "lumora/core/TextConversions.h"
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUIEditBox.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::int32_t kButtonWidthWithoutSkin = 16;

// One spin button: a sub-element kept to the right edge, showing the skin's icon or a sign.
CGUIButton* makeButton(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<std::int32_t>& rectangle,
					   EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom, EGUI_DEFAULT_ICON icon, const wchar_t* sign)
{
	CGUIButton* button = new CGUIButton(environment, parent, -1, rectangle);
	button->setSubElement(true);
	button->setTabStop(false);
	button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, top, bottom);
	// The sign is a fallback, set when no skin icon could be applied.
	if (!detail::setSkinIcon(button, environment, icon))
		button->setText(sign);
	// The reference from new passes to the caller, which keeps it until its destructor drops it.
	return button;
}
} // namespace

CGUISpinBox::CGUISpinBox(const wchar_t* text, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						 const core::rect<std::int32_t>& rectangle)
	: IGUISpinBox(environment, parent, id, rectangle), RangeMin(std::numeric_limits<float>::lowest()),
	  RangeMax(std::numeric_limits<float>::max())
{
	const std::int32_t bw =
		detail::skinOf(Environment) != nullptr ? detail::skinSize(Environment, EGDS_SCROLLBAR_SIZE) : kButtonWidthWithoutSkin;
	// For a 100 by 21 rectangle and 16 pixel buttons, left is 84: up covers (84, 0, 100, 10), down
	// (84, 11, 100, 21) and the edit box (0, 0, 83, 21).
	const std::int32_t w = detail::clampToInt32(detail::width64(rectangle));
	const std::int32_t h = detail::clampToInt32(detail::height64(rectangle));
	const std::int32_t left = detail::addClamped(w, -std::int64_t(bw));

	// The two buttons meet at the centre alignment, so a resize shares the height between them.
	ButtonSpinDown = makeButton(Environment, this, core::rect<std::int32_t>(left, h / 2 + 1, w, h), EGUIA_CENTER,
								EGUIA_LOWERRIGHT, EGDI_SMALL_CURSOR_DOWN, L"-");
	ButtonSpinUp = makeButton(Environment, this, core::rect<std::int32_t>(left, 0, w, h / 2), EGUIA_UPPERLEFT,
							  EGUIA_CENTER, EGDI_SMALL_CURSOR_UP, L"+");

	CGUIEditBox* edit =
		new CGUIEditBox(text, true, Environment, this, -1, core::rect<std::int32_t>(0, 0, detail::addClamped(left, -1), h));
	edit->setSubElement(true);
	edit->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	EditBox = edit;
}

CGUISpinBox::~CGUISpinBox()
{
	dropAndClear(ButtonSpinUp);
	dropAndClear(ButtonSpinDown);
	dropAndClear(EditBox);
}

void CGUISpinBox::printValue(float value)
{
	wchar_t buffer[PrintBufferSize];
	// The decimals are bounded so every float fits; a failed print still leaves a text.
	if (std::swprintf(buffer, PrintBufferSize, FormatString.c_str(), static_cast<double>(value)) < 0)
		buffer[0] = 0;
	EditBox->setText(buffer);
}

void CGUISpinBox::setValue(float value)
{
	// The range is checked on the printed text, after rounding. With one decimal and a maximum of
	// 1, 1.04 prints as "1.0" and stays, while 1.06 prints as "1.1" and is replaced by the
	// maximum.
	printValue(value);
	verifyValueRange();
}

float CGUISpinBox::getValue() const
{
	const wchar_t* text = EditBox->getText();
	if (text == nullptr)
		return 0.0f;
	float value = 0.0f;
	core::parseFloat(core::narrowString(text).c_str(), value);
	return value;
}

void CGUISpinBox::setRange(float min, float max)
{
	RangeMin = min;
	RangeMax = max;
	verifyValueRange();
}

void CGUISpinBox::setDecimalPlaces(std::int32_t places)
{
	if (places < -1 || places > MaxDecimalPlaces)
	{
		// The limit fills the buffer exactly: a minus sign, 39 digits, the point, 57 decimals and
		// the closing zero make 99.
		const std::int32_t bounded = places < -1 ? 0 : MaxDecimalPlaces;
		os::Printer::logf(ELL_WARNING, "Spin box: %d decimal places do not fit its text; using %d", places, bounded);
		places = bounded;
	}
	DecimalPlaces = places;
	// Plain "%f" prints six decimals; 2 places give "%.2f".
	if (places == -1)
		FormatString = L"%f";
	else
		FormatString = L"%." + core::intToStringW(places) + L"f";
	// Reprints the present value in the new format. Digits dropped here are gone: "1.256" becomes
	// "1.26" at 2 places, and going on to 4 gives "1.2600".
	setValue(getValue());
}

void CGUISpinBox::verifyValueRange()
{
	// The bound is shown as printed, unchecked, so a bound the format cannot show never loops.
	const float value = getValue();
	if (value < RangeMin)
		printValue(RangeMin);
	else if (value > RangeMax)
		printValue(RangeMax);
}

void CGUISpinBox::setText(const wchar_t* text)
{
	// The raw text goes in first so that getValue() can parse it; "3" then turns into "3.00" under
	// "%.2f".
	EditBox->setText(text);
	setValue(getValue());
	verifyValueRange();
}

const wchar_t* CGUISpinBox::getText() const { return EditBox->getText(); }

void CGUISpinBox::sendChanged()
{
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_SPIN_BOX_CHANGED));
}

bool CGUISpinBox::onEvent(const SEvent& event)
{
	if (!isEnabled() || event.EventType != EET_GUI_EVENT)
		return IGUIElement::onEvent(event);
	const IGUIElement* caller = event.GUIEvent.Caller;
	const std::int32_t kind = event.GUIEvent.GUIEventType;
	// The caller is compared as well as the kind, so clicks of other buttons fall through to the
	// base class.
	if (kind == EGUI_EVENT_BUTTON_CLICKED && caller == ButtonSpinUp)
		setValue(getValue() + StepSize);
	else if (kind == EGUI_EVENT_BUTTON_CLICKED && caller == ButtonSpinDown)
		setValue(getValue() - StepSize);
	else if (kind == EGUI_EVENT_EDIT_BOX_ENTER && caller == EditBox)
		verifyValueRange();
	else
		return IGUIElement::onEvent(event);
	// Sent after the text is final, so the parent reads the new value. It is also sent when the
	// range undid the step: at a maximum of 10, a click on up still reports a change.
	sendChanged();
	return true;
}

void CGUISpinBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUISpinBox::serializeAttributes(out, options);
	out->addFloat("Min", RangeMin);
	out->addFloat("Max", RangeMax);
	out->addFloat("Step", StepSize);
	out->addInt("DecimalPlaces", DecimalPlaces);
}

void CGUISpinBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUISpinBox::deserializeAttributes(in, options);
	// The range is applied under the old format; setDecimalPlaces() comes last and prints and
	// checks the value again in the restored one.
	setRange(in->getFloat("Min"), in->getFloat("Max"));
	setStepSize(in->getFloat("Step"));
	setDecimalPlaces(in->getInt("DecimalPlaces"));
}

} // namespace gui
} // namespace lumora
