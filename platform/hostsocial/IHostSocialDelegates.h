#ifndef PLATFORM_HOSTSOCIAL_IHOSTSOCIALDELEGATES_H
#define PLATFORM_HOSTSOCIAL_IHOSTSOCIALDELEGATES_H

#include <string>

#include "hostsocial/SHostSocialResult.h"

namespace host
{

class HostSocialSession;
class HostSocialRequest;

//! What a social-network session tells its owner: logged in, login cancelled, logged out.
class IHostSocialSessionDelegate
{
public:
	virtual ~IHostSocialSessionDelegate() = default;
	virtual void sessionDidLogin(HostSocialSession* session, long long uid) = 0;
	virtual void sessionDidNotLogin(HostSocialSession* session) = 0;
	virtual void sessionDidLogout(HostSocialSession* session) = 0;
};

//! What a REST request tells its delegate: the answer, or the failure (code, description).
class IHostSocialRequestDelegate
{
public:
	virtual ~IHostSocialRequestDelegate() = default;
	virtual void requestDidLoad(HostSocialRequest* request, const SHostSocialResult& result) = 0;
	virtual void requestDidFail(HostSocialRequest* request, int code, const std::string& description) = 0;
};

//! What a permission dialog tells its delegate when it fails.
class IHostSocialDialogDelegate
{
public:
	virtual ~IHostSocialDialogDelegate() = default;
	virtual void dialogDidFail(int code, const std::string& description) = 0;
};

} // namespace host

#endif
