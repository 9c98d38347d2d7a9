// Any bytes as a request address the hub's filter sees (and the service base it is read against),
// and as the values put into a page address.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Hub/TandryHubCommands.h"
#include "Hub/TandryHubLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 14))
		return 0;
	const std::string input(reinterpret_cast<const char*>(data), size);
	const std::size_t split = input.find('\n');
	const std::string base = split == std::string::npos ? "http://s.example" : input.substr(0, split);
	const std::string address = split == std::string::npos ? input : input.substr(split + 1);

	const TandryHubCommands::E_COMMAND command = TandryHubCommands::classify(address, base);
	if (command < TandryHubCommands::EC_NONE || command >= TandryHubCommands::EC_COUNT)
		__builtin_trap();
	const TandryHubCommands::SMarkers markers = TandryHubCommands::readMarkers(address);
	if (markers.transition != -1 && markers.transition != 0 && markers.transition != 2)
		__builtin_trap();
	if (markers.pagesToRemove < -1)
		__builtin_trap();
	TandryHubCommands::mayCommand(address, base);

	// Whatever the values hold, the filled address keeps the template's fields: one '&' and two '='.
	const TandryHubLink::SValues values = {{"USER_NAME", base}, {"PASSWORD", address}};
	const std::string filled = TandryHubLink::fill("u=USER_NAME&p=PASSWORD", values);
	std::size_t ampersands = 0;
	std::size_t equals = 0;
	for (char c : filled)
	{
		ampersands += c == '&' ? 1 : 0;
		equals += c == '=' ? 1 : 0;
		if (c == '#' || c == ' ' || static_cast<unsigned char>(c) < 0x20)
			__builtin_trap();
	}
	if (ampersands != 1 || equals != 2)
		__builtin_trap();
	return 0;
}
