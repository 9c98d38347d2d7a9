#ifndef PLATFORM_HOSTHTTP_HOSTURLCONNECTION_H
#define PLATFORM_HOSTHTTP_HOSTURLCONNECTION_H

#include "bridge/HostBridge.h"
#include "hosthttp/HostUrlRequest.h"

namespace host
{

//! A request sent in the background with its answer handed to an observer on the main thread
//! (the phone's URL connection with a delegate): the response, the body as one piece of data and
//! the end; or the failure. The observer must outlive the request.
class HostUrlConnection
{
public:
	static void start(const SHostUrlRequest& request, IHostConnectionObserver* observer);
};

} // namespace host

#endif
