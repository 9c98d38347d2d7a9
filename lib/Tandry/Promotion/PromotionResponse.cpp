#include "Promotion/PromotionResponse.h"

#include <utility>

#include "TandryManager/client/KYDebugOut.h"
#include "hosthttp/HostUrl.h"

namespace tandry::promotion
{

const char* const E_PROMOTION_LIST_NAMES[] = {"resources", "pages", "paid games", "free games", nullptr};

namespace
{
bool startsAt(const std::string& text, std::size_t pos, const char* key)
{
	const std::size_t length = std::char_traits<char>::length(key);
	return pos + length <= text.size() && text.compare(pos, length, key) == 0;
}

//! Moves pos to the end of a link value: the next '&', a quote, markup or white space (so a value
//! without its '&' never swallows the page after it), or the end.
std::size_t valueEnd(const std::string& text, std::size_t pos)
{
	while (pos < text.size() && std::char_traits<char>::find("&\"'<> \t\r\n", 9, text[pos]) == nullptr)
		++pos;
	return pos;
}

bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string percentEncode(const std::string& name)
{
	static const char* const digits = "0123456789ABCDEF";
	std::string out;
	for (const unsigned char c : name)
	{
		if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
			out += static_cast<char>(c);
		else
		{
			out += '%';
			out += digits[c >> 4];
			out += digits[c & 15];
		}
	}
	return out;
}

//! Fills a template in one pass, trying the keys in their order at each position, so a value
//! that happens to hold a later key is never filled again.
std::string fillTemplate(const std::string& pattern, const std::vector<std::pair<const char*, std::string>>& keys)
{
	std::string out;
	std::size_t i = 0;
	while (i < pattern.size())
	{
		bool filled = false;
		for (const auto& key : keys)
		{
			if (startsAt(pattern, i, key.first))
			{
				out += key.second;
				i += std::char_traits<char>::length(key.first);
				filled = true;
				break;
			}
		}
		if (!filled)
			out += pattern[i++];
	}
	return out;
}

std::string q(const std::string& value) { return host::HostUrl::escapeQueryValue(value); }
} // namespace

bool isUtf8(const std::string& text)
{
	std::size_t i = 0;
	const std::size_t n = text.size();
	while (i < n)
	{
		const unsigned char c = static_cast<unsigned char>(text[i]);
		if (c < 0x80)
		{
			++i;
			continue;
		}
		std::size_t extra = 0;
		unsigned int value = 0;
		if (c >= 0xC2 && c <= 0xDF)
		{
			extra = 1;
			value = c & 0x1F;
		}
		else if (c >= 0xE0 && c <= 0xEF)
		{
			extra = 2;
			value = c & 0x0F;
		}
		else if (c >= 0xF0 && c <= 0xF4)
		{
			extra = 3;
			value = c & 0x07;
		}
		else
			return false;
		if (i + extra >= n)
			return false;
		for (std::size_t k = 1; k <= extra; ++k)
		{
			const unsigned char d = static_cast<unsigned char>(text[i + k]);
			if ((d & 0xC0) != 0x80)
				return false;
			value = (value << 6) | (d & 0x3F);
		}
		if ((extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000) || value > 0x10FFFF ||
			(value >= 0xD800 && value <= 0xDFFF))
			return false;
		i += extra + 1;
	}
	return true;
}

bool isPlainFileName(const std::string& name)
{
	if (name.empty() || name.size() > kNameBytes || name[0] == '.' || name.find("..") != std::string::npos)
		return false;
	for (const unsigned char c : name)
		if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
			return false;
	return isUtf8(name);
}

bool isGameCode(const std::string& code)
{
	if (code.empty() || code.size() > kCodeChars)
		return false;
	for (const unsigned char c : code)
		if (!isAsciiAlnum(c))
			return false;
	return true;
}

std::size_t readList(const std::string& text, std::size_t pos, char sep, E_PROMOTION_LIST kind,
	std::vector<std::string>& entries)
{
	entries.clear();
	const std::size_t n = text.size();
	std::size_t p = pos < n ? pos : n;
	bool full = false;
	while (p < n && text[p] != '\n')
	{
		if (text[p] != sep || p + 1 >= n || text[p + 1] != sep)
		{
			++p;
			continue;
		}
		if (p + 3 < n && text[p + 2] == sep && text[p + 3] == sep)
		{
			p += 3;
			break;
		}
		const std::size_t start = p + 2;
		std::size_t end = start;
		while (end < n && text[end] != sep && text[end] != '\n')
			++end;
		p = end;
		if (entries.size() >= kListEntries)
		{
			if (!full)
				KY_DEBUG_OUT("[promotion] the %s list holds more than 1024 entries; the rest are refused\n",
					E_PROMOTION_LIST_NAMES[kind]);
			full = true;
			continue;
		}
		std::string entry = text.substr(start, end - start);
		const bool code = kind == EPL_PAID || kind == EPL_FREE;
		if (!entry.empty() && !(code ? isGameCode(entry) : isPlainFileName(entry)))
		{
			KY_DEBUG_OUT("[promotion] entry %d of the %s list is refused (not a plain %s)\n", static_cast<int>(entries.size()),
				E_PROMOTION_LIST_NAMES[kind], code ? "game code" : "file name");
			entry.clear();
		}
		entries.push_back(std::move(entry));
	}
	while (p < n && (text[p] == '\n' || text[p] == '\r'))
		++p;
	return p;
}

void readGameLists(const std::string& text, bool pageListFromStart, SPromotionLists& lists)
{
	std::size_t pos = pageListFromStart ? 0 : text.find(';');
	if (pos == std::string::npos)
		pos = text.size();
	pos = readList(text, pos, ';', EPL_PAGES, lists.pages);
	pos = readList(text, pos, '#', EPL_PAID, lists.paid);
	readList(text, pos, '?', EPL_FREE, lists.free);
}

bool readAnswerVersion(const std::string& answer, std::string& version, std::vector<std::string>& resources)
{
	version.clear();
	resources.clear();
	if (answer.empty() || answer[0] == ';')
		return false;
	std::size_t lineEnd = answer.find('\n');
	if (lineEnd == std::string::npos)
		lineEnd = answer.size();
	std::string line = answer.substr(0, lineEnd);
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	bool plain = !line.empty() && line.size() <= kVersionLineChars && isUtf8(line);
	for (const unsigned char c : line)
		if (c < 0x20 || c == 0x7F)
			plain = false;
	if (!plain)
	{
		KY_DEBUG_OUT("[promotion] the answer's version line is refused\n");
		return false;
	}
	version = line;
	const std::size_t caret = answer.find('^', lineEnd);
	if (caret != std::string::npos)
		readList(answer, caret, '^', EPL_RESOURCES, resources);
	return true;
}

bool readBundleVersion(const std::string& text, std::string& version)
{
	version.clear();
	const std::size_t equals = text.rfind('=');
	if (equals == std::string::npos)
		return false;
	std::size_t end = equals + 1;
	while (end < text.size() && text[end] != '\n' && text[end] != '\r')
		++end;
	if (end - equals - 1 > kBundleVersionChars || end == equals + 1)
	{
		KY_DEBUG_OUT("[promotion] the bundle's version is refused\n");
		return false;
	}
	version = text.substr(equals + 1, end - equals - 1);
	for (const unsigned char c : version)
		if (c < 0x20 || c == 0x7F)
		{
			version.clear();
			return false;
		}
	return true;
}

std::vector<std::string> cutPages(const std::string& text)
{
	std::vector<std::string> cuts;
	const std::string separator = kPageSeparator;
	std::size_t start = 0;
	for (;;)
	{
		const std::size_t found = text.find(separator, start);
		if (found == std::string::npos)
			break;
		cuts.push_back(text.substr(start, found - start));
		start = found + separator.size();
	}
	cuts.push_back(text.substr(start));
	return cuts;
}

std::string bundleList(const std::vector<std::string>& paid, const std::vector<std::string>& free)
{
	std::string out;
	if (!paid.empty())
	{
		out += paid[0] + ",";
		for (std::size_t i = 1; i + 1 < paid.size(); ++i)
			out += paid[i] + ",";
	}
	if (free.size() > 1)
		out += ",";
	for (std::size_t i = 0; i + 1 < free.size(); ++i)
	{
		if (i > 0)
			out += ",";
		out += free[i];
	}
	return out;
}

std::string updateUrl(const std::string& serviceHost, const SPromotionValues& values)
{
	static const std::string pattern = "/redir/iphone150.php?from=FROM&op=IPHO&country=COUNTRY&lg=LANG&udid=UDIDPHONE"
									   "&ver=VERSION&d=DEVICE&f=FIRMWARE&version=HTMLVER";
	return serviceHost + fillTemplate(pattern, {{"VERSION", kPromotionVersion},
												   {"FROM", q(values.productCode)},
												   {"LANG", q(values.language)},
												   {"COUNTRY", q(values.country)},
												   {"DEVICE", q(values.deviceModel)},
												   {"FIRMWARE", q(values.systemVersion)},
												   {"UDIDPHONE", q(values.udid)},
												   {"HTMLVER", q(values.htmlVersion)}});
}

std::string fillRedirectPage(const std::string& html, const SPromotionValues& values)
{
	return fillTemplate(html, {{"VERSION", kPromotionVersion},
								  {"FROM", q(values.productCode)},
								  {"LANG", q(values.language)},
								  {"COUNTRY", q(values.country)},
								  {"DEVICE", q(values.deviceModel)},
								  {"FIRMWARE", q(values.systemVersion)},
								  {"UDIDPHONE", q(values.udid)}});
}

bool isInstallDate(const std::string& date)
{
	static const char pattern[] = "dddd-dd-dd_dd:dd:dd";
	if (date.size() != sizeof(pattern) - 1)
		return false;
	for (std::size_t i = 0; i < date.size(); ++i)
	{
		const bool digit = date[i] >= '0' && date[i] <= '9';
		if (pattern[i] == 'd' ? !digit : date[i] != pattern[i])
			return false;
	}
	return true;
}

std::string reportUrl(const std::string& serviceHost, const SPromotionValues& values, const std::string& installDate,
	const std::string& gameVersion)
{
	static const std::string pattern = "/redir/iphoneloading.php?game=GAMECODE&country=CTRY&lg=LANGUAGE&ver=ZEBOVERSION"
									   "&d=IPHONE&f=FIRMWARE&udid=UDIDPHONE&date_r=INSTALLDATE&g_ver=GAMEVERSION";
	auto value = [](std::string text) {
		std::string kept;
		for (const char c : text)
			if (c != ' ')
				kept += c;
		return q(kept);
	};
	const std::string country = values.country.empty() ? std::string("XX") : values.country;
	std::string url = serviceHost + fillTemplate(pattern, {{"GAMECODE", value(values.productCode)},
															  {"CTRY", value(country)},
															  {"LANGUAGE", value(values.language)},
															  {"ZEBOVERSION", kPromotionVersion},
															  {"IPHONE", value(values.deviceModel)},
															  {"FIRMWARE", value(values.systemVersion)},
															  {"UDIDPHONE", value(values.udid)},
															  {"INSTALLDATE", isInstallDate(installDate) ? installDate : std::string()},
															  {"GAMEVERSION", value(gameVersion)}});
	std::string out;
	for (const char c : url)
		if (c != ' ')
			out += c;
	return out;
}

std::string resourceUrl(const std::string& serviceHost, const std::string& name)
{
	return serviceHost + "/redir/zebohtml_res/" + percentEncode(name);
}

std::string gameFileUrl(const std::string& resourceHost, const std::string& code, const std::string& language,
	const std::string& name, bool free)
{
	const std::string folder = free ? "/FREE/" : percentEncode(code) + "/" + percentEncode(language) + "/";
	return resourceHost + "/ZEBOPackages/RES/" + folder + percentEncode(name);
}

std::string substituteBundlePage(const std::string& text, const std::string& htmlFolder, const SPromotionValues& values)
{
	const std::size_t n = text.size();
	const std::size_t resLimit = n > 5 ? n - 5 : 0;
	const std::size_t linkLimit = n > 80 ? n - 80 : 0;
	const std::string udid = q(values.udid), code = q(values.productCode), country = q(values.country);
	const std::string model = q(values.deviceModel), firmware = q(values.systemVersion);
	std::string out;
	out.reserve(n * 2);
	std::size_t i = 0;
	while (i < n)
	{
		if (i < resLimit && startsAt(text, i, "RES/"))
			out += htmlFolder + "/";
		if (i < linkLimit && startsAt(text, i, "udid=T"))
		{
			out += "udid=";
			i = valueEnd(text, i + 5);
			out += udid + "&ver=" + kPromotionVersion;
		}
		if (i < linkLimit && startsAt(text, i, "from="))
		{
			out += "from=" + code;
			i = valueEnd(text, i + 5);
		}
		if (i < linkLimit && startsAt(text, i, "country="))
		{
			out += "country=" + country;
			i = valueEnd(text, i + 8);
		}
		const bool quoted = i > 0 && text[i - 1] == '"';
		if (i < linkLimit && !quoted && startsAt(text, i, "&d="))
		{
			out += "&d=" + model;
			i = valueEnd(text, i + 3);
		}
		if (i < linkLimit && !(i > 0 && text[i - 1] == '"') && startsAt(text, i, "&f="))
		{
			out += "&f=" + firmware;
			i += 3;
		}
		if (i < n)
			out += text[i++];
	}
	return out;
}

std::string rewriteAnswerPage(const std::string& text, const std::string& htmlFolder)
{
	const std::size_t n = text.size();
	const std::size_t limit = n > 5 ? n - 5 : 0;
	std::string out;
	out.reserve(n * 2);
	std::size_t i = 0;
	while (i < n)
	{
		if (i < limit && startsAt(text, i, "RE_/"))
		{
			out += htmlFolder + "/RES/";
			i += 4;
		}
		else
			out += text[i++];
	}
	return out;
}

void replaceAll(std::string& text, const std::string& key, const std::string& value)
{
	if (key.empty())
		return;
	std::size_t pos = 0;
	while ((pos = text.find(key, pos)) != std::string::npos)
	{
		text.replace(pos, key.size(), value);
		pos += value.size();
	}
}

} // namespace tandry::promotion
