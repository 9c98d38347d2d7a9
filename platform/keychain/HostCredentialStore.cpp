/*
 * Keeps the installed store in an atomic pointer, with null standing for a process-wide in-memory
 * store that is built on first use.
 */
#include "keychain/HostCredentialStore.h"

#include <atomic>

#include "keychain/HostMemoryCredentialStore.h"

namespace host
{

namespace
{
HostMemoryCredentialStore& processStore()
{
	static HostMemoryCredentialStore store;
	return store;
}

std::atomic<IHostCredentialStore*> Installed{nullptr};
} // namespace

IHostCredentialStore& GetCredentialStore()
{
	IHostCredentialStore* store = Installed.load(std::memory_order_acquire);
	return store ? *store : processStore();
}

IHostCredentialStore* InstallCredentialStore(IHostCredentialStore* store)
{
	// The release half pairs with the getter's acquire, so a reading thread sees the store fully
	// built.
	return Installed.exchange(store, std::memory_order_acq_rel);
}

} // namespace host
