/*
 * Runs StringManager against a temporary data tree whose text tables each test writes itself. A
 * test writes tables, loads a language, makes it current and then looks texts up by id, so the
 * checks cover the way from file bytes to displayed string. The static helpers for expanding text,
 * link colour, URLs and language codes are called directly, without files. Tests about logging
 * open their LogCapture only after the language is set, so that what they count comes from the
 * look-ups.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TextTableWriter.h"

namespace
{

class StringManagerTest : public ::testing::Test
{
protected:
	// An about table exists for English and French alone. setLanguage accepts a language only when
	// that group is readable, so these two can become current while German is refused.
	StringManagerTest()
	{
		roots.SetDataDir(tree.data.c_str());
		roots.SetHomeDir(tree.home.c_str());
		roots.SetTempDir(tree.temp.c_str());
		TextTableWriter about;
		about.add("about");
		tree.writeData("about.english", about.bytes());
		tree.writeData("about.french", about.bytes());
	}

	// The ASSERT macros return from this helper only, not from the test that called it; the
	// failure is still recorded. They also require the helper to return void.
	void writeTable(const char* file, const std::string& lines)
	{
		TextTableWriter table;
		std::string error;
		ASSERT_TRUE(table.addLines(lines, &error)) << error;
		ASSERT_TRUE(tree.writeData(file, table.bytes()));
	}

	// Declared before roots, so the tree is destroyed after it.
	DataTree tree;
	brix::Fs roots;
};

TEST_F(StringManagerTest, IdsSelectGroupAndIndexInTheCurrentLanguage)
{
	writeTable("menu.english", "5\tfive\n7\tseven\n");
	writeTable("menu.french", "5\tcinq\n");
	StringManager strings;
	EXPECT_STREQ(strings.getString(0x1005), "") << "no language is current yet";
	strings.loadLanguage(ELANG_ENGLISH);
	ASSERT_TRUE(strings.setLanguage(ELANG_ENGLISH));
	// The id splits into group and index: 0x1005 is group 1 (the menu table) in bits 12 to 15 and
	// index 5 in the low twelve bits. 0x11005 differs only in bit 16 and therefore finds the same
	// text.
	EXPECT_STREQ(strings.getString(0x1005), "five");
	EXPECT_STREQ(strings.getString(0x1006), "") << "an index below the highest holds the empty text";
	EXPECT_STREQ(strings.getString(0x1008), "") << "an index past the file";
	EXPECT_STREQ(strings.getString(0xD000), "") << "group 13";
	EXPECT_STREQ(strings.getString(0xF005), "") << "group 15";
	EXPECT_STREQ(strings.getString(0x11005), "five") << "bits above 15 are not used";

	strings.loadLanguage(ELANG_FRENCH);
	ASSERT_TRUE(strings.setLanguage(ELANG_FRENCH));
	EXPECT_STREQ(strings.getString(0x1005), "cinq");
	// Index 7 exists only in the English table; a gap in French gives the empty text and does not
	// fall back to English.
	EXPECT_STREQ(strings.getString(0x1007), "");
	ASSERT_TRUE(strings.setLanguage(ELANG_ENGLISH));
	EXPECT_STREQ(strings.getString(0x1007), "seven") << "switching keeps the other language's tables";
}

TEST_F(StringManagerTest, SetLanguageRefusesALanguageWithoutItsAboutGroup)
{
	StringManager strings;
	strings.loadLanguage(ELANG_GERMAN);
	EXPECT_FALSE(strings.setLanguage(ELANG_GERMAN));
	EXPECT_EQ(strings.getCurrentLanguage(), -1);
	strings.loadLanguage(ELANG_ENGLISH);
	EXPECT_TRUE(strings.setLanguage(ELANG_ENGLISH));
	// A refused switch leaves the current language as it was, both for a language without files
	// and for the out-of-range ELANG_COUNT.
	EXPECT_FALSE(strings.setLanguage(ELANG_GERMAN));
	EXPECT_FALSE(strings.setLanguage(ELANG_COUNT));
	EXPECT_EQ(strings.getCurrentLanguage(), ELANG_ENGLISH);
}

TEST_F(StringManagerTest, AMissingFileIsLoggedOnceAndTriedAgain)
{
	StringManager strings;
	strings.loadLanguage(ELANG_ENGLISH);
	ASSERT_TRUE(strings.setLanguage(ELANG_ENGLISH));
	LogCapture log;
	EXPECT_STREQ(strings.getString(0x3001), "");
	EXPECT_STREQ(strings.getString(0x3001), "");
	// Two failed look-ups give one warning, yet the failure is not final: once the file exists,
	// the next look-up of the same id reads it.
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("global.english"));
	writeTable("global.english", "1\tback\n");
	EXPECT_STREQ(strings.getString(0x3001), "back");
}

TEST_F(StringManagerTest, SpecialCharactersAreExpandedAtLoad)
{
	// A space before ?, ! or ; becomes a non-breaking one, while a mark without a space before it
	// stays as it is. Backslash 0 and 1 open and close the highlight colour, a doubled backslash
	// gives one, an unknown escape vanishes with its letter, and a lone backslash at the end is
	// dropped. The bar turns into byte 0x11; that literal is split because the b after it would
	// otherwise be read as another hex digit.
	struct SCase
	{
		const char* raw;
		const char* stored;
	} cases[] = {
		{"Vous êtes prêt ?", "Vous êtes prêt&nbsp;?"},
		{"Stop !", "Stop&nbsp;!"},
		{"a ; b", "a&nbsp;; b"},
		{"? first", "? first"},
		{"no space!", "no space!"},
		{"\\0word\\1", "<font color=\"#FFFF33\">word</font>"},
		{"back\\\\slash", "back\\slash"},
		{"drop\\xped", "dropped"},
		{"end\\", "end"},
		{"a|b", "a\x11" "b"},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(StringManager::expandText(c.raw, static_cast<int>(std::strlen(c.raw))), c.stored) << c.raw;
}

TEST_F(StringManagerTest, FrenchCapitalsLoseTheirAccentsOnlyInFrench)
{
	writeTable("ch1.english", "1\tÉTAPE\n");
	writeTable("ch1.french", "1\tÉTAPE À ÇA Ô Û être\n");
	StringManager strings;
	strings.loadLanguage(ELANG_ENGLISH);
	strings.loadLanguage(ELANG_FRENCH);
	ASSERT_TRUE(strings.setLanguage(ELANG_FRENCH));
	// Only capitals are changed: the lower-case être keeps its accent.
	EXPECT_STREQ(strings.getString(0x5001), "ETAPE A CA O U être");
	EXPECT_STREQ(strings.getString(0x5001), "ETAPE A CA O U être") << "a second look-up reads the same";
	ASSERT_TRUE(strings.setLanguage(ELANG_ENGLISH));
	EXPECT_STREQ(strings.getString(0x5001), "ÉTAPE");
}

TEST_F(StringManagerTest, LongTextsAreCutAtACharacterBoundary)
{
	// 1100 bytes of two-byte characters: the 1023-byte limit falls inside one of them.
	std::string raw;
	while (raw.size() < 1100)
		raw += "é";
	const std::string cut = StringManager::expandText(raw.data(), static_cast<int>(raw.size()));
	// 1023 is odd and each character takes two bytes, so the cut falls back to 511 whole
	// characters, 1022 bytes.
	EXPECT_EQ(cut.size(), 1022u);
	EXPECT_EQ(cut, raw.substr(0, 1022));

	// Short in the file, past the limit once every pair becomes a colour tag.
	std::string tags;
	// The raw text is only 300 bytes, but each pair grows to a 22-byte tag plus the x. 44 of them
	// make 1012 bytes, and another tag would reach 1034, past the limit.
	for (int i = 0; i < 100; ++i)
		tags += "\\0x";
	const std::string expanded = StringManager::expandText(tags.data(), static_cast<int>(tags.size()));
	const std::string tag = "<font color=\"#FFFF33\">";
	EXPECT_LE(expanded.size(), 1023u);
	EXPECT_GT(expanded.size(), 1023u - tag.size() - 1);
	// The remainder is 0 when the text ends after an x and 22 when it ends after a whole tag;
	// another value would mean a broken tag.
	const size_t rest = expanded.size() % (tag.size() + 1);
	EXPECT_TRUE(rest == 0 || rest == tag.size()) << "no tag is cut in half";

	// Through a file, read back whole.
	TextTableWriter table;
	// The first text added has index 0, hence id 0x1000. With one-byte characters the full 1023
	// bytes are used.
	table.add(std::string(1100, 'a'));
	tree.writeData("menu.english", table.bytes());
	StringManager strings;
	strings.loadLanguage(ELANG_ENGLISH);
	strings.setLanguage(ELANG_ENGLISH);
	EXPECT_EQ(std::strlen(strings.getString(0x1000)), 1023u);
}

TEST_F(StringManagerTest, ADamagedTableKeepsTheTextsReadWhole)
{
	TextTableWriter table;
	table.add("zero");
	table.add("one");
	// The header promises five texts, two follow, and the last byte of the second is then removed.
	// Index 0 is still whole, index 1 is cut, and index 4 is promised but absent.
	std::string bytes = table.bytesWithCount(5);
	tree.writeData("menu.english", bytes.substr(0, bytes.size() - 1));
	StringManager strings;
	strings.loadLanguage(ELANG_ENGLISH);
	strings.setLanguage(ELANG_ENGLISH);
	LogCapture log;
	EXPECT_STREQ(strings.getString(0x1000), "zero");
	EXPECT_STREQ(strings.getString(0x1001), "") << "cut inside its bytes";
	EXPECT_STREQ(strings.getString(0x1004), "");
	EXPECT_TRUE(log.contains("cut short")) << log.text();
}

TEST_F(StringManagerTest, FormatNumberFollowsTheLanguage)
{
	// French and Spanish group digits only from five digits on (1234, but 12 345), whereas Italian
	// already groups 1234. With markup the grouping space becomes &nbsp;. Korean adds no currency
	// sign, and the English sign stands before the minus. The smallest int is spelt as a
	// subtraction because 2147483648 does not fit an int.
	struct SCase
	{
		int language;
		int value;
		bool markup;
		bool currency;
		const char* text;
	} cases[] = {
		{ELANG_ENGLISH, 1234567, false, true, "$1,234,567"},
		{ELANG_FRENCH, 1234, false, false, "1234"},
		{ELANG_FRENCH, 12345, true, false, "12&nbsp;345"},
		{ELANG_FRENCH, 12345, true, true, "12&nbsp;345&nbsp;$"},
		{ELANG_GERMAN, 1234567, false, true, "1.234.567 $"},
		{ELANG_SPANISH, 12345, false, true, "$12 345"},
		{ELANG_SPANISH, 9999, false, false, "9999"},
		{ELANG_ITALIAN, 1234, true, true, "1&nbsp;234 $"},
		{ELANG_JAPANESE, 1000, true, true, "1,000&nbsp;$"},
		{ELANG_KOREAN, 1000, false, true, "1,000"},
		{ELANG_ENGLISH, 0, false, false, "0"},
		{ELANG_ENGLISH, 999, false, false, "999"},
		{ELANG_ENGLISH, -1234, false, true, "$-1,234"},
		{ELANG_ENGLISH, -2147483647 - 1, false, false, "-2,147,483,648"},
	};
	StringManager strings;
	for (const SCase& c : cases)
	{
		// No table is loaded here: setCurrentLanguage, unlike setLanguage, needs no about group.
		strings.setCurrentLanguage(c.language);
		EXPECT_STREQ(strings.formatNumber(c.value, c.markup, c.currency), c.text) << c.language << " " << c.value;
	}
}

TEST_F(StringManagerTest, FontsLinksAndLanguages)
{
	StringManager strings;
	// Listed in the order of the language constants; the first five share the Latin font, and the
	// Asian languages start at ELANG_JAPANESE.
	const char* fonts[ELANG_COUNT] = {"font_latin.ttf", "font_latin.ttf", "font_latin.ttf", "font_latin.ttf",
		"font_latin.ttf", "font_japanese.ttf", "font_korean.ttf", "font_chinese.ttf"};
	for (int l = 0; l < ELANG_COUNT; ++l)
	{
		strings.setCurrentLanguage(l);
		EXPECT_STREQ(strings.getFontFileName(), fonts[l]);
		EXPECT_EQ(StringManager::isAsianLanguage(l), l >= ELANG_JAPANESE);
	}
	EXPECT_EQ(StringManager::languageIndexFromCode("es-ES"), ELANG_SPANISH);
	EXPECT_EQ(StringManager::languageIndexFromCode("ZH"), ELANG_CHINESE);
	// Region and letter case do not matter in a code, and an unknown code falls back to English.
	EXPECT_EQ(StringManager::languageIndexFromCode("pt"), ELANG_ENGLISH);

	char out[64];
	const int before = StringManager::wrapInLinkColor("site", out, sizeof(out));
	EXPECT_STREQ(out, "<font color=\"#2040FF\">site</font>");
	// The result is the length before the closing tag: 22 bytes of opening tag and 4 of text give
	// 26.
	EXPECT_EQ(before, static_cast<int>(std::strlen(out) - std::strlen("</font>")));
	char small[32];
	// Both tags and the terminator take 30 of the 32 bytes, so at most two characters of the text
	// remain.
	StringManager::wrapInLinkColor("a long text that does not fit", small, sizeof(small));
	EXPECT_EQ(std::string(small).substr(std::strlen(small) - 7), "</font>") << "the closing tag always fits";
	EXPECT_TRUE(StringManager::hasUrl("see http://example.org"));
	EXPECT_FALSE(StringManager::hasUrl("https://example.org"));
	EXPECT_FALSE(StringManager::hasUrl(nullptr));
}

} // namespace
