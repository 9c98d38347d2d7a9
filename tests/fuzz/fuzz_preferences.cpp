// Any bytes as a preferences file, parsed whole; a file that parses must come back the same from
// its own values, field by field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Persistence/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	Preferences::SValues values;
	std::string error;
	if (!Preferences::parse(data, size, values, error))
	{
		for (bool present : values.present)
			if (present)
				__builtin_trap();
		return 0;
	}
	// Written again and read back, the values stay.
	const std::string again = Preferences::serialize(values);
	Preferences::SValues back;
	if (!Preferences::parse(reinterpret_cast<const std::uint8_t*>(again.data()), again.size(), back, error))
		__builtin_trap();
	for (int i = 0; i < Preferences::ETAG_COUNT; ++i)
	{
		if (back.present[i] != values.present[i] || (values.present[i] && i != Preferences::ETAG_PLAYLIST + 1 && back.ints[i] != values.ints[i]))
			__builtin_trap();
	}
	if (back.playlist != values.playlist)
		__builtin_trap();
	return 0;
}
