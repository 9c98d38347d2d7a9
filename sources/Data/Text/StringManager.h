#ifndef DATA_TEXT_STRINGMANAGER_H
#define DATA_TEXT_STRINGMANAGER_H

#include <string>

//! Stands in for the text manager until the string tables are built: it keeps the current language
//! and answers "#<id>" for every text.
class StringManager
{
public:
	//! The current language starts as given (-1: not chosen yet).
	explicit StringManager(int language) : currentLanguage(language) {}
	int getCurrentLanguage() const { return currentLanguage; }
	void setCurrentLanguage(int language) { currentLanguage = language; }
	//! en 0, fr 1, de 2, es 3, it 4, ja 5, ko 6, zh 7 by the first two letters (any case); others 0.
	static int languageIndexFromCode(const char* code);
	//! Loads a language's texts; the stand-in has none to load.
	void loadLanguage(int language);
	void setLanguage(int language) { currentLanguage = language; }
	//! The text of an id.
	const char* getText(int id);

private:
	int currentLanguage;
	std::string lastText;
};

#endif
