// Any bytes as a script bank for bankdump. A bank the reader takes prints as a description that
// writes the very same bytes again; one it refuses says where.
#include <cstdint>
#include <string>

#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptBankReader.h"
#include "fixtures/ScriptBankWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	using namespace script_bank;
	const std::string bytes(reinterpret_cast<const char*>(data), size);
	SBank bank;
	std::string error;
	if (!readBank(bytes, EB_STORY, bank, error))
	{
		if (error.compare(0, 5, "byte ") != 0)
			__builtin_trap();
		return 0;
	}
	printJson(bank);
	SBank described;
	if (!readDescription(printDescription(bank), described, error))
		__builtin_trap();
	ScriptBankWriter writer;
	if (!writer.addBank(described) || writer.bytes() != bytes)
		__builtin_trap();
	return 0;
}
