// The pop-up menu's items, layout, highlighting, clicks and answers to input.
#include "lumora/gui/CGUIContextMenu.h"

#include <algorithm>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{

CGUIContextMenu::CGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
								 const core::rect<std::int32_t>& rectangle, bool takeFocus, bool allowFocus)
	: CGUIContextMenu(EGUIET_CONTEXT_MENU, environment, parent, id, rectangle, takeFocus, allowFocus)
{
}

CGUIContextMenu::CGUIContextMenu(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent,
								 std::int32_t id, const core::rect<std::int32_t>& rectangle, bool takeFocus,
								 bool allowFocus)
	: IGUIContextMenu(type, environment, parent, id, rectangle), Pos(rectangle.UpperLeftCorner), AllowFocus(allowFocus)
{
	recalculateSize();
	if (takeFocus && Environment != nullptr)
		Environment->setFocus(this);
	setNotClipped(true);
}

CGUIContextMenu::~CGUIContextMenu()
{
	for (SItem& item : Items)
		dropAndClear(item.SubMenu);
	dropAndClear(LastFont);
}

std::uint32_t CGUIContextMenu::addItem(const wchar_t* text, std::int32_t commandId, bool enabled, bool hasSubMenu,
									   bool checked)
{
	SItem item;
	item.IsSeparator = text == nullptr;
	item.Text = text != nullptr ? text : L"";
	item.Enabled = enabled;
	item.Checked = checked;
	item.CommandId = commandId;
	if (hasSubMenu)
	{
		// The item keeps the creation reference; the child list holds the other.
		item.SubMenu = new CGUIContextMenu(Environment, this, commandId, core::rect<std::int32_t>(0, 0, 100, 100),
										   false, false);
		item.SubMenu->setVisible(false);
	}
	Items.push_back(item);
	recalculateSize();
	return static_cast<std::uint32_t>(Items.size() - 1);
}

void CGUIContextMenu::addSeparator() { addItem(nullptr, -1, true, false, false); }

const wchar_t* CGUIContextMenu::getItemText(std::uint32_t index) const
{
	return index < Items.size() ? Items[index].Text.c_str() : nullptr;
}

void CGUIContextMenu::setItemText(std::uint32_t index, const wchar_t* text)
{
	if (index >= Items.size())
		return;
	Items[index].Text = text != nullptr ? text : L"";
	recalculateSize();
}

bool CGUIContextMenu::isItemEnabled(std::uint32_t index) const { return index < Items.size() && Items[index].Enabled; }

void CGUIContextMenu::setItemEnabled(std::uint32_t index, bool enabled)
{
	if (index < Items.size())
		Items[index].Enabled = enabled;
}

void CGUIContextMenu::setItemChecked(std::uint32_t index, bool checked)
{
	if (index < Items.size())
		Items[index].Checked = checked;
}

bool CGUIContextMenu::isItemChecked(std::uint32_t index) const { return index < Items.size() && Items[index].Checked; }

void CGUIContextMenu::removeItem(std::uint32_t index)
{
	if (index >= Items.size())
		return;
	dropAndClear(Items[index].SubMenu);
	Items.erase(Items.begin() + index);
	if (HighLighted >= static_cast<std::int32_t>(Items.size()))
		HighLighted = -1;
	recalculateSize();
}

void CGUIContextMenu::removeAllItems()
{
	for (SItem& item : Items)
		dropAndClear(item.SubMenu);
	Items.clear();
	HighLighted = -1;
	recalculateSize();
}

std::int32_t CGUIContextMenu::getItemCommandId(std::uint32_t index) const
{
	return index < Items.size() ? Items[index].CommandId : -1;
}

void CGUIContextMenu::setItemCommandId(std::uint32_t index, std::int32_t id)
{
	if (index < Items.size())
		Items[index].CommandId = id;
}

IGUIContextMenu* CGUIContextMenu::getSubMenu(std::uint32_t index) const
{
	return index < Items.size() ? Items[index].SubMenu : nullptr;
}

void CGUIContextMenu::setSubMenu(std::uint32_t index, CGUIContextMenu* menu)
{
	if (index >= Items.size())
		return;
	if (menu != nullptr)
		menu->grab(); // before the old one goes: it may be the same menu
	dropAndClear(Items[index].SubMenu);
	Items[index].SubMenu = menu;
	if (menu != nullptr)
	{
		menu->setVisible(false);
		menu->AllowFocus = false;
		if (Environment != nullptr && Environment->hasFocus(menu))
			Environment->setFocus(this);
	}
	recalculateSize();
}

void CGUIContextMenu::setVisible(bool visible)
{
	HighLighted = -1;
	ChangeTime = os::Timer::getTime();
	closeAllSubMenus();
	IGUIElement::setVisible(visible);
}

void CGUIContextMenu::closeAllSubMenus()
{
	for (SItem& item : Items)
		if (item.SubMenu != nullptr)
			item.SubMenu->setVisible(false);
}

bool CGUIContextMenu::hasOpenSubMenu() const { return openSubMenuIndex() != -1; }

std::int32_t CGUIContextMenu::openSubMenuIndex() const
{
	for (std::size_t i = 0; i < Items.size(); ++i)
		if (Items[i].SubMenu != nullptr && Items[i].SubMenu->isVisible())
			return static_cast<std::int32_t>(i);
	return -1;
}

void CGUIContextMenu::setEventParent(IGUIElement* parent)
{
	EventParent = parent;
	for (SItem& item : Items)
		if (item.SubMenu != nullptr)
			item.SubMenu->setEventParent(parent);
}

void CGUIContextMenu::recalculateSize()
{
	IGUIFont* font = detail::skinFont(Environment, MenuFont);
	if (font == nullptr)
		return;
	std::int64_t y = 3;
	std::int64_t width = 100;
	for (SItem& item : Items)
	{
		if (item.IsSeparator)
			item.Dim = core::dimension2d<std::int32_t>(100, 10);
		else
		{
			item.Dim = font->getDimension(item.Text.c_str());
			item.Dim.Width = detail::addClamped(item.Dim.Width, 40);
			width = std::max<std::int64_t>(width, item.Dim.Width);
		}
		item.PosY = detail::clampToInt32(y);
		y += item.Dim.Height;
	}
	const std::int64_t height = std::max<std::int64_t>(y + 5, 10);
	const core::position2d<std::int32_t> corner = RelativeRect.UpperLeftCorner;
	setRelativePosition(core::rect<std::int32_t>(corner.X, corner.Y, detail::clampToInt32(corner.X + width),
												 detail::clampToInt32(corner.Y + height)));

	// Sub-menus open to the right, overlapping this menu's edge by five pixels, level with their item.
	for (const SItem& item : Items)
		if (item.SubMenu != nullptr)
		{
			const core::rect<std::int32_t>& sub = item.SubMenu->getAbsolutePosition();
			const std::int64_t left = width - 5;
			item.SubMenu->setRelativePosition(core::rect<std::int32_t>(
				detail::clampToInt32(left), item.PosY, detail::clampToInt32(left + detail::width64(sub)),
				detail::clampToInt32(std::int64_t(item.PosY) + detail::height64(sub))));
		}
}

core::rect<std::int32_t> CGUIContextMenu::getHRect(const SItem& item, const core::rect<std::int32_t>& absolute) const
{
	const std::int64_t top = std::int64_t(absolute.UpperLeftCorner.Y) + item.PosY;
	return core::rect<std::int32_t>(absolute.UpperLeftCorner.X, detail::clampToInt32(top), absolute.LowerRightCorner.X,
									detail::clampToInt32(top + item.Dim.Height));
}

core::rect<std::int32_t> CGUIContextMenu::getRect(const SItem& item, const core::rect<std::int32_t>& absolute) const
{
	core::rect<std::int32_t> r = getHRect(item, absolute);
	r.UpperLeftCorner.X = detail::addClamped(r.UpperLeftCorner.X, 20);
	return r;
}

bool CGUIContextMenu::highlight(const core::position2d<std::int32_t>& p, bool canOpenSubMenu)
{
	const std::int32_t open = openSubMenuIndex();
	if (open != -1 && Items[std::size_t(open)].SubMenu->highlight(p, canOpenSubMenu))
	{
		HighLighted = open;
		ChangeTime = os::Timer::getTime();
		return true;
	}
	for (std::size_t i = 0; i < Items.size(); ++i)
		if (detail::containsInclusive(getHRect(Items[i], AbsoluteRect), p))
		{
			HighLighted = static_cast<std::int32_t>(i);
			ChangeTime = os::Timer::getTime();
			for (std::size_t j = 0; j < Items.size(); ++j)
				if (Items[j].SubMenu != nullptr)
				{
					if (j == i && !canOpenSubMenu)
						continue; // keeps its visibility
					Items[j].SubMenu->setVisible(j == i);
				}
			return true;
		}
	HighLighted = open;
	return false;
}

std::uint32_t CGUIContextMenu::sendClick(const core::position2d<std::int32_t>& p)
{
	const std::int32_t open = openSubMenuIndex();
	if (open != -1)
		if (const std::uint32_t answer = Items[std::size_t(open)].SubMenu->sendClick(p))
			return answer;
	if (!isPointInside(p) || HighLighted < 0 || static_cast<std::size_t>(HighLighted) >= Items.size())
		return 0;
	const SItem& item = Items[std::size_t(HighLighted)];
	if (!item.Enabled || item.IsSeparator || item.SubMenu != nullptr)
		return 2;
	const SEvent event = makeGUIEvent(this, nullptr, EGUI_EVENT_MENU_ITEM_SELECTED);
	if (Parent != nullptr)
		Parent->onEvent(event);
	else if (EventParent != nullptr)
		EventParent->onEvent(event);
	return 1;
}

bool CGUIContextMenu::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		const std::int32_t kind = event.GUIEvent.GUIEventType;
		if (kind == EGUI_EVENT_FOCUSED && event.GUIEvent.Caller == this && !AllowFocus)
			return true;
		if (kind == EGUI_EVENT_FOCUS_LOST && event.GUIEvent.Caller == this && AllowFocus &&
			!isMyChild(event.GUIEvent.Element))
		{
			// A pop-up closes when the focus leaves it; its sub-menus still report to the old parent.
			setEventParent(Parent);
			remove();
			return false;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
		switch (event.MouseInput.Event)
		{
		case EMIE_LMOUSE_PRESSED_DOWN:
			return true;
		case EMIE_MOUSE_MOVED:
			if (Environment != nullptr && Environment->hasFocus(this))
				highlight(point, true);
			return true;
		case EMIE_LMOUSE_LEFT_UP:
		{
			// Held: giving the focus up removes a pop-up from its parent.
			grab();
			const std::uint32_t answer = sendClick(point);
			if (answer != 2 && Environment != nullptr && Environment->hasFocus(this))
				Environment->removeFocus(this);
			drop();
			return true;
		}
		default:
			break;
		}
	}
	return IGUIElement::onEvent(event);
}

} // namespace gui
} // namespace lumora
