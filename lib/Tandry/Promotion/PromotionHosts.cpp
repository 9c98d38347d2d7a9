#include "Promotion/PromotionHosts.h"

#include "TandryManager/client/KYDebugOut.h"
#include "hosthttp/HostUrl.h"

namespace tandry::promotion
{

bool settingsForBase(const std::string& base, STandryPromotionSettings& settings)
{
	std::string root = base;
	while (!root.empty() && root.back() == '/')
		root.pop_back();
	host::HostUrl url;
	if (root.empty() || !host::HostUrl::parse(root, url) || (url.scheme != "http" && url.scheme != "https") || url.host.empty())
	{
		KY_DEBUG_OUT("[promotion] the promotion base is not an http or https address; no promotion host is set\n");
		return false;
	}
	settings.serviceHost = root;
	settings.resourceHost = root;
	settings.reachabilityHost = root;
	settings.redirectPrefix = root + "/redir";
	settings.storePrefix1 = root + "/store1/";
	settings.storePrefix2 = root + "/store2/";
	return true;
}

} // namespace tandry::promotion
