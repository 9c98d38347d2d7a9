#ifndef LUMORA_IEVENTRECEIVER_H
#define LUMORA_IEVENTRECEIVER_H

#include "lumora/SEvent.h"

namespace lumora
{

//! Receives engine events; answers true when it consumed the event.
class IEventReceiver
{
public:
	virtual ~IEventReceiver() = default;
	virtual bool onEvent(const SEvent& event) = 0;
};

} // namespace lumora

#endif
