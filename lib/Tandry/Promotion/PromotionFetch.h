#ifndef TANDRY_PROMOTION_PROMOTIONFETCH_H
#define TANDRY_PROMOTION_PROMOTIONFETCH_H

#include <cstddef>
#include <string>

#include "Promotion/STandryPromotionSettings.h"
#include "hosthttp/HostHttpResponse.h"

//! The promotion's one road to the network: requests go only to the configured hosts, over https,
//! or over http to the loopback address 127.0.0.1 (the tests' server); answers past a size cap
//! are refused. No address is logged, as they carry the device identifier.
namespace tandry::promotion
{

//! Seconds one request may take.
constexpr double kFetchSeconds = 30.0;

//! True when url is on one of the settings' three hosts and that host may be contacted.
bool isAllowedAddress(const STandryPromotionSettings& settings, const std::string& url);

//! Sends a GET (empty body) or a form POST to url; false without an answer, for an address that is
//! not allowed (status 0), or when the body is larger than cap (the status kept, no body).
bool fetch(const STandryPromotionSettings& settings, const std::string& url, const std::string& method,
	const std::string& body, std::size_t cap, host::SHostHttpResponse& response);

} // namespace tandry::promotion

#endif
