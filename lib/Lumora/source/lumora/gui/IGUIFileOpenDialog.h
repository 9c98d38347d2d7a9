#ifndef LUMORA_GUI_IGUIFILEOPENDIALOG_H
#define LUMORA_GUI_IGUIFILEOPENDIALOG_H

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! A movable frame that lists the file system's working directory and lets the user walk into
//! folders and choose a file; tells the parent EGUI_EVENT_DIALOG_ACCEPTED or
//! EGUI_EVENT_DIALOG_CANCELLED and removes itself.
class IGUIFileOpenDialog : public IGUIElement
{
public:
	IGUIFileOpenDialog(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_FILE_OPEN_DIALOG, environment, parent, id, rectangle)
	{
	}

	//! The chosen file's name as the file system opens it; empty when none is chosen.
	virtual const wchar_t* getFileName() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
