#include "TandryManager/client/KynoPlayerConfig.h"

#include <cstring>

#include "TandryManager/client/KYApiStrings.h"

namespace tandry
{

namespace
{
std::string withoutLeadingSpaces(const std::string& text, std::size_t limit)
{
	std::size_t start = 0;
	while (start < text.size() && text[start] == ' ')
		++start;
	return text.substr(start, limit);
}

void applyConfigLine(KynoPlayerConfig& config, const std::string& line)
{
	const std::size_t colon = line.find(':');
	const std::string key = withoutLeadingSpaces(line.substr(0, colon).substr(0, KynoPlayerConfig::kKeyLength), std::string::npos);
	const std::string value = colon == std::string::npos
								  ? std::string()
								  : withoutLeadingSpaces(line.substr(colon + 1).substr(0, KynoPlayerConfig::kValueLength), std::string::npos);
	if (key == "VRN")
	{
		config.hasVRN = true;
		config.vrn = KY_API_ATOI(value.c_str());
	}
	else if (key == "KynoplayerURL")
	{
		config.hasURL = true;
		config.url = value;
		// scheme://host/path: the host is the third '/'-separated field.
		std::size_t hostStart = 0;
		for (int slashes = 0; slashes < 2 && hostStart != std::string::npos; ++slashes)
		{
			hostStart = value.find('/', hostStart);
			if (hostStart != std::string::npos)
				++hostStart;
		}
		if (hostStart == std::string::npos)
		{
			config.host.clear();
			config.path.clear();
			return;
		}
		const std::size_t hostEnd = value.find('/', hostStart);
		config.host = value.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
		config.path = hostEnd == std::string::npos ? std::string() : value.substr(hostEnd);
	}
	else if (key == "KYPHPVerNo")
	{
		config.hasPHPVersion = true;
		config.phpVersion = value;
	}
	else if (key == "GameVer")
	{
		config.hasGameVersion = true;
		config.gameVersion = value;
	}
}

std::string withoutLineEnd(std::string line)
{
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	return line;
}
} // namespace

KynoPlayerConfig KynoPlayerConfig::Parse(const char* bytes, int length)
{
	KynoPlayerConfig config;
	if (bytes == nullptr || length <= 0)
		return config;
	const std::string text(bytes, strnlen(bytes, static_cast<std::size_t>(length)));
	std::size_t start = 0;
	for (bool first = true; start <= text.size(); first = false)
	{
		const std::size_t end = text.find('\n', start);
		const std::size_t next = end == std::string::npos ? text.size() + 1 : end + 1;
		std::string line = withoutLineEnd(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
		if (first && line.empty())
			line = text.substr(0, text.find('\r'));
		if (line.empty())
			break;
		applyConfigLine(config, line);
		start = next;
	}
	return config;
}

} // namespace tandry
