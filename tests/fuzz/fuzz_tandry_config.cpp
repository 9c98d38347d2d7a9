// Any bytes as the online client's configuration file "oconf.bar".
#include <cstddef>
#include <cstdint>
#include <string>

#include "TandryManager/client/KynoPlayerConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	const tandry::KynoPlayerConfig config =
		tandry::KynoPlayerConfig::Parse(reinterpret_cast<const char*>(data), static_cast<int>(size));
	// Values are cut to their limit, and the host and path are parts of the URL.
	if (config.url.size() > tandry::KynoPlayerConfig::kValueLength || config.phpVersion.size() > tandry::KynoPlayerConfig::kValueLength ||
		config.gameVersion.size() > tandry::KynoPlayerConfig::kValueLength)
		__builtin_trap();
	if (config.url.find(config.host) == std::string::npos || config.url.find(config.path) == std::string::npos)
		__builtin_trap();
	return 0;
}
