// Writes the seeds of fuzz_script_command: one entry of every opcode, its opcode as the first byte
// and the entry after the opcode word, as the target reads them. Usage: script_command_seeds FOLDER
#include <string>

#include "ScriptBankSeeds.h"
#include "SeedFiles.h"
#include "fixtures/ScriptBankWriter.h"

int main(int argc, char** argv)
{
	SeedFileList seeds;
	for (const script_bank::SCommand& c : everyScriptCommand())
	{
		const std::string entry = ScriptBankWriter::entry(c);
		seeds.emplace_back("opcode_" + std::to_string(c.Opcode) + ".bin", std::string(1, char(c.Opcode)) + entry.substr(4));
	}
	return writeSeedFiles(argc, argv, "script_command_seeds", seeds);
}
