#include <gtest/gtest.h>

#include "hostweb/HostWebPage.h"

namespace
{

using host::HostWebPage;

TEST(HostWebPage, AnswersThePageVariablesOfItsScripts)
{
	const HostWebPage page = HostWebPage::parse(
		"<html><head><TITLE>  Friends &amp;\n  Foes </TITLE>\n"
		"<script type=\"text/javascript\">\n"
		"  var sButton = \"add-friend\";\n"
		"  var sUserUid = 'u-42'; var iUserId = 42\n"
		"  iInboxMessages = 12;\n"
		"  var strPassword = \"a\\\"b\\\\c\\u00e9\";  // a comment\n"
		"  /* var hidden = \"no\"; */\n"
		"  var aNotFoundIds = [\"f1\", 'f2', 3];\n"
		"  var fNumber = -1.5e3, other = 4;\n"
		"  if (a == b) { var inside = 1; }\n"
		"  var bIsFriend = true; var sNothing = null;\n"
		"  var broken = \"no end\n"
		"  var iIdsNo = 3;\n"
		"</script></head>\n"
		"<body>var outside = \"x\";</body></html>");
	struct Case
	{
		const char* expression;
		const char* value;
	};
	const Case cases[] = {
		{"document.title", "Friends & Foes"},
		{"sButton", "add-friend"},
		{"sUserUid", "u-42"},
		{"iUserId", "42"},
		{"iInboxMessages", "12"},
		{"strPassword", "a\"b\\c\xC3\xA9"},
		{"hidden", ""},
		{"aNotFoundIds", "f1,f2,3"},
		{"aNotFoundIds[1]", "f2"},
		{"aNotFoundIds[3]", ""},
		{"aNotFoundIds[-1]", ""},
		{"fNumber", "-1.5e3"},
		{"other", ""},
		{"inside", ""},
		{"bIsFriend", "true"},
		{"sNothing", "null"},
		{"broken", ""},
		{"iIdsNo", "3"},
		{" iIdsNo; ", "3"},
		{"outside", ""},
		{"undefinedName", ""},
		{"sButton[0]", ""},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.value, page.evaluate(c.expression)) << c.expression;
}

TEST(HostWebPage, FindsLinksAndARefresh)
{
	const HostWebPage page = HostWebPage::parse(
		"<!-- <a href=\"/commented\"> -->"
		"<a class=x href=\"/tandry/friends/?transition=no_transition\">one</a>"
		"<A HREF='/x?a=1&amp;b=2'>two</A><a href=/bare>three</a><a name=\"no-link\">"
		"<meta http-equiv=\"Refresh\" content=\"0; URL='/tandry/friends/signal-email-search'\">");
	EXPECT_EQ((std::vector<std::string>{"/tandry/friends/?transition=no_transition", "/x?a=1&b=2", "/bare"}), page.links());
	EXPECT_EQ("/tandry/friends/signal-email-search", page.refreshUrl());
	EXPECT_EQ("", page.title());
}

TEST(HostWebPage, SurvivesPagesThatEndAnywhere)
{
	const char* pages[] = {"<", "<title>open", "<script>var a = \"x", "<a href=\"unterminated", "<script>var a = [1, 2", "&#xFFFFFFFF;", "<title>&#99999999;</title>"};
	for (const char* html : pages)
	{
		const HostWebPage page = HostWebPage::parse(html);
		EXPECT_EQ("", page.evaluate("a")) << html;
	}
	EXPECT_EQ("open", HostWebPage::parse("<title>open").title());
}

} // namespace
