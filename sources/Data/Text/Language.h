#ifndef DATA_TEXT_LANGUAGE_H
#define DATA_TEXT_LANGUAGE_H

//! The game's languages, numbered as its texts are.
enum E_LANGUAGE
{
	ELANG_ENGLISH = 0,
	ELANG_FRENCH = 1,
	ELANG_GERMAN = 2,
	ELANG_SPANISH = 3,
	ELANG_ITALIAN = 4,
	ELANG_JAPANESE = 5,
	ELANG_KOREAN = 6,
	ELANG_CHINESE = 7,
	ELANG_COUNT = 8
};

//! The language setting before a launch option or the preferences chose one.
constexpr int kLanguageNotSet = ELANG_COUNT;

//! Names the launch option "lang" takes, by E_LANGUAGE.
extern const char* const LanguageNames[ELANG_COUNT];
//! Two-letter codes of the platform's preferred languages, by E_LANGUAGE.
extern const char* const LanguageCodes[ELANG_COUNT];

//! The language as the platform views number it: they swap Spanish and Italian.
int ToPlatformLanguage(int language);

#endif
