#include "Game/Menus/MenuFontPath.h"

#include <cstdio>

namespace
{
// The engine's read files find it in the data folder.
constexpr const char* kLatinFont = "./font_latin.ttf";
} // namespace

bool getFontFilePath(const char*, bool, bool, char* buffer, int size)
{
	if (buffer == nullptr || size <= 0)
		return false;
	const int written = std::snprintf(buffer, static_cast<std::size_t>(size), "%s", kLatinFont);
	if (written < 0 || written >= size)
	{
		buffer[0] = '\0';
		return false;
	}
	return true;
}
