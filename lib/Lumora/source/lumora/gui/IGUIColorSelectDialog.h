#ifndef LUMORA_GUI_IGUICOLORSELECTDIALOG_H
#define LUMORA_GUI_IGUICOLORSELECTDIALOG_H

#include <cstdint>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
//! A dialog for picking a colour; it tells its parent EGUI_EVENT_DIALOG_ACCEPTED or
//! EGUI_EVENT_DIALOG_CANCELLED and then removes itself.
class IGUIColorSelectDialog : public IGUIElement
{
public:
	IGUIColorSelectDialog(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						  const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_COLOR_SELECT_DIALOG, environment, parent, id, rectangle)
	{
	}
};

} // namespace gui
} // namespace lumora

#endif
