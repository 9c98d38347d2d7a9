// The menus' language side over the pack's contract movie with the glyph lists' fields added: a
// language reload with and without glyph lists, the lists' bound, and the font-path hook the
// player asks, with its data-folder-only "fontall".
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Menus/GlyphList.h"
#include "Game/Menus/MenuFontPath.h"
#include "Game/Menus/MenuManager.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/DataTree.h"
#include "fixtures/MenuMovieWriter.h"
#include "menufx/MenuFX.h"
#include "samplepack/MenuMovieContract.h"
#include "samplepack/SampleTown.h"
#include "vecta/edit_text_character.h"
#include "vecta/font.h"
#include "vecta/fonts/FontTestSupport.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/player_context.h"

namespace menu_language_test
{
namespace mm = menu_movie;
namespace st = sample_town;

//! The clip of that name among siblings, made when missing.
mm::SMenuClip& childOf(std::vector<mm::SMenuClip>& siblings, const std::string& name)
{
	// Returns a reference into the vector, and a later push_back on the same vector can move its
	// elements. The caller below only steps down into children, so adding a clip at one level
	// never moves the parents it came through.
	for (mm::SMenuClip& c : siblings)
		if (c.name == name)
			return c;
	siblings.push_back(mm::clip(name));
	return siblings.back();
}

//! The contract movie with a device-font field at each glyph list's path (its style as the font)
//! and one more field that no list fills.
mm::SMenuMovie languageMovie()
{
	// Each list's path is split at its dots, the clips along it are found or made, and the last
	// name becomes a text field. Each row starts again from the top of the movie, so paths that
	// share a parent end up in the same clip.
	mm::SMenuMovie movie = menu_layout::contractMovie();
	for (const st::SGlyphListStyle& row : st::kGlyphListStyles)
	{
		std::vector<std::string> parts;
		// For "widgetMainMenu.btnMain0.text" the dots are at 14 and 23, which gives three parts.
		// The last search finds no dot, dot becomes the size 28, and start becomes 29, which ends
		// the loop.
		for (std::size_t start = 0, dot; start <= std::strlen(row.Field); start = dot + 1)
		{
			const std::string field(row.Field);
			dot = field.find('.', start);
			// Left at npos, dot + 1 would wrap to 0 and the split would start over without end.
			if (dot == std::string::npos)
				dot = field.size();
			parts.push_back(field.substr(start, dot - start));
		}
		std::vector<mm::SMenuClip>* level = &movie.top;
		// Stops one short of the last part, which names the field itself and not a clip around it.
		// A path without dots leaves level at the top of the movie.
		for (std::size_t i = 0; i + 1 < parts.size(); ++i)
			level = &childOf(*level, parts[i]).children;
		std::vector<mm::SMenuClip>& siblings = *level;
		bool present = false;
		for (mm::SMenuClip& c : siblings)
			if (c.name == parts.back())
			{
				// A field already in the contract movie keeps its name and position, and only
				// becomes a field with the style as its font name.
				c = mm::fontField(c.name, row.Style, 320, c.x, c.y, 4000, 600);
				present = true;
			}
		if (!present)
			siblings.push_back(mm::fontField(parts.back(), row.Style, 320, 0, 0, 4000, 600));
	}
	movie.top.push_back(mm::fontField("txtStale", "labelbig", 320, 0, 0, 4000, 600));
	return movie;
}

// Each test gets its own folders, movie file, strings and glyph provider, but the menu manager and
// the player context outlive it. TearDown therefore has to detach everything the fixture lent
// them.
class MenuLanguageTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(vecta_test::FontFiles::dejaVuInstalled());
		Roots.SetDataDir(Tree.data.c_str());
		Roots.SetHomeDir(Tree.home.c_str());
		Roots.SetTempDir(Tree.temp.c_str());
		StateMachine::GetInstance().Update(34.0);
		const std::vector<std::uint8_t> bytes = mm::MenuMovieBuilder().build(languageMovie());
		Files.add(MenuManager::kMovieFile, bytes);
		const std::string font = vecta_test::FontFiles::dejaVuBytes();
		// Fonts come through the menus' file opener, from the data folder.
		Tree.writeData("font_latin.ttf", font);
		// English is set before init because its font file is font_latin.ttf, the one written just
		// above.
		Strings.setCurrentLanguage(ELANG_ENGLISH);
		ownGlyphProvider();
		ASSERT_NE(provider()->get_texture_cache()->get_bitmap(), nullptr);
		manager().setStringManager(&Strings);
		manager().init();
		ASSERT_NE(manager().getMenuFX()->GetRoot(), nullptr);
	}
	void TearDown() override
	{
		manager().shutdown();
		// The manager outlives the fixture, so it must not keep a pointer to the Strings member.
		manager().setStringManager(nullptr);
		// GoogleTest runs TearDown even when an ASSERT in SetUp failed. If that happened before
		// the provider was swapped, the context still holds the runtime's own provider, which must
		// not be deleted.
		if (Shared == nullptr)
			return;
		vecta::player_context* context = RenderFX::GetDefaultContext();
		// Deleted here and not later, because the fixture's members, the render handler among
		// them, are destroyed only after TearDown.
		delete context->m_glyph_provider;
		context->m_glyph_provider = Shared;
	}

	static MenuManager& manager() { return MenuManager::getInstance(); }
	static MenuFX& fx() { return *manager().getMenuFX(); }
	static std::string text(const char* path)
	{
		const char* t = fx().GetText(fx().Find(path));
		return t != nullptr ? t : "(no field)";
	}
	// Asked anew on each call, since SetUp and TearDown exchange the provider in the context.
	static vecta::glyph_provider* provider() { return RenderFX::GetDefaultContext()->m_glyph_provider; }
	//! Whether the cache holds the code in the font and size of the field at path.
	static bool cached(const char* path, unsigned short code)
	{
		auto* field = vecta::objectAs<vecta::edit_text_character>(fx().Find(path), vecta::AS_EDIT_TEXT);
		if (field == nullptr || !field->m_font)
			return false;
		vecta::face_entity* face = provider()->get_face_entity(field->m_font->get_name(), false, false);
		// Heights are in twentieths of a pixel and the cache key takes whole pixels: a height of
		// 320 gives size 16.
		const int size = static_cast<int>(field->m_text_height / 20.0f);
		return face != nullptr &&
			   provider()->get_texture_cache()->find_region(vecta::texture_cache::key(face, code, size, 0)) != nullptr;
	}
	void writeLists(const char* word, const std::string& body)
	{
		// A row with group menu and style title gets "menu.french.title.glyph", whose text starts
		// with "title". That start shows when a field received the list of another style.
		for (const st::SGlyphListStyle& row : st::kGlyphListStyles)
			Tree.writeData(std::string(row.Group) + "." + word + "." + row.Style + ".glyph", std::string(row.Style) + body);
	}
	void fillSlots()
	{
		// Each slot gets a different id, so a test can tell a kept slot from one that holds
		// another slot's text.
		for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
			manager().setHudTextId(slot, 100 + slot);
	}

	//! The runtime starts once a process and its glyph cache draws into pictures of the handler of
	//! that moment, which later tests draw with. This test caches into a provider of its own, over
	//! its own handler, and gives the runtime's back at the end.
	void ownGlyphProvider()
	{
		vecta::player_context* context = RenderFX::GetDefaultContext();
		// Besides being kept for the return, a non-null Shared tells TearDown that the swap took
		// place.
		Shared = context->m_glyph_provider;
		context->m_glyph_provider = new vecta::glyph_provider(512, 512, true, 1.0f);
	}

	DataTree Tree;
	brix::Fs Roots;
	vecta_test::SRuntimeSetUp Runtime;
	vecta::glyph_provider* Shared = nullptr;
	vecta_test::VectaLog Log;
	vecta_test::MemoryFileSystem Files;
	vecta_test::LockableRenderHandler Handler;
	StringManager Strings;
};

TEST_F(MenuLanguageTest, FrenchSetsEachListIntoItsFieldPreloadsItAndHidesTheSlots)
{
	writeLists("french", " \u00e9\u00e0\u00e7");
	// Lists of a second language lie beside the French ones, so the result also shows that the
	// current language picks the file.
	writeLists("english", " plain");
	fx().SetText("txtStale", "old words", false);
	fillSlots();
	Strings.setCurrentLanguage(ELANG_FRENCH);

	manager().reloadLanguageTexts(true);

	EXPECT_EQ(text("txtStale"), "") << "every field is emptied first";
	for (const st::SGlyphListStyle& row : st::kGlyphListStyles)
		EXPECT_EQ(text(row.Field), std::string(row.Style) + " \u00e9\u00e0\u00e7") << row.Field;
	// The cache is keyed by character code, not by the bytes of the file: the letter stored as C3
	// A9 in UTF-8 is looked up as E9.
	EXPECT_TRUE(cached("widgetMainMenu.btnMain0.text", 0xE9)) << "the accented letters are in the cache";
	EXPECT_TRUE(cached("widgetTutorial.group.txtTitle", 0xE7));
	for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
	{
		EXPECT_EQ(manager().getHudTextId(slot), -1) << slot;
		EXPECT_EQ(manager().getHudText(slot), nullptr) << slot;
	}
}

TEST_F(MenuLanguageTest, AnAsianLanguageClearsTheFontsReadsNoListAndKeepsTheSlots)
{
	writeLists("english", " plain");
	// This load fills the cache first; without it the zero count after the second reload would
	// prove nothing.
	manager().reloadLanguageTexts(true);
	ASSERT_GT(provider()->get_texture_cache()->get_used_count(), 0);
	// The Japanese lists do exist, so empty fields afterwards mean they were not read. The slots
	// are filled only now because a reload with glyph lists empties them.
	writeLists("japanese", " list");
	fillSlots();
	Strings.setCurrentLanguage(ELANG_JAPANESE);
	Tree.writeData("font_japanese.ttf", vecta_test::FontFiles::dejaVuBytes());

	manager().reloadLanguageTexts(true);

	EXPECT_EQ(provider()->get_texture_cache()->get_used_count(), 0);
	// The faces of the old language went: a style now opens the language's own file.
	vecta::face_entity* face = provider()->get_face_entity("title", false, false);
	ASSERT_NE(face, nullptr);
	EXPECT_EQ(std::string(face->m_filename.c_str()), "font_japanese.ttf");
	for (const st::SGlyphListStyle& row : st::kGlyphListStyles)
		EXPECT_EQ(text(row.Field), "") << row.Field;
	for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
		EXPECT_EQ(manager().getHudTextId(slot), 100 + slot) << slot;
}

TEST_F(MenuLanguageTest, AListOverTheBufferIsCutAtACharacterBoundaryAndAMissingOneLeavesItsFieldEmpty)
{
	// 'a' then 600 two-byte letters: byte 1024 is the second half of a letter.
	std::string longList = "a";
	for (int i = 0; i < 600; ++i)
		longList += "\u00e9";
	Tree.writeData("menu.french.title.glyph", longList);
	// An empty file is a different case from a missing one, and both must leave the field empty.
	Tree.writeData("global.french.dialog.glyph", "");
	Strings.setCurrentLanguage(ELANG_FRENCH);

	manager().reloadLanguageTexts(false);

	const std::string cut = text("widgetIGMenu.txtTitle.text");
	// One byte for the 'a' and 511 letters of two bytes make 1023; the next letter would need
	// bytes 1023 and 1024, counted from 0, and only the first fits.
	EXPECT_EQ(cut, longList.substr(0, 1023));
	EXPECT_EQ(text("Texts.txtCutsceneDialog"), "");
	EXPECT_EQ(text("widgetMainMenu.btnMain0.text"), "") << "no list: the field stays empty";
}

TEST(GlyphListBytes, TheCutKeepsWholeCharactersAndStopsAtAZero)
{
	const std::string threeByte = "\u20ac"; // 3 bytes
	struct SCase
	{
		std::string bytes;
		// The bound is 1024 bytes. With a three-byte character at the end, 1021 + 3 fits exactly,
		// while 1022 + 3 and 1023 + 3 drop the whole character. The string with a zero inside is
		// built with its length, as a plain literal would already end at the zero.
		std::size_t kept;
	} cases[] = {
		{std::string(1024, 'x'), 1024},
		{std::string(1025, 'x'), 1024},
		{std::string(1023, 'x') + threeByte, 1023},
		{std::string(1022, 'x') + threeByte, 1022},
		{std::string(1021, 'x') + threeByte, 1024},
		{std::string("ab\0cd", 5), 2},
		{"", 0},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(GlyphList::fromBytes(c.bytes.data(), c.bytes.size(), "case").size(), c.kept) << c.bytes.size();
	char path[GlyphList::kPathSize];
	EXPECT_TRUE(GlyphList::makePath("menu", "french", "title", path));
	EXPECT_STREQ(path, "./menu.french.title.glyph");
	EXPECT_FALSE(GlyphList::makePath("menu", "french", std::string(300, 's').c_str(), path));
	// The buffer still held the path of the call before, so this shows that a failure clears it.
	EXPECT_STREQ(path, "");
}

TEST_F(MenuLanguageTest, FontPathsNameTheLanguagesFileAndFontallOnlyFromTheDataFolder)
{
	struct SCase
	{
		// Only the exact lower-case name "fontall" is looked up on disk. Any other name yields the
		// language's file, even though this test never writes the Korean, Japanese or Chinese one,
		// and a name of 300 characters does no harm because it is not part of the path.
		int language;
		std::string name;
		bool dataHasFontall;
		bool homeHasFontall;
		bool result;
		const char* path;
	} cases[] = {
		{ELANG_KOREAN, "Arial", false, false, true, "font_korean.ttf"},
		{ELANG_ENGLISH, "Arial", false, false, true, "font_latin.ttf"},
		{ELANG_JAPANESE, "button", true, false, true, "font_japanese.ttf"},
		{ELANG_KOREAN, "fontall", true, false, true, "./fontall.ttf"},
		{ELANG_ENGLISH, "fontall", true, true, true, "./fontall.ttf"},
		{ELANG_ENGLISH, "fontall", false, true, false, ""},
		{ELANG_ENGLISH, "FONTALL", true, false, true, "font_latin.ttf"},
		{ELANG_CHINESE, std::string(300, 'n'), false, false, true, "font_chinese.ttf"},
	};
	// The documents folder is the data folder's sibling: "../Documents" from the working directory.
	char previous[4096];
	ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
	ASSERT_EQ(chdir(Tree.data.c_str()), 0);
	for (const SCase& c : cases)
	{
		// All cases share one tree, so the files of the previous case have to go first.
		std::remove((Tree.data + "fontall.ttf").c_str());
		std::remove((Tree.home + "fontall.ttf").c_str());
		if (c.dataHasFontall)
			Tree.writeData("fontall.ttf", "font");
		if (c.homeHasFontall)
			Tree.writeHome("fontall.ttf", "font");
		Strings.setCurrentLanguage(c.language);
		// The two style flags take opposite values in both rounds, and neither may change the
		// path.
		for (const bool bold : {false, true})
		{
			// The player's 256-byte buffer, with guard bytes after it.
			char buffer[300];
			std::memset(buffer, 0, 256);
			// The last 44 of the 300 bytes are filled with a pattern that a write past the stated
			// size of 256 would disturb.
			std::memset(buffer + 256, 0x5A, sizeof(buffer) - 256);
			EXPECT_EQ(getFontFilePath(c.name.c_str(), bold, !bold, buffer, 256), c.result) << c.name.substr(0, 12);
			EXPECT_STREQ(buffer, c.path) << c.name.substr(0, 12);
			EXPECT_EQ(std::string(buffer + 256, sizeof(buffer) - 256), std::string(sizeof(buffer) - 256, '\x5A'))
				<< "nothing past the buffer";
		}
	}
	// The working directory belongs to the whole process. The checks since the change are EXPECTs,
	// which do not leave the test, so a failed one still reaches this line.
	ASSERT_EQ(chdir(previous), 0);
}

TEST_F(MenuLanguageTest, FontallIsOpenedFromItsFileOnlyWhereFreeTypeFindsTheDataFoldersOwn)
{
	Tree.writeData("fontall.ttf", "font");
	char buffer[256] = {};
	ASSERT_TRUE(getFontFilePath("fontall", false, false, buffer, 256));
	// Asking for the path also sets this flag on the provider, which is what the rest of the test
	// follows.
	EXPECT_TRUE(provider()->m_load_in_memory) << "the data folder is elsewhere: read through the engine";

	char previous[4096];
	ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
	ASSERT_EQ(chdir(Tree.data.c_str()), 0);
	// With the data folder given as the working directory, "./fontall.ttf" names the same file for
	// FreeType as for the engine.
	Roots.SetDataDir(".");
	EXPECT_TRUE(getFontFilePath("fontall", false, false, buffer, 256));
	EXPECT_FALSE(provider()->m_load_in_memory);
	EXPECT_TRUE(getFontFilePath("Arial", false, false, buffer, 256));
	// The flag is set again for the next font, so one direct opening does not carry over to the
	// language's file.
	EXPECT_TRUE(provider()->m_load_in_memory);
	ASSERT_EQ(chdir(previous), 0);
}

} // namespace menu_language_test
