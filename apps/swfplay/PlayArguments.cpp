/*
 * Turns the command line into an SPlayArguments, refusing it whole at the first fault. Options may
 * stand before or after the movie's name, and a repeated option's last value counts.
 */
#include "PlayArguments.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{

// A whole decimal number from 1 to 1,000,000; anything else is refused.
bool readCount(const char* text, int* out)
{
	if (!text || !*text)
		return false;
	// strtol sets errno on overflow but never clears it, so an old error would refuse a good
	// number.
	errno = 0;
	char* end = nullptr;
	const long value = std::strtol(text, &end, 10);
	if (errno != 0 || *end != 0 || value < 1 || value > 1000000)
		return false;
	*out = static_cast<int>(value);
	return true;
}

} // namespace

const char* playUsage()
{
	return "usage: swfplay FILE.swf [--frames N] [--width W --height H] [--save-frame N FILE.png]";
}

bool parsePlayArguments(int argc, char** argv, SPlayArguments* out)
{
	// Filled locally, so a refused command line leaves *out untouched.
	SPlayArguments a;
	for (int i = 1; i < argc; ++i)
	{
		const char* arg = argv[i];
		int* number = nullptr;
		if (std::strcmp(arg, "--save-frame") == 0)
		{
			if (i + 2 >= argc || !readCount(argv[i + 1], &a.saveFrame) || argv[i + 2][0] == 0)
				return false;
			a.saveFile = argv[i + 2];
			i += 2;
			continue;
		}
		if (std::strcmp(arg, "--frames") == 0)
			number = &a.frames;
		else if (std::strcmp(arg, "--width") == 0)
			number = &a.width;
		else if (std::strcmp(arg, "--height") == 0)
			number = &a.height;
		if (number)
		{
			if (i + 1 >= argc || !readCount(argv[i + 1], number))
				return false;
			++i;
			continue;
		}
		if (arg[0] == '-' || !a.file.empty())
			return false;
		a.file = arg;
	}
	// Unset sizes are -1, so this refuses one without the other.
	if (a.file.empty() || (a.width < 0) != (a.height < 0))
		return false;
	*out = a;
	return true;
}
