/*
 * Shows a row of captions along the upper or lower edge and one page at a time. Tabs holds a
 * counted reference to each page at the index that is its number, with null for gaps; ActiveTab
 * and FirstVisibleTab index into it. Drawing, hit testing and the overflow test walk the row with
 * the same tabWidth, so their steps must stay alike. Changes of pages, sizes or scroll position
 * end in recalculateScrollBar, which decides whether the two arrow buttons show.
 */
#include "lumora/gui/CGUITabControl.h"

#include <algorithm>

#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUITab.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::int32_t kArrowSizeWithoutSkin = 16;

// The arrow starts hidden, and its position is only a placeholder until setTabVerticalAlignment
// places it. The reference from new passes to the caller, and the control's destructor gives it
// back.
CGUIButton* arrowButton(IGUIEnvironment* environment, IGUIElement* control, EGUI_DEFAULT_ICON icon)
{
	CGUIButton* button = new CGUIButton(environment, control, -1, core::rect<std::int32_t>(0, 0, 10, 10));
	detail::setSkinIcon(button, environment, icon);
	button->setVisible(false);
	button->setSubElement(true);
	button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
	if (environment != nullptr)
		button->setOverrideFont(environment->getBuiltInFont());
	return button;
}

// Callers compute in 64 bits; coordinates are clamped only here, so extreme rectangles do not wrap
// around.
core::rect<std::int32_t> tabBox(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
	return core::rect<std::int32_t>(detail::clampToInt32(l), detail::clampToInt32(t), detail::clampToInt32(r),
									detail::clampToInt32(b));
}
} // namespace

CGUITabControl::CGUITabControl(IGUIEnvironment* environment, IGUIElement* parent,
							   const core::rect<std::int32_t>& rectangle, bool fillBackground, bool border,
							   std::int32_t id)
	: IGUITabControl(environment, parent, id, rectangle), Border(border), FillBackground(fillBackground),
	  TabHeight(detail::addClamped(detail::skinSize(environment, EGDS_BUTTON_HEIGHT), 2))
{
	ScrollLeftButton = arrowButton(Environment, this, EGDI_CURSOR_LEFT);
	ScrollRightButton = arrowButton(Environment, this, EGDI_CURSOR_RIGHT);
	// Must follow the creation of both arrows, which it uses without a null check.
	setTabVerticalAlignment(EGUIA_UPPERLEFT);
}

CGUITabControl::~CGUITabControl()
{
	// Gives back the reference taken by either addTab; gaps have none.
	for (CGUITab* tab : Tabs)
		if (tab != nullptr)
			tab->drop();
	Tabs.clear();
	dropAndClear(ScrollLeftButton);
	dropAndClear(ScrollRightButton);
}

IGUITab* CGUITabControl::getTab(std::int32_t index) const
{
	// As unsigned, -1 becomes 4294967295, so one comparison refuses negative indices as well as
	// those past the end. A gap also yields null.
	return static_cast<std::uint32_t>(index) < Tabs.size() ? Tabs[std::size_t(index)] : nullptr;
}

// Appends a new page; null without a skin. The list keeps the reference from new, so there is no
// grab here as in the other overload, and the caller owns none.
IGUITab* CGUITabControl::addTab(const wchar_t* caption, std::int32_t id)
{
	if (detail::skinOf(Environment) == nullptr)
		return nullptr;
	const std::int64_t w = detail::width64(AbsoluteRect);
	const std::int64_t h = detail::height64(AbsoluteRect);
	// The page leaves one pixel at the edges and the row free. For a 200 x 100 control with
	// TabHeight 22 it is (1, 22, 199, 99) with the row above and (1, 1, 199, 78) with it below.
	const core::rect<std::int32_t> page =
		VerticalAlignment == EGUIA_UPPERLEFT ? tabBox(1, TabHeight, w - 1, h - 1) : tabBox(1, 1, w - 1, h - TabHeight);
	CGUITab* tab = new CGUITab(getTabCount(), Environment, this, page, id);
	tab->setText(caption);
	tab->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	tab->setVisible(false);
	Tabs.push_back(tab);
	if (ActiveTab == -1)
	{
		// Set directly rather than through setActiveTab, so the first page sends no
		// EGUI_EVENT_TAB_CHANGED.
		ActiveTab = 0;
		tab->setVisible(true);
	}
	recalculateScrollBar();
	return tab;
}

// Places an existing page at its own number; null and pages already listed are ignored. The number
// -1 asks for the end, and values outside -1 to MaxTabNumber are corrected with a warning.
void CGUITabControl::addTab(CGUITab* tab)
{
	if (tab == nullptr || std::find(Tabs.begin(), Tabs.end(), tab) != Tabs.end())
		return;
	tab->grab();
	std::int32_t number = tab->getNumber();
	if (number < -1)
	{
		os::Printer::logf(ELL_WARNING, "Tab page number %d is below -1; the page goes to the end", number);
		number = -1;
	}
	else if (number > MaxTabNumber)
	{
		os::Printer::logf(ELL_WARNING, "Tab page number %d is above %d; %d is used", number, MaxTabNumber, MaxTabNumber);
		number = MaxTabNumber;
	}
	if (number == -1)
		number = getTabCount();
	tab->setNumber(number);
	// Fills up with gaps until the index exists: with two pages and number 4, indices 2 to 4
	// become null and the page then takes 4. Pages can thus arrive in any order.
	while (Tabs.size() <= std::size_t(number))
		Tabs.push_back(nullptr);
	if (CGUITab* occupant = Tabs[std::size_t(number)])
	{
		// The page already there moves to the end: adding N at 0 to A, B gives N, B, A, and A gets
		// number 2.
		Tabs.push_back(occupant);
		occupant->setNumber(getTabCount() - 1);
	}
	Tabs[std::size_t(number)] = tab;
	if (ActiveTab == -1)
		ActiveTab = number;
	// The index does not change here, so this only updates which page is visible and sends no
	// event.
	if (number == ActiveTab)
		setActiveTab(ActiveTab);
	recalculateScrollBar();
}

// A gap at ActiveTab, or an ActiveTab of -1, hides all pages.
void CGUITabControl::showActivePage()
{
	for (std::size_t i = 0; i < Tabs.size(); ++i)
		if (Tabs[i] != nullptr)
			Tabs[i]->setVisible(static_cast<std::int32_t>(i) == ActiveTab);
}

// Choosing the active index again succeeds and refreshes visibility but sends no event. An index
// outside the list is refused and changes nothing.
bool CGUITabControl::setActiveTab(std::int32_t index)
{
	if (static_cast<std::uint32_t>(index) >= Tabs.size())
		return false;
	const bool changed = index != ActiveTab;
	ActiveTab = index;
	showActivePage();
	// Sent last, so that a handler asking the control sees the new page in place.
	if (changed && Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_TAB_CHANGED));
	return true;
}

bool CGUITabControl::setActiveTab(IGUIElement* tab)
{
	// Gaps are skipped, so a null argument matches nothing and returns false.
	for (std::size_t i = 0; i < Tabs.size(); ++i)
		if (Tabs[i] != nullptr && Tabs[i] == tab)
			return setActiveTab(static_cast<std::int32_t>(i));
	return false;
}

void CGUITabControl::removeChild(IGUIElement* child)
{
	// The page is remembered by pointer because erasing shifts the indices. With A, B, C and C
	// active, removing A leaves C active at index 1; removing C instead gives min(2, 1) = 1 and
	// shows B. Removing the last page left gives -1.
	CGUITab* active = static_cast<std::uint32_t>(ActiveTab) < Tabs.size() ? Tabs[std::size_t(ActiveTab)] : nullptr;
	bool erased = false;
	for (std::size_t i = 0; i < Tabs.size();)
		if (Tabs[i] != nullptr && Tabs[i] == child)
		{
			Tabs[i]->drop();
			Tabs.erase(Tabs.begin() + std::ptrdiff_t(i));
			erased = true;
		}
		else
			++i;
	if (erased)
	{
		// Closing the hole moved the later pages down, so numbers are matched to indices again.
		for (std::size_t i = 0; i < Tabs.size(); ++i)
			if (Tabs[i] != nullptr)
				Tabs[i]->setNumber(static_cast<std::int32_t>(i));
		// The active page stays active; when it was the one removed, the page now at its place
		// is shown, and the index stays within the list.
		const TabArray::iterator kept = active != nullptr && active != child ? std::find(Tabs.begin(), Tabs.end(), active)
																			   : Tabs.end();
		if (kept != Tabs.end())
			ActiveTab = static_cast<std::int32_t>(kept - Tabs.begin());
		else
			ActiveTab = std::min(ActiveTab, getTabCount() - 1);
		showActivePage();
	}
	IGUIElement::removeChild(child);
	recalculateScrollBar();
}

void CGUITabControl::setTabHeight(std::int32_t height)
{
	TabHeight = std::max(height, 0);
	// Twice the height is reserved for the arrows until setTabVerticalAlignment computes the area
	// anew.
	ScrollAreaWidth = detail::clampToInt32(2 * std::int64_t(TabHeight));
	recalculateScrollBar();
}

void CGUITabControl::setTabExtraWidth(std::int32_t extraWidth)
{
	TabExtraWidth = std::max(extraWidth, 0);
	recalculateScrollBar();
}

// Also lays out the arrows: their side is the skin's window button width, but no more than
// TabHeight. With a side of 20, TabHeight 22 and a control 300 wide, the area is 50 and x is 249;
// the arrows span 249 to 269 and 270 to 290, at y = 11 - 10 = 1 for an upper row.
void CGUITabControl::setTabVerticalAlignment(EGUI_ALIGNMENT alignment)
{
	VerticalAlignment = alignment;
	const std::int32_t size = detail::skinOf(Environment) != nullptr
								  ? detail::skinSize(Environment, EGDS_WINDOW_BUTTON_WIDTH)
								  : kArrowSizeWithoutSkin;
	const std::int64_t s = std::min(size, TabHeight);
	ScrollAreaWidth = detail::truncateToInt32(static_cast<float>(s) * 2.5f);
	const std::int64_t x = detail::width64(RelativeRect) - 1 - ScrollAreaWidth;
	std::int64_t y;
	if (VerticalAlignment == EGUIA_UPPERLEFT)
	{
		y = TabHeight / 2 - s / 2;
		// The anchors keep the arrows at the right edge, and at the edge the row lies on, when the
		// control is resized.
		for (IGUIButton* button : {ScrollLeftButton, ScrollRightButton})
			button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
	}
	else
	{
		y = detail::height64(RelativeRect) - TabHeight / 2 - s / 2;
		for (IGUIButton* button : {ScrollLeftButton, ScrollRightButton})
			button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT);
	}
	ScrollLeftButton->setRelativePosition(tabBox(x, y, x + s, y + s));
	ScrollRightButton->setRelativePosition(tabBox(x + s + 1, y, x + 2 * s + 1, y + s));
	recalculateScrollBar();
}

// A gap is measured as an empty caption plus TabExtraWidth, so it still takes its place in the
// row.
std::int64_t CGUITabControl::tabWidth(const CGUITab* tab, IGUIFont* font) const
{
	const wchar_t* text = tab != nullptr ? tab->getText() : L"";
	return std::int64_t(font->getDimension(text != nullptr ? text : L"").Width) + TabExtraWidth;
}

// Whether the tabs from start on overrun the right edge, or the arrows' left side when
// withScrollControl is set. With the control from 0 to 100 and three tabs of 40, the ends are 42,
// 82 and 122, so the answer is true. Without a font or tabs it is false.
bool CGUITabControl::needScrollControl(std::int32_t start, bool withScrollControl) const
{
	if (start >= getTabCount())
		--start;
	start = std::max(start, 0);
	IGUIFont* font = detail::skinFont(Environment);
	if (Tabs.empty() || font == nullptr)
		return false;
	const std::int64_t right =
		std::int64_t(AbsoluteRect.LowerRightCorner.X) - (withScrollControl ? ScrollAreaWidth : 0);
	std::int64_t pos = std::int64_t(AbsoluteRect.UpperLeftCorner.X) + 2;
	for (std::size_t i = std::size_t(start); i < Tabs.size(); ++i)
	{
		pos += tabWidth(Tabs[i], font);
		if (pos > right)
			return true;
	}
	return false;
}

void CGUITabControl::recalculateScrollBar()
{
	// Once the row is scrolled the arrows stay even if everything would fit, or the tabs hidden on
	// the left could not be reached.
	ScrollControl = needScrollControl(0, false) || FirstVisibleTab > 0;
	ScrollLeftButton->setVisible(ScrollControl);
	ScrollRightButton->setVisible(ScrollControl);
	// Pages added after the arrows would otherwise lie over them.
	bringToFront(ScrollLeftButton);
	bringToFront(ScrollRightButton);
}

void CGUITabControl::updateAbsolutePosition()
{
	IGUIElement::updateAbsolutePosition();
	// The constructor's layout runs before the arrows exist.
	if (ScrollLeftButton != nullptr && ScrollRightButton != nullptr)
		recalculateScrollBar();
}

// Activates the tab under the point; true also when that tab is already active. It starts at the
// first visible tab, two pixels in, as draw does.
bool CGUITabControl::selectTab(const core::position2d<std::int32_t>& p)
{
	IGUIFont* font = detail::skinFont(Environment);
	if (font == nullptr)
		return false;
	const bool upper = VerticalAlignment == EGUIA_UPPERLEFT;
	const std::int64_t top = upper ? std::int64_t(AbsoluteRect.UpperLeftCorner.Y) + 2
								   : std::int64_t(AbsoluteRect.LowerRightCorner.Y) - TabHeight;
	const std::int64_t bottom = upper ? top + TabHeight : std::int64_t(AbsoluteRect.LowerRightCorner.Y);
	if (p.X < AbsoluteRect.UpperLeftCorner.X || p.X > AbsoluteRect.LowerRightCorner.X || p.Y < top || p.Y > bottom)
		return false;
	std::int64_t pos = std::int64_t(AbsoluteRect.UpperLeftCorner.X) + 2;
	for (std::size_t i = std::size_t(std::max(FirstVisibleTab, 0)); i < Tabs.size(); ++i)
	{
		if (ScrollControl && pos > AbsoluteRect.LowerRightCorner.X)
			return false;
		const std::int64_t width = tabWidth(Tabs[i], font);
		// Both ends count, so a pixel shared by two tabs goes to the left one: with widths of 40,
		// x = 42 selects the first.
		if (p.X >= pos && p.X <= pos + width)
			return setActiveTab(static_cast<std::int32_t>(i));
		pos += width;
	}
	return false;
}

bool CGUITabControl::onEvent(const SEvent& event)
{
	// A disabled control neither switches nor scrolls.
	if (!isEnabled())
		return IGUIElement::onEvent(event);
	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		// The press is only consumed; the tab changes when the button is released over it.
		if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN)
			return true;
		if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP &&
			selectTab(core::position2d<std::int32_t>(event.MouseInput.X, event.MouseInput.Y)))
			return true;
	}
	else if (event.EventType == EET_GUI_EVENT && event.GUIEvent.GUIEventType == EGUI_EVENT_BUTTON_CLICKED)
	{
		if (event.GUIEvent.Caller == ScrollLeftButton)
		{
			if (FirstVisibleTab > 0)
				--FirstVisibleTab;
			recalculateScrollBar();
			return true;
		}
		if (event.GUIEvent.Caller == ScrollRightButton)
		{
			// Scrolling stops at the last tab, or as soon as the remaining tabs fit beside the
			// arrows.
			if (FirstVisibleTab < getTabCount() - 1 && needScrollControl(FirstVisibleTab, true))
				++FirstVisibleTab;
			recalculateScrollBar();
			return true;
		}
	}
	return IGUIElement::onEvent(event);
}

// The order matters: the other tabs, the active tab over them, the dividing line, the body, and
// last the children, which include the pages and arrows.
void CGUITabControl::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	if (skin == nullptr)
		return;
	if (Tabs.empty())
		video::C2DDriver::draw2DRectangle(Environment->getVideoDriver(), skin->getColor(EGDC_3D_HIGH_LIGHT), AbsoluteRect,
									  &AbsoluteClippingRect);
	IGUIFont* font = skin->getFont(DefaultFont);
	if (font == nullptr)
		return;

	const bool upper = VerticalAlignment == EGUIA_UPPERLEFT;
	const core::rect<std::int32_t>& all = AbsoluteRect;
	const std::int64_t top = upper ? std::int64_t(all.UpperLeftCorner.Y) + 2
								   : std::int64_t(all.LowerRightCorner.Y) - 1 - TabHeight;
	const std::int64_t bottom = upper ? top + TabHeight : std::int64_t(all.LowerRightCorner.Y) - 2;
	const core::rect<std::int32_t>* clip = &AbsoluteClippingRect;

	std::int64_t pos = std::int64_t(all.UpperLeftCorner.X) + 2;
	core::rect<std::int32_t> active;
	const CGUITab* activeTab = nullptr;
	for (std::size_t i = std::size_t(std::max(FirstVisibleTab, 0)); i < Tabs.size(); ++i)
	{
		if (ScrollControl && pos > all.LowerRightCorner.X)
			break;
		const std::int64_t width = tabWidth(Tabs[i], font);
		const core::rect<std::int32_t> tabRect = tabBox(pos, top, pos + width, bottom);
		pos += width;
		// Put off until after the loop because it is drawn larger and must cover the edges of its
		// neighbours.
		if (static_cast<std::int32_t>(i) == ActiveTab)
		{
			active = tabRect;
			activeTab = Tabs[i];
			continue;
		}
		skin->draw3DTabButton(this, false, tabRect, clip, VerticalAlignment);
		if (Tabs[i] != nullptr)
			font->draw(Tabs[i]->getText(), tabRect, Tabs[i]->getTextColor(), true, true, clip);
	}

	// A one-pixel line along the body side of the row, broken under the active tab.
	const video::SColor lineColour = skin->getColor(upper ? EGDC_3D_HIGH_LIGHT : EGDC_3D_DARK_SHADOW);
	// For an upper row with the control's top at 0 and TabHeight 22, top is 2, bottom 24 and the
	// line lies in pixel row 23, the last of the tabs.
	const std::int64_t lineTop = upper ? bottom - 1 : top - 1;
	const std::int64_t left = all.UpperLeftCorner.X;
	const std::int64_t right = all.LowerRightCorner.X;
	// With the active tab scrolled out of view, or a gap at its index, the line runs unbroken.
	if (activeTab != nullptr)
	{
		// Two pixels wider on either side and two taller away from the body: an upper tab at (42,
		// 2, 82, 24) becomes (40, 0, 84, 24).
		const core::rect<std::int32_t> raised =
			tabBox(std::int64_t(active.UpperLeftCorner.X) - 2, upper ? std::int64_t(active.UpperLeftCorner.Y) - 2 : active.UpperLeftCorner.Y,
				std::int64_t(active.LowerRightCorner.X) + 2,
				upper ? active.LowerRightCorner.Y : std::int64_t(active.LowerRightCorner.Y) + 2);
		skin->draw3DTabButton(this, true, raised, clip, VerticalAlignment);
		font->draw(activeTab->getText(), raised, activeTab->getTextColor(), true, true, clip);
		skin->draw2DRectangle(this, lineColour, tabBox(left, lineTop, std::int64_t(active.UpperLeftCorner.X) - 1, lineTop + 1), clip);
		skin->draw2DRectangle(this, lineColour, tabBox(active.LowerRightCorner.X, lineTop, right, lineTop + 1), clip);
	}
	else
		skin->draw2DRectangle(this, lineColour, tabBox(left, lineTop, right, lineTop + 1), clip);

	skin->draw3DTabBody(this, Border, FillBackground, AbsoluteRect, clip, TabHeight, VerticalAlignment);
	IGUIElement::draw();
}

void CGUITabControl::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUITabControl::serializeAttributes(out, options);
	out->addInt("ActiveTab", ActiveTab);
	out->addBool("Border", Border);
	out->addBool("FillBackground", FillBackground);
	out->addInt("TabHeight", TabHeight);
	out->addEnum("TabVerticalAlignment", VerticalAlignment, GUIAlignmentNames);
}

void CGUITabControl::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	Border = in->getBool("Border");
	FillBackground = in->getBool("FillBackground");
	// With -1 in place, a stored index that is not yet in the list is refused below and leaves -1,
	// so the first page added afterwards becomes active.
	ActiveTab = -1;
	setTabHeight(in->getInt("TabHeight"));
	IGUITabControl::deserializeAttributes(in, options);
	setActiveTab(in->getInt("ActiveTab"));
	// Comes after setTabHeight, since the arrows' size and place depend on the height and the
	// scroll area set there is replaced.
	setTabVerticalAlignment(static_cast<EGUI_ALIGNMENT>(in->getEnum("TabVerticalAlignment", GUIAlignmentNames)));
}

} // namespace gui
} // namespace lumora
