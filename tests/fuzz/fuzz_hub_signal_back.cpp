// Any bytes as a followed link of the message composer's friends page, read against an answer
// address (the input's first line, when it has one).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Hub/TandryHubSignalBack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 14))
		return 0;
	const std::string input(reinterpret_cast<const char*>(data), size);
	const std::size_t split = input.find('\n');
	const std::string base = split == std::string::npos ? "http://s.example/tandry/signal-back" : input.substr(0, split);
	const std::string link = split == std::string::npos ? input : input.substr(split + 1);

	const tandry::SSignalBack answer = tandry::readSignalBack(link, base);
	switch (answer.kind)
	{
	case tandry::ESB_CLOSE:
		if (link.size() != base.size() || !answer.name.empty() || !answer.id.empty())
			__builtin_trap();
		break;
	case tandry::ESB_ANSWER:
	{
		// Both come out of the link, the name before the id, which runs to the link's end.
		if (answer.name.empty() || answer.id.empty() || answer.name.size() + answer.id.size() >= link.size())
			__builtin_trap();
		const std::size_t id = link.size() - answer.id.size();
		if (link.compare(id, std::string::npos, answer.id) != 0 || link.compare(id - 8, 8, "user_id=") != 0)
			__builtin_trap();
		if (link.find("user_name=" + answer.name) == std::string::npos)
			__builtin_trap();
		break;
	}
	case tandry::ESB_OTHER:
		if (!answer.name.empty() || !answer.id.empty())
			__builtin_trap();
		break;
	default:
		__builtin_trap();
	}
	return 0;
}
