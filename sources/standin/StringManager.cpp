#include "Data/Text/StringManager.h"

#include <strings.h>

#include "Data/Text/Language.h"
#include "standin/CallRecorder.h"

// GCC 12 reports -Wrestrict inside the std::string copies inlined here (its bug 105329: an
// overlap of 2^63 bytes that cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

int StringManager::languageIndexFromCode(const char* code)
{
	if (code == nullptr)
		return ELANG_ENGLISH;
	for (int i = 0; i < ELANG_COUNT; ++i)
	{
		if (strncasecmp(code, LanguageCodes[i], 2) == 0)
			return i;
	}
	return ELANG_ENGLISH;
}

const char* StringManager::getText(int id)
{
	lastText = "#" + std::to_string(id);
	return lastText.c_str();
}

void StringManager::loadLanguage(int language)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("StringManager::loadLanguage", std::to_string(language));
}

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
