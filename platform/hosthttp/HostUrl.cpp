#include "hosthttp/HostUrl.h"

#include <cctype>
#include <cstdlib>

#include "host/HostText.h"

// GCC 12 reports -Wrestrict inside the std::string copies inlined here (its bug 105329: an
// overlap of 2^63 bytes that cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace host
{
namespace
{
bool validSchemeChar(char c, bool first)
{
	const unsigned char u = static_cast<unsigned char>(c);
	if (std::isalpha(u))
		return true;
	return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

int defaultPort(const std::string& scheme)
{
	if (scheme == "http")
		return 80;
	if (scheme == "https")
		return 443;
	return 0;
}

// The authority as written in an address that parses ("host:port", without a user).
std::string authorityOf(const std::string& text)
{
	const std::size_t start = text.find("://") + 3;
	std::size_t end = text.find_first_of("/?#", start);
	if (end == std::string::npos)
		end = text.size();
	std::string authority = text.substr(start, end - start);
	const std::size_t at = authority.rfind('@');
	return at == std::string::npos ? authority : authority.substr(at + 1);
}

} // namespace

std::string HostUrl::removeDotSegments(const std::string& path)
{
	std::string out;
	std::size_t i = 0;
	while (i < path.size())
	{
		std::size_t end = path.find('/', i + 1);
		if (end == std::string::npos)
			end = path.size();
		const std::string segment = path.substr(i, end - i);
		if (segment == "/." || segment == "/.." )
		{
			if (segment == "/..")
			{
				const std::size_t cut = out.rfind('/');
				out.resize(cut == std::string::npos ? 0 : cut);
			}
			if (end == path.size())
				out += "/";
		}
		else
		{
			out += segment;
		}
		i = end;
	}
	return out.empty() ? "/" : out;
}
bool HostUrl::parse(const std::string& text, HostUrl& out)
{
	for (char c : text)
		if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
			return false;
	const std::size_t colon = text.find("://");
	if (colon == std::string::npos || colon == 0)
		return false;
	for (std::size_t i = 0; i < colon; ++i)
		if (!validSchemeChar(text[i], i == 0))
			return false;
	HostUrl url;
	url.scheme = lowerAscii(text.substr(0, colon));
	const std::size_t authorityStart = colon + 3;
	std::size_t authorityEnd = text.find_first_of("/?#", authorityStart);
	if (authorityEnd == std::string::npos)
		authorityEnd = text.size();
	std::string authority = text.substr(authorityStart, authorityEnd - authorityStart);
	const std::size_t at = authority.rfind('@');
	if (at != std::string::npos)
		authority.erase(0, at + 1);
	std::string portText;
	if (!authority.empty() && authority[0] == '[')
	{
		const std::size_t close = authority.find(']');
		if (close == std::string::npos)
			return false;
		url.host = lowerAscii(authority.substr(0, close + 1));
		if (close + 1 < authority.size())
		{
			if (authority[close + 1] != ':')
				return false;
			portText = authority.substr(close + 2);
		}
	}
	else
	{
		const std::size_t portColon = authority.find(':');
		url.host = lowerAscii(authority.substr(0, portColon));
		if (portColon != std::string::npos)
			portText = authority.substr(portColon + 1);
	}
	if (url.host.empty())
		return false;
	url.port = defaultPort(url.scheme);
	if (!portText.empty())
	{
		if (portText.size() > 5)
			return false;
		for (char c : portText)
			if (!std::isdigit(static_cast<unsigned char>(c)))
				return false;
		url.port = std::atoi(portText.c_str());
		if (url.port < 1 || url.port > 65535)
			return false;
	}
	url.target = text.substr(authorityEnd);
	if (url.target.empty() || url.target[0] != '/')
		url.target.insert(0, "/");
	out = url;
	return true;
}

std::string HostUrl::origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::string HostUrl::path() const { return target.substr(0, target.find_first_of("?#")); }

bool HostUrl::sameOrigin(const std::string& a, const std::string& b)
{
	HostUrl first;
	HostUrl second;
	return parse(a, first) && parse(b, second) && first.origin() == second.origin();
}

std::string HostUrl::resolve(const std::string& base, const std::string& reference)
{
	HostUrl absolute;
	if (parse(reference, absolute))
		return reference;
	HostUrl from;
	if (!parse(base, from))
		return std::string();
	const std::string site = from.scheme + "://" + authorityOf(base);
	if (reference.rfind("//", 0) == 0)
		return from.scheme + ":" + reference;
	if (reference.empty())
		return base.substr(0, base.find('#'));
	if (reference[0] == '#')
		return base.substr(0, base.find('#')) + reference;
	if (reference[0] == '?')
		return site + from.path() + reference;
	if (reference[0] == '/')
	{
		const std::size_t tail = reference.find_first_of("?#");
		return site + removeDotSegments(reference.substr(0, tail)) + (tail == std::string::npos ? "" : reference.substr(tail));
	}
	const std::string folder = from.path().substr(0, from.path().rfind('/') + 1);
	const std::size_t tail = reference.find_first_of("?#");
	return site + removeDotSegments(folder + reference.substr(0, tail)) + (tail == std::string::npos ? "" : reference.substr(tail));
}

std::string HostUrl::withoutQuery(const std::string& text) { return text.substr(0, text.find_first_of("?#")); }

std::string HostUrl::escapeQueryValue(const std::string& value) { return percentEncodeAllBut(value, "-._~,"); }

} // namespace host

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
