#include "TandryManager/client/HostCache.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace tandry
{
SHostEntry l_host[kHostCacheSize] = {};
int l_count = 0;

namespace
{
std::mutex HostCacheLock;

bool resolveWithSystem(const char* name, SHostEntry& entry)
{
	addrinfo hints{};
	hints.ai_family = AF_INET;
	hints.ai_socktype = SOCK_STREAM;
	addrinfo* found = nullptr;
	if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr)
		return false;
	bool ok = false;
	if (found->ai_family == AF_INET && found->ai_addr != nullptr)
	{
		const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
		entry.addressType = 0;
		entry.addressLength = 4;
		std::memcpy(entry.address, &address->sin_addr.s_addr, 4);
		ok = true;
	}
	freeaddrinfo(found);
	return ok;
}

std::atomic<HostResolver> InstalledResolver{nullptr};
} // namespace

void HostCache::Clear()
{
	std::lock_guard<std::mutex> hold(HostCacheLock);
	l_count = 0;
	std::memset(l_host, 0, sizeof(l_host));
}

bool HostCache::Find(const char* name, SHostEntry& copy)
{
	if (name == nullptr)
		return false;
	std::lock_guard<std::mutex> hold(HostCacheLock);
	for (int i = 0; i < l_count; ++i)
	{
		if (std::strcmp(l_host[i].hostName, name) == 0)
		{
			copy = l_host[i];
			return true;
		}
	}
	return false;
}

bool HostCache::Add(const SHostEntry& entry)
{
	std::lock_guard<std::mutex> hold(HostCacheLock);
	if (l_count >= kHostCacheSize)
		return false;
	for (int i = 0; i < l_count; ++i)
		if (std::strcmp(l_host[i].hostName, entry.hostName) == 0)
			return false;
	l_host[l_count++] = entry;
	return true;
}

bool HostCache::Resolve(const char* name, SHostEntry& entry)
{
	HostResolver resolver = InstalledResolver.load(std::memory_order_acquire);
	return resolver ? resolver(name, entry) : resolveWithSystem(name, entry);
}

HostResolver HostCache::SetResolver(HostResolver resolver)
{
	return InstalledResolver.exchange(resolver, std::memory_order_acq_rel);
}

} // namespace tandry
