#include "TandryManager/client/HostLookup.h"

#include <pthread.h>

#include <cstdio>

#include "TandryManager/client/KYDebugOut.h"

namespace tandry
{

void* threadGetHostByNameProcess(void* request)
{
	std::shared_ptr<SHostLookup>* held = static_cast<std::shared_ptr<SHostLookup>*>(request);
	SHostLookup& lookup = **held;
	SHostEntry entry{};
	if (HostCache::Resolve(lookup.name, entry))
	{
		std::snprintf(entry.hostName, sizeof(entry.hostName), "%s", lookup.name);
		if (HostCache::Add(entry))
			KY_DEBUG_OUT("GetHostByName() - Add %s \n", lookup.name);
		lookup.result = entry;
		lookup.found.store(1, std::memory_order_release);
	}
	lookup.inProgress.store(0, std::memory_order_release);
	delete held;
	return nullptr;
}

bool StartHostLookupThread(const std::shared_ptr<SHostLookup>& request)
{
	request->found.store(0, std::memory_order_relaxed);
	request->inProgress.store(1, std::memory_order_release);
	std::shared_ptr<SHostLookup>* held = new std::shared_ptr<SHostLookup>(request);
	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t thread;
	const int error = pthread_create(&thread, &attributes, threadGetHostByNameProcess, held);
	pthread_attr_destroy(&attributes);
	if (error == 0)
		return true;
	KY_DEBUG_OUT("GetHostByName(): cannot start the lookup thread [%d]\n", error);
	delete held;
	request->inProgress.store(0, std::memory_order_release);
	return false;
}

} // namespace tandry
