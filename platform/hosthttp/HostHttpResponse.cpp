/*
 * Searches the header lines in order; an absent header and one with an empty value give the same
 * result.
 */
#include "hosthttp/HostHttpResponse.h"

#include <strings.h>

namespace host
{

std::string SHostHttpResponse::header(const std::string& name) const
{
	for (const auto& line : headers)
		if (strcasecmp(line.first.c_str(), name.c_str()) == 0)
			return line.second;
	return std::string();
}

} // namespace host
