/*
 * Answers device queries from the bridge's current settings, read afresh on each call.
 */
#include "hostdevice/HostDevice.h"

#include <cstring>

#include "bridge/HostBridge.h"

namespace host
{

std::string HostDevice::systemVersion() { return HostBridge::Get().systemVersion; }

std::string HostDevice::uniqueIdentifier() { return HostBridge::Get().deviceIdentifier; }

std::string HostDevice::currentLocaleCountry() { return HostBridge::Get().localeCountry; }

int HostDevice::sysctlByName(const char* name, void* value, std::size_t* size)
{
	if (name == nullptr || size == nullptr || std::strcmp(name, "hw.machine") != 0)
		return -1;
	const std::string& model = HostBridge::Get().deviceModel;
	// The terminating zero counts, so a model of seven characters needs 8 bytes; a buffer of 7 is
	// refused with *size and the buffer left as they were.
	const std::size_t needed = model.size() + 1;
	if (value == nullptr)
	{
		*size = needed;
		return 0;
	}
	if (*size < needed)
		return -1;
	std::memcpy(value, model.c_str(), needed);
	*size = needed;
	return 0;
}

} // namespace host
