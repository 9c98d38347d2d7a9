/*
 * Loads a script bank from a file into lists of commands, with no need of the Script class.
 * loadTestBank reads the script count, then each script's command count and entries; loadScript
 * peeks an opcode, has its factory build the command and lets that command read its own record.
 * The first failure stops the load, but what was read before it stays in the bank, which owns the
 * commands until clear or its destructor destroys them.
 */
#include "game/scripts/support/TestBankLoader.h"

#include <cstring>

#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/RecordReader.h"
#include "lumora/os/Printer.h"

namespace
{
// Every script holds at least its command count, every entry at least its opcode.
constexpr std::int64_t kMinScriptBytes = 4;
constexpr std::int64_t kMinEntryBytes = 4;

//! The opcode at the file's position, the position kept; -1 when the file ends first.
std::int32_t peekOpcode(FileSystemBase::File& file)
{
	std::int64_t start = file.Tell();
	std::uint8_t bytes[4];
	std::int32_t opcode = -1;
	// The bytes are joined lowest first whatever the host's byte order: 02 01 00 00 gives 258.
	if (readExact(file, bytes, 4))
		opcode = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
							  std::uint32_t(bytes[3]) << 24);
	// The command's own read starts at the opcode, so the position goes back even when the four
	// bytes could not be read.
	file.Seek(start);
	return opcode;
}

//! Reads one script's entries into commands; false when the bank must end here.
bool loadScript(CRecordReader& in, int script, std::int32_t commandCount, Script* owner, std::vector<ScriptCommand*>& commands)
{
	const char* fileName = in.getFileName();
	for (std::int32_t i = 0; i < commandCount; ++i)
	{
		std::int32_t opcode = peekOpcode(in.getFile());
		ScriptCommandFactory factory = getScriptCommandFactory(opcode);
		if (!factory)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: script %d, command %d: opcode %d has no command; the bank ends here",
									  fileName, script, i, opcode);
			return false;
		}
		ScriptCommand* command = factory(owner);
		if (!command)
			return false;
		if (!command->read(in))
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: script %d, command %d: opcode %d record refused; the bank ends here",
									  fileName, script, i, opcode);
			// The command is not in the list yet, so the bank's clear would never reach it.
			destroyScriptCommand(command);
			return false;
		}
		commands.push_back(command);
	}
	return true;
}
} // namespace

STestBank::~STestBank()
{
	clear();
}

void STestBank::clear()
{
	// The lists hold plain pointers, so dropping them alone would free no command.
	for (std::vector<ScriptCommand*>& script : scripts)
		for (ScriptCommand* command : script)
			destroyScriptCommand(command);
	scripts.clear();
	declaredCount = 0;
	complete = false;
}

bool loadTestBank(FileSystemBase::File& file, const char* fileName, STestBank& bank, Script* owner)
{
	bank.clear();
	CRecordReader in(file, fileName);
	std::int32_t scriptCount = 0;
	if (!in.readInt32(scriptCount))
		return false;
	// Bounds the reserve below by what the file can hold: with 10 bytes left, 10 / 4 gives 2, so 2
	// scripts pass and 3 are refused.
	if (scriptCount < 0 || scriptCount > in.bytesLeft() / kMinScriptBytes)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: script count %d past the %lld bytes left", in.getFileName(), scriptCount,
								  (long long)in.bytesLeft());
		return false;
	}
	bank.declaredCount = scriptCount;
	bank.scripts.reserve(std::size_t(scriptCount));
	for (std::int32_t script = 0; script < scriptCount; ++script)
	{
		std::int32_t commandCount = 0;
		if (!in.readInt32(commandCount))
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: script %d: no command count; the bank ends here", in.getFileName(), script);
			return false;
		}
		// The list is added before the count is checked: a script with a refused count stays in
		// the bank as an empty one, while a script with no count adds none.
		bank.scripts.emplace_back();
		if (commandCount < 0 || commandCount > in.bytesLeft() / kMinEntryBytes)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: script %d: command count %d past the %lld bytes left; opcode %d not read",
									  in.getFileName(), script, commandCount, (long long)in.bytesLeft(), peekOpcode(file));
			return false;
		}
		bank.scripts.back().reserve(std::size_t(commandCount));
		if (!loadScript(in, script, commandCount, owner, bank.scripts.back()))
			return false;
	}
	bank.complete = true;
	return true;
}
