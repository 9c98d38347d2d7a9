// Writes the seeds of fuzz_bank_dump: banks of the bank writer, with empty scripts, a command of
// every opcode, and one cut inside a string. Usage: bank_dump_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/ScriptOpcodeTable.h"

int main(int argc, char** argv)
{
	using namespace script_bank;
	ScriptBankWriter every;
	int n = 0;
	for (const SOpcodeLayout& layout : layouts())
	{
		SCommand command;
		command.Opcode = layout.Opcode;
		for (E_FIELD_KIND kind : layout.Fields)
		{
			++n;
			if (kind == EFK_INT32)
				command.Fields.push_back(SField::int32(n % 2 ? n : -n));
			else if (kind == EFK_FLOAT)
				command.Fields.push_back(SField::real(0.25f * (float)n));
			else if (kind == EFK_UINT8)
				command.Fields.push_back(SField::flag((std::uint8_t)(n % 3)));
			else
				command.Fields.push_back(SField::text(std::string((std::size_t)(n % 4), (char)(n * 37))));
		}
		if (!every.addCommand(layout.Opcode % 4, command))
			return 1;
	}
	ScriptBankWriter start;
	start.reserveScripts(113);
	start.addCommand(1, {131, {SField::int32(10)}});
	ScriptBankWriter empty;
	empty.reserveScripts(6);
	const std::string everyBytes = every.bytes();
	SeedFileList seeds;
	seeds.emplace_back("every.bin", everyBytes);
	seeds.emplace_back("start.bin", start.bytes());
	seeds.emplace_back("empty.bin", empty.bytes());
	seeds.emplace_back("cut.bin", everyBytes.substr(0, everyBytes.size() / 2));
	return writeSeedFiles(argc, argv, "bank_dump_seeds", seeds);
}
