#ifndef VECTA_SWF_EVENT_H
#define VECTA_SWF_EVENT_H

//! One clip event of a placement: the event it answers (with the key code of a key press) and its
//! handler, a script function over the event record's action buffer. Owned by the place record.

#include "vecta/as_value.h"
#include "vecta/event_id.h"

namespace vecta
{

struct swf_event
{
	event_id m_event;
	as_value m_method;
};

} // namespace vecta

#endif
