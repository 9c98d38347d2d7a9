// Any text as a script bank description for bankwrite. A description the reader refuses names its
// line; one it reads is written, and the bank written reads back to the same commands and prints a
// description that reads again.
#include <cstdint>
#include <string>

#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptBankReader.h"
#include "fixtures/ScriptBankWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	using namespace script_bank;
	SBank bank;
	std::string error;
	if (!readDescription(std::string(reinterpret_cast<const char*>(data), size), bank, error))
	{
		if (error.compare(0, 5, "line ") != 0)
			__builtin_trap();
		return 0;
	}
	ScriptBankWriter writer;
	if (!writer.addBank(bank))
		__builtin_trap();
	SBank back;
	if (!readBank(writer.bytes(), bank.Kind, back, error))
		__builtin_trap();
	// Compared as printed too: the text is what a designer reads back.
	if (!(back == withoutNames(bank)))
		__builtin_trap();
	const std::string printed = printDescription(back);
	if (printed != printDescription(withoutNames(bank)))
		__builtin_trap();
	SBank again;
	if (!readDescription(printed, again, error) || printDescription(again) != printed)
		__builtin_trap();
	return 0;
}
