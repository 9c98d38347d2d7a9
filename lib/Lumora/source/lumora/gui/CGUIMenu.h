#ifndef LUMORA_GUI_CGUIMENU_H
#define LUMORA_GUI_CGUIMENU_H

#include "lumora/gui/CGUIContextMenu.h"

namespace lumora
{
namespace gui
{

//! The toolkit's menu bar: the menu's items laid out from left to right along the top of its
//! parent, as wide as the parent (also after a resize) and as high as the menu font's "A" plus 5.
//! A click on an item opens its sub-menu below it and a second click closes it; while a sub-menu
//! is open, moving along the bar opens the item's under the pointer instead. Losing the focus
//! closes the sub-menus; the bar itself stays.
class CGUIMenu : public CGUIContextMenu
{
public:
	CGUIMenu(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id, const core::rect<std::int32_t>& rectangle);

	bool onEvent(const SEvent& event) override;
	void draw() override;
	//! Spans the parent, then the base layout.
	void updateAbsolutePosition() override;

	//! Without a menu font only the bar's height ("MenuHeight") is set.
	void recalculateSize() override;
	core::rect<std::int32_t> getHRect(const SItem& item, const core::rect<std::int32_t>& absolute) const override;
	core::rect<std::int32_t> getRect(const SItem& item, const core::rect<std::int32_t>& absolute) const override;
};

} // namespace gui
} // namespace lumora

#endif
