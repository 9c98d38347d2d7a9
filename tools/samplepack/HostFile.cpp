/*
 * Reads a whole file in binary mode, so no byte changes.
 */
#include "HostFile.h"

#include <fstream>
#include <sstream>

std::string hostFileBytes(const char* path)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return std::string();
	std::ostringstream out;
	out << in.rdbuf();
	return out.str();
}
