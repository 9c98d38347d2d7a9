// Any bytes as the record of a script command: the first byte picks the opcode, the rest is the
// entry after its opcode word. Each record is read twice over the same file (the second read frees
// the first's strings) and once over the raw bytes, whose opcode word is usually another's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/RecordReader.h"
#include "game/scripts/support/MemoryGameFile.h"

namespace
{
void readAsCommand(ScriptCommandFactory factory, const std::string& bytes, int times)
{
	MemoryGameFile file(bytes);
	CRecordReader in(file, "fuzz_script_command");
	ScriptCommand* command = factory(nullptr);
	if (!command)
		return;
	for (int i = 0; i < times; ++i)
		command->read(in);
	command->getOpcode();
	destroyScriptCommand(command);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1)
		return 0;
	const int opcode = data[0] % kScriptOpcodeCount;
	ScriptCommandFactory factory = getScriptCommandFactory(opcode);
	if (!factory)
		return 0;
	const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
	std::string entry(4, '\0');
	entry[0] = char(opcode);
	readAsCommand(factory, entry + rest + entry + rest, 2);
	readAsCommand(factory, rest, 1);
	return 0;
}
