#ifndef BRIX_EVENT_H
#define BRIX_EVENT_H

namespace brix
{

//! A platform notification for the application: the low 24 bits are the kind; bit 31 marks a
//! life-cycle event, which reaches the application at once instead of waiting for the next frame.
typedef unsigned int Event;

enum E_EVENT : unsigned int
{
	// 0 to 6: the device orientation changed to that value.
	EVENT_ORIENTATION_UNKNOWN = 0,
	EVENT_ORIENTATION_PORTRAIT = 1,
	EVENT_ORIENTATION_UPSIDE_DOWN = 2,
	EVENT_ORIENTATION_LANDSCAPE_LEFT = 3,
	EVENT_ORIENTATION_LANDSCAPE_RIGHT = 4,
	EVENT_ORIENTATION_FACE_UP = 5,
	EVENT_ORIENTATION_FACE_DOWN = 6,
	EVENT_ORIENTATION_LAST = 6,
	EVENT_MEMORY_WARNING = 13,
	EVENT_LIFECYCLE = 0x80000000u,
	EVENT_BECAME_ACTIVE = 0x80000008u,
	EVENT_WILL_RESIGN_ACTIVE = 0x80000009u,
	EVENT_WILL_TERMINATE = 0x8000000Au,
	EVENT_DID_ENTER_BACKGROUND = 0x8000000Bu,
	EVENT_WILL_ENTER_FOREGROUND = 0x8000000Cu,
	//! The bits that say the kind; the life-cycle bit above them is not part of it.
	EVENT_KIND_MASK = 0x00FFFFFFu
};

//! Name of an event value ("orientation", "memory warning", "became active", ...); "unknown" else.
const char* GetEventName(Event e);

inline bool IsLifeCycleEvent(Event e) { return (e & EVENT_LIFECYCLE) != 0; }

//! The event's kind: its code without the top byte.
constexpr unsigned int GetEventKind(Event e) { return e & EVENT_KIND_MASK; }

} // namespace brix

#endif
