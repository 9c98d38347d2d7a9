/*
 * Creates the script, story and wanted-level objects on first use and answers language and text
 * lookups.
 */
#include "Standins/ScriptStandin.h"

#include <strings.h>

ScriptManager* ScriptManager::getInstance()
{
	static ScriptManager instance;
	return &instance;
}

StoryManager* StoryManager::getInstance()
{
	static StoryManager instance;
	return &instance;
}

int StringManager::languageIndexFromCode(const char* code)
{
	static const char* const kCodes[] = {"en", "fr", "de", "es", "it", "ja", "ko", "zh"};
	if (code == nullptr)
		return 0;
	// The table position is the language number, so entries must keep their order and the bound
	// must match their count.
	for (int i = 0; i < 8; ++i)
	{
		if (strncasecmp(code, kCodes[i], 2) == 0)
			return i;
	}
	return 0;
}

const char* StringManager::getText(int id)
{
	// The returned pointer refers to lastText, so the next call on this object may invalidate it.
	lastText = "#" + std::to_string(id);
	return lastText.c_str();
}

int Persistence::loads = 0;
bool Preferences::loadSucceeds = false;
int Preferences::loads = 0;
int Achievements::loads = 0;

WantedLevelManager* WantedLevelManager::getInstance()
{
	static WantedLevelManager instance;
	return &instance;
}
