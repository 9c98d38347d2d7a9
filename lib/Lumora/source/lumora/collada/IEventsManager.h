#ifndef LUMORA_COLLADA_IEVENTSMANAGER_H
#define LUMORA_COLLADA_IEVENTSMANAGER_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace collada
{

//! Fires the events of an animation's timeline as its time passes them. Times in milliseconds.
class IEventsManager : public IReferenceCounted
{
public:
	//! Fires the events of the keys after from, up to to.
	virtual void triggerEvents(int from, int to) = 0;
	//! Fires the events passed while the time moved from previous to current in a looping clip.
	virtual void onTimeChanged(int previous, int current, int clipStart, int clipEnd) = 0;
	//! The time of the last key holding an event of the name; -1 when none.
	virtual int getEventTime(const char* name) = 0;
};

} // namespace collada
} // namespace lumora

#endif
