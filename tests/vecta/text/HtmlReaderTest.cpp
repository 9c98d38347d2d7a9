// The HTML of text fields: tags, attributes, sizes and colours as runs handed to the layout.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ObjectModelFixture.h"
#include "vecta/html_reader.h"
#include "vecta/player.h"
#include "vecta/player_context.h"

namespace vecta_test
{
namespace
{

using vecta::html_reader;
using vecta::qs_string;

// Each run as "text|font name|b|i|size|r,g,b|u", each image as "img name w h".
class RecordingSink : public vecta::text_run_sink
{
public:
	void append_text(const qs_string& text, vecta::text_attributes& a, bool html) override
	{
		EXPECT_TRUE(html);
		const vecta::font* f = a.m_font.get_ptr();
		Runs.push_back(std::string(text.c_str()) + "|" + (f ? f->get_name().c_str() : "-") + "|" +
			(f && f->is_bold() ? "b" : "") + "|" + (f && f->is_italic() ? "i" : "") + "|" + std::to_string(a.m_size) +
			"|" + std::to_string(a.m_color.m_r) + "," + std::to_string(a.m_color.m_g) + "," +
			std::to_string(a.m_color.m_b) + "|" + (a.m_underline ? "u" : ""));
	}
	void append_image(const qs_string& name, int width, int height) override
	{
		Runs.push_back("img " + std::string(name.c_str()) + " " + std::to_string(width) + " " + std::to_string(height));
	}
	std::vector<std::string> Runs;
};

class HtmlReaderTest : public ::testing::Test
{
protected:
	std::vector<std::string> runs(const std::string& text)
	{
		vecta::text_attributes bottom;
		bottom.m_font = new (swf::MEMHINT_NONE) vecta::font(Player.get_ptr());
		bottom.m_font->set_name("Sans");
		RecordingSink sink;
		html_reader reader;
		reader.parse(qs_string(text.c_str()), bottom, &sink, Player.get_ptr());
		return sink.Runs;
	}

	VectaLog Log;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
};

TEST_F(HtmlReaderTest, RunsTakeTheAttributesOfTheirTags)
{
	const std::string plain = "|Sans|||240|0,0,0|";
	struct Case
	{
		const char* html;
		std::vector<std::string> runs;
	} cases[] = {
		{"<p>a</p><p>b</p><p>c</p>", {"a" + plain, "\n" + plain, "b" + plain, "\n" + plain, "c" + plain}},
		{"<b>x</b><B>y</B><i>z</i>", {"x|Sans|b||240|0,0,0|", "y" + plain, "z|Sans||i|240|0,0,0|"}},
		{"<font COLOR=\"#F00\">a</font><font color='16711680'>b</font>",
			{"a|Sans|||240|0,15,0|", "b|Sans|||240|255,0,0|"}},
		{"<font size=\"90%\">a</font><font size=\"+2\">b</font><font size=\"-2\">c</font><font size=\"0\">d</font>",
			{"a|Sans|||216|0,0,0|", "b|Sans|||280|0,0,0|", "c|Sans|||200|0,0,0|", "d" + plain}},
		{"<font size=\"1e300\">a</font><font size=\"x\">b</font><font color=\"zz\">c</font>",
			{"a|Sans|||2147483647|0,0,0|", "b" + plain, "c" + plain}},
		{"<font face=\"Serif\"><b>a</b>b</font>c", {"a|Serif|b||240|0,0,0|", "b|Serif|||240|0,0,0|", "c" + plain}},
		{"<u>a</u><img src=\"pic\" width=\"20\" height=\"abc\">b",
			{"a|Sans|||240|0,0,0|u", "img pic 20 0", "b" + plain}},
		{"ab<cd", {"ab" + plain}},
		{"ab<", {"ab" + plain}},
		{"<blink>a</blink>b", {"a" + plain, "b" + plain}},
		// A closing tag closes only its own tag: the font holds through both paragraphs.
		{"<font face=\"x\"><p>a</p><p>b</p></font>c", {"a|x|||240|0,0,0|", "\n|x|||240|0,0,0|", "b|x|||240|0,0,0|", "c" + plain}},
		{"", {}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(runs(c.html), c.runs) << c.html;
}

TEST_F(HtmlReaderTest, ALongTagIsCutToItsBufferAndLogged)
{
	const std::string tag = "<font size=\"30\" face=\"" + std::string(600, 'f') + "\">a</font>b";
	const auto got = runs(tag);
	ASSERT_EQ(got.size(), 2u);
	EXPECT_EQ(got[0], "a|Sans|||600|0,0,0|") << "the cut face has no closing quote: its size stands, nothing else";
	EXPECT_TRUE(Log.contains("html_reader: a tag of"));
}

TEST(HtmlParseTagTest, SplitsNameAndAttributes)
{
	struct Case
	{
		const char* tag;
		bool ok;
		std::vector<std::pair<const char*, const char*>> expected;
	} cases[] = {
		{"font face=\"Sans\" SIZE='12'", true, {{"name", "font"}, {"face", "Sans"}, {"size", "12"}}},
		{"br/", true, {{"name", "br"}}},
		{"p", true, {{"name", "p"}}},
		{"font color=\"red\" size=12", false, {{"name", "font"}, {"color", "red"}}},
		{"font face=\"open", false, {{"name", "font"}}},
		{"/font", false, {}},
		{"img src='a\"b'", true, {{"name", "img"}, {"src", "a\"b"}}},
	};
	for (const Case& c : cases)
	{
		vecta::stringi_hash<qs_string> attributes;
		EXPECT_EQ(html_reader::parse_tag(attributes, c.tag), c.ok) << c.tag;
		EXPECT_EQ(attributes.size(), static_cast<int>(c.expected.size())) << c.tag;
		for (const auto& [key, value] : c.expected)
		{
			qs_string got;
			EXPECT_TRUE(attributes.get(vecta::qs_stringi(key), &got)) << c.tag << " " << key;
			EXPECT_STREQ(got.c_str(), value) << c.tag;
		}
	}
}

TEST(RemoveHtmlTest, KeepsTheRunBeforeTheFirstClosingTag)
{
	struct Case
	{
		std::string text, expected;
	} cases[] = {
		{"<p><font face=\"a\">word</font></p>", "word"},
		{"<p>no closing tag", "<p>no closing tag"},
		{"</p>rest", ""},
		{"plain</p>", "plain"},
		{"a>b<p></p>", ""},
	};
	for (const Case& c : cases)
	{
		qs_string text(c.text.c_str());
		vecta::removeHTML(text);
		EXPECT_EQ(std::string(text.c_str()), c.expected) << c.text;
	}
}

TEST(RemoveHtmlTest, ALongRunKeepsAtMost511BytesWithoutSplittingACharacter)
{
	VectaLog log;
	std::string run;
	while (run.size() < 700)
		run += "\xC3\xA9"; // é: 2 bytes, so byte 511 falls inside a character
	qs_string text(("<p>" + run + "</p>").c_str());
	vecta::removeHTML(text);
	EXPECT_EQ(std::string(text.c_str()), run.substr(0, 510));
	EXPECT_TRUE(log.contains("removeHTML"));
}

} // namespace
} // namespace vecta_test
