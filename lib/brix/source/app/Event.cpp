/*
 * Turns an event code into readable text; specific codes are matched first, and other values up to
 * EVENT_ORIENTATION_LAST read as orientations.
 */
#include "brix/Event.h"

namespace brix
{

const char* GetEventName(Event e)
{
	switch (e)
	{
	case EVENT_MEMORY_WARNING: return "memory warning";
	case EVENT_BECAME_ACTIVE: return "became active";
	case EVENT_WILL_RESIGN_ACTIVE: return "will resign active";
	case EVENT_WILL_TERMINATE: return "will terminate";
	case EVENT_DID_ENTER_BACKGROUND: return "entered background";
	case EVENT_WILL_ENTER_FOREGROUND: return "will enter foreground";
	default: return e <= EVENT_ORIENTATION_LAST ? "orientation" : "unknown";
	}
}

} // namespace brix
