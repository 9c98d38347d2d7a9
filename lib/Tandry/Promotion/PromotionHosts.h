#ifndef TANDRY_PROMOTION_PROMOTIONHOSTS_H
#define TANDRY_PROMOTION_PROMOTIONHOSTS_H

#include <string>

#include "Promotion/STandryPromotionSettings.h"

namespace tandry::promotion
{

//! The settings for a promotion served from one base "scheme://host[:port]" (a final '/' is
//! dropped): the service, resource and reachability hosts are the base, the redirect prefix is
//! base + "/redir", the store prefixes base + "/store1/" and base + "/store2/"; the product code
//! stays the default. False, with settings untouched, for an empty base or one that is not an
//! http or https address with a host.
bool settingsForBase(const std::string& base, STandryPromotionSettings& settings);

} // namespace tandry::promotion

#endif
