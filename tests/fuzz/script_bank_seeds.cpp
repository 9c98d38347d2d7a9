// Writes the seeds of fuzz_script_bank: banks of the tests' writer, one with a command of every
// opcode over three scripts, one ending on an opcode without command, one cut inside a record.
// Usage: script_bank_seeds FOLDER
#include <string>

#include "ScriptBankSeeds.h"
#include "SeedFiles.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ScriptBankWriter.h"

int main(int argc, char** argv)
{
	ScriptBankWriter every;
	int i = 0;
	for (const script_bank::SCommand& c : everyScriptCommand())
		every.addCommand(i++ % 3, c);
	ScriptBankWriter stops;
	script_bank::SCommand run;
	run.Opcode = 131;
	run.Fields = {script_bank::SField::int32(10)};
	stops.addCommand(1, run);
	RecordWriter noCommand;
	noCommand.writeInt32(114);
	stops.addRawEntry(1, noCommand.bytes());
	stops.addCommand(2, run);
	const std::string all = every.bytes();
	SeedFileList seeds;
	seeds.emplace_back("every_opcode.bin", all);
	seeds.emplace_back("stops_at_114.bin", stops.bytes());
	seeds.emplace_back("cut.bin", all.substr(0, all.size() / 2 + 3));
	seeds.emplace_back("empty.bin", ScriptBankWriter().bytes());
	return writeSeedFiles(argc, argv, "script_bank_seeds", seeds);
}
