#ifndef TANDRY_HUB_STANDRYHUBSETTINGS_H
#define TANDRY_HUB_STANDRYHUBSETTINGS_H

#include <string>

//! Where the hub finds the online service: the service's base address (scheme and host of its web
//! server, without a final '/'), under which every page and command address lies, and the address
//! prefix of the platform's application store, whose links the hub hands to the system. The page
//! addresses carry the user's login, so the base is an https address unless a host sets another.
struct STandryHubSettings
{
	std::string serviceBase = "https://tandry.orvalis.example";
	std::string storePrefix = "https://apps.store.example/";
};

#endif
