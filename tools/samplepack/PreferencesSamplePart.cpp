// The sample preferences file samples/french/Kestrane2.preferences beside the pack: tagged fields
// (int32 tag, int32 length, payload) with tags -1 and 0 to 8, written from the file's table.
#include <cstdint>
#include <string>

#include "CPackCollector.h"
#include "PackParts.h"

// Named after the file: the pack's sources share unity batches.
namespace preferencessamplepart
{
constexpr const char* kPreferencesSamplePartName = "preferences sample";

void put32(std::string& out, std::int32_t value)
{
	const std::uint32_t v = static_cast<std::uint32_t>(value);
	for (int shift = 0; shift < 32; shift += 8)
		out += static_cast<char>((v >> shift) & 0xFF);
}

void intField(std::string& out, std::int32_t tag, std::int32_t value)
{
	put32(out, tag);
	put32(out, 4);
	put32(out, value);
}
} // namespace preferencessamplepart

std::string frenchPreferencesSample()
{
	namespace ps = preferencessamplepart;
	std::string out;
	ps::intField(out, -1, 0x01010530); // version
	ps::intField(out, 0, 0x800000);    // steering: tilt
	ps::intField(out, 1, 0xC004);      // throttle: set A (tilt shows it as 0x300008)
	ps::intField(out, 2, 1);           // French
	ps::intField(out, 3, 0);           // tutorials off
	ps::intField(out, 4, 55);          // effects volume
	ps::intField(out, 5, 80);          // cinematic volume
	ps::intField(out, 6, 30);          // music volume
	std::string playlist = "KESTRANE_NONE";
	playlist.resize(128, '\0');
	ps::put32(out, 7);
	ps::put32(out, 128);
	out += playlist;
	ps::intField(out, 8, 2); // orientation: automatic
	return out;
}

bool addPreferencesSamplePart(SPackParts& parts)
{
	return parts.Pack.addDataFile("samples/french/Kestrane2.preferences", frenchPreferencesSample(),
								  preferencessamplepart::kPreferencesSamplePartName, false);
}
