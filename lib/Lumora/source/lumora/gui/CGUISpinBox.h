#ifndef LUMORA_GUI_CGUISPINBOX_H
#define LUMORA_GUI_CGUISPINBOX_H

#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUISpinBox.h"

namespace lumora
{
namespace gui
{
class IGUIButton;

//! The toolkit's spin box: an edit box with a "+" button above a "-" button on its right (the
//! skin's small cursor icons when the skin has a sprite bank), the buttons as wide as the skin's
//! scroll bars (16 pixels without a skin). Values print into 99 characters; the decimals are
//! limited so that the widest value (the largest float) always fits.
class CGUISpinBox : public IGUISpinBox
{
public:
	//! The text is shown as given, neither formatted nor checked.
	CGUISpinBox(const wchar_t* text, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle);
	//! Drops the edit box and both buttons (they also leave with the children).
	~CGUISpinBox() override;

	//! The buttons and the edit box's Return change the value and tell the parent; everything
	//! else goes to the parent.
	bool onEvent(const SEvent& event) override;
	//! The edit box's text, printed again in the current format and kept in range.
	void setText(const wchar_t* text) override;
	const wchar_t* getText() const override;

	IGUIEditBox* getEditBox() const override { return EditBox; }
	void setValue(float value) override;
	float getValue() const override;
	void setRange(float min, float max) override;
	float getMin() const override { return RangeMin; }
	float getMax() const override { return RangeMax; }
	void setStepSize(float step = 1.0f) override { StepSize = step; }
	//! Below -1 reads as 0 and above MaxDecimalPlaces as MaxDecimalPlaces, with a log line.
	void setDecimalPlaces(std::int32_t places) override;
	float getStepSize() const override { return StepSize; }
	void verifyValueRange() override;

	//! The common attributes (the value as "Caption"), then "Min", "Max", "Step", "DecimalPlaces".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	IGUIButton* getUpButton() const { return ButtonSpinUp; }
	IGUIButton* getDownButton() const { return ButtonSpinDown; }
	std::int32_t getDecimalPlaces() const { return DecimalPlaces; }
	const core::stringw& getFormatString() const { return FormatString; }

	//! Characters a printed value may take, its end included.
	static constexpr std::int32_t PrintBufferSize = 99;
	//! The most decimals: the lowest float printed with them, a point and the end fill the buffer.
	static constexpr std::int32_t MaxDecimalPlaces = 57;

private:
	//! The value in the format as the edit box's text, unchecked.
	void printValue(float value);
	void sendChanged();

	IGUIEditBox* EditBox = nullptr;     // counted
	IGUIButton* ButtonSpinUp = nullptr;   // counted
	IGUIButton* ButtonSpinDown = nullptr; // counted
	float StepSize = 1.0f;
	float RangeMin;
	float RangeMax;
	core::stringw FormatString{L"%f"};
	std::int32_t DecimalPlaces = -1;
};

} // namespace gui
} // namespace lumora

#endif
