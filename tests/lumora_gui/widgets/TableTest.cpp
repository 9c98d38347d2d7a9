// Tables with a font whose characters are 6 wide and whose "A" is 10 high (rows of 14), at
// (10, 10) to (310, 210): the header spans y 11 to 24, row i from 26 + 14 i, column 0 starts at
// x 11. Selection, header clicks and ordering, text cutting, resizing, scroll bars and files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/gui/CGUITable.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
const Rect kTableRect(10, 10, 310, 210);

// Rig whose font gives the row height of 14 that the click helpers below count on.
struct TableRig : GUIRig
{
	TableRig() { useFont(fixtureFont(6, 10)); }

	//! A table with the columns and rows of texts, one text per column.
	CGUITable* add(std::initializer_list<const wchar_t*> columns, std::vector<std::vector<const wchar_t*>> rows = {})
	{
		// The downcast relies on the environment creating a CGUITable, whose own members the tests
		// call.
		CGUITable* table = static_cast<CGUITable*>(Env->addTable(kTableRect));
		for (const wchar_t* caption : columns)
			table->addColumn(caption);
		for (const std::vector<const wchar_t*>& texts : rows)
		{
			// The count before the insertion is the index of the new last row, so the rows end up
			// in the order given. A list shorter than the columns leaves the remaining cells of
			// its row unset.
			const std::uint32_t r = std::uint32_t(table->getRowCount());
			table->addRow(r);
			for (std::size_t c = 0; c < texts.size(); ++c)
				table->setCellText(r, std::uint32_t(c), texts[c]);
		}
		return table;
	}
	// Aims 7 pixels below the row's top, the middle of its 14: row 2 spans y 54 to 67 and is
	// clicked at 61. This holds only while the table is not scrolled.
	void clickRow(std::int32_t i) { click(30, 33 + 14 * i); }
	// With captions of four characters a column is 49 wide, so x 30 falls in column 0 (11 to 59)
	// and x 70 in column 1 (60 to 108).
	void clickHeader(std::int32_t x) { click(x, 17); }
	int count(EGUI_EVENT_TYPE kind) const { return Receiver.count(kind); }
};

// Reads one column from top to bottom in the present row order, which shows what a sort did. The
// column must exist, because a wstring cannot be built from the null that getCellText returns for
// a missing cell.
std::vector<std::wstring> columnTexts(const CGUITable* table, std::uint32_t c)
{
	std::vector<std::wstring> out;
	for (std::int32_t r = 0; r < table->getRowCount(); ++r)
		out.push_back(table->getCellText(std::uint32_t(r), c));
	return out;
}
} // namespace

TEST(Table, ClickingARowSelectsItAndAgainSaysSoAndAnEmptyTableSelectsNothing)
{
	TableRig rig;
	CGUITable* table = rig.add({L"Name"}, {{L"a"}, {L"b"}, {L"c"}});
	EXPECT_EQ(table->getItemHeight(), 14);
	EXPECT_EQ(table->getSelected(), -1);
	rig.clickRow(1);
	EXPECT_EQ(table->getSelected(), 1);
	EXPECT_EQ(rig.count(EGUI_EVENT_TABLE_CHANGED), 1);
	// A second click on the selected row sends its own event instead of TABLE_CHANGED; the count
	// of 2 after the next click would be 3 otherwise.
	rig.clickRow(1);
	EXPECT_EQ(rig.count(EGUI_EVENT_TABLE_SELECTED_AGAIN), 1);
	rig.clickRow(2);
	EXPECT_EQ(rig.count(EGUI_EVENT_TABLE_CHANGED), 2);
	// Three rows end at y 67, so 200 is inside the table but below them, and the selection is
	// clamped to index 2.
	rig.click(30, 200);
	EXPECT_EQ(table->getSelected(), 2) << "below the last row: the last row";

	// y = top + ItemHeight: the selection's signed division gives row 0, getRowColumn no row.
	rig.click(30, 24);
	EXPECT_EQ(table->getSelected(), 0);
	// The 7s are values that no lookup in this table gives, so an output left untouched can be
	// told from one that was written.
	std::int32_t row = 7, col = 7;
	table->getRowColumn(30, 24, row, col);
	EXPECT_EQ(row, -1);
	EXPECT_EQ(col, 0);
	// y 47 lies in row 1, which spans 40 to 53.
	table->getRowColumn(30, 33 + 14, row, col);
	EXPECT_EQ(row, 1);
	col = 7;
	table->getRowColumn(5000, 33, row, col);
	EXPECT_EQ(col, 7) << "no column there: unchanged";

	table->clearRows();
	// Without rows there is no last row to clamp to, so the selection has to be -1 and not 0.
	rig.clickRow(0);
	EXPECT_EQ(table->getSelected(), -1);
}

// The rows start as b, c, a, so both the ascending and the descending result differ from the
// starting order.
TEST(Table, HeaderClicksOrderByTheColumnsModeAndCustomOnlyTellsTheParent)
{
	TableRig rig;
	CGUITable* table = rig.add({L"Name", L"Kind"}, {{L"b", L"2"}, {L"c", L"1"}, {L"a", L"3"}});
	table->setColumnOrdering(0, EGCO_FLIP_ASCENDING_DESCENDING);
	table->setColumnOrdering(1, EGCO_CUSTOM);
	// The first click on a flipping column sorts ascending, and the next one on the same column
	// turns the order round.
	rig.clickHeader(30);
	EXPECT_EQ(table->getActiveColumnOrdering(), EGOM_ASCENDING);
	EXPECT_EQ(columnTexts(table, 0), (std::vector<std::wstring>{L"a", L"b", L"c"}));
	rig.clickHeader(30);
	EXPECT_EQ(table->getActiveColumnOrdering(), EGOM_DESCENDING);
	EXPECT_EQ(columnTexts(table, 0), (std::vector<std::wstring>{L"c", L"b", L"a"}));
	EXPECT_EQ(rig.count(EGUI_EVENT_TABLE_HEADER_CHANGED), 0) << "column 0 was active from the start";

	// The rows now stand as c, b, a, so column 1 reads 1, 2, 3. The copy is taken before the
	// custom clicks to show that they move no row.
	const std::vector<std::wstring> before = columnTexts(table, 1);
	rig.clickHeader(70);
	EXPECT_EQ(rig.count(EGUI_EVENT_TABLE_HEADER_CHANGED), 2) << "custom, then the active column changed";
	// Column 1 is active already, so this click sends only the custom event and the count rises by
	// one, not two.
	rig.clickHeader(70);
	EXPECT_EQ(rig.count(EGUI_EVENT_TABLE_HEADER_CHANGED), 3);
	EXPECT_EQ(table->getActiveColumn(), 1);
	EXPECT_EQ(table->getActiveColumnOrdering(), EGOM_NONE);
	EXPECT_EQ(columnTexts(table, 1), before) << "custom does not sort";
	// Indexes 0 and 1 are the valid ones; one past the end and a negative one are both refused.
	EXPECT_FALSE(table->setActiveColumn(2));
	EXPECT_FALSE(table->setActiveColumn(-1));
}

TEST(Table, OrderingKeepsEqualRowsInTheirOrderAndTheSelectionFollowsItsRow)
{
	TableRig rig;
	CGUITable* table = rig.add({L"Name"}, {{L"b"}, {L"a"}, {L"b"}, {L"a"}, {L"ab"}});
	// The texts b and a occur twice, so each row carries a pointer to its starting index as cell
	// data. The array must outlive the calls to order, which read through these pointers.
	int tags[5] = {0, 1, 2, 3, 4};
	for (std::uint32_t r = 0; r < 5; ++r)
		table->setCellData(r, 0, &tags[r]);
	// Selects the second b, tag 2, which the checks below follow through the sorts.
	rig.clickRow(2);
	auto order = [&] {
		std::vector<int> out;
		for (std::uint32_t r = 0; r < 5; ++r)
			out.push_back(*static_cast<int*>(table->getCellData(r, 0)));
		return out;
	};
	// Sorted texts are a, a, ab, b, b with tags 1, 3, 4, 0, 2. Tag 2 is now last, so the selected
	// index goes from 2 to 4.
	table->orderRows(0, EGOM_ASCENDING);
	EXPECT_EQ(order(), (std::vector<int>{1, 3, 4, 0, 2})) << "a proper prefix first, equal texts in their order";
	EXPECT_EQ(table->getSelected(), 4);
	// Column -1 stands for the active column, here 0. Descending is no plain reversal: equal texts
	// keep their order, so the tags are 0, 2, 4, 1, 3 and tag 2 is at index 1.
	table->orderRows(-1, EGOM_DESCENDING);
	EXPECT_EQ(order(), (std::vector<int>{0, 2, 4, 1, 3}));
	EXPECT_EQ(table->getSelected(), 1);
	// Swapping the selected row takes the selection along, from index 1 to 3.
	table->swapRows(1, 3);
	EXPECT_EQ(table->getSelected(), 3);
	// Removal works on the index, not on the row: tags 0, 1, 4, 2, 3 become 1, 4, 2, 3, and index
	// 3 now means tag 3 instead of tag 2.
	table->removeRow(0);
	EXPECT_EQ(table->getSelected(), 3) << "still in range: unchanged";
	// Two rows remain after both removals, so index 3 is brought down to 1.
	table->removeRow(3);
	table->removeRow(2);
	EXPECT_EQ(table->getSelected(), 1) << "past the end: the last row";
}

TEST(Table, CellTextsAreCutToTheColumnWithDots)
{
	struct Case
	{
		const wchar_t* text;
		std::uint32_t width; // room for the text: width - 10
		const wchar_t* shown;
	};
	// Six characters need 36 pixels and width 40 leaves 30, so the dots take 18 and the other 12
	// hold two characters. At width 100 the texts would fit, and only the line feed cuts them.
	const Case kCases[] = {
		{L"abcde", 40, L"abcde"},      // 30 pixels in 30: an exact fit is not cut
		{L"abcdef", 40, L"ab..."},     // the dots (18) and what fits before them
		{L"ab\ncd", 100, L"ab..."},    // a line feed always cuts
		{L"\nab", 100, L"..."},
		{L"abc", 10, L"..."},          // no room at all
	};
	TableRig rig;
	// The cases reuse this one cell, and the empty caption asks for no width of its own.
	CGUITable* table = rig.add({L""}, {{L""}});
	for (const Case& c : kCases)
	{
		table->setColumnWidth(0, c.width);
		table->setCellText(0, 0, c.text);
		EXPECT_STREQ(table->getBrokenText(0, 0), c.shown) << c.width;
		// Cutting concerns only the shown text; the stored one stays whole, line feed included.
		EXPECT_STREQ(table->getCellText(0, 0), c.text);
	}
	EXPECT_EQ(table->getCellText(1, 0), nullptr);
	EXPECT_EQ(table->getCellText(0, 1), nullptr);
}

TEST(Table, DraggingAHeaderBorderResizesButNeverBelowTheCaption)
{
	TableRig rig;
	CGUITable* table = rig.add({L"Name", L"Kind"});
	// Four characters of 6, then 10 of padding and 15 more, together 49. The border that the drag
	// grabs is therefore at x 60.
	ASSERT_EQ(table->getColumnWidth(0), 24u + 10 + 15);
	const std::int32_t border = 11 + 49;
	// The press is 2 pixels beside the border and still grabs it. The width follows the distance
	// from the press, so 20 pixels to the right make 49 into 69.
	rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, border + 2, 17);
	rig.mouse(EMIE_MOUSE_MOVED, border + 22, 17);
	EXPECT_EQ(table->getColumnWidth(0), 69u);
	rig.mouse(EMIE_MOUSE_MOVED, border - 200, 17);
	EXPECT_EQ(table->getColumnWidth(0), 24u + 10) << "past the column's start: the caption and its padding";
	rig.mouse(EMIE_LMOUSE_LEFT_UP, border - 200, 17);
	// With the drag still on, this move would widen the column again.
	rig.mouse(EMIE_MOUSE_MOVED, border + 50, 17);
	EXPECT_EQ(table->getColumnWidth(0), 34u) << "the release ended the drag";
	EXPECT_EQ(table->getActiveColumn(), 0) << "a press on a border is no header click";
}

TEST(Table, TheScrollBarsShowForTheContentAndTheVerticalOneNarrowsTheWidthTest)
{
	TableRig rig;
	CGUITable* table = rig.add({L""});
	IGUIScrollBar* vertical = table->getVerticalScrollBar();
	IGUIScrollBar* horizontal = table->getHorizontalScrollBar();
	table->setColumnWidth(0, 290); // fits the 299 pixels until a bar takes 14 of them
	EXPECT_FALSE(horizontal->isVisible());
	// 13 rows of 14 make 182 pixels, the last count that fits into 184.
	for (std::uint32_t r = 0; r < 13; ++r)
		table->addRow(r);
	EXPECT_FALSE(vertical->isVisible()) << "182 of 184 pixels";
	// The 14th row makes 196 pixels, 12 more than fit. The vertical bar then leaves 285 of the 299
	// pixels, and the column of 290 overflows by 5, so one added row brings up both bars.
	table->addRow(0);
	EXPECT_TRUE(vertical->isVisible());
	EXPECT_EQ(vertical->getMax(), 14 * 14 - 184);
	EXPECT_TRUE(horizontal->isVisible()) << "the width test repeated without the vertical bar's 14 pixels";
	EXPECT_EQ(horizontal->getMax(), 290 - (299 - 14));
	// The vertical bar ends at y 185 and the horizontal one at x 285, so they leave the corner
	// between them free.
	EXPECT_EQ(vertical->getRelativePosition(), Rect(286, 1, 299, 185));
	EXPECT_EQ(horizontal->getRelativePosition(), Rect(1, 186, 285, 199));

	// Both steps are needed: the narrower column removes the horizontal overflow and the missing
	// rows the vertical one.
	table->setColumnWidth(0, 100);
	table->clearRows();
	EXPECT_FALSE(vertical->isVisible());
	EXPECT_FALSE(horizontal->isVisible());
}

TEST(Table, OnlyTheRowsInViewAreDrawn)
{
	TableRig rig;
	CGUITable* table = rig.add({L"Name"});
	for (std::uint32_t r = 0; r < 1000; ++r)
	{
		table->addRow(r);
		table->setCellText(r, 0, L"AB");
	}
	// The click comes before the scrolling because clickRow assumes scroll position 0. The
	// selected row is out of view when the table is drawn.
	rig.clickRow(3);
	// Puts row 500 at the top, well inside the range: 1000 rows are 14000 pixels and the view
	// takes 184.
	table->getVerticalScrollBar()->setPos(14 * 500);
	// Drops what was recorded before, so that the count covers this one draw.
	rig.Recorder.clear();
	table->draw();
	std::size_t glyphs = 0;
	// Counts the glyphs of the cells only. Their text starts at x 16, so A and B lie at 16 and 22,
	// and the bound on Y leaves out the header's caption.
	for (const GUIDrawingRecorder::SRecord& r : rig.Recorder.Records)
		glyphs += r.Call.Form == GUIDrawingRecorder::EF_IMAGE && r.Call.Destination.UpperLeftCorner.X >= 16 &&
				  r.Call.Destination.UpperLeftCorner.X < 28 && r.Call.Destination.UpperLeftCorner.Y > 25;
	EXPECT_LE(glyphs, 2u * 16) << "about 14 rows of two glyphs overlap the table";
	EXPECT_GE(glyphs, 2u * 13);
}

TEST(Table, ColumnsRowsAndNonAsciiCellsComeBackFromAGUIFile)
{
	TableRig rig;
	// The last cell lies outside the 16-bit range: it is two units where wchar_t has 16 bits and
	// one where it has 32, and it must come back whole in both.
	CGUITable* table = rig.add({L"Caf\u00e9", L"\u6771\u4eac"}, {{L"na\u00efve", L"x"}, {L"\u00df", L"\U0001F600"}});
	table->setColumnOrdering(1, EGCO_DESCENDING);
	table->setColumnWidth(0, 80);
	table->setCellColor(1, 1, video::SColor(0xFF112233));
	table->setDrawFlags(EGTDF_ROWS);
	ASSERT_TRUE(rig.Env->saveGUI("table.xml"));
	// Empties the environment so that the one child found below can only come from the file. The
	// old table pointer is not used after this.
	rig.Env->clear();
	ASSERT_TRUE(rig.Env->loadGUI("table.xml"));
	// A fatal check, since front needs at least one child; the type is checked likewise before the
	// cast pointer is used as a table.
	ASSERT_EQ(rig.Env->getRootGUIElement()->getChildren().size(), 1u);
	CGUITable* back = static_cast<CGUITable*>(rig.Env->getRootGUIElement()->getChildren().front());
	ASSERT_EQ(back->getType(), EGUIET_TABLE);
	ASSERT_EQ(back->getColumnCount(), 2);
	ASSERT_EQ(back->getRowCount(), 2);
	EXPECT_EQ(back->getColumnWidth(0), 80u);
	EXPECT_STREQ(back->getCellText(0, 0), L"na\u00efve");
	EXPECT_STREQ(back->getCellText(1, 0), L"\u00df");
	EXPECT_STREQ(back->getCellText(1, 1), L"\U0001F600");
	EXPECT_STREQ(back->getBrokenText(0, 0), L"na\u00efve");
	EXPECT_EQ(back->getDrawFlags(), EGTDF_ROWS);
	// Captions, ordering mode and cell colour are checked through the attributes that the loaded
	// table writes itself.
	io::CAttributes bag;
	back->serializeAttributes(&bag);
	EXPECT_STREQ(bag.getStringW("Column0name").c_str(), L"Caf\u00e9");
	EXPECT_STREQ(bag.getStringW("Column1name").c_str(), L"\u6771\u4eac");
	EXPECT_STREQ(bag.getEnum("Column1OrderingMode"), "descend");
	EXPECT_EQ(bag.getColor("Row1cell1color").color, 0xFF112233u);
}

TEST(Table, AttributesWithTooHighCountsOrUnknownOrderingsAreCutAndReadAsNone)
{
	TableRig rig;
	// Must exist before the attributes are read, or the message about the row count is not
	// captured.
	LogCapture log;
	CGUITable* table = rig.add({});
	io::CAttributes bag;
	bag.addInt("ColumnCount", 2);
	bag.addString("Column0name", L"A");
	bag.addEnum("Column0OrderingMode", "sideways", GUIColumnOrderingNames);
	bag.addString("Column1name", L"B");
	// The bag ends up with 7 attributes, so the limit checked below is 3 rows instead of a
	// million.
	bag.addInt("RowCount", 1000000);
	bag.addString("Row0cell0text", L"only");
	bag.addEnum("CurrentOrdering", "ascending", GUIOrderingModeNames);
	table->deserializeAttributes(&bag);
	EXPECT_EQ(table->getColumnCount(), 2);
	EXPECT_LE(table->getRowCount(), bag.getAttributeCount() / 2);
	EXPECT_TRUE(log.contains("Table")) << log.text();
	EXPECT_STREQ(table->getCellText(0, 0), L"only");
	EXPECT_STREQ(table->getCellText(0, 1), L"") << "a missing cell is empty";
	// A fresh bag, so that the mode read below was written by the table and is not the unknown
	// word put in above.
	io::CAttributes out;
	table->serializeAttributes(&out);
	EXPECT_STREQ(out.getEnum("Column0OrderingMode"), "none");
	EXPECT_EQ(table->getActiveColumnOrdering(), EGOM_ASCENDING);
}
