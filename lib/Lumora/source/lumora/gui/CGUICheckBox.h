#ifndef LUMORA_GUI_CGUICHECKBOX_H
#define LUMORA_GUI_CGUICHECKBOX_H

#include "lumora/gui/IGUICheckBox.h"

namespace lumora
{
namespace gui
{

//! The toolkit's check box: a sunken square, vertically centred at the element's left edge, with
//! the skin's check mark when checked and the caption to its right. A press inside followed by a
//! release inside, or Return/Space pressed and released, flips it (only with a parent to tell).
//! Without a skin it draws only its children.
class CGUICheckBox : public IGUICheckBox
{
public:
	//! A tab stop numbered after its tab group's last one.
	CGUICheckBox(bool checked, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				 const core::rect<std::int32_t>& rectangle);

	bool onEvent(const SEvent& event) override;
	void draw() override;
	void setChecked(bool checked) override { Checked = checked; }
	bool isChecked() const override { return Checked; }

	//! The common attributes, then "Checked".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! "Checked", then the common attributes.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Whether the mouse or a key is held down on it.
	bool isPressed() const { return Pressed; }

private:
	//! Flips the box and tells the parent.
	void flip();

	bool Pressed = false;
	bool Checked;
	std::uint32_t CheckTime = 0; // last press, start of the check mark's animation
};

} // namespace gui
} // namespace lumora

#endif
