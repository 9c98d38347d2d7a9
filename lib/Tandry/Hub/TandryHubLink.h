#ifndef TANDRY_HUB_TANDRYHUBLINK_H
#define TANDRY_HUB_TANDRYHUBLINK_H

#include <string>
#include <utility>
#include <vector>

//! Fills the placeholders of a service page address ("VERSION", "FROM", "LANG", ... "AUTOLOGIN").
//! The address is read once from left to right and each placeholder met is replaced by its value,
//! escaped as one query value; the text put in is never read again, so a value that holds another
//! placeholder's name (a user called "PASSWORD") stays as it is, and a value with '&', '=', '#' or
//! a space cannot add fields or break the address.
class TandryHubLink
{
public:
	//! A placeholder and the value that replaces it; where two could start at one place, the one
	//! listed first is taken.
	typedef std::vector<std::pair<std::string, std::string>> SValues;

	//! The page templates' query.
	static const char* const kQueryTemplate;

	//! The address with every placeholder replaced.
	static std::string fill(const std::string& address, const SValues& values);
};

#endif
