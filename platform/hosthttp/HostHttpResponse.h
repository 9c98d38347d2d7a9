#ifndef PLATFORM_HOSTHTTP_HOSTHTTPRESPONSE_H
#define PLATFORM_HOSTHTTP_HOSTHTTPRESPONSE_H

#include <string>
#include <utility>
#include <vector>

namespace host
{

//! An HTTP answer: status code, header lines (names as sent), body; or the reason no answer came.
struct SHostHttpResponse
{
	int status = 0;
	std::vector<std::pair<std::string, std::string>> headers;
	std::string body;
	//! Empty when an answer was read.
	std::string error;

	//! The first header of that name, compared ignoring case; empty when absent.
	std::string header(const std::string& name) const;
};

} // namespace host

#endif
