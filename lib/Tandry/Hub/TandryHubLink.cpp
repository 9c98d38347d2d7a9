#include "Hub/TandryHubLink.h"

#include "hosthttp/HostUrl.h"

const char* const TandryHubLink::kQueryTemplate =
	"from=FROM&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE&VRN=VRNGAME&device_token=DEV_TOKEN&username=USER_NAME&pass="
	"PASSWORD&remember_me=AUTOLOGIN";

std::string TandryHubLink::fill(const std::string& address, const SValues& values)
{
	std::string out;
	out.reserve(address.size());
	std::size_t i = 0;
	while (i < address.size())
	{
		bool replaced = false;
		for (const auto& value : values)
		{
			if (!value.first.empty() && address.compare(i, value.first.size(), value.first) == 0)
			{
				out += host::HostUrl::escapeQueryValue(value.second);
				i += value.first.size();
				replaced = true;
				break;
			}
		}
		if (!replaced)
			out += address[i++];
	}
	return out;
}
