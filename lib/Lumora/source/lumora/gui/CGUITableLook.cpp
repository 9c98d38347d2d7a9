// The table's drawing and its attributes.
#include <algorithm>
#include <string>

#include "lumora/gui/CGUITable.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIItemKeys.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{
namespace
{
// Key of one column attribute: column 2 with "width" gives "Column2width". Saving and loading both
// build their keys here, so a change to the form makes tables already stored unreadable.
core::stringc columnKey(std::size_t column, const char* suffix)
{
	return core::stringc("Column") + std::to_string(column).c_str() + suffix;
}

// Row 3, column 1 with "text" gives "Row3cell1text"; part of the stored form just as columnKey is.
core::stringc cellKey(std::size_t row, std::size_t column, const char* suffix)
{
	return core::stringc("Row") + std::to_string(row).c_str() + "cell" + std::to_string(column).c_str() + suffix;
}

// Brings 64-bit edges back to 32 bits. An edge far outside the range stops at the limit on its own
// side, where a plain cast could wrap it round into view.
core::rect<std::int32_t> rectOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
	return core::rect<std::int32_t>(detail::clampToInt32(left), detail::clampToInt32(top), detail::clampToInt32(right),
									detail::clampToInt32(bottom));
}
} // namespace

// The area inside the one-pixel frame at the left and top, less the room of each visible scroll
// bar. An element from (0, 0) to (200, 100) with both bars showing at size 16 gives (1, 1) to
// (184, 84).
core::rect<std::int32_t> CGUITable::tableRect() const
{
	const std::int32_t sb = detail::skinSize(Environment, EGDS_SCROLLBAR_SIZE);
	const bool vertical = VerticalScrollBar != nullptr && VerticalScrollBar->isVisible();
	const bool horizontal = HorizontalScrollBar != nullptr && HorizontalScrollBar->isVisible();
	return detail::shiftedRect(AbsoluteRect, 1, 1, vertical ? -sb : 0, horizontal ? -sb : 0);
}

// The header is as high as one row, so ItemHeight places both.
std::int64_t CGUITable::headerBottom() const { return std::int64_t(tableRect().UpperLeftCorner.Y) + ItemHeight; }

// Checks the skin and its font for drawRows and drawHeader, which use them unchecked. The rows
// come first because the header pass also draws column lines and the selected column's highlight
// down through them; the base draws the children last, on top of both.
void CGUITable::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	if (skin == nullptr || skin->getFont() == nullptr)
		return;
	skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_HIGH_LIGHT), true, DrawBack, AbsoluteRect,
						   Clip ? &AbsoluteClippingRect : nullptr);
	const core::rect<std::int32_t> table = tableRect();
	core::rect<std::int32_t> client = table;
	// Rows are clipped from just below the header, so a row scrolled halfway up does not show
	// through it.
	client.UpperLeftCorner.Y = detail::clampToInt32(headerBottom() + 1);
	drawRows(table, detail::clippedTo(client, AbsoluteClippingRect));
	drawHeader(table, detail::clippedTo(table, AbsoluteClippingRect));
	IGUIElement::draw();
}

// Call only with a skin that has a font. The test of ItemHeight also guards the division that
// finds the first row.
void CGUITable::drawRows(const core::rect<std::int32_t>& table, const core::rect<std::int32_t>& clientClip)
{
	if (ItemHeight <= 0 || Rows.empty())
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	IGUIFont* font = skin->getFont();
	const std::int64_t left = std::int64_t(table.UpperLeftCorner.X) - shownPos(HorizontalScrollBar);
	// Screen y of row 0, often far above the element. With the element's top at 100, ItemHeight 20
	// and a scroll position of 400 this is 121 + 1 - 400 = -278, and the first row tried is (100 -
	// 20 + 278) / 20 = 17.
	const std::int64_t rowsTop = headerBottom() + 1 - shownPos(VerticalScrollBar);
	// Rows overlapping the element vertically; the others are never visited.
	const std::int64_t first =
		std::max<std::int64_t>(0, (std::int64_t(AbsoluteRect.UpperLeftCorner.Y) - ItemHeight - rowsTop) / ItemHeight);
	// A first row past the end simply draws nothing.
	for (std::size_t i = static_cast<std::size_t>(first); i < Rows.size(); ++i)
	{
		const std::int64_t top = rowsTop + std::int64_t(i) * ItemHeight;
		if (top > AbsoluteRect.LowerRightCorner.Y)
			break;
		// The estimate can start one row early: in the example above row 17 spans 62 to 82 and is
		// skipped, while row 18 spans 82 to 102 and is drawn.
		if (top + ItemHeight < AbsoluteRect.UpperLeftCorner.Y)
			continue;
		const std::int64_t bottom = top + ItemHeight;
		const bool selected = static_cast<std::int64_t>(i) == Selected;
		// The line takes the row's last pixel line and is painted before the highlight, which
		// covers it on the selected row.
		if (DrawFlags & EGTDF_ROWS)
			skin->draw2DRectangle(this, skin->getColor(EGDC_3D_SHADOW),
								  rectOf(left, bottom - 1, left + TotalItemWidth, bottom), &clientClip);
		if (selected && (DrawFlags & EGTDF_ACTIVE_ROW))
			skin->draw2DRectangle(this, skin->getColor(EGDC_HIGH_LIGHT), rectOf(left, top, left + TotalItemWidth, bottom),
								  &clientClip);
		std::int64_t cellLeft = left;
		const Row& row = Rows[i];
		// Bounded by both counts, since a row may hold fewer cells than there are columns; the
		// missing cells stay blank.
		for (std::size_t c = 0; c < Columns.size() && c < row.Items.size(); ++c)
		{
			const std::int64_t cellRight = cellLeft + Columns[c].Width;
			// The cell's own colour shows only in an enabled table on a row that is not selected.
			video::SColor colour = row.Items[c].Color;
			if (selected)
				colour = skin->getColor(isEnabled() ? EGDC_HIGH_LIGHT_TEXT : EGDC_GRAY_TEXT);
			else if (!isEnabled())
				colour = skin->getColor(EGDC_GRAY_TEXT);
			// BrokenText is Text cut to the column's width, so it has to be made again when Text,
			// the width or the font changes. Text itself stays whole for saving.
			font->draw(row.Items[c].BrokenText.c_str(),
					   rectOf(cellLeft + CellWidthPadding, top, cellRight - CellWidthPadding, bottom), colour, false, true,
					   &clientClip);
			cellLeft = cellRight;
		}
	}
}

// Needs the same skin and font as drawRows. Moves left along the column widths from the scrolled
// start, so the headers stay above their cells.
void CGUITable::drawHeader(const core::rect<std::int32_t>& table, const core::rect<std::int32_t>& tableClip)
{
	IGUISkin* skin = detail::skinOf(Environment);
	IGUIFont* font = skin->getFont();
	const std::int64_t top = table.UpperLeftCorner.Y;
	const std::int64_t bottom = headerBottom();
	std::int64_t left = std::int64_t(table.UpperLeftCorner.X) - shownPos(HorizontalScrollBar);
	for (std::size_t i = 0; i < Columns.size(); ++i)
	{
		const std::int64_t right = left + Columns[i].Width;
		skin->draw3DButtonPaneStandard(this, rectOf(left, top, right, bottom), &tableClip);
		// A one-pixel line at the column's left edge, from below the header to the bottom of the
		// table.
		if (DrawFlags & EGTDF_COLUMNS)
			skin->draw2DRectangle(this, skin->getColor(EGDC_3D_SHADOW),
								  rectOf(left, bottom + 1, left + 1, table.LowerRightCorner.Y), &tableClip);
		if (SelectableColumn && static_cast<std::int64_t>(i) == SelectedColumn)
			skin->draw2DRectangle(this, skin->getColor(EGDC_HIGH_LIGHT),
								  rectOf(left, top, right, table.LowerRightCorner.Y), &tableClip);
		font->draw(Columns[i].Name.c_str(), rectOf(left + CellWidthPadding, top, right, bottom),
				   skin->getColor(isEnabled() ? EGDC_BUTTON_TEXT : EGDC_GRAY_TEXT), false, true, &tableClip);
		// An ActiveColumn of -1 matches no column, so no arrow is drawn.
		if (static_cast<std::int64_t>(i) == ActiveColumn)
			skin->drawIcon(this, CurrentOrdering == EGOM_ASCENDING ? EGDI_CURSOR_UP : EGDI_CURSOR_DOWN,
						   core::position2d<std::int32_t>(detail::clampToInt32(right - 5 - CellWidthPadding),
														  detail::clampToInt32(top + 7)),
						   0, 0, false, &tableClip);
		left = right;
	}
	// After the loop left is the end of the last column: this pane fills the rest of the header,
	// or all of it when there are no columns.
	skin->draw3DButtonPaneStandard(this, rectOf(left, top, table.LowerRightCorner.X, bottom), &tableClip);
}

// BrokenText and the selected row are not written; loading cuts the texts anew and starts with no
// row selected. Each cell must stay exactly two attributes, because deserializeAttributes works
// out from that how many cells can be there.
void CGUITable::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUITable::serializeAttributes(out, options);
	out->addInt("ColumnCount", getColumnCount());
	for (std::size_t i = 0; i < Columns.size(); ++i)
	{
		const Column& column = Columns[i];
		out->addString(columnKey(i, "name").c_str(), column.Name.c_str());
		out->addColor(columnKey(i, "color").c_str(), column.TextColor);
		out->addInt(columnKey(i, "width").c_str(), detail::clampToInt32(column.Width));
		out->addEnum(columnKey(i, "OrderingMode").c_str(), column.OrderingMode, GUIColumnOrderingNames);
	}
	out->addInt("RowCount", getRowCount());
	for (std::size_t r = 0; r < Rows.size(); ++r)
		for (std::size_t c = 0; c < Rows[r].Items.size(); ++c)
		{
			out->addString(cellKey(r, c, "text").c_str(), Rows[r].Items[c].Text.c_str());
			out->addColor(cellKey(r, c, "color").c_str(), Rows[r].Items[c].Color);
		}
	out->addBool("Clip", Clip);
	out->addBool("DrawBack", DrawBack);
	out->addBool("MoveOverSelect", MoveOverSelect);
	out->addBool("ResizableColumns", ResizableColumns);
	out->addInt("CellWidthPadding", CellWidthPadding);
	out->addInt("CellHeightPadding", CellHeightPadding);
	out->addEnum("CurrentOrdering", CurrentOrdering, GUIOrderingModeNames);
	out->addInt("DrawFlags", DrawFlags);
}

// Replaces the whole contents. Columns are read before rows, which take their cell count from
// them, and the texts are cut last, once the widths and the font are known.
void CGUITable::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUITable::deserializeAttributes(in, options);

	Columns.clear();
	const std::int32_t columnCount = readItemCount(in, "ColumnCount", "Table");
	for (std::int32_t i = 0; i < columnCount; ++i)
	{
		Column column;
		column.Name = in->getStringW(columnKey(std::size_t(i), "name").c_str());
		column.TextColor = in->getColor(columnKey(std::size_t(i), "color").c_str());
		// A negative width becomes 0; cast directly to unsigned it would turn into a huge one.
		column.Width = static_cast<std::uint32_t>(std::max(0, in->getInt(columnKey(std::size_t(i), "width").c_str())));
		const std::int32_t mode = in->getEnum(columnKey(std::size_t(i), "OrderingMode").c_str(), GUIColumnOrderingNames);
		column.OrderingMode = mode > 0 ? static_cast<EGUI_COLUMN_ORDERING>(mode) : EGCO_NONE;
		Columns.push_back(column);
	}

	// Every stored cell is two attributes: more cells than the bag holds are not read.
	Rows.clear();
	std::int32_t rowCount = readItemCount(in, "RowCount", "Table");
	const std::int64_t cellsHeld = in->getAttributeCount() / 2;
	// The product is 64-bit, as two large counts would overflow 32. With 3 columns, a RowCount of
	// 1000 and 100 attributes, 50 cells can be held, 3000 is more, and 50 / 3 = 16 rows are read.
	// Testing columnCount first also keeps the division from dividing by zero.
	if (columnCount > 0 && std::int64_t(rowCount) * columnCount > cellsHeld)
	{
		const std::int32_t most = static_cast<std::int32_t>(cellsHeld / columnCount);
		os::Printer::logf(ELL_WARNING, "Table: %d rows of %d cells are more than the file holds; reading %d rows",
						  rowCount, columnCount, most);
		rowCount = most;
	}
	for (std::int32_t r = 0; r < rowCount; ++r)
	{
		Row row;
		// Every row gets one cell per column; the loop that cuts the texts at the end indexes the
		// cells by column without a check.
		row.Items.resize(Columns.size());
		for (std::size_t c = 0; c < Columns.size(); ++c)
		{
			Cell& item = row.Items[c];
			item.Text = in->getStringW(cellKey(std::size_t(r), c, "text").c_str());
			item.Color = in->getColor(cellKey(std::size_t(r), c, "color").c_str());
		}
		Rows.push_back(std::move(row));
	}

	// Measurements and font belong to the old contents; they are cleared so that refreshControls
	// starts afresh.
	ItemHeight = 0;
	TotalItemHeight = 0;
	TotalItemWidth = 0;
	dropAndClear(ActiveFont);

	Clip = in->getBool("Clip");
	DrawBack = in->getBool("DrawBack");
	MoveOverSelect = in->getBool("MoveOverSelect");
	ResizableColumns = in->getBool("ResizableColumns");
	CellWidthPadding = in->getInt("CellWidthPadding");
	CellHeightPadding = in->getInt("CellHeightPadding");
	CurrentOrdering = static_cast<EGUI_ORDERING_MODE>(in->getEnum("CurrentOrdering", GUIOrderingModeNames));
	DrawFlags = in->getInt("DrawFlags");
	// The drag and selection state refers to rows and columns that are gone, so it is reset before
	// refreshControls runs.
	CurrentResizedColumn = -1;
	Selected = -1;
	ActiveColumn = -1;
	ResizeStart = 0;
	Selecting = false;
	refreshControls();
	// Cut for the widths read, with the font the refresh took.
	for (Row& row : Rows)
		for (std::size_t c = 0; c < Columns.size(); ++c)
			breakText(row.Items[c].Text, row.Items[c].BrokenText, Columns[c].Width);
}

} // namespace gui
} // namespace lumora
