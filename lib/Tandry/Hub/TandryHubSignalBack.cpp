#include "Hub/TandryHubSignalBack.h"

#include <cctype>

namespace tandry
{

namespace
{
bool sameIgnoringCase(char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
	if (text.size() < prefix.size())
		return false;
	for (std::size_t i = 0; i < prefix.size(); ++i)
		if (!sameIgnoringCase(text[i], prefix[i]))
			return false;
	return true;
}
} // namespace

SSignalBack readSignalBack(const std::string& link, const std::string& answerAddress)
{
	SSignalBack answer;
	if (answerAddress.empty() || !startsWithIgnoringCase(link, answerAddress))
		return answer;
	if (link.size() == answerAddress.size())
	{
		answer.kind = ESB_CLOSE;
		return answer;
	}
	static const std::string kName = "user_name=";
	static const std::string kId = "user_id=";
	const std::size_t namePos = link.find(kName, answerAddress.size());
	if (namePos == std::string::npos)
		return answer;
	const std::size_t nameStart = namePos + kName.size();
	// The id's key comes after the name and its one separator.
	const std::size_t idPos = link.find(kId, nameStart);
	if (idPos == std::string::npos || idPos < nameStart + 2)
		return answer;
	const std::size_t idStart = idPos + kId.size();
	if (idStart >= link.size())
		return answer;
	answer.kind = ESB_ANSWER;
	answer.name = link.substr(nameStart, idPos - 1 - nameStart);
	answer.id = link.substr(idStart);
	return answer;
}

} // namespace tandry
