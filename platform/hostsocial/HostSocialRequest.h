#ifndef PLATFORM_HOSTSOCIAL_HOSTSOCIALREQUEST_H
#define PLATFORM_HOSTSOCIAL_HOSTSOCIALREQUEST_H

#include <map>
#include <memory>
#include <string>

#include "hostsocial/IHostSocialDelegates.h"

namespace host
{

//! One REST request of the social network (the client package's request object). The call is
//! logged in HostSocialScript and its canned answer comes to the delegate at the main loop's next
//! turn; the request keeps itself alive until then.
class HostSocialRequest : public std::enable_shared_from_this<HostSocialRequest>
{
public:
	static std::shared_ptr<HostSocialRequest> make(IHostSocialRequestDelegate* delegate);

	void call(const std::string& method, const std::map<std::string, std::string>& params);
	//! Forgets the delegate: an answer still on its way is dropped.
	void cancel() { Delegate = nullptr; }

	const std::string& method() const { return Method; }

private:
	explicit HostSocialRequest(IHostSocialRequestDelegate* delegate) : Delegate(delegate) {}

	IHostSocialRequestDelegate* Delegate;
	std::string Method;
};

} // namespace host

#endif
