#include "host/HostKeyCodes.h"

#include <SDL.h>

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

int MouseButtonIndex(int sdlButton)
{
	switch (sdlButton)
	{
	case SDL_BUTTON_LEFT: return 0;
	case SDL_BUTTON_RIGHT: return 1;
	case SDL_BUTTON_MIDDLE: return 2;
	default: return -1;
	}
}

} // namespace host
