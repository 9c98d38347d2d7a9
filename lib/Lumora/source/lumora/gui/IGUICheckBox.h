#ifndef LUMORA_GUI_IGUICHECKBOX_H
#define LUMORA_GUI_IGUICHECKBOX_H

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! A small box with a check mark and a caption on its right; a completed click flips it and tells
//! the parent EGUI_EVENT_CHECK_BOX_CHANGED.
class IGUICheckBox : public IGUIElement
{
public:
	IGUICheckBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				 const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_CHECK_BOX, environment, parent, id, rectangle)
	{
	}

	//! Sends no event.
	virtual void setChecked(bool checked) = 0;
	virtual bool isChecked() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
