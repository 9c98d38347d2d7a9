// Any bytes as "./menu.english", loaded by the string manager from a data folder in a fresh temporary
// folder; every text of the group is read, and each must be a terminated text within the limit.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzDataFolder.h"

#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("menu.english");
	static const std::uint8_t about[] = {1, 0, 1, 0, 'a'};
	static const bool aboutWritten = folder.writeOther("about.english", about, sizeof(about));
	if (!aboutWritten || size > (1u << 18) || !folder.write(data, size))
		return 0;

	StringManager strings;
	strings.loadLanguage(ELANG_ENGLISH);
	if (!strings.setLanguage(ELANG_ENGLISH))
		__builtin_trap();
	for (int index = 0; index < 0x1000; ++index)
	{
		const char* text = strings.getString(0x1000 | index);
		if (text == nullptr || std::strlen(text) > StringManager::kMaxTextBytes)
			__builtin_trap();
	}
	return 0;
}
