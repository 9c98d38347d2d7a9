#ifndef TANDRY_PROMOTION_STANDRYPROMOTIONSETTINGS_H
#define TANDRY_PROMOTION_STANDRYPROMOTIONSETTINGS_H

#include <string>

//! Where the promotion page talks to: the promotion service (update requests, page-design
//! resources and the start-up report), the resource host (game descriptions and pictures), the
//! reachability host (the page test loads its home page), each as "scheme://host[:port]" without a
//! final '/'; the maker's redirect prefix that closes the page, the two store prefixes whose links
//! go to the system, and the game's product code. The defaults name hosts that never resolve, so
//! nothing is contacted until a host sets real ones. Only https hosts are used, and the loopback
//! address 127.0.0.1 over http (the tests' server).
struct STandryPromotionSettings
{
	std::string serviceHost = "https://promo.kestrane.example";
	std::string resourceHost = "https://res.kestrane.example";
	std::string reachabilityHost = "https://www.reach.example";
	std::string redirectPrefix = "https://promo.kestrane.example/redir";
	std::string storePrefix1 = "https://apps.store.example/";
	std::string storePrefix2 = "https://itunes.store.example/";
	std::string productCode = "KSTR";
};

#endif
