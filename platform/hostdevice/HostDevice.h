#ifndef PLATFORM_HOSTDEVICE_HOSTDEVICE_H
#define PLATFORM_HOSTDEVICE_HOSTDEVICE_H

#include <cstddef>
#include <string>

namespace host
{

//! The device facts the online views put into service addresses (the phone's device, locale and
//! system-control queries). Every value is a setting of the platform bridge (HostBridge), which a
//! test or the host's options set; the unique identifier is a fixed setting, never read from this
//! machine. Main thread.
class HostDevice
{
public:
	//! The system version ("4.2").
	static std::string systemVersion();
	//! The device's unique identifier: the fixed setting.
	static std::string uniqueIdentifier();
	//! The country code of the current locale ("US").
	static std::string currentLocaleCountry();

	//! A system-control value by name, as the platform's query answers it: with a null value, size
	//! is set to the bytes the text needs (with its terminating zero); with a buffer, the text is
	//! copied when it fits in *size bytes. 0 on success, -1 for an unknown name or a small buffer.
	//! "hw.machine" is the device model.
	static int sysctlByName(const char* name, void* value, std::size_t* size);
};

} // namespace host

#endif
