#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Promotion/PromotionResponse.h"

namespace PromotionResponseTest
{
using namespace tandry::promotion;
typedef std::vector<std::string> Names;

struct SListCase
{
	const char* text;
	char sep;
	E_PROMOTION_LIST kind;
	Names entries;
	std::size_t next;   // the position returned
};

TEST(PromotionResponse, ListsFollowTheHeaderRules)
{
	const SListCase cases[] = {
		// Two names each between doubled separators: three entries, the last empty; the line end skipped.
		{";;index.htm;;topdeals_EN.htm;;\n##A##", ';', EPL_PAGES, {"index.htm", "topdeals_EN.htm", ""}, 31},
		// Four in a row end the list at once; the position rests on the fourth.
		{";;;;x;;y;;\n", ';', EPL_PAGES, {}, 3},
		{"##A##B##\r\n\r\n??C", '#', EPL_PAID, {"A", "B", ""}, 12},
		// A single separator and other characters are skipped; a line feed ends the list.
		{"x;y ;;a.htm\n;;b.htm;;", ';', EPL_PAGES, {"a.htm"}, 12},
		// Refused entries stay as empty entries, so the pages keep their places.
		{";;../up.htm;;ok.htm;;.hidden;;a/b;;\n", ';', EPL_PAGES, {"", "ok.htm", "", "", ""}, 36},
		{"##ABCDEFGH##AB-1##A1##\n", '#', EPL_PAID, {"", "", "A1", ""}, 23},
		{"", '?', EPL_FREE, {}, 0},
		// The end of the text ends an entry and the list.
		{"??C", '?', EPL_FREE, {"C"}, 3},
	};
	for (const SListCase& c : cases)
	{
		std::vector<std::string> entries{"stale"};
		const std::size_t next = readList(c.text, 0, c.sep, c.kind, entries);
		EXPECT_EQ(entries, c.entries) << c.text;
		EXPECT_EQ(next, c.next) << c.text;
	}
}

TEST(PromotionResponse, ListsRefuseEntriesPastTheLimit)
{
	std::string text;
	for (int i = 0; i < 1100; ++i)
		text += "??A" + std::to_string(i);
	text += "??\n";
	std::vector<std::string> entries;
	readList(text, 0, '?', EPL_FREE, entries);
	ASSERT_EQ(entries.size(), kListEntries);
	EXPECT_EQ(entries.back(), "A1023");
}

TEST(PromotionResponse, NameChecks)
{
	EXPECT_TRUE(isPlainFileName("topdeals_EN.htm"));
	EXPECT_TRUE(isPlainFileName(std::string(255, 'a')));
	EXPECT_TRUE(isPlainFileName("caf\xc3\xa9.css"));
	for (const std::string& bad : {std::string(), std::string(256, 'a'), std::string("a/b"), std::string("a\\b"),
			 std::string(".htaccess"), std::string("a..b"), std::string("a\x01"), std::string("a\0b", 3),
			 std::string("\xff.css")})
		EXPECT_FALSE(isPlainFileName(bad)) << bad;
	EXPECT_TRUE(isGameCode("ABCD123"));
	for (const char* bad : {"", "ABCDEFGH", "AB_C", "A.B", "\xc3\xa9"})
		EXPECT_FALSE(isGameCode(bad)) << bad;
	EXPECT_TRUE(isUtf8("plain \xe2\x82\xac \xf0\x9f\x98\x80"));
	for (const char* bad : {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"})
		EXPECT_FALSE(isUtf8(bad)) << bad;
}

TEST(PromotionResponse, GameListsStartAtTheFirstSemicolonOfAnAnswer)
{
	const std::string answer = "7\n^^style.css^^logo.png^^\n;;index.htm;;topdeals_EN.htm;;\n##ABCD##EFGH##\n??IJKL??\n"
							   "<SEPARATOR><html>index</html><SEPARATOR><html>deals</html><SEPARATOR>\n";
	std::string version;
	std::vector<std::string> resources;
	ASSERT_TRUE(readAnswerVersion(answer, version, resources));
	EXPECT_EQ(version, "7");
	EXPECT_EQ(resources, (Names{"style.css", "logo.png", ""}));
	SPromotionLists lists;
	readGameLists(answer, false, lists);
	EXPECT_EQ(lists.pages, (Names{"index.htm", "topdeals_EN.htm", ""}));
	EXPECT_EQ(lists.paid, (Names{"ABCD", "EFGH", ""}));
	EXPECT_EQ(lists.free, (Names{"IJKL", ""}));
	const std::vector<std::string> cuts = cutPages(answer);
	ASSERT_EQ(cuts.size(), 4u);
	EXPECT_EQ(cuts[1], "<html>index</html>");
	EXPECT_EQ(cuts[3], "\n");
}

TEST(PromotionResponse, VersionLines)
{
	std::string version;
	std::vector<std::string> resources;
	EXPECT_FALSE(readAnswerVersion(";;index.htm;;\n", version, resources));
	EXPECT_TRUE(readAnswerVersion("12\r\n;;a;;\n", version, resources));
	EXPECT_EQ(version, "12");
	EXPECT_TRUE(resources.empty());
	EXPECT_TRUE(readAnswerVersion(std::string(255, '9') + "\n", version, resources));
	EXPECT_FALSE(readAnswerVersion(std::string(256, '9') + "\n^^a.css^^\n", version, resources));
	EXPECT_TRUE(resources.empty());
	EXPECT_FALSE(readAnswerVersion("\xff\n", version, resources));

	EXPECT_TRUE(readBundleVersion("a=1 x\n<p>version=3\r\n", version));
	EXPECT_EQ(version, "3");
	EXPECT_TRUE(readBundleVersion("v=" + std::string(19, '1'), version));
	EXPECT_FALSE(readBundleVersion("v=" + std::string(20, '1'), version));
	EXPECT_FALSE(readBundleVersion("no equals sign", version));
	EXPECT_EQ(version, "");
}

TEST(PromotionResponse, BundleListJoinsPaidAndFreeCodes)
{
	EXPECT_EQ(bundleList({"A", "B", ""}, {"C", ""}), "A,B,,C");
	EXPECT_EQ(bundleList({"A", "B", ""}, {"C", "D", ""}), "A,B,,C,D");
	EXPECT_EQ(bundleList({"AAAA", ""}, {"BBBB", ""}), "AAAA,,BBBB");
	EXPECT_EQ(bundleList({"A", ""}, {""}), "A,");
	EXPECT_EQ(bundleList({}, {}), "");
}

TEST(PromotionResponse, AddressesFillTheirTemplates)
{
	SPromotionValues values;
	values.productCode = "KSTR";
	values.language = "EN";
	values.country = "FR";
	values.deviceModel = "iPhone2,1";
	values.systemVersion = "3.1.2";
	values.udid = "UDID1";
	values.htmlVersion = "3";
	EXPECT_EQ(updateUrl("http://127.0.0.1:8081", values),
		"http://127.0.0.1:8081/redir/iphone150.php?from=KSTR&op=IPHO&country=FR&lg=EN&udid=UDID1&ver=1.5.0"
		"&d=iPhone2,1&f=3.1.2&version=3");
	// A value never fills a later placeholder, nor breaks out of its field.
	values.productCode = "LANG&x=1";
	values.deviceModel = "Linux host";
	EXPECT_EQ(updateUrl("h", values), "h/redir/iphone150.php?from=LANG%26x%3D1&op=IPHO&country=FR&lg=EN&udid=UDID1"
									  "&ver=1.5.0&d=Linux%20host&f=3.1.2&version=3");
	EXPECT_EQ(resourceUrl("h", "my style?.css"), "h/redir/zebohtml_res/my%20style%3F.css");
	EXPECT_EQ(gameFileUrl("h", "ABCD", "EN", "icon.jpg", false), "h/ZEBOPackages/RES/ABCD/EN/icon.jpg");
	EXPECT_EQ(gameFileUrl("h", "IJKL", "EN", "IJKL_icon.jpg", true), "h/ZEBOPackages/RES//FREE/IJKL_icon.jpg");
}

TEST(PromotionResponse, BundlePageSubstitutions)
{
	SPromotionValues values;
	values.productCode = "KSTR";
	values.country = "FR";
	values.deviceModel = "iPhone2,1";
	values.systemVersion = "3.1.2";
	values.udid = "UDID1";
	const std::string tail(80, '.');
	struct SCase
	{
		std::string in;
		std::string out;
	};
	const SCase cases[] = {
		{"a?udid=TEST&f=&x" + tail, "a?udid=UDID1&ver=1.5.0&f=3.1.2&x" + tail},
		{"?from=OLD&country=XX&d=q&y" + tail, "?from=KSTR&country=FR&d=iPhone2,1&y" + tail},
		// After a double quote the keys d and f are left alone.
		{"\"&d=old\"&f=1" + tail, "\"&d=old\"&f=1" + tail},
		{"<img src=\"RES/a.jpg\">" + tail, "<img src=\"/b/html/RES/a.jpg\">" + tail},
		// Within the last 80 characters the links stay, within the last 5 a "RES/" too.
		{"udid=TEST&from=A&" + std::string(63, '.'), "udid=TEST&from=A&" + std::string(63, '.')},
		{"RES/.RES/", "/b/html/RES/.RES/"},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(substituteBundlePage(c.in, "/b/html", values), c.out) << c.in;

	EXPECT_EQ(rewriteAnswerPage("<img src=\"RE_/A/icon.jpg\">RES/xRE_/", "/b/html"),
		"<img src=\"/b/html/RES/A/icon.jpg\">RES/xRE_/");
}

TEST(PromotionResponse, PageTextGrowsPastTwiceItsAnswer)
{
	std::string many;
	for (int i = 0; i < 2000; ++i)
		many += "RES/";
	many += "-end-";
	const std::string folder(200, 'f');
	const std::string page = rewriteAnswerPage(substituteBundlePage(many, folder, SPromotionValues()), folder);
	EXPECT_EQ(page.size(), many.size() + 2000 * (folder.size() + 1));
	EXPECT_EQ(page.substr(page.size() - 9), "RES/-end-");
}

} // namespace PromotionResponseTest
