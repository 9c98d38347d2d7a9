#ifndef VECTA_AS_NETCONNECTION_H
#define VECTA_AS_NETCONNECTION_H

//! The network placeholders: NetConnection, whose connect succeeds only for null (nothing is
//! connected), and NetStream, which needs a video decoder this player lacks and makes nothing.

#include "vecta/as_object.h"

namespace vecta
{

struct fn_call;

class as_netconnection : public as_object
{
public:
	explicit as_netconnection(player* owner);
	//! Class ids 29 and 0.
	bool is(int classId) const override;
};

void as_global_netconnection_ctor(const fn_call& fn);
void as_netconnection_connect(const fn_call& fn);
void as_global_netstream_ctor(const fn_call& fn);

} // namespace vecta

#endif
