#ifndef PLATFORM_HOSTHTTP_HOSTURLREQUEST_H
#define PLATFORM_HOSTHTTP_HOSTURLREQUEST_H

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host
{

//! One request for an address (the phone's URL request): method, body, extra header lines and the
//! time-out, and where the request came from.
struct SHostUrlRequest
{
	std::string url;
	std::string method = "GET";
	std::string body;
	std::vector<std::pair<std::string, std::string>> headers;
	double timeoutSeconds = 60;
	//! The page (or redirecting answer) whose content asked for this request; empty when the
	//! application itself asked.
	std::string originUrl;
	//! When set and raised (from any thread), a transfer under way stops and the request fails.
	std::shared_ptr<const std::atomic<bool>> cancel;
};

} // namespace host

#endif
