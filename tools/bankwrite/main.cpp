// bankwrite: writes a script bank from a plain-text description (see the README's "Script bank
// descriptions").
//
//   bankwrite DESCRIPTION OUTPUT
//
// A description with a wrong line is refused with "DESCRIPTION: line N: what" and nothing is written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankWriter.h"

int main(int argc, char** argv)
{
	if (argc != 3 || argv[1][0] == '-')
	{
		std::fprintf(stderr, "usage: bankwrite DESCRIPTION OUTPUT\n");
		return 2;
	}
	std::ifstream in(argv[1], std::ios::binary);
	if (!in)
	{
		std::fprintf(stderr, "bankwrite: cannot read %s\n", argv[1]);
		return 1;
	}
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	script_bank::SBank bank;
	std::string error;
	if (!script_bank::readDescription(text, bank, error))
	{
		std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
		return 1;
	}
	ScriptBankWriter writer;
	if (!writer.addBank(bank))
	{
		std::fprintf(stderr, "%s: %s\n", argv[1], writer.error().c_str());
		return 1;
	}
	const std::string bytes = writer.bytes();
	std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
	if (!out || !out.write(bytes.data(), (std::streamsize)bytes.size()) || !out.flush())
	{
		out.close();
		std::remove(argv[2]);
		std::fprintf(stderr, "bankwrite: cannot write %s\n", argv[2]);
		return 1;
	}
	return 0;
}
