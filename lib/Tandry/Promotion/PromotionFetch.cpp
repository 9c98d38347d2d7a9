#include "Promotion/PromotionFetch.h"

#include "TandryManager/client/KYDebugOut.h"
#include "hosthttp/HostHttpClient.h"
#include "hosthttp/HostUrl.h"

namespace tandry::promotion
{
namespace
{
bool mayContact(const host::HostUrl& url) { return url.scheme == "https" || (url.scheme == "http" && url.host == "127.0.0.1"); }
} // namespace

bool isAllowedAddress(const STandryPromotionSettings& settings, const std::string& url)
{
	host::HostUrl address;
	if (!host::HostUrl::parse(url, address) || !mayContact(address))
		return false;
	for (const std::string* configured : {&settings.serviceHost, &settings.resourceHost, &settings.reachabilityHost})
	{
		host::HostUrl hostUrl;
		if (host::HostUrl::parse(*configured, hostUrl) && mayContact(hostUrl) && hostUrl.origin() == address.origin())
			return true;
	}
	return false;
}

bool fetch(const STandryPromotionSettings& settings, const std::string& url, const std::string& method,
	const std::string& body, std::size_t cap, host::SHostHttpResponse& response)
{
	response = host::SHostHttpResponse();
	if (!isAllowedAddress(settings, url))
	{
		KY_DEBUG_OUT("[promotion] a request to a host that is not configured, or not over https, is refused\n");
		response.error = "refused";
		return false;
	}
	host::SHostUrlRequest request;
	request.url = url;
	request.method = method;
	request.body = body;
	request.timeoutSeconds = kFetchSeconds;
	if (!host::HostHttpClient::fetch(request, response))
		return false;
	if (response.body.size() > cap)
	{
		KY_DEBUG_OUT("[promotion] an answer larger than allowed is refused\n");
		response.body.clear();
		response.error = "too large";
		return false;
	}
	return true;
}

} // namespace tandry::promotion
