#ifndef DATA_TEXT_STRINGMANAGER_H
#define DATA_TEXT_STRINGMANAGER_H

#include <memory>
#include <string>
#include <vector>

#include "Data/Text/Language.h"

//! The game's texts: a 16-bit text id (bits 12..15 the group, 0..11 the index) read in the current
//! language. A group's file "./GROUP.LANGUAGE" is loaded the first time one of its texts is asked
//! for and stays loaded; the special characters are expanded (and French capitals lose their
//! accents) once at load, so a look-up is only an index.
class StringManager
{
public:
	static constexpr int kGroupCount = 13;
	//! A stored text holds at most this many bytes; longer ones are cut at a character boundary.
	static constexpr int kMaxTextBytes = 1023;

	//! The current language starts as given (-1: none until setLanguage).
	explicit StringManager(int language = -1);
	~StringManager();
	StringManager(const StringManager&) = delete;
	StringManager& operator=(const StringManager&) = delete;

	int getCurrentLanguage() const { return currentLanguage; }
	//! Makes a language current without looking at its texts (start-up views and tests).
	void setCurrentLanguage(int language) { currentLanguage = language; }
	//! en 0, fr 1, de 2, es 3, it 4, ja 5, ko 6, zh 7 by the first two letters (any case); others 0.
	static int languageIndexFromCode(const char* code);
	//! Loads the "about" group of a language when it is not loaded yet; answers 0.
	int loadLanguage(int language);
	//! Makes the language current when its "about" group is loaded; else false and no change.
	bool setLanguage(int language);
	//! The text of an id in the current language; the empty text for an unknown group, a missing
	//! file, an index past the file or before any language is current. Valid while the manager lives.
	const char* getString(int id);

	static bool isAsianLanguage(int language);
	//! The font of the current language.
	const char* getFontFileName() const;
	//! Replaces the accented capitals À Â È É Ê Ë Î Ï Ô Ù Û Ç by plain ones, in place.
	static void stripFrenchAccents(char* text);
	//! The value with the current language's separators (and currency placement when asked); a
	//! static buffer, valid until the next call.
	const char* formatNumber(int value, bool markup, bool currency) const;
	//! Writes the text in the link colour into destination (capacity bytes, cut to fit); answers the
	//! length before the closing tag.
	static int wrapInLinkColor(const char* text, char* destination, int capacity);
	static bool hasUrl(const char* text);

	//! File base names by group.
	static const char* const GroupNames[kGroupCount];
	//! The stored form of one raw text: special characters expanded, cut to kMaxTextBytes at a
	//! character boundary.
	static std::string expandText(const char* raw, int length);

private:
	struct STextTable
	{
		std::vector<std::string> texts;
	};

	//! Loads group g of language l; false (logged once) when its file is missing or damaged.
	bool loadGroup(int language, int group);

	int currentLanguage;
	std::unique_ptr<STextTable> tables[ELANG_COUNT][kGroupCount];
	bool missingLogged[ELANG_COUNT][kGroupCount] = {};
};

#endif
