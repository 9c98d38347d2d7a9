#ifndef LUMORA_COLLADA_STRIGGEREDEVENT_H
#define LUMORA_COLLADA_STRIGGEREDEVENT_H

namespace lumora
{
namespace collada
{

//! One event of an event track whose key time was passed.
struct STriggeredEvent
{
	float Delay;      //!< milliseconds from the key's time to the time given to the trigger
	const char* Name; //!< the event's name, inside the container
};

//! Called once per event name fired.
using EventsCallback = void (*)(const STriggeredEvent& event, void* user);

} // namespace collada
} // namespace lumora

#endif
