// The table's answers to the pointer: selecting rows and columns, header clicks and resizing.
#include <algorithm>

#include "lumora/gui/CGUITable.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIScrollBar.h"

namespace lumora
{
namespace gui
{
void CGUITable::sendEvent(EGUI_EVENT_TYPE kind)
{
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, kind));
}

// Screen x of column 0's left edge: one pixel inside the element, moved left by the horizontal
// scroll position. An element at x 100 scrolled by 30 gives 71. The sum is 64-bit, so callers can
// add column widths to it without overflow.
std::int64_t CGUITable::columnsLeft() const
{
	return std::int64_t(AbsoluteRect.UpperLeftCorner.X) + 1 - shownPos(HorizontalScrollBar);
}

// Turns a pointer height into a row. With the top at 100, ItemHeight 20 and no scrolling, y 121
// gives (121 - 1 - 100 - 20) / 20 = 0 and y 141 gives row 1. A point below the last row picks the
// last row; a point above the rows changes nothing and sends nothing.
void CGUITable::selectNew(std::int32_t y, bool onlyHover)
{
	if (detail::skinOf(Environment) == nullptr)
		return;
	const std::int64_t top = AbsoluteRect.UpperLeftCorner.Y;
	if (y < top + ItemHeight)
		return;
	const std::int32_t old = Selected;
	if (ItemHeight != 0)
		Selected = detail::clampToInt32((std::int64_t(y) - 1 - top - ItemHeight + shownPos(VerticalScrollBar)) /
										ItemHeight);
	// Clamped to 0 first, so a table without rows ends with nothing selected.
	if (Selected < 0)
		Selected = 0;
	if (Selected >= getRowCount())
		Selected = getRowCount() - 1;
	if (!onlyHover)
		sendEvent(Selected == old ? EGUI_EVENT_TABLE_SELECTED_AGAIN : EGUI_EVENT_TABLE_CHANGED);
}

// An x outside the columns keeps the old SelectedColumn and, unless hovering, still reports it as
// selected again. On a table with selectable columns a button release can therefore send two
// events, one from selectNew and one from here.
void CGUITable::selectColumn(std::int32_t x, bool onlyHover)
{
	if (!SelectableColumn)
		return;
	const std::int32_t old = SelectedColumn;
	std::int64_t left = columnsLeft();
	for (std::size_t i = 0; i < Columns.size(); ++i)
	{
		const std::int64_t right = left + Columns[i].Width;
		// Half-open: a shared border belongs to the column on its right, and a column of width 0
		// is never hit.
		if (x >= left && x < right)
		{
			SelectedColumn = static_cast<std::int32_t>(i);
			break;
		}
		left = right;
	}
	if (!onlyHover)
		sendEvent(SelectedColumn == old ? EGUI_EVENT_TABLE_SELECTED_AGAIN : EGUI_EVENT_TABLE_CHANGED);
}

// True only when a column was hit. A press right of the last header gives false, and onEvent then
// treats it as the start of a row selection.
bool CGUITable::selectColumnHeader(std::int32_t x, std::int32_t y)
{
	if (y > std::int64_t(AbsoluteRect.UpperLeftCorner.Y) + ItemHeight)
		return false;
	std::int64_t left = columnsLeft();
	for (std::size_t i = 0; i < Columns.size(); ++i)
	{
		const std::int64_t right = left + Columns[i].Width;
		if (x >= left && x < right)
		{
			setActiveColumn(static_cast<std::int32_t>(i), true);
			return true;
		}
		left = right;
	}
	return false;
}

// Finds the border under the pointer, going from the last column to the first. Where a zero-width
// column shares its border with the one before it, the later column wins, so a collapsed column
// can be pulled open again. Relies on TotalItemWidth being the sum of the column widths.
bool CGUITable::dragColumnStart(std::int32_t x, std::int32_t y)
{
	if (!ResizableColumns || y > std::int64_t(AbsoluteRect.UpperLeftCorner.Y) + ItemHeight)
		return false;
	std::int64_t border = columnsLeft() + TotalItemWidth;
	for (std::size_t i = Columns.size(); i-- > 0;)
	{
		// The grip is six pixels wide: a border at 200 takes x 197 to 202.
		if (border - 3 <= x && x < border + 3)
		{
			CurrentResizedColumn = static_cast<std::int32_t>(i);
			ResizeStart = x;
			return true;
		}
		border -= Columns[i].Width;
	}
	return false;
}

// Both results may be left as they came: without a skin or above the rows neither is written, and
// an x outside the columns leaves column alone. Callers must set them beforehand. A height past
// the last row does write -1 to row.
void CGUITable::getRowColumn(std::uint32_t x, std::uint32_t y, std::int32_t& row, std::int32_t& column)
{
	if (detail::skinOf(Environment) == nullptr)
		return;
	const std::int64_t top = AbsoluteRect.UpperLeftCorner.Y;
	if (std::int64_t(y) < top + ItemHeight)
		return;
	// Signed: the pixel row just below the header is above row 0, so no row.
	const std::int64_t offset = std::int64_t(y) - 1 - top - ItemHeight + shownPos(VerticalScrollBar);
	const std::int64_t r = ItemHeight != 0 ? offset / ItemHeight : 0;
	row = offset < 0 || r >= getRowCount() ? -1 : static_cast<std::int32_t>(r);

	std::int64_t border = columnsLeft() + TotalItemWidth;
	for (std::size_t i = Columns.size(); i-- > 0;)
	{
		const std::int64_t left = border - Columns[i].Width;
		if (std::int64_t(x) >= left && std::int64_t(x) < border)
		{
			column = static_cast<std::int32_t>(i);
			return;
		}
		border = left;
	}
}

bool CGUITable::scrollBarTook(IGUIScrollBar* bar, const SEvent& event)
{
	// The press a bar hands back must not go to the bar again.
	if (InScrollBar)
		return false;
	const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
	if (bar == nullptr || Environment == nullptr || !Environment->hasFocus(this) || !bar->isVisible() ||
		!detail::containsInclusive(bar->getAbsolutePosition(), point))
		return false;
	// One flag serves both bars: while either handles the event, a nested onEvent skips them both
	// and goes on to the table's own handling.
	InScrollBar = true;
	const bool took = bar->onEvent(event);
	InScrollBar = false;
	return took;
}

bool CGUITable::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		const std::int32_t kind = event.GUIEvent.GUIEventType;
		// Nothing to update here: drawing and hit tests read the bar positions afresh.
		if (kind == EGUI_EVENT_SCROLL_BAR_CHANGED &&
			(event.GUIEvent.Caller == VerticalScrollBar || event.GUIEvent.Caller == HorizontalScrollBar))
			return true;
		if (kind == EGUI_EVENT_FOCUS_LOST)
		{
			CurrentResizedColumn = -1;
			Selecting = false;
		}
		return IGUIElement::onEvent(event);
	}
	if (event.EventType != EET_MOUSE_INPUT_EVENT)
		return IGUIElement::onEvent(event);

	const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
	switch (event.MouseInput.Event)
	{
	// A wheel value of 1 moves the position back by 10. The event is used up even without a
	// vertical bar.
	case EMIE_MOUSE_WHEEL:
		if (VerticalScrollBar != nullptr)
			VerticalScrollBar->setPos(detail::clampToInt32(
				std::int64_t(VerticalScrollBar->getPos()) -
				10 * std::int64_t(detail::truncateToInt32(event.MouseInput.Wheel))));
		return true;
	case EMIE_LMOUSE_PRESSED_DOWN:
		if (scrollBarTook(VerticalScrollBar, event) || scrollBarTook(HorizontalScrollBar, event))
			return true;
		// The grip is tried before the header, so a press near a border resizes and does not make
		// that column active.
		if (!dragColumnStart(point.X, point.Y))
		{
			if (selectColumnHeader(point.X, point.Y))
				return true;
			Selecting = true;
		}
		if (Environment != nullptr)
			Environment->setFocus(this);
		return true;
	// A press only arms Selecting; the row and column are chosen by the moves that follow or by
	// this release.
	case EMIE_LMOUSE_LEFT_UP:
		CurrentResizedColumn = -1;
		Selecting = false;
		if (!AbsoluteRect.isPointInside(point) && Environment != nullptr)
			Environment->removeFocus(this);
		if (scrollBarTook(VerticalScrollBar, event) || scrollBarTook(HorizontalScrollBar, event))
			return true;
		selectNew(point.Y, false);
		selectColumn(point.X, false);
		return true;
	case EMIE_MOUSE_MOVED:
	{
		bool taken = false;
		if (CurrentResizedColumn >= 0)
		{
			taken = true;
			// Columns can go away or resizing be switched off during a drag; the drag then ends
			// before the stale index is used.
			if (ResizableColumns && static_cast<std::size_t>(CurrentResizedColumn) < Columns.size())
			{
				// Each move adds only its own step: width 80 with ResizeStart 200 and the pointer
				// at 205 gives 85, and ResizeStart becomes 205. The lower clamp matters because
				// the width is stored unsigned and a negative one would wrap.
				const std::int64_t width = std::int64_t(Columns[std::size_t(CurrentResizedColumn)].Width) + point.X -
										   ResizeStart;
				setColumnWidth(std::uint32_t(CurrentResizedColumn),
							   static_cast<std::uint32_t>(std::clamp<std::int64_t>(width, 0, 0x7FFFFFFF)));
				ResizeStart = point.X;
			}
			else
				CurrentResizedColumn = -1;
		}
		// With MoveOverSelect no button needs to be held. Every such move over the rows sends a
		// table event, even when the row stays the same.
		if ((Selecting || MoveOverSelect) && AbsoluteRect.isPointInside(point))
		{
			selectNew(point.Y, false);
			return true;
		}
		if (taken)
			return true;
		break;
	}
	default:
		break;
	}
	return IGUIElement::onEvent(event);
}

} // namespace gui
} // namespace lumora
