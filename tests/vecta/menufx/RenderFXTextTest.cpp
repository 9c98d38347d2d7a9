// The facade's texts: setting, reading and formatting the texts of text fields, and emptying
// every field of every movie when the fonts are cleared.

#include <string>

#include <gtest/gtest.h>

#include "RenderFXTestSupport.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/player_context.h"

using namespace vecta_test;

using RenderFXTextTest = RenderFXFixture;

TEST_F(RenderFXTextTest, TextsGoToTextFieldsOnly)
{
	ASSERT_TRUE(load({clip("a", {textField("btnText", "initial")}), textField("empty")}));
	vecta::character* field = Fx.Find("a.btnText");
	vecta::character* a = Fx.Find("a");
	ASSERT_NE(field, nullptr);
	EXPECT_STREQ(Fx.GetText(field), "initial");
	EXPECT_STREQ(Fx.GetText(Fx.Find("empty")), "");

	Fx.SetText(field, "plain", false);
	EXPECT_STREQ(Fx.GetText(field), "plain");
	Fx.SetText("a.btnText", "<b>bold</b>", true);
	EXPECT_STREQ(Fx.GetText(field), "<b>bold</b>");
	Fx.FormatText("a.btnText", "%d of %s", 3, "four");
	EXPECT_STREQ(Fx.GetText(field), "3 of four");

	Fx.SetText(a, "not a field", false);
	EXPECT_EQ(Fx.GetText(a), nullptr);
	EXPECT_EQ(Fx.GetText(nullptr), nullptr);
	Fx.SetText("a.nothing", "x", false);
	Fx.FormatText("a.nothing", "%d", 1);
	EXPECT_STREQ(Fx.GetText(field), "3 of four");
}

TEST_F(RenderFXTextTest, FormatTextCutsALongResultAndRefusesALongFormat)
{
	ASSERT_TRUE(load({textField("btnText")}));
	vecta::character* field = Fx.Find("btnText");
	ASSERT_NE(field, nullptr);

	const std::string long9000(9000, 'x');
	Fx.FormatText("btnText", "%s", long9000.c_str());
	EXPECT_EQ(std::string(Fx.GetText(field)), std::string(RenderFX::s_stringBufferSize - 1, 'x'));

	Fx.SetText(field, "kept", false);
	const std::string longFormat(RenderFX::s_stringBufferSize, 'y');
	Fx.FormatText("btnText", longFormat.c_str(), 0);
	EXPECT_STREQ(Fx.GetText(field), "kept");
	EXPECT_TRUE(Log.contains("text format"));
}

TEST_F(RenderFXTextTest, ClearFontsEmptiesEveryFieldOfEveryMovieOfTheContext)
{
	ASSERT_TRUE(load({clip("a", {textField("one")}), textField("two")}));
	TestRenderFX second;
	Files.add("second.swf", MenuMovieBuilder().build({textField("three")}));
	ASSERT_TRUE(second.Load("second.swf"));
	Fx.SetText("a.one", "1", false);
	Fx.SetText("two", "2", false);
	second.SetText("three", "3", false);

	vecta::player_context* context = RenderFX::GetDefaultContext();
	const auto version = context->m_glyph_provider->get_texture_cache()->get_version();
	RenderFX::ClearFonts(nullptr);
	EXPECT_STREQ(Fx.GetText(Fx.Find("a.one")), "");
	EXPECT_STREQ(Fx.GetText(Fx.Find("two")), "");
	EXPECT_STREQ(second.GetText(second.Find("three")), "");
	EXPECT_NE(context->m_glyph_provider->get_texture_cache()->get_version(), version);
}
