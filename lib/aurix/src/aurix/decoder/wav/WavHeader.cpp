/*
 * Tells RIFF WAVE files apart by their two four-byte identifiers.
 */
#include "aurix/decoder/wav/WavHeader.h"

#include <cstring>

namespace aurix
{

bool WavHeader::isRiffWave() const
{
	return std::memcmp(riffId, "RIFF", 4) == 0 && std::memcmp(formType, "WAVE", 4) == 0;
}

} // namespace aurix
