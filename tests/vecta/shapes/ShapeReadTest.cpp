// Reading DefineShape 1 to 4: style arrays and their counts, colours by tag, gradients, the
// DefineShape4 extras, the shape records and their paths, and glyph outlines without styles.

#include <gtest/gtest.h>

#include "ShapeTestSupport.h"

using namespace vecta;
using namespace vecta_test;

namespace
{
class ShapeRead : public ShapeFixture
{
};

// A style change with no field set. Tests fill in just the fields they want written.
SwfShapeRecord styleChange()
{
	SwfShapeRecord r;
	r.kind = SwfShapeRecord::StyleChange;
	return r;
}
} // namespace

TEST_F(ShapeRead, StyleCountsFollowTheTagType)
{
	struct Case
	{
		const char* name;
		int code;
		std::size_t fills, lines;
		// When set, this byte is written in place of the count the writer would choose, which lets
		// a small array use the long form.
		std::optional<int> fillCountByte;
		int expectFills;
	};
	// The same byte means two things: in tag 2 a fill count of 0xFF is the count itself, while in
	// tags 22 and 32 it says that a 16-bit count follows. 300 fits no single byte and needs the
	// long form anyway.
	const Case cases[] = {
		{"tag 2: 0xFF is 255 fills", 2, 255, 0, 0xFF, 255},
		{"tag 22: 0xFF announces a 16-bit count", 22, 3, 0, 0xFF, 3},
		{"tag 32: 0xFF announces a 16-bit count", 32, 300, 0, std::nullopt, 300},
		{"a line count of 0xFF takes a 16-bit count in tag 2", 2, 1, 300, std::nullopt, 1},
	};
	for (const Case& c : cases)
	{
		SwfShape s;
		s.bounds = {0, 100, 0, 100};
		s.fills.resize(c.fills);
		s.lines.resize(c.lines);
		s.fillCountByte = c.fillCountByte;
		// The rectangle follows the style arrays in the stream. Finding one path with four edges
		// shows that the reader consumed the arrays to their exact end.
		s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 1)});
		shape_character_def* shape = shapeOf(s, c.code);
		ASSERT_NE(shape, nullptr) << c.name;
		EXPECT_EQ(shape->m_fill_styles.size(), c.expectFills) << c.name;
		EXPECT_EQ(shape->m_line_styles.size(), static_cast<int>(c.lines)) << c.name;
		ASSERT_EQ(shape->m_paths.size(), 1) << c.name;
		EXPECT_EQ(shape->m_paths[0].m_edges.size(), 4) << c.name;
	}
}

TEST_F(ShapeRead, StyleIndicesAndNewStylesGiveTheStoredPathsInOrder)
{
	SwfShape s;
	s.bounds = {0, 200, 0, 200};
	s.fills.resize(3);
	s.records = outlineRecords({SwfContour::rectangle(10, 10, 110, 110, 1)});
	SwfShapeRecord fresh = styleChange();
	fresh.newStyles = true;
	// New styles are appended to the three already read, so later indices count from the fourth
	// style on.
	fresh.fills.resize(1);
	s.records.push_back(fresh);
	// An edge directly after the new styles, before any index is chosen, shows the state they
	// leave: no style at all, with the pen still at the rectangle's closing corner (10, 10).
	s.records.push_back(SwfShapeRecord::straight(100, 0));
	SwfShapeRecord pick = styleChange();
	pick.fill0 = 1; // the first new style: the fourth in all
	// Zero means no fill and must not be shifted by the offset of three that turns index 1 into 4.
	pick.fill1 = 0;
	s.records.push_back(pick);
	s.records.push_back(SwfShapeRecord::straight(0, 100));

	shape_character_def* shape = shapeOf(s, 22);
	// The paths are the rectangle, the separator for the new styles, the edge without styles and
	// the edge with the picked fill.
	ASSERT_EQ(shape->m_paths.size(), 4);
	EXPECT_EQ(shape->m_fill_styles.size(), 4);
	struct Expect
	{
		int fill0, fill1, line;
		bool newShape;
		int edges;
		float ax, ay;
	};
	const Expect expected[] = {
		{1, 0, 0, false, 4, 10, 10},
		{0, 0, 0, true, 0, 0, 0},      // the separator
		{-1, -1, -1, false, 1, 10, 10}, // cleared styles; the start stays where it was
		{4, 0, -1, false, 1, 110, 10},  // index 1 after three styles; 0 stays 0
	};
	for (int i = 0; i < 4; ++i)
	{
		const path& p = shape->m_paths[i];
		const Expect& e = expected[i];
		EXPECT_EQ((std::array<int, 3>{p.m_fill0, p.m_fill1, p.m_line}), (std::array<int, 3>{e.fill0, e.fill1, e.line})) << i;
		EXPECT_EQ(p.m_new_shape, e.newShape) << i;
		EXPECT_EQ(p.m_edges.size(), e.edges) << i;
		EXPECT_EQ(p.m_ax, e.ax) << i;
		EXPECT_EQ(p.m_ay, e.ay) << i;
	}
}

TEST_F(ShapeRead, AFillBitCountOfZeroReadsNoIndex)
{
	SwfShape s;
	s.bounds = {0, 100, 0, 100};
	s.fills.resize(1);
	// With zero bits per index the style change still flags a fill, but the index takes no room in
	// the stream and reads as 0.
	s.fillBits = 0;
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 1)});
	// No style change comes in between, so this edge joins the rectangle's path as its fifth.
	s.records.push_back(SwfShapeRecord::straight(5, 5));
	shape_character_def* shape = shapeOf(s, 2);
	ASSERT_EQ(shape->m_paths.size(), 1);
	EXPECT_EQ(shape->m_paths[0].m_fill0, 0);
	EXPECT_EQ(shape->m_paths[0].m_edges.size(), 5); // the records after it still line up
}

TEST_F(ShapeRead, ColoursGradientsAndDefineShape4LinesReadToTheirEnds)
{
	SwfShape s;
	s.bounds = {0, 100, 0, 100};
	s.edgeBounds = {5, 95, 5, 95};
	s.strokeFlags = 0x03;
	SwfFillStyle solid = SwfFillStyle::solid({1, 2, 3, 7});
	SwfFillStyle gradient;
	gradient.type = 0x10;
	// The high bits share a byte with the stop count. Three stops give 0x23, and only the low four
	// bits may be taken as the count.
	gradient.gradientHighBits = 0x20;
	gradient.stops = {{0, {9, 8, 7, 255}}, {128, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}};
	SwfFillStyle focal;
	focal.type = 0x13;
	focal.stops = {{0, {1, 1, 1, 1}}, {255, {2, 2, 2, 2}}};
	focal.focalPoint = 0x0180;
	// The plain colour is repeated last as a guard: it reads back correctly only if the gradient
	// and the focal fill before it were consumed to the byte.
	s.fills = {solid, gradient, focal, solid};
	SwfLineStyle filledLine;
	filledLine.width = 60;
	filledLine.hasFill = true;
	filledLine.join = 2;
	filledLine.fill = SwfFillStyle::solid({10, 20, 30, 40});
	SwfLineStyle plainLine;
	plainLine.width = 40;
	plainLine.color = {50, 60, 70, 80};
	s.lines = {filledLine, plainLine};
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 1, 0, 2)});

	shape_character_def* shape = shapeOf(s, 83);
	ASSERT_EQ(shape->m_fill_styles.size(), 4);
	EXPECT_EQ(shape->m_fill_styles[0].m_color, rgba(1, 2, 3, 7));
	EXPECT_EQ(shape->m_fill_styles[1].m_gradients.size(), 3); // 0x23: three records
	// A gradient's own colour is taken from its first stop.
	EXPECT_EQ(shape->m_fill_styles[1].m_color, rgba(9, 8, 7, 255));
	EXPECT_EQ(shape->m_fill_styles[2].m_type, 0x13);
	// The focal fill keeps its type but stores no stops, although they have to be read past.
	EXPECT_EQ(shape->m_fill_styles[2].m_gradients.size(), 0);
	EXPECT_EQ(shape->m_fill_styles[3].m_color, rgba(1, 2, 3, 7)); // read right after the focal point
	ASSERT_EQ(shape->m_line_styles.size(), 2);
	EXPECT_EQ(shape->m_line_styles[0].m_width, 60);
	EXPECT_TRUE(shape->m_line_styles[0].m_has_fill);
	// A line with a fill has no colour of its own in the stream, so this stays at the default and
	// the colour is found in m_fill.
	EXPECT_EQ(shape->m_line_styles[0].m_color, rgba());
	EXPECT_EQ(shape->m_line_styles[0].m_fill.m_color, rgba(10, 20, 30, 40));
	EXPECT_EQ(shape->m_line_styles[1].m_color, rgba(50, 60, 70, 80));
	EXPECT_EQ(shape->m_edge_bound.m_x_min, 5);
	EXPECT_EQ(shape->m_edge_bound.m_y_max, 95);
	EXPECT_TRUE(shape->m_uses_non_scaling_strokes && shape->m_uses_scaling_strokes);
	ASSERT_EQ(shape->m_paths.size(), 1);
	EXPECT_EQ(shape->m_paths[0].m_line, 2);

	// Tag 22 reads three colour bytes and alpha 255.
	SwfShape rgb;
	rgb.bounds = {0, 100, 0, 100};
	// The alphas 7 and 0 are not written for tag 22. The second style would come out shifted if
	// the reader took a fourth byte for the first.
	rgb.fills = {solid, SwfFillStyle::solid({4, 5, 6, 0})};
	rgb.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 2)});
	shape_character_def* old = shapeOf(rgb, 22);
	ASSERT_EQ(old->m_fill_styles.size(), 2);
	EXPECT_EQ(old->m_fill_styles[0].m_color, rgba(1, 2, 3, 255));
	EXPECT_EQ(old->m_fill_styles[1].m_color, rgba(4, 5, 6, 255));
}

TEST_F(ShapeRead, EdgeRecordsKeepTheirKindAndAbsolutePositions)
{
	SwfShape s;
	s.bounds = {0, 1000, 0, 1000};
	s.fills.resize(1);
	SwfShapeRecord move = styleChange();
	move.moveTo = std::make_pair(100, 200);
	move.fill0 = 1;
	SwfShapeRecord general = SwfShapeRecord::straight(30, -40);
	SwfShapeRecord generalAxis = SwfShapeRecord::straight(0, 7);
	// Writes both deltas although one is zero, so the long form of a vertical edge must read the
	// same as the short one.
	generalAxis.forceGeneral = true;
	s.records = {move, general, SwfShapeRecord::straight(0, 50), SwfShapeRecord::straight(-20, 0), generalAxis,
		SwfShapeRecord::curve(10, 10, 10, 10)}; // the control point lies on the chord
	shape_character_def* shape = shapeOf(s, 32);
	ASSERT_EQ(shape->m_paths.size(), 1);
	const array<edge>& e = shape->m_paths[0].m_edges;
	ASSERT_EQ(e.size(), 5);
	// Each row is control x, control y, anchor x, anchor y. Straight edges repeat the anchor as
	// control: from (100, 200), the step (30, -40) gives (130, 160). A curve's anchor is relative
	// to its control, so from (110, 217) the two steps of 10 give (120, 227) and (130, 237).
	const std::array<float, 4> expected[] = {
		{130, 160, 130, 160}, {130, 210, 130, 210}, {110, 210, 110, 210}, {110, 217, 110, 217}, {120, 227, 130, 237}};
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ((std::array<float, 4>{e[i].m_cx, e[i].m_cy, e[i].m_ax, e[i].m_ay}), expected[i]) << i;
	// The curve is flat, yet its control point differs from its anchor, so it must still count as
	// a curve.
	EXPECT_FALSE(e[4].is_straight());
}

TEST_F(ShapeRead, GlyphOutlinesReadWithoutStyles)
{
	SwfShape glyph;
	glyph.fillBits = 1;
	glyph.lineBits = 0;
	SwfContour c;
	c.fill0 = 1;
	c.start = {0, 0};
	c.lineTo(100, 0).curveTo(150, 50, 100, 100).lineTo(0, 0);
	glyph.records = outlineRecords({c});
	SwfBitWriter w;
	// Writes the shape records alone, with no bounds or style arrays in front, the form a glyph
	// has inside a font.
	writeShapeRecords(w, glyph, 10);
	w.u8(0xAB); // what follows the glyph

	StreamOver s(w.bytes());
	shape_character_def shape(Player.get_ptr());
	// Styles are off and there is no movie, so the reader has to manage without either.
	shape.read(&s.in, 10, false, nullptr);
	EXPECT_EQ(shape.m_fill_styles.size(), 0);
	ASSERT_EQ(shape.m_paths.size(), 1);
	EXPECT_EQ(shape.m_paths[0].m_fill0, 1);
	EXPECT_EQ(shape.m_paths[0].m_edges.size(), 3);
	// Reading the marker shows that the glyph ended at its own end record, with the stream on the
	// next whole byte.
	EXPECT_EQ(s.in.read_u8(), 0xAB);
}

TEST_F(ShapeRead, BadStyleIndicesAndTruncatedRecordsAreContained)
{
	SwfShape s;
	s.bounds = {0, 100, 0, 100};
	s.fills.resize(1);
	s.lines.resize(1);
	// Four bits can hold indices up to 15, so 9, 12 and 15 can be written although there is one
	// fill and one line.
	s.fillBits = 4;
	s.lineBits = 4;
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 9, 1, 12)});
	s.records.push_back(styleChange());
	s.records.back().fill1 = 15;
	s.records.push_back(SwfShapeRecord::straight(5, 5));
	shape_character_def* shape = shapeOf(s, 32);
	ASSERT_EQ(shape->m_paths.size(), 2);
	EXPECT_EQ((std::array<int, 3>{shape->m_paths[0].m_fill0, shape->m_paths[0].m_fill1, shape->m_paths[0].m_line}),
		(std::array<int, 3>{0, 1, 0}));
	EXPECT_EQ(shape->m_paths[1].m_fill1, 0);
	int logged = 0;
	for (const auto& line : VectaLog::lines())
		logged += line.text.find("style index") != std::string::npos;
	// Three indices are bad, but only one message is expected.
	EXPECT_EQ(logged, 1);

	// Cut the tag short inside its records: what was read stays, nothing past the tag is read.
	SwfWriter cut(8);
	SwfShape big;
	big.bounds = {0, 100, 0, 100};
	big.fills.resize(1);
	big.records = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 1)});
	SwfBitWriter body;
	body.u16(1);
	body.rect(0, 100, 0, 100);
	writeShapeStyles(body, big.fills, big.lines, 32);
	writeShapeRecords(body, big, 32);
	std::vector<std::uint8_t> bytes = body.bytes();
	// The tag is written with its shortened length, so the file stays well formed around it and
	// only the shape records break off early.
	bytes.resize(bytes.size() - 4);
	cut.tag(32, bytes);
	cut.showFrame();
	cut.end();
	Movie = read(cut);
	shape_character_def* truncated = static_cast<shape_character_def*>(Movie->get_character_def(1));
	ASSERT_NE(truncated, nullptr);
	// How much of the rectangle survives is left open; the shape must exist and must not gain
	// paths from the bytes after the tag.
	EXPECT_LE(truncated->m_paths.size(), 1);
}
