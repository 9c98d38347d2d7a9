#ifndef LUMORA_GUI_IGUITABCONTROL_H
#define LUMORA_GUI_IGUITABCONTROL_H

#include <cstdint>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
class CGUITab;
class IGUITab;

//! A panel with a row of tabs along its top or bottom edge and one page per tab, the active one
//! shown; tells the parent EGUI_EVENT_TAB_CHANGED when another tab becomes active.
class IGUITabControl : public IGUIElement
{
public:
	IGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_TAB_CONTROL, environment, parent, id, rectangle)
	{
	}

	//! A new page at the end (the first one becomes active); null without a skin.
	virtual IGUITab* addTab(const wchar_t* caption, std::int32_t id = -1) = 0;
	//! Pages, empty places included.
	virtual std::int32_t getTabCount() const = 0;
	//! The page at the index, or null (an empty place or out of range).
	virtual IGUITab* getTab(std::int32_t index) const = 0;
	//! False for an index out of range; the index already active answers true and sends nothing.
	virtual bool setActiveTab(std::int32_t index) = 0;
	//! False for a page not in the control.
	virtual bool setActiveTab(IGUIElement* tab) = 0;
	//! The active index, or -1.
	virtual std::int32_t getActiveTab() const = 0;
	//! Below 0 means 0.
	virtual void setTabHeight(std::int32_t height) = 0;
	virtual std::int32_t getTabHeight() const = 0;
	//! upperLeft puts the tabs at the top, anything else at the bottom.
	virtual void setTabVerticalAlignment(EGUI_ALIGNMENT alignment) = 0;
	virtual EGUI_ALIGNMENT getTabVerticalAlignment() const = 0;
	//! Pixels added to each tab's text width; below 0 means 0.
	virtual void setTabExtraWidth(std::int32_t extraWidth) = 0;
	virtual std::int32_t getTabExtraWidth() const = 0;
	//! Places a page at its number (the end for -1), leaving empty places before it and moving
	//! a page already there to the end.
	virtual void addTab(CGUITab* tab) = 0;
};

} // namespace gui
} // namespace lumora

#endif
