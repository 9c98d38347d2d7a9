#ifndef LUMORA_SEVENT_H
#define LUMORA_SEVENT_H

#include <cstdint>

namespace lumora
{
namespace gui
{
class IGUIElement;
}

//! Kinds of engine events; the first field of every SEvent.
enum EEVENT_TYPE
{
	EET_GUI_EVENT = 0,
	EET_MOUSE_INPUT_EVENT = 1,
	EET_KEY_INPUT_EVENT = 2,
	EET_COUNT
};

inline constexpr const char* const EventTypeNames[EET_COUNT] = {"gui", "mouse", "key"};

//! What a pointer event reports.
enum EMOUSE_INPUT_EVENT
{
	EMIE_LMOUSE_PRESSED_DOWN = 0,
	EMIE_RMOUSE_PRESSED_DOWN = 1,
	EMIE_MMOUSE_PRESSED_DOWN = 2,
	EMIE_LMOUSE_LEFT_UP = 3,
	EMIE_RMOUSE_LEFT_UP = 4,
	EMIE_MMOUSE_LEFT_UP = 5,
	EMIE_MOUSE_MOVED = 6,
	EMIE_MOUSE_WHEEL = 7,
	EMIE_COUNT = 8
};

inline constexpr const char* const MouseInputEventNames[EMIE_COUNT] = {
	"left pressed", "right pressed", "middle pressed", "left up", "right up", "middle up", "moved", "wheel"};

//! An input or GUI event, copied by value. EventType selects the member of the union.
struct SEvent
{
	struct SGUIEvent
	{
		gui::IGUIElement* Caller;    // the element that sent it
		gui::IGUIElement* Element;   // a second element concerned (focus changes), or null
		std::int32_t GUIEventType;
	};

	struct SMouseInput
	{
		std::int32_t X;
		std::int32_t Y;
		float Wheel;                 // wheel steps, for EMIE_MOUSE_WHEEL
		std::int32_t Event;          // EMOUSE_INPUT_EVENT
	};

	struct SKeyInput
	{
		wchar_t Char;                // the character typed, or 0
		std::int32_t Key;            // key code
		bool PressedDown;
		bool Shift;
		bool Control;
	};

	std::int32_t EventType;          // EEVENT_TYPE
	union
	{
		SGUIEvent GUIEvent;
		SMouseInput MouseInput;
		SKeyInput KeyInput;
	};
};

} // namespace lumora

#endif
