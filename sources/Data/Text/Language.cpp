/*
 * Holds the language name and code tables, both indexed by E_LANGUAGE, and a Spanish and Italian
 * swap that is its own inverse.
 */
#include "Data/Text/Language.h"

const char* const LanguageNames[ELANG_COUNT] = {"english", "french", "german", "spanish",
												"italian", "japanese", "korean", "chinese"};

const char* const LanguageCodes[ELANG_COUNT] = {"en", "fr", "de", "es", "it", "ja", "ko", "zh"};

int ToPlatformLanguage(int language)
{
	if (language == ELANG_SPANISH)
		return ELANG_ITALIAN;
	if (language == ELANG_ITALIAN)
		return ELANG_SPANISH;
	return language;
}
