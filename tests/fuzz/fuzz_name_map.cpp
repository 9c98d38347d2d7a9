// Any bytes as a scrambled file-name map, once scrambled with the key (so the marker check is
// passed often) and once as they are; then names are looked up through the loaded map.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brix/FileStream.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/CObfuscationRule.h"

using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 20))
		return 0;
	const unsigned char key = CObfuscationRule::DefaultKey;
	std::vector<unsigned char> text(data, data + size);
	const std::size_t marker = CObfuscationRule::EndMarkerSize;
	text.insert(text.end(), CObfuscationRule::EndMarker, CObfuscationRule::EndMarker + marker);
	CObfuscationRule::scrambleMap(text.data(), text.size(), key);
	CBrixFileSystem::loadObfuscationFileMap(text.data(), text.size(), key, "", "fuzz");

	std::vector<unsigned char> raw(data, data + size);
	CBrixFileSystem::loadObfuscationFileMap(raw.data(), raw.size(), key, "p/", "fuzz");

	// Stored names never leave the data folder, so a look-up can only open inside it.
	const char* names[] = {"a", "./a", "x", ""};
	for (const char* name : names)
	{
		bool mapped = false;
		delete CBrixFileSystem::open(name, brix::ios::in | brix::ios::rootData, &mapped);
	}
	CBrixFileSystem::resetFileNameMap();

	unsigned char head[8];
	std::memcpy(head, data, size < sizeof(head) ? size : sizeof(head));
	CObfuscationRule::unscrambleHead(head, (long long)(size < sizeof(head) ? size : sizeof(head)), 0);
	return 0;
}
