#ifndef PLATFORM_KEYCHAIN_HOSTMEMORYCREDENTIALSTORE_H
#define PLATFORM_KEYCHAIN_HOSTMEMORYCREDENTIALSTORE_H

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "keychain/HostCredentialStore.h"

namespace host
{

//! Stands in for the keychain: secrets in memory only, under one lock.
class HostMemoryCredentialStore : public IHostCredentialStore
{
public:
	bool Store(const std::string& service, const std::string& account, const std::string& secret) override;
	bool Find(const std::string& service, const std::string& account, std::string& secret) override;
	bool Remove(const std::string& service, const std::string& account) override;

	//! Number of secrets kept.
	std::size_t Count();

private:
	std::mutex Lock;
	std::map<std::pair<std::string, std::string>, std::string> Secrets;
};

} // namespace host

#endif
