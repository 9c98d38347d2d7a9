// Text-field layout in DejaVu Sans, against FreeType's own advances.
#include <set>

#include "TextFieldTestSupport.h"
#include "vecta/event_id.h"

namespace vecta_test
{
namespace
{

using TextLayoutTest = TextFieldFixture;

// Adds every glyph advance to the record's start offset, which gives the x in twips where the line
// ends. A record with no glyphs yields its offset.
float lineEnd(const vecta::text_glyph_record& r)
{
	float x = r.m_style.m_x_offset;
	for (int i = 0; i < r.m_glyphs.size(); ++i)
		x += r.m_glyphs[i].m_advance;
	return x;
}

// The field's text is 240 twips high, so the first baseline is expected at 240 too. The line end
// gets a small tolerance because both sides are sums of floats.
TEST_F(TextLayoutTest, GlyphAdvancesAreFreeTypesAndTheFirstBaselineIsTheSize)
{
	auto f = field(4000);
	f->set_text("Hello", false);
	ASSERT_EQ(f->get_records().size(), 1);
	const auto& r = f->get_records()[0];
	EXPECT_EQ(codes(r), "Hello");
	EXPECT_EQ(r.m_style.m_x_offset, 0.0f);
	EXPECT_EQ(r.m_style.m_y_offset, 240.0f);
	EXPECT_NEAR(lineEnd(r), advance("Hello"), 0.01f);
}

// The limit counts bytes, and a character that straddles it is dropped whole. In the second text a
// to d fill bytes 1 to 4 and é takes bytes 5 and 6, so a limit of 5 leaves "abcd".
TEST_F(TextLayoutTest, MaximumLengthCutsOnACharacterBoundary)
{
	auto f = field(4000);
	f->get_def()->m_max_length = 5;
	f->set_text("abcdefgh", false);
	EXPECT_STREQ(f->get_text_value(), "abcde");
	f->set_text("abcd\xC3\xA9xyz", false); // é would be split at byte 5
	EXPECT_STREQ(f->get_text_value(), "abcd");
}

TEST_F(TextLayoutTest, LineBreaksAndWrapping)
{
	// Layout keeps 80 twips of the width for itself, as the alignment cases also reckon, so 81
	// leaves one twip of slack for rounding.
	const float spaceWidth = advance("aaa bb") + 81.0f; // "aaa bb" fits, the third b does not
	struct Case
	{
		const char* name;
		std::string text;
		float width;
		std::vector<std::string> lines;
	} cases[] = {
		{"CR LF is one break", "a\r\nb", 4000, {"a", "b"}},
		{"LF CR is two", "a\n\rb", 4000, {"a", "", "b"}},
		{"wrap at the last space, which is dropped", "aaa bbb", spaceWidth, {"aaa", "bbb"}},
		{"code 17 breaks with no width", "aaa\x11" "bbb", spaceWidth - advance(' '), {"aaa", "bbb"}},
		{"160 does not break", "aaa\xC2\xA0" "bbb", spaceWidth, {"aaa bb", "b"}},
		{"a long word wraps glyph by glyph", "abcdef", advance("ab") + 81.0f, {"ab", "cd", "ef"}},
	};
	for (const Case& c : cases)
	{
		auto f = field(c.width);
		f->set_text(c.text.c_str(), false);
		EXPECT_EQ(lines(*f), c.lines) << c.name;
		// The set keeps equal baselines once, so two records sharing a baseline would make it
		// smaller than the number of lines.
		std::set<float> baselines;
		for (int i = 0; i < f->get_records().size(); ++i)
			baselines.insert(f->get_records()[i].m_style.m_y_offset);
		EXPECT_EQ(baselines.size(), c.lines.size()) << c.name;
	}
}

TEST_F(TextLayoutTest, CodeSeventeenIsInvisible)
{
	auto f = field(4000);
	f->set_text("a\x11" "b", false);
	EXPECT_NEAR(lineEnd(f->get_records()[0]), advance("ab"), 0.01f);
}

// Decoding runs once over the text, so "&amp;lt;" ends as "&lt;" and not as "<". The unhandled
// name and the ones lacking a semicolon stay as typed.
TEST_F(TextLayoutTest, EscapesAreCharactersOnlyInHtml)
{
	struct Case
	{
		const char* text;
		bool html;
		const char* shown;
	} cases[] = {
		{"a&nbsp;b", true, "a b"},
		{"a&nbsp;c", false, "a&nbsp;c"},
		{"a&lt;b&gt;&amp;c", true, "a<b>&c"},
		{"&amp;lt;", true, "&lt;"},
		{"a&lt;b", false, "a&lt;b"},
		{"&copy; &l &amp", true, "&copy; &l &amp"},
	};
	for (const Case& c : cases)
	{
		auto f = field(4000);
		f->set_text(c.text, c.html);
		EXPECT_EQ(lines(*f), (std::vector<std::string>{c.shown})) << c.text;
	}
}

// Alignment 1 puts the free width before the text, 2 puts half of it there, and 0 and 3 start at
// 0. For a text of 400 twips the free width is 3000 - 80 - 400 = 2520, so the starts are 2520 and
// 1260.
TEST_F(TextLayoutTest, AlignmentShiftsTheLine)
{
	const float width = 3000;
	const float text = advance("Hi");
	struct Case
	{
		int align;
		float start;
	} cases[] = {{0, 0}, {1, width - 80 - text}, {2, (width - 80 - text) / 2}, {3, 0}};
	for (const Case& c : cases)
	{
		auto f = field(width, true, c.align);
		f->set_text("Hi", false);
		EXPECT_NEAR(f->get_records()[0].m_style.m_x_offset, c.start, 0.01f) << c.align;
	}
}

TEST_F(TextLayoutTest, ASingleLineFieldMovesTwoLinesUp)
{
	auto multi = field(4000, true);
	multi->set_text("a\nb", false);
	auto single = field(4000, false);
	single->set_text("a\nb", false);
	const float y0 = multi->get_records()[0].m_style.m_y_offset;
	const float y1 = multi->get_records()[1].m_style.m_y_offset;
	// With baselines at 240 and 520, for example, the shift is 240 - 120 - 260 = -140, which puts
	// the lines of the single-line field at 100 and 380.
	const float shift = y0 - 240.0f / 2 - y1 / 2;
	EXPECT_FLOAT_EQ(single->get_records()[0].m_style.m_y_offset, y0 + shift);
	EXPECT_FLOAT_EQ(single->get_records()[1].m_style.m_y_offset, y1 + shift);
}

// The second call passes an equal string, so the records of the plain-text layout stay, tags
// included.
TEST_F(TextLayoutTest, TheSameTextWithTheOtherHtmlSwitchIsNotLaidOutAgain)
{
	auto f = field(4000);
	f->set_text("<b>x</b>", false);
	f->set_text("<b>x</b>", true);
	EXPECT_EQ(lines(*f), (std::vector<std::string>{"<b>x</b>"}));
}

// The size "+10" adds ten pixels, 200 twips, to 240 and gives 440. The tallest run sets the
// baseline, so the small letters beside it move down as well.
TEST_F(TextLayoutTest, ALargerRunMovesTheWholeLineDown)
{
	auto f = field(4000);
	f->set_text("a<font size=\"+10\">B</font>c", true);
	ASSERT_EQ(lines(*f), (std::vector<std::string>{"a", "B", "c"}));
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(f->get_records()[i].m_style.m_y_offset, 440.0f) << i;
	EXPECT_EQ(f->get_records()[1].m_style.m_text_height, 440.0f);
}

// The last record follows the first closing p tag. If that tag went back to the field's own font,
// the record would no longer be in Mono.
TEST_F(TextLayoutTest, AClosingTagKeepsTheFontOfAnOuterTag)
{
	auto f = field(4000);
	f->set_text("<font face=\"Mono\"><p>a</p><p>b</p></font>", true);
	const auto& records = f->get_records();
	ASSERT_GE(records.size(), 3);
	EXPECT_STREQ(records[records.size() - 1].m_style.m_font->get_name().c_str(), "Mono");
}

// Sixteen letters exceed the ten log lines allowed, which shows that the limit holds back the log
// but not the boxes.
TEST_F(TextLayoutTest, MissingGlyphsAreLoggedAtMostTenTimesAndDrawAsBoxes)
{
	auto f = field(40000);
	vecta::smart_ptr<vecta::font> none(new (swf::MEMHINT_NONE) vecta::font(Player.get_ptr()));
	none->set_name("NoSuchFont");
	f->m_font = none;
	f->set_text("abcdefghijklmnop", false);
	int logged = 0;
	for (const auto& line : Log.lines())
		logged += line.text.find("missing glyph for char") != std::string::npos;
	EXPECT_LE(logged, 10);
	f->display();
	int boxes = 0;
	// Five points close the four sides of one box, and each missing glyph draws one.
	for (const auto& line : Render.OwnLines)
		boxes += line == "draw_line_strip 5";
	EXPECT_EQ(boxes, 16);
}

// The cursor counts bytes, and é takes two of them: after "aé" it stands at 3, and one step left
// takes it to 1.
TEST_F(TextLayoutTest, KeysEditAtTheCursorAndNeverSplitACharacter)
{
	auto f = field(4000);
	f->set_text("a\xC3\xA9", false);
	using vecta::event_id;
	EXPECT_TRUE(f->on_event(event_id(event_id::SETFOCUS)));
	EXPECT_TRUE(f->m_has_focus);
	EXPECT_EQ(f->m_cursor, 3);
	auto key = [&](int code) { f->on_event(event_id(event_id::KEY_PRESS, static_cast<std::uint8_t>(code))); };
	key(46); // delete at the end
	EXPECT_STREQ(f->get_text_value(), "a\xC3\xA9");
	key(37); // left over é
	EXPECT_EQ(f->m_cursor, 1);
	key(39);
	EXPECT_EQ(f->m_cursor, 3);
	key(8); // backspace removes é whole
	EXPECT_STREQ(f->get_text_value(), "a");
	key(0xE9); // typed é is its UTF-8 form
	EXPECT_STREQ(f->get_text_value(), "a\xC3\xA9");
	EXPECT_EQ(f->m_cursor, 3);
	key(36); // home
	EXPECT_EQ(f->m_cursor, 0);
	key(8);
	EXPECT_STREQ(f->get_text_value(), "a\xC3\xA9");
	key('z');
	EXPECT_STREQ(f->get_text_value(), "za\xC3\xA9");
	key(35); // end
	EXPECT_EQ(f->m_cursor, 4);
	EXPECT_TRUE(f->on_event(event_id(event_id::KILLFOCUS)));
	EXPECT_FALSE(f->m_has_focus);

	auto readOnly = field(4000);
	readOnly->get_def()->m_readonly = true;
	EXPECT_FALSE(readOnly->on_event(event_id(event_id::SETFOCUS)));
	EXPECT_FALSE(readOnly->m_has_focus);
}

TEST_F(TextLayoutTest, BorderFillsTheBoxAndOutlinesIt)
{
	auto f = field(1000);
	f->get_def()->m_border = true;
	f->set_text("x", false);
	// Drops what was recorded earlier, so the indexes below count from the first call that display
	// makes.
	Render.OwnLines.clear();
	f->display();
	ASSERT_GE(Render.OwnLines.size(), 5u);
	EXPECT_EQ(Render.OwnLines[0], "fill_style_color 0");
	EXPECT_EQ(Render.OwnLines[1], "draw_mesh_strip 4");
	EXPECT_EQ(Render.OwnLines[4], "draw_line_strip 5");
}

} // namespace
} // namespace vecta_test
