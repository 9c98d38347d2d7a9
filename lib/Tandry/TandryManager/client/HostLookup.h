#ifndef TANDRY_CLIENT_HOSTLOOKUP_H
#define TANDRY_CLIENT_HOSTLOOKUP_H

#include <atomic>
#include <memory>

#include "TandryManager/client/HostCache.h"

namespace tandry
{

//! What one lookup thread reads and writes. The socket and the thread share it, so a socket
//! that goes away while its lookup still waits on the resolver simply lets go of it: the thread
//! is never cancelled inside the resolver, and frees the record when it ends.
struct SHostLookup
{
	std::atomic<int> inProgress{0};   // 1 from the start of the thread until it ends
	std::atomic<int> found{0};        // 1 once result holds the address (set before inProgress drops)
	char name[kHostNameSize] = {};
	SHostEntry result{};
};

//! Starts a detached lookup thread for request (inProgress is set before it starts): it looks the
//! name up, caches a result while the cache has room ("GetHostByName() - Add %s"), keeps the
//! result in the record in any case and then clears inProgress. False when no thread could be
//! made (inProgress is then 0 again).
bool StartHostLookupThread(const std::shared_ptr<SHostLookup>& request);

//! The thread's body; request is a new std::shared_ptr<SHostLookup>, which it deletes.
void* threadGetHostByNameProcess(void* request);

} // namespace tandry

#endif
