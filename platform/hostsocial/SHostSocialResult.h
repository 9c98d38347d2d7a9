#ifndef PLATFORM_HOSTSOCIAL_SHOSTSOCIALRESULT_H
#define PLATFORM_HOSTSOCIAL_SHOSTSOCIALRESULT_H

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host
{

//! One answer of the social network's REST interface: a plain value ("1", a count), a list of
//! values (uids) or rows of named fields, of which a field may be null.
struct SHostSocialResult
{
	typedef std::map<std::string, std::optional<std::string>> Row;

	std::string value;
	std::vector<std::string> list;
	std::vector<Row> rows;
};

} // namespace host

#endif
