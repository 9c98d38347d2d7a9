#ifndef PLATFORM_HOSTHTTP_HOSTURL_H
#define PLATFORM_HOSTHTTP_HOSTURL_H

#include <string>

namespace host
{

//! An absolute address split into its parts: scheme and host in lower case, the port (the
//! scheme's own when none is written: 80 for http, 443 for https, 0 for others), and the target (path, query and fragment, "/" at least).
class HostUrl
{
public:
	std::string scheme;
	std::string host;
	int port = 0;
	std::string target;

	//! Splits an absolute "scheme://[user@]host[:port][target]" address; false for anything else
	//! (no scheme, empty host, a written port outside 1 to 65535, spaces or control characters).
	static bool parse(const std::string& text, HostUrl& out);

	//! "scheme://host:port", by which two addresses are of the same site.
	std::string origin() const;
	//! The target without query and fragment.
	std::string path() const;

	//! True when both addresses parse and have the same origin.
	static bool sameOrigin(const std::string& a, const std::string& b);

	//! Reference read against base as a browser reads a link: absolute, "//host...", "/path",
	//! "?query", "#fragment" or a path relative to base's folder; empty when base is not absolute
	//! and reference is not either.
	static std::string resolve(const std::string& base, const std::string& reference);

	//! path without its "." and ".." segments, as a browser reads a link; ".." never climbs above
	//! the root.
	static std::string removeDotSegments(const std::string& path);

	//! The address up to its query or fragment, for logs (a query may hold a secret).
	static std::string withoutQuery(const std::string& text);

	//! value made safe as one query value: every byte other than letters, digits and "-._~," is
	//! written as %XX, so it cannot end the value, start another field or break the address.
	static std::string escapeQueryValue(const std::string& value);
};

} // namespace host

#endif
