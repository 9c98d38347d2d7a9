#include "Data/Text/StringManager.h"

#include <strings.h>

#include "Data/Text/Language.h"
#include "standin/CallRecorder.h"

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
	lastText = "#";
	lastText += std::to_string(id);
	return lastText.c_str();
}

void StringManager::loadLanguage(int language)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("StringManager::loadLanguage", std::to_string(language));
}
