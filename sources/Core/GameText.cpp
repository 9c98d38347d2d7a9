/*
 * Looks up a text by id; without texts, each call overwrites the same static buffer.
 */
#include "Core/GameText.h"

#include <cstdio>

#include "Core/Application.h"
#include "Data/Text/StringManager.h"

const char* gameText(int id)
{
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetStringManager() != nullptr)
		return app->GetStringManager()->getString(id);
	// The longest case, "#-2147483648", takes 12 characters and the final zero, so 16 bytes are
	// enough.
	static char placeholder[16];
	std::snprintf(placeholder, sizeof(placeholder), "#%d", id);
	return placeholder;
}
