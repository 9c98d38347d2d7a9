/*
 * Lets the container loader read and seek in an engine file within the engine's signed 32-bit
 * limits, splitting long reads and refusing offsets out of range.
 */
#include "lumora/collada/CResFileReader.h"

#include <climits>

namespace lumora
{
namespace collada
{

unsigned int CResFileReader::read(void* buffer, unsigned int size)
{
	// The engine reads at most INT_MAX bytes per call.
	unsigned int total = 0;
	while (total < size)
	{
		const unsigned int chunk = size - total > INT_MAX ? INT_MAX : size - total;
		const int got = File->read(static_cast<unsigned char*>(buffer) + total, chunk);
		// End of file or an error ends the loop, so the caller can get fewer bytes than it asked
		// for.
		if (got <= 0)
			break;
		total += static_cast<unsigned int>(got);
	}
	return total;
}

bool CResFileReader::seek(long offset, bool relative)
{
	if (offset > INT_MAX || offset < INT_MIN)
		return false;
	return File->seek(static_cast<int>(offset), relative);
}

} // namespace collada
} // namespace lumora
