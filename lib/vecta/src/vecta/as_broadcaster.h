#ifndef VECTA_AS_BROADCASTER_H
#define VECTA_AS_BROADCASTER_H

//! The global AsBroadcaster object: initialize(o) gives o a listener list as "_listeners" and
//! the methods addListener, removeListener and broadcastMessage, which work on that list.

namespace vecta
{

class as_object;
class player;
struct fn_call;

//! The AsBroadcaster object with its "initialize".
as_object* broadcaster_init(player* p);

void as_broadcaster_initialize(const fn_call& fn);
void as_broadcast_addlistener(const fn_call& fn);
void as_broadcast_removelistener(const fn_call& fn);
void as_broadcast_sendmessage(const fn_call& fn);

} // namespace vecta

#endif
