// Static text with the fixture font of 10 x 12 glyphs: word wrap, measured height, where each
// alignment draws, and its colours.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/gui/CGUIStaticText.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
struct StaticTextRig : GUIRig
{
	// The font is kept as well as handed to the environment, because the height test changes its
	// kerning later.
	StaticTextRig() { useFont(Font = fixtureFont(10, 12)); }

	CGUIStaticText* text(const wchar_t* caption, const Rect& r, bool wordWrap, bool border = false, bool background = false)
	{
		return static_cast<CGUIStaticText*>(Env->addStaticText(caption, r, border, wordWrap, nullptr, -1, background));
	}
	//! Upper-left corners of the glyphs drawn, in order.
	std::vector<std::pair<int, int>> glyphs() const
	{
		std::vector<std::pair<int, int>> at;
		// Each glyph is recorded as an image, so this filter drops the rectangles of the
		// background and the border.
		for (const GUIDrawingRecorder::SRecord& r : Recorder.Records)
			if (r.Call.Form == GUIDrawingRecorder::EF_IMAGE)
				at.emplace_back(r.Call.Destination.UpperLeftCorner.X, r.Call.Destination.UpperLeftCorner.Y);
		return at;
	}
	CGUIFont* Font;
};

std::vector<std::wstring> lines(const CGUIStaticText* text)
{
	// Copied into plain standard strings, so a test can compare the lines with a literal list and
	// print them when they differ.
	return std::vector<std::wstring>(text->getWrappedLines().begin(), text->getWrappedLines().end());
}

struct WrapCase
{
	const char* name;
	const wchar_t* text;
	std::vector<std::wstring> lines;
	// Wrapping can change the caption itself, so it is checked too: with CR LF the line feed is
	// removed from the text.
	const wchar_t* textAfter;
};
} // namespace

TEST(StaticText, WordWrapBreaksAtSpacesHyphensAndLineBreaksWithinTheWidthLessSix)
{
	// 106 pixels wide: lines must stay below 100 pixels, ten glyphs.
	const WrapCase cases[] = {
		{"5 + 6 letters: the second word starts the second line, the space is dropped", L"AAAAA BBBBBB",
		 {L"AAAAA", L"BBBBBB"}, L"AAAAA BBBBBB"},
		{"a hyphen ends the line", L"AAAA-BBBBBB", {L"AAAA-", L"BBBBBB"}, L"AAAA-BBBBBB"},
		{"a word wider than the box: an empty first line", L"AAAAAAAAAAAA", {L"", L"AAAAAAAAAAAA"}, L"AAAAAAAAAAAA"},
		{"CR LF: two lines, the first keeping its space, the line feed gone", L"AAA\r\nBBB", {L"AAA ", L"BBB"},
		 L"AAA\rBBB"},
		{"a lone line feed", L"AB\nCD", {L"AB ", L"CD"}, L"AB\nCD"},
		{"words that fit stay on one line", L"AB CD EF", {L"AB CD EF"}, L"AB CD EF"},
		{"empty text: one empty line", L"", {L""}, L""},
	};
	for (const WrapCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		StaticTextRig rig;
		// The limit is 106 - 6 = 100 and a line has to stay below it. AAAAA BBBBBB would need 120
		// and breaks, while AB CD EF needs 80 and stays whole.
		CGUIStaticText* text = rig.text(c.text, Rect(0, 0, 106, 50), true);
		EXPECT_EQ(lines(text), c.lines);
		EXPECT_EQ(std::wstring(text->getText()), c.textAfter);
	}
}

TEST(StaticText, WrapsAgainWhenItsSizeChangesButNotForAnAlignment)
{
	StaticTextRig rig;
	CGUIStaticText* text = rig.text(L"AAAAA BBBBBB", Rect(0, 0, 106, 50), true);
	text->setTextAlignment(EGUIA_CENTER, EGUIA_CENTER);
	EXPECT_EQ(lines(text).size(), 2u);
	// The new limit is 194, so the 120 pixels of text fit on one line again. The caption kept its
	// space, which is why the joined line has it.
	text->setRelativePosition(Rect(0, 0, 200, 50));
	EXPECT_EQ(lines(text), (std::vector<std::wstring>{L"AAAAA BBBBBB"}));
}

TEST(StaticText, TextHeightIsLinesTimesLetterHeightAndKerning)
{
	StaticTextRig rig;
	rig.Font->setKerningHeight(2);
	// Two words with their space need 11 x 10 = 110 pixels, over the limit of 100, so each word
	// gets its own line.
	CGUIStaticText* text = rig.text(L"AAAAA BBBBB CCCCC", Rect(0, 0, 106, 50), true);
	ASSERT_EQ(lines(text).size(), 3u);
	EXPECT_EQ(text->getTextHeight(), 42) << "(12 + 2) x 3";
	text->setWordWrap(false);
	EXPECT_EQ(text->getTextHeight(), 14);
	// Unwrapped, the width is that of the whole caption, 17 glyphs of 10. Wrapped, it is that of
	// the widest line, 5 glyphs.
	EXPECT_EQ(text->getTextWidth(), 170);
	text->setWordWrap(true);
	EXPECT_EQ(text->getTextWidth(), 50);
	// The text has been using the skin's font, so taking the skin away leaves nothing to measure
	// with.
	rig.Env->setSkin(nullptr);
	EXPECT_EQ(text->getTextHeight(), 0);
	EXPECT_EQ(text->getTextWidth(), 0) << "no skin, no override font: no font";
}

struct AlignCase
{
	const char* name;
	EGUI_ALIGNMENT h, v;
	bool wrap, border;
	const wchar_t* text;
	std::vector<std::pair<int, int>> glyphs;
};

// Right alignment starts at 200 - 20 = 180 and bottom at 100 - 12 = 88. Centred text starts at 100
// + (100 - 20) / 2 = 140 and 50 + (50 - 12) / 2 = 69. Two wrapped lines are 24 high, so at the
// bottom they start at 76 and 88.
TEST(StaticText, EachAlignmentAndTheBorderPutTheTextWhereTheyShould)
{
	// The box is (100, 50, 200, 100); "AB" is 20 x 12.
	const AlignCase cases[] = {
		{"upper left", EGUIA_UPPERLEFT, EGUIA_UPPERLEFT, false, false, L"AB", {{100, 50}, {110, 50}}},
		{"right", EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, false, false, L"AB", {{180, 50}, {190, 50}}},
		{"bottom", EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, false, false, L"AB", {{100, 88}, {110, 88}}},
		{"centre", EGUIA_CENTER, EGUIA_CENTER, false, false, L"AB", {{140, 69}, {150, 69}}},
		{"scale acts as upper left", EGUIA_SCALE, EGUIA_SCALE, false, false, L"AB", {{100, 50}, {110, 50}}},
		{"border: the text distance", EGUIA_UPPERLEFT, EGUIA_UPPERLEFT, false, true, L"AB", {{102, 50}, {112, 50}}},
		{"wrapped, lower right", EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, true, false, L"AB", {{180, 88}, {190, 88}}},
		{"wrapped, centre", EGUIA_CENTER, EGUIA_CENTER, true, false, L"AB", {{140, 69}, {150, 69}}},
		{"wrapped, two lines at the bottom", EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, true, false, L"AAAAAA BBBBBB",
		 {{100, 76}, {110, 76}, {120, 76}, {130, 76}, {140, 76}, {150, 76},
		  {100, 88}, {110, 88}, {120, 88}, {130, 88}, {140, 88}, {150, 88}}},
	};
	for (const AlignCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		StaticTextRig rig;
		CGUIStaticText* text = rig.text(c.text, Rect(100, 50, 200, 100), c.wrap, c.border);
		text->setTextAlignment(c.h, c.v);
		// Cleared once the alignment is set, so the glyphs come from one single drawing pass.
		rig.Recorder.clear();
		rig.Env->drawAll();
		EXPECT_EQ(rig.glyphs(), c.glyphs);
	}
}

TEST(StaticText, ColoursFollowTheSkinAndTheOverride)
{
	StaticTextRig rig;
	CGUIStaticText* text = rig.text(L"A", Rect(0, 0, 50, 20), false);
	// Draws afresh at each call and takes the colour of the last record, which is the letter. With
	// nothing recorded it returns a word that matches no colour, as back() needs an element.
	const auto glyphColour = [&rig] {
		rig.Recorder.clear();
		rig.Env->drawAll();
		return rig.Recorder.Records.empty() ? std::string("none")
											: GUIDrawingRecorder::argb(rig.Recorder.Records.back().Call.Colors[0]);
	};
	EXPECT_EQ(glyphColour(), rig.colour(EGDC_BUTTON_TEXT));
	text->setEnabled(false);
	EXPECT_EQ(glyphColour(), rig.colour(EGDC_GRAY_TEXT)) << "disabled text is grey";
	// The override wins over the grey even though the text is still disabled.
	text->setOverrideColor(video::colorFromARGB(0xFF123456));
	EXPECT_EQ(glyphColour(), "FF123456");
	// Only the use of the override is switched off. The text is still disabled, so grey returns
	// and not the button text colour.
	text->enableOverrideColor(false);
	EXPECT_EQ(glyphColour(), rig.colour(EGDC_GRAY_TEXT));
}

TEST(StaticText, ANullTextDrawsOnlyItsBackgroundAndBorderAndNoSkinDrawsNothing)
{
	StaticTextRig rig;
	CGUIStaticText* text = rig.text(nullptr, Rect(10, 10, 60, 30), false, true, true);
	EXPECT_STREQ(text->getText(), L"");
	rig.Recorder.clear();
	rig.Env->drawAll();
	const std::string shadow = rig.colour(EGDC_3D_SHADOW), light = rig.colour(EGDC_3D_HIGH_LIGHT);
	// The background has to come first, since a fill drawn later would cover the border strips.
	EXPECT_EQ(rig.Recorder.lines(), (std::vector<std::string>{
										"rect " + rig.colour(EGDC_3D_FACE) + " 10 10 60 30 clip 10 10 60 30",
										"rect " + shadow + " 10 10 60 11 clip 10 10 60 30",
										"rect " + shadow + " 10 10 11 30 clip 10 10 60 30",
										"rect " + light + " 59 10 60 30 clip 10 10 60 30",
										"rect " + light + " 10 29 60 30 clip 10 10 60 30"}));

	// The text is no longer empty, so an empty recording now comes from the missing skin and not
	// from a lack of letters.
	text->setText(L"AB");
	rig.Env->setSkin(nullptr);
	rig.Recorder.clear();
	rig.Env->drawAll();
	EXPECT_TRUE(rig.Recorder.Records.empty());
}
