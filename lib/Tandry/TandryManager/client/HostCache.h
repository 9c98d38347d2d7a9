#ifndef TANDRY_CLIENT_HOSTCACHE_H
#define TANDRY_CLIENT_HOSTCACHE_H

namespace tandry
{
constexpr int kHostCacheSize = 4;
//! Host names are shorter than this (the terminator included).
constexpr int kHostNameSize = 1024;

//! One looked-up host: the name as it was asked (not the canonical one), no aliases, address
//! type 0, the address length and a copy of the first address's bytes (IPv4).
struct SHostEntry
{
	char hostName[kHostNameSize];
	int addressType;
	int addressLength;
	unsigned char address[16];
};

//! The process-wide cache of looked-up hosts: entries are added, never removed or replaced.
extern SHostEntry l_host[kHostCacheSize];
//! Entries in use.
extern int l_count;

//! Looks a host name up, blocking; true with the first IPv4 address in entry.
typedef bool (*HostResolver)(const char* name, SHostEntry& entry);

//! Access to the host cache, under one process-wide lock (the lookup threads add entries while
//! the worker searches).
class HostCache
{
public:
	//! Empties the cache.
	static void Clear();

	//! Copies the entry of that name into copy; false when it is not cached.
	static bool Find(const char* name, SHostEntry& copy);

	//! Adds an entry unless the cache is full or holds that name already; true when added.
	static bool Add(const SHostEntry& entry);

	//! Looks name up with the installed resolver (the system's blocking resolver unless a test
	//! installed another).
	static bool Resolve(const char* name, SHostEntry& entry);

	//! Installs a resolver (null restores the system's); answers the one installed before.
	static HostResolver SetResolver(HostResolver resolver);
};

} // namespace tandry

#endif
