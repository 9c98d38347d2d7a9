#ifndef TANDRY_HUB_TANDRYHUBSIGNALBACK_H
#define TANDRY_HUB_TANDRYHUBSIGNALBACK_H

#include <string>

namespace tandry
{

//! What a followed link of the service's friends page means to the message composer.
enum E_SIGNAL_BACK
{
	ESB_CLOSE,    // the bare answer address: close the page, add no one
	ESB_ANSWER,   // a chosen player: name and id
	ESB_OTHER     // neither form: ignored
};

struct SSignalBack
{
	E_SIGNAL_BACK kind = ESB_OTHER;
	std::string name;
	std::string id;
};

//! Reads a followed link against the answer address ("…/tandry/signal-back"). The link equal to
//! it, ignoring case, closes. An answer starts with it (ignoring case) and then holds
//! "user_name=" with the name, one separator, and "user_id=" with the id up to the end; both are
//! taken as they stand. A link without them in that order, or with an empty name or id, is
//! neither form.
SSignalBack readSignalBack(const std::string& link, const std::string& answerAddress);

} // namespace tandry

#endif
