// The table's columns, rows, cells, ordering, text cutting and scroll bar layout.
#include "lumora/gui/CGUITable.h"

#include <algorithm>
#include <utility>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUIScrollBar.h"

namespace lumora
{
namespace gui
{
namespace
{
const wchar_t* cellTextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

// Without a font every text measures 0, so widths taken then come from the padding alone.
std::int64_t textWidth(const IGUIFont* font, const wchar_t* text)
{
	return font != nullptr ? font->getDimension(text).Width : 0;
}

// Each bar is held once more besides the child list, so the table reaches it while it lives.
IGUIScrollBar* makeBar(IGUIEnvironment* environment, bool horizontal, IGUIElement* table)
{
	if (environment == nullptr)
		return nullptr;
	IGUIScrollBar* bar = environment->addScrollBar(horizontal, core::rect<std::int32_t>(0, 0, 100, 100), table, -1);
	if (bar == nullptr)
		return nullptr;
	bar->grab();
	bar->setNotClipped(false);
	bar->setSubElement(true);
	return bar;
}
} // namespace

CGUITable::CGUITable(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					 const core::rect<std::int32_t>& rectangle, bool clip, bool drawBack, bool moveOverSelect)
	: IGUITable(environment, parent, id, rectangle), Clip(clip), DrawBack(drawBack), MoveOverSelect(moveOverSelect)
{
	// Both bars must exist before refreshControls, because checkScrollbars returns early while
	// either is null.
	VerticalScrollBar = makeBar(Environment, false, this);
	HorizontalScrollBar = makeBar(Environment, true, this);
	refreshControls();
}

CGUITable::~CGUITable()
{
	dropAndClear(VerticalScrollBar);
	dropAndClear(HorizontalScrollBar);
	dropAndClear(ActiveFont);
}

std::int32_t CGUITable::shownPos(const IGUIScrollBar* bar)
{
	return bar != nullptr && bar->isVisible() ? bar->getPos() : 0;
}

// The lookup behind every cell accessor: null for an index outside the rows, the columns or that
// row's own cells. A non-null result therefore also proves columnIndex valid for Columns, which
// setCellText relies on.
CGUITable::Cell* CGUITable::cell(std::uint32_t rowIndex, std::uint32_t columnIndex)
{
	if (rowIndex >= Rows.size() || columnIndex >= Columns.size() || columnIndex >= Rows[rowIndex].Items.size())
		return nullptr;
	return &Rows[rowIndex].Items[columnIndex];
}

const CGUITable::Cell* CGUITable::cell(std::uint32_t rowIndex, std::uint32_t columnIndex) const
{
	// The cast picks the non-const overload, which only reads; without it this function would call
	// itself endlessly.
	return const_cast<CGUITable*>(this)->cell(rowIndex, columnIndex);
}

std::int32_t CGUITable::getColumnCount() const { return detail::countToInt32(Columns.size()); }
std::int32_t CGUITable::getRowCount() const { return detail::countToInt32(Rows.size()); }

std::uint32_t CGUITable::getColumnWidth(std::uint32_t columnIndex) const
{
	return columnIndex < Columns.size() ? Columns[columnIndex].Width : 0;
}

// The text belongs to the cell, so the pointer should not be kept past a change to that cell or
// its removal. Null means no such cell, whereas an empty text is a valid pointer.
const wchar_t* CGUITable::getBrokenText(std::uint32_t rowIndex, std::uint32_t columnIndex) const
{
	const Cell* c = cell(rowIndex, columnIndex);
	return c != nullptr ? c->BrokenText.c_str() : nullptr;
}

void CGUITable::addColumn(const wchar_t* caption, std::int32_t columnIndex)
{
	Column column;
	column.Name = cellTextOrEmpty(caption);
	// A caption 40 wide gives 40 + 2 * 5 + 15 = 65. The sum is made in 64 bits and clamped, so the
	// width still fits a signed 32-bit value.
	column.Width = static_cast<std::uint32_t>(
		std::clamp<std::int64_t>(textWidth(ActiveFont, column.Name.c_str()) + 2 * CellWidthPadding + 15, 0, 0x7FFFFFFF));
	if (IGUISkin* skin = detail::skinOf(Environment))
		column.TextColor = skin->getColor(EGDC_BUTTON_TEXT);

	// With three columns, -1 and 3 both append, while 1 inserts before the second column.
	const bool append = columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= Columns.size();
	const std::size_t at = append ? Columns.size() : static_cast<std::size_t>(columnIndex);
	Columns.insert(Columns.begin() + static_cast<std::ptrdiff_t>(at), column);
	// Existing rows get an empty cell at the same place, which keeps Items parallel to Columns;
	// the min keeps the iterator valid for a row with fewer cells.
	for (Row& row : Rows)
		row.Items.insert(row.Items.begin() + static_cast<std::ptrdiff_t>(std::min(at, row.Items.size())), Cell());
	if (ActiveColumn == -1)
		ActiveColumn = 0;
	recalculateWidths();
}

void CGUITable::removeColumn(std::uint32_t columnIndex)
{
	if (columnIndex < Columns.size())
	{
		Columns.erase(Columns.begin() + columnIndex);
		for (Row& row : Rows)
			if (columnIndex < row.Items.size())
				row.Items.erase(row.Items.begin() + columnIndex);
	}
	// An active column at or after the removed place goes back to the first one: with 2 active,
	// removing 1 gives 0 and removing 3 leaves 2. Comparing as signed 64-bit keeps -1 below every
	// index.
	if (ActiveColumn >= static_cast<std::int64_t>(columnIndex))
		ActiveColumn = Columns.empty() ? -1 : 0;
	recalculateWidths();
}

void CGUITable::setColumnWidth(std::uint32_t columnIndex, std::uint32_t width)
{
	if (columnIndex >= Columns.size())
		return;
	Column& column = Columns[columnIndex];
	// The caption plus its padding is the narrowest a column gets: for a caption 40 wide, a
	// request for 20 yields 50.
	const std::int64_t least = textWidth(ActiveFont, column.Name.c_str()) + 2 * CellWidthPadding;
	column.Width = static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::max<std::int64_t>(width, least), 0, 0x7FFFFFFF));
	// BrokenText depends on the column width, so the cells of this column are cut afresh from
	// their full Text.
	for (Row& row : Rows)
		if (columnIndex < row.Items.size())
			breakText(row.Items[columnIndex].Text, row.Items[columnIndex].BrokenText, column.Width);
	recalculateWidths();
}

void CGUITable::setColumnOrdering(std::uint32_t columnIndex, EGUI_COLUMN_ORDERING mode)
{
	if (columnIndex < Columns.size())
		Columns[columnIndex].OrderingMode = mode;
}

bool CGUITable::setActiveColumn(std::int32_t idx, bool doOrder)
{
	if (idx < 0 || static_cast<std::size_t>(idx) >= Columns.size())
		return false;
	// Kept before the overwrite, since the event at the end is sent only when the active column
	// differs.
	const std::int32_t previous = ActiveColumn;
	ActiveColumn = idx;
	if (doOrder)
	{
		switch (Columns[std::size_t(idx)].OrderingMode)
		{
		// Ordering is left to whoever receives the event: with EGOM_NONE the orderRows call below
		// moves nothing.
		case EGCO_CUSTOM:
			CurrentOrdering = EGOM_NONE;
			sendEvent(EGUI_EVENT_TABLE_HEADER_CHANGED);
			break;
		case EGCO_ASCENDING:
			CurrentOrdering = EGOM_ASCENDING;
			break;
		case EGCO_DESCENDING:
			CurrentOrdering = EGOM_DESCENDING;
			break;
		// CurrentOrdering is one value for the whole table, not one per column. From none the
		// first call gives ascending, the next descending, and a flip on another column continues
		// from there.
		case EGCO_FLIP_ASCENDING_DESCENDING:
			CurrentOrdering = CurrentOrdering == EGOM_ASCENDING ? EGOM_DESCENDING : EGOM_ASCENDING;
			break;
		default:
			CurrentOrdering = EGOM_NONE;
			break;
		}
		orderRows(getActiveColumn(), CurrentOrdering);
	}
	if (idx != previous)
		sendEvent(EGUI_EVENT_TABLE_HEADER_CHANGED);
	return true;
}

void CGUITable::addRow(std::uint32_t rowIndex)
{
	// An index equal to the row count is allowed and appends; a larger one is ignored.
	if (rowIndex > Rows.size())
		return;
	Row row;
	row.Items.resize(Columns.size());
	Rows.insert(Rows.begin() + rowIndex, std::move(row));
	recalculateHeights();
}

void CGUITable::removeRow(std::uint32_t rowIndex)
{
	if (rowIndex >= Rows.size())
		return;
	Rows.erase(Rows.begin() + rowIndex);
	// Keeps the selection within the rows: with five rows and row 4 selected, a removal leaves 3
	// selected, and removing the sole row leaves -1.
	if (Selected >= getRowCount())
		Selected = getRowCount() - 1;
	recalculateHeights();
}

void CGUITable::clearRows()
{
	Rows.clear();
	if (VerticalScrollBar != nullptr)
		VerticalScrollBar->setPos(0);
	recalculateHeights();
}

void CGUITable::clear()
{
	Rows.clear();
	Columns.clear();
	if (VerticalScrollBar != nullptr)
		VerticalScrollBar->setPos(0);
	if (HorizontalScrollBar != nullptr)
		HorizontalScrollBar->setPos(0);
	// Each call refreshes one total and then lays out the bars. The first still sees the old total
	// width, so the second is needed to settle them.
	recalculateHeights();
	recalculateWidths();
}

void CGUITable::followSwap(std::int32_t a, std::int32_t b)
{
	// The else matters: two independent tests would move the selection to b and straight back to
	// a.
	if (Selected == a)
		Selected = b;
	else if (Selected == b)
		Selected = a;
}

void CGUITable::swapRows(std::uint32_t rowIndexA, std::uint32_t rowIndexB)
{
	if (rowIndexA >= Rows.size() || rowIndexB >= Rows.size())
		return;
	std::swap(Rows[rowIndexA], Rows[rowIndexB]);
	followSwap(static_cast<std::int32_t>(rowIndexA), static_cast<std::int32_t>(rowIndexB));
}

void CGUITable::orderRows(std::int32_t columnIndex, EGUI_ORDERING_MODE mode)
{
	// -1 stands for the active column, which may itself be -1; the range check after this covers
	// that case.
	if (columnIndex == -1)
		columnIndex = getActiveColumn();
	if (columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= Columns.size())
		return;
	if (mode != EGOM_ASCENDING && mode != EGOM_DESCENDING)
		return;
	const std::size_t column = static_cast<std::size_t>(columnIndex);
	// Returns a reference, so the fallback for a row without this cell is a static string that
	// outlives the call.
	auto text = [&](std::size_t row) -> const core::stringw& {
		static const core::stringw empty;
		return column < Rows[row].Items.size() ? Rows[row].Items[column].Text : empty;
	};
	// A bubble sort: equal texts never change places, and the selection is carried at every swap.
	const std::size_t count = Rows.size();
	// The bounds add to the index instead of subtracting from count, so zero rows cannot wrap the
	// unsigned value. Each pass settles one more row at the end: three rows compare (0,1), (1,2),
	// then (0,1).
	for (std::size_t i = 0; i + 1 < count; ++i)
		for (std::size_t j = 0; j + 1 < count - i; ++j)
		{
			const bool swap = mode == EGOM_DESCENDING ? text(j) < text(j + 1) : text(j + 1) < text(j);
			if (!swap)
				continue;
			std::swap(Rows[j], Rows[j + 1]);
			followSwap(static_cast<std::int32_t>(j), static_cast<std::int32_t>(j + 1));
		}
}

void CGUITable::setCellText(std::uint32_t rowIndex, std::uint32_t columnIndex, const wchar_t* text)
{
	Cell* c = cell(rowIndex, columnIndex);
	if (c == nullptr)
		return;
	// Text keeps the full string and BrokenText is derived from it, so both are updated together;
	// a null text is stored as empty.
	c->Text = cellTextOrEmpty(text);
	breakText(c->Text, c->BrokenText, Columns[columnIndex].Width);
	if (IGUISkin* skin = detail::skinOf(Environment))
		c->Color = skin->getColor(EGDC_BUTTON_TEXT);
}

void CGUITable::setCellText(std::uint32_t rowIndex, std::uint32_t columnIndex, const wchar_t* text,
							video::SColor color)
{
	Cell* c = cell(rowIndex, columnIndex);
	if (c == nullptr)
		return;
	c->Text = cellTextOrEmpty(text);
	breakText(c->Text, c->BrokenText, Columns[columnIndex].Width);
	c->Color = color;
}

void CGUITable::setCellData(std::uint32_t rowIndex, std::uint32_t columnIndex, void* data)
{
	// Only the pointer is stored; the table neither reads what it points to nor frees it.
	if (Cell* c = cell(rowIndex, columnIndex))
		c->Data = data;
}

void CGUITable::setCellColor(std::uint32_t rowIndex, std::uint32_t columnIndex, video::SColor color)
{
	if (Cell* c = cell(rowIndex, columnIndex))
		c->Color = color;
}

const wchar_t* CGUITable::getCellText(std::uint32_t rowIndex, std::uint32_t columnIndex) const
{
	const Cell* c = cell(rowIndex, columnIndex);
	return c != nullptr ? c->Text.c_str() : nullptr;
}

void* CGUITable::getCellData(std::uint32_t rowIndex, std::uint32_t columnIndex) const
{
	const Cell* c = cell(rowIndex, columnIndex);
	return c != nullptr ? c->Data : nullptr;
}

void CGUITable::breakText(const core::stringw& text, core::stringw& brokenText, std::uint32_t cellWidth) const
{
	// Without a font nothing can be measured, and brokenText keeps what it held before.
	IGUIFont* font = detail::skinFont(Environment);
	if (font == nullptr || ActiveFont == nullptr)
		return;
	// Signed, so a column narrower than its padding shows "..." rather than never cutting.
	const std::int64_t maxLength = std::int64_t(cellWidth) - 2 * std::int64_t(CellWidthPadding);
	// Example: cell width 60 leaves 50, and dots 9 wide leave 41. With letters 8 wide six fit
	// (48), the seventh (56) forces the cut, and the result is the five letters that fit in 41
	// plus the dots.
	const std::int64_t maxLengthDots = maxLength - textWidth(font, L"...");
	// lineDots is the longest start of the text that still has room for the dots after it.
	core::stringw line;
	core::stringw lineDots;
	bool dotsFull = false;
	bool cut = false;
	std::int64_t pos = 0;
	for (wchar_t c : text)
	{
		// A line feed cuts even when the rest would fit, so a short "ab", line feed, "cd" shows as
		// "ab...".
		if (c == L'\n')
		{
			cut = true;
			break;
		}
		const wchar_t one[2] = {c, 0};
		pos += textWidth(font, one);
		if (pos > maxLength)
		{
			cut = true;
			break;
		}
		line.push_back(c);
		// Once set, dotsFull stays set, so lineDots is always an unbroken start of the text.
		if (!dotsFull && textWidth(font, line.c_str()) > maxLengthDots)
			dotsFull = true;
		if (!dotsFull)
			lineDots = line;
	}
	brokenText = cut ? lineDots + L"..." : line;
}

void CGUITable::recalculateWidths()
{
	std::int64_t total = 0;
	for (const Column& column : Columns)
		total += column.Width;
	// Single columns may be as wide as 0x7FFFFFFF, so the sum is made in 64 bits and clamped
	// afterwards.
	TotalItemWidth = detail::clampToInt32(total);
	checkScrollbars();
}

void CGUITable::recalculateHeights()
{
	TotalItemHeight = 0;
	IGUIFont* font = detail::skinFont(Environment);
	// The row height is measured again only for a different font. A font whose "A" is 14 high
	// gives 14 + 2 * 2 = 18, and no font gives 0.
	if (font != ActiveFont)
	{
		detail::replaceCounted(ActiveFont, font);
		ItemHeight = ActiveFont != nullptr ? detail::addClamped(ActiveFont->getDimension(L"A").Height,
																2 * std::int64_t(CellHeightPadding))
										   : 0;
	}
	TotalItemHeight = detail::clampToInt32(std::int64_t(ItemHeight) * std::int64_t(Rows.size()));
	checkScrollbars();
}

void CGUITable::refreshControls()
{
	// The absolute rectangle comes first because checkScrollbars measures against it. Hiding the
	// bars then makes any bar that reappears count as newly shown, so it starts at 0. Heights
	// precede widths because they set ItemHeight, which the layout uses.
	updateAbsolutePosition();
	if (VerticalScrollBar != nullptr)
		VerticalScrollBar->setVisible(false);
	if (HorizontalScrollBar != nullptr)
		HorizontalScrollBar->setVisible(false);
	recalculateHeights();
	recalculateWidths();
}

void CGUITable::checkScrollbars()
{
	if (VerticalScrollBar == nullptr || HorizontalScrollBar == nullptr || detail::skinOf(Environment) == nullptr)
		return;
	const std::int64_t sb = detail::skinSize(Environment, EGDS_SCROLLBAR_SIZE);
	// Remembered before both are hidden, so that a bar which stays needed keeps its scroll
	// position.
	const bool verticalWas = VerticalScrollBar->isVisible();
	const bool horizontalWas = HorizontalScrollBar->isVisible();
	VerticalScrollBar->setVisible(false);
	HorizontalScrollBar->setVisible(false);

	// One pixel is left off the width; the height loses the header, which is as high as a row, and
	// 2 pixels. A 200 by 100 table with rows of 18 has cw 199 and ch 80.
	const std::int64_t cw = std::int64_t(AbsoluteRect.LowerRightCorner.X) - (std::int64_t(AbsoluteRect.UpperLeftCorner.X) + 1);
	std::int64_t ch = std::int64_t(AbsoluteRect.LowerRightCorner.Y) -
					  (std::int64_t(AbsoluteRect.UpperLeftCorner.Y) + ItemHeight + 2);
	// Tested before the height, since a horizontal bar takes sb from the room for rows and can by
	// itself make the vertical bar necessary.
	if (TotalItemWidth > cw)
	{
		ch -= sb;
		HorizontalScrollBar->setVisible(true);
		HorizontalScrollBar->setMax(detail::clampToInt32(TotalItemWidth - cw));
	}
	if (TotalItemHeight > ch)
	{
		VerticalScrollBar->setVisible(true);
		// With cw 199, sb 16 and columns totalling 190, the first width test passes without a bar,
		// but 190 exceeds the remaining 183, so the horizontal bar appears with a maximum of 7.
		VerticalScrollBar->setMax(detail::clampToInt32(TotalItemHeight - ch));
		// The vertical bar narrows the client area: the width test is made again.
		if (!HorizontalScrollBar->isVisible() && TotalItemWidth > cw - sb)
		{
			HorizontalScrollBar->setVisible(true);
			HorizontalScrollBar->setMax(detail::clampToInt32(TotalItemWidth - (cw - sb)));
		}
	}

	// The bars are children of the table, so they are placed from its size rather than its screen
	// position.
	const std::int32_t w = detail::clampToInt32(detail::width64(RelativeRect));
	const std::int32_t h = detail::clampToInt32(detail::height64(RelativeRect));
	const std::int32_t size = detail::clampToInt32(sb);
	const bool vertical = VerticalScrollBar->isVisible();
	const bool horizontal = HorizontalScrollBar->isVisible();
	if (vertical)
	{
		if (!verticalWas)
			VerticalScrollBar->setPos(0);
		// At 200 by 100 with size 16 the bar spans x 184 to 199 and y 1 to 99, or to 83 when the
		// horizontal bar shows, leaving the shared corner free.
		VerticalScrollBar->setRelativePosition(core::rect<std::int32_t>(
			detail::addClamped(w, -std::int64_t(size)), 1, detail::addClamped(w, -1),
			detail::addClamped(h, horizontal ? -1 - std::int64_t(size) : -1)));
	}
	if (horizontal)
	{
		if (!horizontalWas)
			HorizontalScrollBar->setPos(0);
		// The same layout along the bottom edge: y 84 to 99, and x 1 to 199, or to 183 beside a
		// vertical bar.
		HorizontalScrollBar->setRelativePosition(core::rect<std::int32_t>(
			1, detail::addClamped(h, -std::int64_t(size)),
			detail::addClamped(w, vertical ? -1 - std::int64_t(size) : -1), detail::addClamped(h, -1)));
	}
}

} // namespace gui
} // namespace lumora
