#include "Hub/TandryHubCommands.h"

#include <strings.h>

#include <cctype>

#include "hosthttp/HostUrl.h"

const char* const TandryHubCommands::kCommandNames[EC_COUNT + 1] = {
	"none",           "signal-choose-photo", "signal-user-camera", "logout",          "signal-upload",
	"signal-download", "facebook-login",     "facebook-logout",    "signal-facebook-invite", "show-invite-email",
	"signal-email-search", "signal-facebook-search", nullptr};

namespace
{
const char* const kCommandPaths[TandryHubCommands::EC_COUNT] = {
	nullptr,
	"/tandry/account/signal-choose-photo",
	"/tandry/account/signal-user-camera",
	"/tandry/logout",
	"/tandry/account/signal-upload",
	"/tandry/account/signal-download",
	"/tandry/account/facebook-login",
	"/tandry/account/facebook-logout",
	"/tandry/friends/signal-facebook-invite",
	"/tandry/friends/show-invite-email",
	"/tandry/friends/signal-email-search",
	"/tandry/friends/signal-facebook-search",
};

bool containsIgnoringCase(const std::string& text, const std::string& part)
{
	if (part.empty() || part.size() > text.size())
		return part.empty();
	for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
		if (strncasecmp(text.c_str() + i, part.c_str(), part.size()) == 0)
			return true;
	return false;
}
} // namespace

TandryHubCommands::E_COMMAND TandryHubCommands::classify(const std::string& address, const std::string& base)
{
	for (int command = EC_CHOOSE_PHOTO; command < EC_COUNT; ++command)
	{
		const std::string full = base + kCommandPaths[command];
		const bool matches = command == EC_LOGOUT ? containsIgnoringCase(address, full)
												   : strcasecmp(address.c_str(), full.c_str()) == 0 && address.size() == full.size();
		if (matches)
			return static_cast<E_COMMAND>(command);
	}
	return EC_NONE;
}

bool TandryHubCommands::onlyWhenFollowed(E_COMMAND command)
{
	return command == EC_SHOW_INVITE_EMAIL || command == EC_EMAIL_SEARCH || command == EC_FACEBOOK_SEARCH;
}

TandryHubCommands::SMarkers TandryHubCommands::readMarkers(const std::string& address)
{
	SMarkers markers;
	const std::size_t transition = address.find("transition=");
	if (transition != std::string::npos)
	{
		const std::string rest = address.substr(transition + 11);
		if (strcasecmp(rest.c_str(), "no_transition") == 0)
			markers.transition = 0;
		else if (strcasecmp(rest.c_str(), "transition_left") == 0)
			markers.transition = 2;
	}
	const std::size_t remove = address.find("iDelete=");
	if (remove != std::string::npos)
	{
		int value = 0;
		for (std::size_t i = remove + 8; i < address.size() && std::isdigit(static_cast<unsigned char>(address[i])); ++i)
			value = value < 100000000 ? value * 10 + (address[i] - '0') : value;
		markers.pagesToRemove = value;
	}
	if (address.find("bNoBackground") != std::string::npos)
	{
		markers.noBackground = true;
		markers.transition = 0;
	}
	return markers;
}

bool TandryHubCommands::isServicePage(const std::string& address, const std::string& base) { return host::HostUrl::sameOrigin(address, base); }

bool TandryHubCommands::mayCommand(const std::string& originUrl, const std::string& base)
{
	return originUrl.empty() || isServicePage(originUrl, base);
}
