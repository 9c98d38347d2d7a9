#ifndef BRIX_EVENT_H
#define BRIX_EVENT_H

namespace brix
{

//! A platform notification for the application: the low 24 bits are the kind; bit 31 marks a
//! life-cycle event, which reaches the application at once instead of waiting for the next frame.
typedef unsigned int Event;

enum E_EVENT : unsigned int
{
	// 0 to 6: the device orientation changed to that value (0 unknown, 1 portrait, 2 upside down,
	// 3 landscape left, 4 landscape right, 5 face up, 6 face down).
	EVENT_ORIENTATION_LAST = 6,
	EVENT_MEMORY_WARNING = 13,
	EVENT_LIFECYCLE = 0x80000000u,
	EVENT_BECAME_ACTIVE = 0x80000008u,
	EVENT_WILL_RESIGN_ACTIVE = 0x80000009u,
	EVENT_WILL_TERMINATE = 0x8000000Au,
	EVENT_DID_ENTER_BACKGROUND = 0x8000000Bu,
	EVENT_WILL_ENTER_FOREGROUND = 0x8000000Cu
};

//! Name of an event value ("orientation", "memory warning", "became active", ...); "unknown" else.
const char* GetEventName(Event e);

inline bool IsLifeCycleEvent(Event e) { return (e & EVENT_LIFECYCLE) != 0; }

} // namespace brix

#endif
