/*
 * Keeps secrets in a map keyed by the pair of service and account, and each method holds the one
 * lock for its whole body.
 */
#include "keychain/HostMemoryCredentialStore.h"

namespace host
{

bool HostMemoryCredentialStore::Store(const std::string& service, const std::string& account, const std::string& secret)
{
	std::lock_guard<std::mutex> hold(Lock);
	Secrets[{service, account}] = secret;
	return true;
}

bool HostMemoryCredentialStore::Find(const std::string& service, const std::string& account, std::string& secret)
{
	std::lock_guard<std::mutex> hold(Lock);
	// A miss returns before the assignment, so the caller's string keeps its old content.
	const auto found = Secrets.find({service, account});
	if (found == Secrets.end())
		return false;
	secret = found->second;
	return true;
}

bool HostMemoryCredentialStore::Remove(const std::string& service, const std::string& account)
{
	std::lock_guard<std::mutex> hold(Lock);
	return Secrets.erase({service, account}) != 0;
}

std::size_t HostMemoryCredentialStore::Count()
{
	std::lock_guard<std::mutex> hold(Lock);
	return Secrets.size();
}

} // namespace host
