#ifndef KESTRANE_TESTS_LUMORA_GUI_SHELLCOMMAND_H
#define KESTRANE_TESTS_LUMORA_GUI_SHELLCOMMAND_H

#include <cstdio>
#include <string>

//! What a shell command prints on its standard output (empty when it cannot be started). For
//! checks of written files by outside tools, such as Python reading a GUI file.
inline std::string runCommand(const std::string& command)
{
	std::string output;
	if (std::FILE* pipe = popen(command.c_str(), "r"))
	{
		char buffer[256];
		while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
			output += buffer;
		pclose(pipe);
	}
	return output;
}

#endif
