// Any bytes as a whole script bank through the loader's steps: counts, opcode peeks, factories and
// records, ending cleanly wherever the bytes stop making sense.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scripts/support/MemoryGameFile.h"
#include "game/scripts/support/TestBankLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	MemoryGameFile file(std::string(reinterpret_cast<const char*>(data), size));
	STestBank bank;
	loadTestBank(file, "fuzz_script_bank", bank);
	return 0;
}
