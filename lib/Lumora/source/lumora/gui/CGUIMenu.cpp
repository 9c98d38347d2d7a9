/*
 * Lays out and paints a horizontal strip of menu items and turns mouse input into opening and
 * closing their sub-menus. recalculateSize measures the item texts and stores where they start;
 * getHRect turns these offsets into screen rectangles, which draw paints into. onEvent works on
 * state shared with the context menu it derives from: the items, the highlighted index, and
 * whether a sub-menu is open. Rectangles are right only for the items as recalculateSize last
 * measured them.
 */
#include "lumora/gui/CGUIMenu.h"

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"

namespace lumora
{
namespace gui
{

CGUIMenu::CGUIMenu(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle)
	: CGUIContextMenu(EGUIET_MENU, environment, parent, id, rectangle, false, true)
{
	setNotClipped(false);
	recalculateSize();
}

void CGUIMenu::recalculateSize()
{
	IGUIFont* font = detail::skinFont(Environment, MenuFont);
	if (font == nullptr)
	{
		if (Parent != nullptr)
			RelativeRect = core::rect<std::int32_t>(0, 0, Parent->getAbsolutePosition().LowerRightCorner.X,
													detail::skinSize(Environment, EGDS_MENU_HEIGHT));
		return;
	}
	const std::int32_t height = detail::addClamped(font->getDimension(L"A").Height, 5);
	std::int64_t x = 0;
	for (SItem& item : Items)
	{
		// A separator takes no width, so the item after it starts at the same x.
		if (item.IsSeparator)
			item.Dim = core::dimension2d<std::int32_t>(0, height);
		else
		{
			item.Dim = font->getDimension(item.Text.c_str());
			item.Dim.Width = detail::addClamped(item.Dim.Width, 20);
		}
		// PosY holds the horizontal start here. With texts 30 and 40 wide the items get widths 50
		// and 60 and start at 0 and 50, and x ends at 110.
		item.PosY = detail::clampToInt32(x);
		x += item.Dim.Width;
	}
	// Without a parent to span, the bar is as wide as its items together.
	const std::int64_t width = Parent != nullptr ? detail::width64(Parent->getAbsolutePosition()) : x;
	setRelativePosition(core::rect<std::int32_t>(0, 0, detail::clampToInt32(width), height));

	for (const SItem& item : Items)
		if (item.SubMenu != nullptr)
		{
			const core::rect<std::int32_t>& sub = item.SubMenu->getAbsolutePosition();
			item.SubMenu->setRelativePosition(core::rect<std::int32_t>(
				item.PosY, height, detail::clampToInt32(std::int64_t(item.PosY) + detail::width64(sub) - 5),
				detail::clampToInt32(std::int64_t(height) + detail::height64(sub))));
		}
}

core::rect<std::int32_t> CGUIMenu::getHRect(const SItem& item, const core::rect<std::int32_t>& absolute) const
{
	// In a bar whose left edge is at 100, an item starting at 50 with width 60 covers 150 to 210.
	const std::int64_t left = std::int64_t(absolute.UpperLeftCorner.X) + item.PosY;
	return core::rect<std::int32_t>(detail::clampToInt32(left), absolute.UpperLeftCorner.Y,
									detail::clampToInt32(left + item.Dim.Width), absolute.LowerRightCorner.Y);
}

core::rect<std::int32_t> CGUIMenu::getRect(const SItem& item, const core::rect<std::int32_t>& absolute) const
{
	return getHRect(item, absolute);
}

void CGUIMenu::updateAbsolutePosition()
{
	// The edge is relative to the parent, so it takes the parent's width, not its right
	// coordinate. It has to be set before the base layout runs.
	if (Parent != nullptr)
		DesiredRect.LowerRightCorner.X = detail::clampToInt32(detail::width64(Parent->getAbsolutePosition()));
	IGUIElement::updateAbsolutePosition();
}

bool CGUIMenu::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		if (event.GUIEvent.Caller == this)
		{
			if (event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUSED && Parent != nullptr)
				Parent->bringToFront(this);
			else if (event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUS_LOST && !isMyChild(event.GUIEvent.Element))
			{
				// Focus moving to an element inside the bar does not come here, which keeps the
				// menu open while it is in use.
				closeAllSubMenus();
				HighLighted = -1;
			}
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
		if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP)
		{
			if (Environment != nullptr && !Environment->hasFocus(this))
				Environment->setFocus(this);
			if (Parent != nullptr)
				Parent->bringToFront(this);
			// Read before highlight, which may open a sub-menu itself: read later, the first click
			// would open and close it at once.
			bool close = hasOpenSubMenu();
			if (!detail::containsInclusive(AbsoluteClippingRect, point))
			{
				// A click outside the bar's visible strip is left to sendClick; unless that
				// answers 2, the bar gives up the focus.
				const std::uint32_t answer = sendClick(point);
				if (answer != 2 && Environment != nullptr && Environment->hasFocus(this))
					Environment->removeFocus(this);
				close = false;
			}
			highlight(point, true);
			if (close)
				closeAllSubMenus();
			return true;
		}
		if (event.MouseInput.Event == EMIE_MOUSE_MOVED)
		{
			if (Environment != nullptr && Environment->hasFocus(this))
				highlight(point, hasOpenSubMenu());
			return true;
		}
	}
	return IGUIElement::onEvent(event);
}

void CGUIMenu::draw()
{
	IGUISkin* skin = detail::skinOf(Environment);
	if (!IsVisible || skin == nullptr)
		return;
	refreshFont();
	skin->draw3DToolBar(this, AbsoluteRect, &AbsoluteClippingRect);
	for (std::size_t i = 0; i < Items.size(); ++i)
	{
		const SItem& item = Items[i];
		if (item.IsSeparator)
			continue;
		// Separators are skipped but still counted, so the index stays comparable with
		// HighLighted.
		const std::int32_t index = static_cast<std::int32_t>(i);
		const core::rect<std::int32_t> r = getRect(item, AbsoluteRect);
		if (index == HighLighted && item.Enabled)
			skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_DARK_SHADOW), true, true, r, &AbsoluteClippingRect);
		if (LastFont != nullptr)
			LastFont->draw(item.Text.c_str(), r, textColor(index), true, true, &AbsoluteClippingRect);
	}
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
