// The list box's items, selection and answers to input.
#include "lumora/gui/CGUIListBox.h"

#include <algorithm>
#include <cwctype>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIScrollBar.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::uint32_t kSelectAgainMs = 500;
constexpr std::uint32_t kTypeAheadMs = 500;

// Letter case is ignored: a typed "b" finds "Banana".
bool beginsWith(const core::stringw& text, const core::stringw& prefix)
{
	if (text.size() < prefix.size())
		return false;
	for (std::size_t i = 0; i < prefix.size(); ++i)
		if (std::towlower(static_cast<wint_t>(text[i])) != std::towlower(static_cast<wint_t>(prefix[i])))
			return false;
	return true;
}

const wchar_t* orEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }
} // namespace

CGUIListBox::CGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						 const core::rect<std::int32_t>& rectangle, bool clip, bool drawBack, bool moveOverSelect)
	: IGUIListBox(environment, parent, id, rectangle), DrawBack(drawBack), MoveOverSelect(moveOverSelect)
{
	const std::int32_t size = detail::skinSize(Environment, EGDS_SCROLLBAR_SIZE);
	const std::int32_t w = detail::clampToInt32(detail::width64(RelativeRect));
	const std::int32_t h = detail::clampToInt32(detail::height64(RelativeRect));
	ScrollBar = new CGUIScrollBar(false, Environment, this, 0,
								  core::rect<std::int32_t>(detail::addClamped(w, -std::int64_t(size)), 0, w, h), !clip);
	ScrollBar->setSubElement(true);
	ScrollBar->setTabStop(false);
	ScrollBar->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	ScrollBar->setVisible(false);
	ScrollBar->setPos(0);

	NoClip = !clip;
	setTabStop(true);
	setTabOrder(-1);
	IGUIElement::updateAbsolutePosition();
	recalculateItemHeight();
}

CGUIListBox::~CGUIListBox()
{
	dropAndClear(ScrollBar);
	dropAndClear(Font);
	dropAndClear(IconBank);
}

std::int32_t CGUIListBox::scrollPos() const { return ScrollBar->getPos(); }

const wchar_t* CGUIListBox::getListItem(std::uint32_t id) const
{
	return isIndex(id) ? Items[id].Text.c_str() : nullptr;
}

std::uint32_t CGUIListBox::addItem(const wchar_t* text) { return addItem(text, -1); }

std::uint32_t CGUIListBox::addItem(const wchar_t* text, std::int32_t icon)
{
	ListItem item;
	item.Text = orEmpty(text);
	item.Icon = icon;
	Items.push_back(item);
	recalculateItemHeight();
	recalculateItemWidth(icon);
	// With nothing selected the end of the list stays in view as it grows.
	if (Selected == -1)
		recalculateScrollPos();
	return static_cast<std::uint32_t>(Items.size() - 1);
}

std::int32_t CGUIListBox::insertItem(std::uint32_t index, const wchar_t* text, std::int32_t icon)
{
	if (index > Items.size())
		return -1;
	ListItem item;
	item.Text = orEmpty(text);
	item.Icon = icon;
	Items.insert(Items.begin() + index, item);
	recalculateItemHeight();
	recalculateItemWidth(icon);
	return static_cast<std::int32_t>(index);
}

void CGUIListBox::setItem(std::uint32_t index, const wchar_t* text, std::int32_t icon)
{
	if (!isIndex(index))
		return;
	Items[index].Text = orEmpty(text);
	Items[index].Icon = icon;
	recalculateItemHeight();
	recalculateItemWidth(icon);
}

void CGUIListBox::removeItem(std::uint32_t id)
{
	if (!isIndex(id))
		return;
	if (static_cast<std::int32_t>(id) == Selected)
		Selected = -1;
	else if (Selected > 0 && static_cast<std::int32_t>(id) < Selected)
	{
		--Selected;
		SelectTime = os::Timer::getTime();
	}
	Items.erase(Items.begin() + id);
	recalculateItemHeight();
}

void CGUIListBox::swapItems(std::uint32_t index1, std::uint32_t index2)
{
	if (isIndex(index1) && isIndex(index2))
		std::swap(Items[index1], Items[index2]);
}

std::int32_t CGUIListBox::getIcon(std::uint32_t id) const { return isIndex(id) ? Items[id].Icon : -1; }

void CGUIListBox::setSpriteBank(IGUISpriteBank* bank) { detail::replaceCounted(IconBank, bank); }

void CGUIListBox::clear()
{
	Items.clear();
	ItemsIconWidth = 0;
	Selected = -1;
	ScrollBar->setPos(0);
	recalculateItemHeight();
}

void CGUIListBox::setSelected(std::int32_t id)
{
	Selected = id >= 0 && static_cast<std::uint32_t>(id) < Items.size() ? id : -1;
	SelectTime = os::Timer::getTime();
	recalculateScrollPos();
}

void CGUIListBox::updateAbsolutePosition()
{
	IGUIElement::updateAbsolutePosition();
	recalculateItemHeight();
}

void CGUIListBox::recalculateItemHeight()
{
	IGUIFont* font = detail::skinFont(Environment);
	if (font != Font)
	{
		detail::replaceCounted(Font, font);
		ItemHeight = Font != nullptr ? detail::addClamped(Font->getDimension(L"A").Height, 4) : 0;
	}
	TotalItemHeight = detail::clampToInt32(std::int64_t(ItemHeight) * std::int64_t(Items.size()));
	const std::int64_t height = detail::height64(AbsoluteRect);
	ScrollBar->setMax(detail::clampToInt32(TotalItemHeight - height));
	ScrollBar->setVisible(TotalItemHeight > height);
}

void CGUIListBox::recalculateItemWidth(std::int32_t icon)
{
	if (IconBank == nullptr || icon < 0 || static_cast<std::uint32_t>(icon) >= IconBank->getSprites().size())
		return;
	const SGUISprite& sprite = IconBank->getSprites()[std::size_t(icon)];
	if (sprite.Frames.empty() || sprite.Frames[0].RectIndex >= IconBank->getPositions().size())
		return;
	const std::int32_t width = IconBank->getPositions()[sprite.Frames[0].RectIndex].getWidth();
	ItemsIconWidth = std::max(ItemsIconWidth, width);
}

void CGUIListBox::recalculateScrollPos()
{
	if (!AutoScroll)
		return;
	const std::int64_t pos = scrollPos();
	const std::int64_t p = (Selected == -1 ? std::int64_t(TotalItemHeight) : std::int64_t(Selected) * ItemHeight) - pos;
	const std::int64_t lowest = detail::height64(AbsoluteRect) - ItemHeight;
	if (p < 0)
		ScrollBar->setPos(detail::clampToInt32(pos + p));
	else if (p > lowest)
		ScrollBar->setPos(detail::clampToInt32(pos + p - lowest));
}

void CGUIListBox::sendEvent(EGUI_EVENT_TYPE kind)
{
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, kind));
}

void CGUIListBox::selectNew(std::int32_t ypos, bool onlyHover)
{
	const std::uint32_t now = os::Timer::getTime();
	const std::int32_t old = Selected;
	if (ItemHeight != 0)
		Selected = detail::clampToInt32(
			(std::int64_t(ypos) - 1 - AbsoluteRect.UpperLeftCorner.Y + scrollPos()) / ItemHeight);
	const std::int32_t count = detail::countToInt32(Items.size());
	if (count == 0)
		Selected = -1;
	else
		Selected = std::clamp(Selected, 0, count - 1);
	recalculateScrollPos();
	if (!onlyHover)
		sendEvent(Selected == old && now - SelectTime < kSelectAgainMs ? EGUI_EVENT_LIST_BOX_SELECTED_AGAIN
																		: EGUI_EVENT_LIST_BOX_CHANGED);
	SelectTime = now;
}

void CGUIListBox::typeAhead(wchar_t c)
{
	const std::uint32_t now = os::Timer::getTime();
	if (now - LastKeyTime < kTypeAheadMs)
	{
		// One letter typed again steps on instead of narrowing.
		if (!(KeyBuffer.size() == 1 && KeyBuffer[0] == c))
			KeyBuffer.push_back(c);
	}
	else
		KeyBuffer.assign(1, c);
	LastKeyTime = now;

	if (Selected != -1 && KeyBuffer.size() > 1 && beginsWith(Items[std::size_t(Selected)].Text, KeyBuffer))
		return;
	const std::int32_t count = static_cast<std::int32_t>(Items.size());
	std::int32_t found = -1;
	for (std::int32_t i = Selected + 1; i < count && found == -1; ++i)
		if (beginsWith(Items[std::size_t(i)].Text, KeyBuffer))
			found = i;
	for (std::int32_t i = 0; i <= Selected && i < count && found == -1; ++i)
		if (beginsWith(Items[std::size_t(i)].Text, KeyBuffer))
			found = i;
	if (found == -1)
		return;
	const std::int32_t before = Selected;
	Selected = found;
	if (found != before && !Selecting && !MoveOverSelect)
		sendEvent(EGUI_EVENT_LIST_BOX_CHANGED);
	setSelected(found);
}

bool CGUIListBox::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		if (event.GUIEvent.GUIEventType == EGUI_EVENT_SCROLL_BAR_CHANGED && event.GUIEvent.Caller == ScrollBar)
			return true;
		if (event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUS_LOST && event.GUIEvent.Caller == this)
			Selecting = false;
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
		switch (event.MouseInput.Event)
		{
		case EMIE_LMOUSE_PRESSED_DOWN:
			Selecting = true;
			return true;
		case EMIE_LMOUSE_LEFT_UP:
			Selecting = false;
			if (isPointInside(point))
				selectNew(point.Y, false);
			return true;
		case EMIE_MOUSE_MOVED:
			if ((Selecting || MoveOverSelect) && isPointInside(point))
			{
				selectNew(point.Y, true);
				return true;
			}
			break;
		case EMIE_MOUSE_WHEEL:
			ScrollBar->setPos(detail::clampToInt32(
				std::int64_t(scrollPos()) - 10 * std::int64_t(detail::truncateToInt32(event.MouseInput.Wheel))));
			return true;
		default:
			break;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType != EET_KEY_INPUT_EVENT)
		return IGUIElement::onEvent(event);
	const SEvent::SKeyInput& key = event.KeyInput;
	if (!key.PressedDown)
	{
		if (key.Key != EKC_RETURN && key.Key != EKC_SPACE)
			return IGUIElement::onEvent(event);
		sendEvent(EGUI_EVENT_LIST_BOX_SELECTED_AGAIN);
		return true;
	}

	const std::int32_t count = detail::countToInt32(Items.size());
	const std::int32_t page = ItemHeight != 0 ? detail::clampToInt32(detail::height64(AbsoluteRect) / ItemHeight) : 0;
	std::int64_t next;
	switch (key.Key)
	{
	case EKC_PAGE_UP:
		next = std::int64_t(Selected) - page;
		break;
	case EKC_PAGE_DOWN:
		next = std::int64_t(Selected) + page;
		break;
	case EKC_END:
		next = count - 1;
		break;
	case EKC_HOME:
		next = 0;
		break;
	case EKC_UP:
		next = std::int64_t(Selected) - 1;
		break;
	case EKC_DOWN:
		next = std::int64_t(Selected) + 1;
		break;
	default:
		if (key.Char == 0)
			return IGUIElement::onEvent(event);
		typeAhead(key.Char);
		return true;
	}
	const std::int32_t old = Selected;
	if (next >= count)
		next = count - 1;
	if (next < 0)
		next = count > 0 ? 0 : -1;
	Selected = static_cast<std::int32_t>(next);
	recalculateScrollPos();
	if (Selected != old && !Selecting && !MoveOverSelect)
		sendEvent(EGUI_EVENT_LIST_BOX_CHANGED);
	return true;
}

} // namespace gui
} // namespace lumora
