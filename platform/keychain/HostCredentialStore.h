#ifndef PLATFORM_KEYCHAIN_HOSTCREDENTIALSTORE_H
#define PLATFORM_KEYCHAIN_HOSTCREDENTIALSTORE_H

#include <string>

namespace host
{

//! The platform's protected credential store (the keychain on the device): secrets kept by
//! service name and account, never written to a plain file. Any thread.
class IHostCredentialStore
{
public:
	virtual ~IHostCredentialStore() = default;

	//! Keeps secret for (service, account), replacing an earlier one; false when refused.
	virtual bool Store(const std::string& service, const std::string& account, const std::string& secret) = 0;
	//! The secret of (service, account) in secret; false when there is none.
	virtual bool Find(const std::string& service, const std::string& account, std::string& secret) = 0;
	//! Forgets the secret of (service, account); false when there was none.
	virtual bool Remove(const std::string& service, const std::string& account) = 0;
};

//! The installed store: an in-memory one (secrets last as long as the process) unless another
//! was installed. This Linux host has no protected store of its own, and a plain file is no
//! substitute for one.
IHostCredentialStore& GetCredentialStore();

//! Installs a store (null restores the in-memory one); answers the one installed before. The
//! store must outlive its installation.
IHostCredentialStore* InstallCredentialStore(IHostCredentialStore* store);

} // namespace host

#endif
