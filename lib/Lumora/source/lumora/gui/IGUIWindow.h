#ifndef LUMORA_GUI_IGUIWINDOW_H
#define LUMORA_GUI_IGUIWINDOW_H

#include <cstdint>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class IGUIButton;

//! A frame with a caption and a close button that the user drags with the pointer; tells its
//! parent EGUI_EVENT_ELEMENT_CLOSED when closed (an answer of true keeps it open).
class IGUIWindow : public IGUIElement
{
public:
	IGUIWindow(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(type, environment, parent, id, rectangle)
	{
	}

	virtual IGUIButton* getCloseButton() const = 0;
	//! Hidden, kept for programs that show it.
	virtual IGUIButton* getMinimizeButton() const = 0;
	//! Hidden, kept for programs that show it.
	virtual IGUIButton* getMaximizeButton() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
