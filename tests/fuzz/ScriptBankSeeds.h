// The script commands the seed programs of the script targets start from: one of every opcode the
// writers' table lays out, with values of a fixed random sequence and names of 0 to 3 letters.
#ifndef KESTRANE_FUZZ_SCRIPTBANKSEEDS_H
#define KESTRANE_FUZZ_SCRIPTBANKSEEDS_H

#include <random>
#include <string>
#include <vector>

#include "fixtures/ScriptBankModel.h"
#include "fixtures/ScriptOpcodeTable.h"

inline std::vector<script_bank::SCommand> everyScriptCommand()
{
	std::mt19937 random(167);
	std::vector<script_bank::SCommand> commands;
	for (const script_bank::SOpcodeLayout& layout : script_bank::layouts())
	{
		script_bank::SCommand c;
		c.Opcode = layout.Opcode;
		for (script_bank::E_FIELD_KIND kind : layout.Fields)
		{
			if (kind == script_bank::EFK_INT32)
				c.Fields.push_back(script_bank::SField::int32(std::int32_t(random() % 200) - 20));
			else if (kind == script_bank::EFK_FLOAT)
				c.Fields.push_back(script_bank::SField::real(float(random() % 360) * 0.5f));
			else if (kind == script_bank::EFK_UINT8)
				c.Fields.push_back(script_bank::SField::flag(std::uint8_t(random() % 2)));
			else
				c.Fields.push_back(script_bank::SField::text(std::string(random() % 4, char('a' + random() % 26))));
		}
		commands.push_back(c);
	}
	return commands;
}

#endif
