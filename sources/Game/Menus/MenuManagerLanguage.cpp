#include "Game/Menus/MenuManager.h"

#include <string>
#include <vector>

#include "Core/Application.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Menus/GlyphList.h"
#include "Game/Menus/IMenuStackObserver.h"
#include "lumora/os/Printer.h"
#include "vecta/as_object.h"
#include "vecta/character.h"
#include "vecta/edit_text_character.h"

namespace menulanguage
{
constexpr const char* kLatinFontFile = "font_latin.ttf";

constexpr const char* kLanguageWords[ELANG_COUNT] = {
	"english", "french", "german", "spanish", "italian", "japanese", "korean", "chinese"};

struct SGlyphListRow
{
	const char* group;
	const char* style;
	const char* field;
};

// Each style's list goes into one field that shows it, so that preloading renders it in that
// field's font, size and filters.
constexpr SGlyphListRow kGlyphLists[] = {
	{"init", "default", "Texts.txtLoadingPerc"},
	{"menu", "button", "widgetMainMenu.btnMain0.text"},
	{"menu", "labelmedium", "widgetMission.txtMessage"},
	{"menu", "labelsmall", "widgetMission.txtLocationTitle"},
	{"menu", "labeltiny", "widgetMapLegend.group.txt0"},
	{"menu", "title", "widgetIGMenu.txtTitle.text"},
	{"global", "carname", "Texts.txtCarName"},
	{"global", "dialog", "Texts.txtCutsceneDialog"},
	{"global", "labelbig", "Texts.txtMissionCompleted"},
	{"global", "labelmedium", "Texts.txtFailureCause"},
	{"global", "labelsmall", "Texts.txtTimer"},
	{"global", "labeltiny", "Texts.txtCopyright"},
	{"global", "tutorialcontent", "widgetTutorial.group.btnScroll.txtContent"},
	{"global", "tutorialtitle", "widgetTutorial.group.txtTitle"},
};

StringManager* textsOf(StringManager* own)
{
	if (own != nullptr)
		return own;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetStringManager() : nullptr;
}
} // namespace menulanguage

const char* MenuManager::getGlyphLanguageWord(int language)
{
	return language >= 0 && language < ELANG_COUNT ? menulanguage::kLanguageWords[language] : nullptr;
}

const char* MenuManager::getLanguageFontFile() const
{
	const StringManager* texts = menulanguage::textsOf(strings);
	return texts != nullptr ? texts->getFontFileName() : menulanguage::kLatinFontFile;
}

void MenuManager::reloadLanguageTexts(bool clearFonts)
{
	if (IMenuStackObserver* observer = stackObserver())
		observer->languageTextsReloading(clearFonts);
	const StringManager* texts = menulanguage::textsOf(strings);
	const int language = texts != nullptr ? texts->getCurrentLanguage() : -1;
	const char* word = getGlyphLanguageWord(language);
	if (word == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "MenuManager: no current language (%d); the menus' texts stay", language);
		return;
	}
	if (clearFonts)
		RenderFX::ClearFonts(nullptr);
	// Asian texts come from the language's TrueType file; no glyph list exists for them.
	if (StringManager::isAsianLanguage(language))
		return;
	if (menu == nullptr || menu->GetRoot() == nullptr)
		return;
	// Invisible fields too, so that no text of the old language stays cached.
	emptyEveryTextField();
	for (const menulanguage::SGlyphListRow& row : menulanguage::kGlyphLists)
	{
		char path[GlyphList::kPathSize];
		std::string list;
		if (!GlyphList::makePath(row.group, word, row.style, path) || !GlyphList::read(path, list))
			continue;
		if (vecta::character* field = menu->Find(row.field))
			menu->SetText(field, list.c_str(), false);
	}
	menu->PreloadGlyphs(static_cast<vecta::character*>(nullptr));
	// The lists are not left on screen; game code sets the slots' texts again in the new language.
	forgetHudTexts();
}

void MenuManager::emptyEveryTextField()
{
	if (menu == nullptr || menu->GetRoot() == nullptr)
		return;
	// Collected first: the search answers the movie's own array, which a later search refills.
	vecta::array<vecta::character*>& all = menu->FindCharacters(menu->GetFlashRoot(), nullptr, 0);
	std::vector<vecta::character*> fields;
	for (int i = 0; i < all.size(); ++i)
		if (vecta::objectAs<vecta::edit_text_character>(all[i], vecta::AS_EDIT_TEXT) != nullptr)
			fields.push_back(all[i]);
	for (vecta::character* field : fields)
		menu->SetText(field, "", false);
}
