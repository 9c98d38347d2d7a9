#ifndef LUMORA_GUI_CGUITABLE_H
#define LUMORA_GUI_CGUITABLE_H

#include <cstdint>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUITable.h"

namespace lumora
{
namespace gui
{
class IGUIFont;
class IGUIScrollBar;

//! The toolkit's table: a header row of columns over rows as high as the skin font's "A" plus 4,
//! in a flat sunken pane, with a vertical and a horizontal scroll bar that show when the content
//! does not fit. A release selects the row (and, when columns are selectable, the column) under
//! the pointer; a press on a header selects that column as the active one and orders the rows by
//! its mode; a press within 3 pixels of a header border drags that column's width. Cell texts are
//! cut to the column with a trailing "...". Needs the environment's skin for its row height.
class CGUITable : public IGUITable
{
public:
	struct Cell
	{
		core::stringw Text;       // as set
		core::stringw BrokenText; // cut to the column: what is drawn
		video::SColor Color{0};
		void* Data = nullptr;     // the caller's
	};
	struct Row
	{
		std::vector<Cell, core::SAllocator<Cell>> Items; // one per column, in column order
	};
	struct Column
	{
		core::stringw Name;
		video::SColor TextColor{0}; // stored and written; the header draws in skin colours
		std::uint32_t Width = 0;
		EGUI_COLUMN_ORDERING OrderingMode = EGCO_NONE;
	};

	//! Makes both scroll bars (hidden sub-elements) and measures with the skin's font.
	CGUITable(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			  const core::rect<std::int32_t>& rectangle, bool clip = true, bool drawBack = false,
			  bool moveOverSelect = false);
	//! Drops both scroll bars and the font.
	~CGUITable() override;

	void addColumn(const wchar_t* caption, std::int32_t columnIndex = -1) override;
	void removeColumn(std::uint32_t columnIndex) override;
	std::int32_t getColumnCount() const override;
	bool setActiveColumn(std::int32_t idx, bool doOrder = false) override;
	std::int32_t getActiveColumn() const override { return ActiveColumn; }
	EGUI_ORDERING_MODE getActiveColumnOrdering() const override { return CurrentOrdering; }
	void setColumnWidth(std::uint32_t columnIndex, std::uint32_t width) override;
	void setResizableColumns(bool resizable) override { ResizableColumns = resizable; }
	bool hasResizableColumns() const override { return ResizableColumns; }
	void setColumnOrdering(std::uint32_t columnIndex, EGUI_COLUMN_ORDERING mode) override;
	std::int32_t getSelected() const override { return Selected; }
	std::int32_t getSelectedColumn() const override { return SelectedColumn; }
	std::int32_t getRowCount() const override;
	void addRow(std::uint32_t rowIndex) override;
	void removeRow(std::uint32_t rowIndex) override;
	void clearRows() override;
	void swapRows(std::uint32_t rowIndexA, std::uint32_t rowIndexB) override;
	void orderRows(std::int32_t columnIndex = -1, EGUI_ORDERING_MODE mode = EGOM_NONE) override;
	void getRowColumn(std::uint32_t x, std::uint32_t y, std::int32_t& row, std::int32_t& column) override;
	void setCellText(std::uint32_t rowIndex, std::uint32_t columnIndex, const wchar_t* text) override;
	void setCellText(std::uint32_t rowIndex, std::uint32_t columnIndex, const wchar_t* text,
					 video::SColor color) override;
	void setCellData(std::uint32_t rowIndex, std::uint32_t columnIndex, void* data) override;
	void setCellColor(std::uint32_t rowIndex, std::uint32_t columnIndex, video::SColor color) override;
	const wchar_t* getCellText(std::uint32_t rowIndex, std::uint32_t columnIndex) const override;
	void* getCellData(std::uint32_t rowIndex, std::uint32_t columnIndex) const override;
	void clear() override;
	void setDrawFlags(std::int32_t flags) override { DrawFlags = flags; }
	std::int32_t getDrawFlags() const override { return DrawFlags; }
	void setSelectableColumn(bool selectable) override { SelectableColumn = selectable; }
	bool getSelectableColumn() const override { return SelectableColumn; }
	void refreshControls() override;
	void checkScrollbars() override;

	bool onEvent(const SEvent& event) override;
	//! The pane, the rows in view, the header and the scroll bars.
	void draw() override;

	//! The common attributes, "ColumnCount", per column "Column<i>name", "...color", "...width",
	//! "...OrderingMode", "RowCount", per cell "Row<r>cell<c>text" and "...color", then the flags,
	//! paddings, "CurrentOrdering" and "DrawFlags". Cell data is not written.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Replaces every column and row. Counts beyond what the bag can hold are cut with a log line;
	//! missing cells read empty; an unknown ordering reads as none.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getItemHeight() const { return ItemHeight; }
	std::uint32_t getColumnWidth(std::uint32_t columnIndex) const;
	const wchar_t* getBrokenText(std::uint32_t rowIndex, std::uint32_t columnIndex) const;
	IGUIScrollBar* getVerticalScrollBar() const { return VerticalScrollBar; }
	IGUIScrollBar* getHorizontalScrollBar() const { return HorizontalScrollBar; }

private:
	//! Row height from the skin's font when it changed; the total height and the bars always.
	void recalculateHeights();
	void recalculateWidths();
	//! text cut to what the cell shows: at a line feed or where it outgrows the cell, with "...".
	void breakText(const core::stringw& text, core::stringw& brokenText, std::uint32_t cellWidth) const;
	void selectNew(std::int32_t y, bool onlyHover);
	void selectColumn(std::int32_t x, bool onlyHover);
	bool selectColumnHeader(std::int32_t x, std::int32_t y);
	bool dragColumnStart(std::int32_t x, std::int32_t y);
	//! The press or release fell on a visible scroll bar, which took it.
	bool scrollBarTook(IGUIScrollBar* bar, const SEvent& event);
	void sendEvent(EGUI_EVENT_TYPE kind);
	Cell* cell(std::uint32_t rowIndex, std::uint32_t columnIndex);
	const Cell* cell(std::uint32_t rowIndex, std::uint32_t columnIndex) const;
	//! The selection as rows a and b change places.
	void followSwap(std::int32_t a, std::int32_t b);
	//! The bar's position, or 0 while it is hidden.
	static std::int32_t shownPos(const IGUIScrollBar* bar);
	//! The first column's left edge, scrolled.
	std::int64_t columnsLeft() const;
	std::int64_t headerBottom() const;
	//! AbsoluteRect inside its frame, less the visible bars.
	core::rect<std::int32_t> tableRect() const;
	void drawRows(const core::rect<std::int32_t>& table, const core::rect<std::int32_t>& clientClip);
	void drawHeader(const core::rect<std::int32_t>& table, const core::rect<std::int32_t>& tableClip);

	std::vector<Column, core::SAllocator<Column>> Columns;
	std::vector<Row, core::SAllocator<Row>> Rows;
	IGUIFont* ActiveFont = nullptr;            // counted
	IGUIScrollBar* VerticalScrollBar = nullptr;   // counted
	IGUIScrollBar* HorizontalScrollBar = nullptr; // counted
	bool Clip;
	bool DrawBack;
	bool MoveOverSelect;
	bool Selecting = false;
	//! Set while a press is handed to a scroll bar, which gives a press it does not take back to
	//! its parent, the table.
	bool InScrollBar = false;
	std::int32_t CurrentResizedColumn = -1;
	std::int32_t ResizeStart = 0;
	bool ResizableColumns = true;
	bool SelectableColumn = false;
	std::int32_t ItemHeight = 0;
	std::int32_t TotalItemHeight = 0;
	std::int32_t TotalItemWidth = 0;
	std::int32_t Selected = -1;
	std::int32_t SelectedColumn = -1;
	std::int32_t CellHeightPadding = 2;
	std::int32_t CellWidthPadding = 5;
	std::int32_t ActiveColumn = -1;
	EGUI_ORDERING_MODE CurrentOrdering = EGOM_NONE;
	std::int32_t DrawFlags = EGTDF_ROWS | EGTDF_COLUMNS | EGTDF_ACTIVE_ROW;
};

} // namespace gui
} // namespace lumora

#endif
