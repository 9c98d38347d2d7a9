// Writes the seeds of fuzz_bank_description: the sample pack's story and AI descriptions, a bank of
// every command printed by the bank printer, and descriptions cut inside a string and a script.
// Usage: bank_description_seeds FOLDER
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"
#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptOpcodeTable.h"

namespace
{
std::string sampleText(const char* name)
{
	std::ifstream in(std::string(KESTRANE_SOURCE_DIR) + "/tools/samplepack/story/" + name, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

int main(int argc, char** argv)
{
	using namespace script_bank;
	SBank every;
	every.Scripts.resize(2);
	every.Scripts[1].Name = "Every";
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
				command.Fields.push_back(SField::real(0.5f * (float)n));
			else if (kind == EFK_UINT8)
				command.Fields.push_back(SField::flag((std::uint8_t)(n % 2)));
			else
				command.Fields.push_back(SField::text(std::string((std::size_t)(n % 4), (char)('a' + n % 26)) + "\"\\\n"));
		}
		every.Scripts[1].Commands.push_back(command);
	}
	const std::string everyText = printDescription(every);
	const std::string story = sampleText("story.txt");
	SeedFileList seeds;
	seeds.emplace_back("story.txt", story);
	seeds.emplace_back("ai.txt", sampleText("ai.txt"));
	seeds.emplace_back("every.txt", everyText);
	seeds.emplace_back("cut-string.txt", everyText.substr(0, everyText.find('"') + 2));
	seeds.emplace_back("cut-script.txt", story.substr(0, story.rfind("end")));
	if (story.empty())
		return 1;
	return writeSeedFiles(argc, argv, "bank_description_seeds", seeds);
}
