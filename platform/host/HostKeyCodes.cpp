/*
 * Translates keys between SDL and the framework's codes, and reads key names into those codes. The
 * two numeric mappings must mirror each other, because in a window scripted keys go out through
 * SdlKeyOfCode and come back through VirtualKeyCode. KeyCodeOfName also leans on SdlKeyOfCode to
 * reject codes no key has.
 */
#include "host/HostKeyCodes.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace host
{

int VirtualKeyCode(int sdlKey)
{
	if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
		return 'A' + (sdlKey - SDLK_a);
	if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
		return '0' + (sdlKey - SDLK_0);
	if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
		return 112 + (sdlKey - SDLK_F1);
	// SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 needs its own case below.
	if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
		return 97 + (sdlKey - SDLK_KP_1);
	switch (sdlKey)
	{
	case SDLK_SPACE: return 32;
	case SDLK_LEFT: return 37;
	case SDLK_UP: return 38;
	case SDLK_RIGHT: return 39;
	case SDLK_DOWN: return 40;
	case SDLK_KP_0: return 96;
	case SDLK_KP_MULTIPLY: return 106;
	case SDLK_KP_PLUS: return 107;
	case SDLK_KP_ENTER: return 108;
	case SDLK_KP_MINUS: return 109;
	case SDLK_KP_PERIOD: return 110;
	case SDLK_KP_DIVIDE: return 111;
	default: return -1;
	}
}

int SdlKeyOfCode(int code)
{
	if (code >= 'A' && code <= 'Z')
		return SDLK_a + (code - 'A');
	if (code >= '0' && code <= '9')
		return SDLK_0 + (code - '0');
	if (code >= 112 && code <= 123)
		return SDLK_F1 + (code - 112);
	if (code >= 97 && code <= 105)
		return SDLK_KP_1 + (code - 97);
	switch (code)
	{
	case 32: return SDLK_SPACE;
	case 37: return SDLK_LEFT;
	case 38: return SDLK_UP;
	case 39: return SDLK_RIGHT;
	case 40: return SDLK_DOWN;
	case 96: return SDLK_KP_0;
	case 106: return SDLK_KP_MULTIPLY;
	case 107: return SDLK_KP_PLUS;
	case 108: return SDLK_KP_ENTER;
	case 109: return SDLK_KP_MINUS;
	case 110: return SDLK_KP_PERIOD;
	case 111: return SDLK_KP_DIVIDE;
	default: return -1;
	}
}

int KeyCodeOfName(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return -1;
	const size_t length = std::strlen(name);
	// A single digit names the key, not a code: "5" gives 53, the character's value.
	if (length == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
		return name[0];
	struct SNamed
	{
		const char* name;
		int code;
	};
	// Looked up before the prefixes, since "KPMUL" would otherwise fail the digit check of the KP
	// branch.
	static const SNamed named[] = {{"LEFT", 37},	{"UP", 38},		{"RIGHT", 39},	{"DOWN", 40},
								   {"KPMUL", 106}, {"KPADD", 107}, {"KPSUB", 109}, {"KPDIV", 111}};
	for (const SNamed& n : named)
		if (std::strcmp(name, n.name) == 0)
			return n.code;
	// F1-F12 and KP0-KP9 end in a number; a code is digits alone.
	const char* digits = name;
	int base = 0, first = 0, last = 0;
	if (name[0] == 'F')
		digits = name + 1, base = 111, first = 1, last = 12;
	else if (std::strncmp(name, "KP", 2) == 0)
		digits = name + 2, base = 96, first = 0, last = 9;
	else
		first = 10, last = 999;
	// Refuses leading zeros such as "F01"; the limit of three digits keeps atoi in range.
	if (digits[0] == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits) || std::strlen(digits) > 3 ||
		(digits[0] == '0' && digits[1] != '\0'))
		return -1;
	const int n = std::atoi(digits);
	if (n < first || n > last)
		return -1;
	// "F5" gives 111 + 5 = 116, "KP7" gives 96 + 7 = 103, and "65" stays 65, the letter A. "200"
	// is in range but has no SDL key, so it ends as -1.
	const int code = base + n;
	return SdlKeyOfCode(code) >= 0 ? code : -1;
}

int MouseButtonIndex(int sdlButton)
{
	// SDL counts the middle button before the right one, so subtracting 1 would swap the two.
	switch (sdlButton)
	{
	case SDL_BUTTON_LEFT: return 0;
	case SDL_BUTTON_RIGHT: return 1;
	case SDL_BUTTON_MIDDLE: return 2;
	default: return -1;
	}
}

} // namespace host
