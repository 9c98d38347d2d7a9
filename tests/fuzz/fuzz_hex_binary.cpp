// Any text as the hexadecimal form of a binary attribute, decoded into a buffer of exactly the
// size asked for, directly and through the binary attribute; bytes written as text decode back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lumora/io/AttributeText.h"
#include "lumora/io/attributes/CBinaryAttribute.h"

using namespace lumora;
using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 16))
		return 0;
	// The first byte is the room in the target; the rest is the text, and also raw bytes.
	const std::int32_t room = data[0];
	const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

	// Exactly room bytes (one byte when none, so the vector owns a block to overrun).
	std::vector<std::uint8_t> out(std::size_t(room ? room : 1), 0xAA);
	hexToBytes(core::stringc(text.c_str()), out.data(), room);
	hexToBytes(core::stringc(text.c_str()), out.data(), -room);

	CBinaryAttribute* binary = new CBinaryAttribute("fuzz", nullptr, 0, false);
	binary->setString(text.c_str());
	binary->getBinary(out.data(), room);
	binary->getInt();
	binary->getFloat();

	// Raw bytes to text and back.
	std::vector<std::uint8_t> raw(data + 1, data + size);
	const core::stringc hex = bytesToHex(raw.data(), std::int32_t(raw.size()));
	if (hex.size() != raw.size() * 2)
		__builtin_trap();
	std::vector<std::uint8_t> back(raw.size() + 1);
	hexToBytes(hex, back.data(), std::int32_t(raw.size()));
	if (!raw.empty() && std::memcmp(back.data(), raw.data(), raw.size()) != 0)
		__builtin_trap();
	binary->setBinary(raw.data(), std::int32_t(raw.size()));
	binary->getBinary(back.data(), std::int32_t(raw.size()));
	if (!raw.empty() && std::memcmp(back.data(), raw.data(), raw.size()) != 0)
		__builtin_trap();
	binary->drop();
	return 0;
}
