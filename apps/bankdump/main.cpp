// bankdump: prints a script bank as its description (the canonical form bankwrite reads back) or
// as JSON.
//   bankdump BANK [--json]
// The bank is "ai" when the file's name holds "AIScripts", else "story"; banks keep no script
// names. Exit status 0 when the whole bank reads, 1 otherwise (the fault on standard error).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptBankReader.h"

int main(int argc, char** argv)
{
	const char* path = nullptr;
	bool json = false;
	bool wrong = false;
	for (int i = 1; i < argc; ++i)
	{
		if (std::strcmp(argv[i], "--json") == 0)
			json = true;
		else if (path == nullptr && argv[i][0] != '-')
			path = argv[i];
		else
			wrong = true;
	}
	if (path == nullptr || wrong)
	{
		std::fprintf(stderr, "usage: bankdump BANK [--json]\n");
		return 2;
	}
	std::ifstream in(path, std::ios::binary);
	if (!in)
	{
		std::fprintf(stderr, "bankdump: cannot read %s\n", path);
		return 1;
	}
	const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	const char* slash = std::strrchr(path, '/');
	const bool ai = std::strstr(slash != nullptr ? slash + 1 : path, "AIScripts") != nullptr;
	script_bank::SBank bank;
	std::string error;
	if (!script_bank::readBank(bytes, ai ? script_bank::EB_AI : script_bank::EB_STORY, bank, error))
	{
		std::fprintf(stderr, "%s: %s\n", path, error.c_str());
		return 1;
	}
	const std::string text = json ? script_bank::printJson(bank) : script_bank::printDescription(bank);
	std::fwrite(text.data(), 1, text.size(), stdout);
	return std::fflush(stdout) == 0 ? 0 : 1;
}
