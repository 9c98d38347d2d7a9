#ifndef TANDRY_HUB_STANDRYHUBSETTINGS_H
#define TANDRY_HUB_STANDRYHUBSETTINGS_H

#include <string>

//! Where the hub finds the online service: the service's base address (scheme and host of its web
//! server, without a final '/'), under which every page and command address lies, and the address
//! prefix of the platform's application store, whose links the hub hands to the system, and the
//! popup banners' messages. The page
//! addresses carry the user's login, so the base is an https address unless a host sets another.
struct STandryHubSettings
{
	std::string serviceBase = "https://tandry.orvalis.example";
	std::string storePrefix = "https://apps.store.example/";
	//! The popup banners' message list (the service has no request for one): entries separated by
	//! ";", fields by "||"; an entry of three fields is a friend's message (icon address, text),
	//! any other a service message (text in field 1).
	std::string popupMessageList =
		"0||Welcome to Orvalis TANDRY!;"
		"1||https://tandry.orvalis.example/tandry/icons/anna.png||Anna beat your best time;"
		"0||New challenges are waiting in your inbox;"
		"1||https://tandry.orvalis.example/tandry/icons/tom.png||Tom sent you a message";
	//! The Facebook client's application key and secret (32 lower-case hexadecimal characters each).
	std::string facebookAppKey = "4e1a9c0f3b7d2e6a8c5f0b3d7a1e9c4f";
	std::string facebookAppSecret = "c3f8a0e5d1b7294c6e0a8f3b5d9c1e72";
};

#endif
