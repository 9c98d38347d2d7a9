#ifndef LUMORA_GUI_IGUITABLE_H
#define LUMORA_GUI_IGUITABLE_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{
//! How a click on a column's header orders the rows.
enum EGUI_COLUMN_ORDERING : std::int32_t
{
	EGCO_NONE = 0,       // no ordering
	EGCO_CUSTOM,         // the parent orders: every header click sends EGUI_EVENT_TABLE_HEADER_CHANGED
	EGCO_ASCENDING,
	EGCO_DESCENDING,
	EGCO_FLIP_ASCENDING_DESCENDING, // each click turns the order round
	EGCO_COUNT
};

//! Names by value, then null.
inline constexpr const char* const GUIColumnOrderingNames[EGCO_COUNT + 1] = {"none", "custom", "ascend", "descend",
																			 "ascend_descend", nullptr};

//! The order the rows were last put in.
enum EGUI_ORDERING_MODE : std::int32_t
{
	EGOM_NONE = 0,
	EGOM_ASCENDING,
	EGOM_DESCENDING,
	EGOM_COUNT
};

//! Names by value, then null.
inline constexpr const char* const GUIOrderingModeNames[EGOM_COUNT + 1] = {"none", "ascending", "descending", nullptr};

//! Bits of the table's draw flags.
enum EGUI_TABLE_DRAW_FLAGS : std::int32_t
{
	EGTDF_ROWS = 1,        // a line under every row
	EGTDF_COLUMNS = 2,     // a line at every column's left edge
	EGTDF_ACTIVE_ROW = 4,  // the selected row highlighted
	EGTDF_COUNT
};

//! A grid of text cells under a header of named columns. Tells the parent
//! EGUI_EVENT_TABLE_CHANGED when another row or column is chosen, EGUI_EVENT_TABLE_SELECTED_AGAIN
//! when the chosen one is chosen again and EGUI_EVENT_TABLE_HEADER_CHANGED when the active column
//! changes. Cell operations out of range do nothing (getters answer null).
class IGUITable : public IGUIElement
{
public:
	IGUITable(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			  const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_TABLE, environment, parent, id, rectangle)
	{
	}

	//! Inserts a column before columnIndex (appends for a negative or too large index), every row
	//! getting an empty cell there; it is as wide as its caption plus padding and 15.
	virtual void addColumn(const wchar_t* caption, std::int32_t columnIndex = -1) = 0;
	virtual void removeColumn(std::uint32_t columnIndex) = 0;
	virtual std::int32_t getColumnCount() const = 0;
	//! Makes the column active, ordering the rows by its mode when doOrder; false out of range.
	virtual bool setActiveColumn(std::int32_t idx, bool doOrder = false) = 0;
	virtual std::int32_t getActiveColumn() const = 0;
	virtual EGUI_ORDERING_MODE getActiveColumnOrdering() const = 0;
	//! Never narrower than the caption plus padding; the column's cells are cut anew.
	virtual void setColumnWidth(std::uint32_t columnIndex, std::uint32_t width) = 0;
	virtual void setResizableColumns(bool resizable) = 0;
	virtual bool hasResizableColumns() const = 0;
	virtual void setColumnOrdering(std::uint32_t columnIndex, EGUI_COLUMN_ORDERING mode) = 0;
	//! The selected row, or -1.
	virtual std::int32_t getSelected() const = 0;
	virtual std::int32_t getSelectedColumn() const = 0;
	virtual std::int32_t getRowCount() const = 0;
	//! Inserts an empty row before rowIndex (at most the count).
	virtual void addRow(std::uint32_t rowIndex) = 0;
	virtual void removeRow(std::uint32_t rowIndex) = 0;
	virtual void clearRows() = 0;
	//! The selection follows its row.
	virtual void swapRows(std::uint32_t rowIndexA, std::uint32_t rowIndexB) = 0;
	//! A stable sort by the column's texts (-1: the active column); the selection follows its row.
	virtual void orderRows(std::int32_t columnIndex = -1, EGUI_ORDERING_MODE mode = EGOM_NONE) = 0;
	//! The row and column under the absolute point; row -1 when none, column unchanged when none.
	virtual void getRowColumn(std::uint32_t x, std::uint32_t y, std::int32_t& row, std::int32_t& column) = 0;
	//! The text in the skin's "ButtonText" colour.
	virtual void setCellText(std::uint32_t rowIndex, std::uint32_t columnIndex, const wchar_t* text) = 0;
	virtual void setCellText(std::uint32_t rowIndex, std::uint32_t columnIndex, const wchar_t* text,
							 video::SColor color) = 0;
	//! The caller's pointer; the table never frees it.
	virtual void setCellData(std::uint32_t rowIndex, std::uint32_t columnIndex, void* data) = 0;
	virtual void setCellColor(std::uint32_t rowIndex, std::uint32_t columnIndex, video::SColor color) = 0;
	virtual const wchar_t* getCellText(std::uint32_t rowIndex, std::uint32_t columnIndex) const = 0;
	virtual void* getCellData(std::uint32_t rowIndex, std::uint32_t columnIndex) const = 0;
	//! Removes every row and column; the selection and active column keep their values.
	virtual void clear() = 0;
	//! EGUI_TABLE_DRAW_FLAGS bits.
	virtual void setDrawFlags(std::int32_t flags) = 0;
	virtual std::int32_t getDrawFlags() const = 0;
	virtual void setSelectableColumn(bool selectable) = 0;
	virtual bool getSelectableColumn() const = 0;
	//! Measures the rows with the skin's font again and lays out the scroll bars.
	virtual void refreshControls() = 0;
	//! Shows each scroll bar the content needs, with its range.
	virtual void checkScrollbars() = 0;
};

} // namespace gui
} // namespace lumora

#endif
