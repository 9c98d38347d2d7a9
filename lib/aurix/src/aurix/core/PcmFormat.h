#ifndef AURIX_CORE_PCMFORMAT_H
#define AURIX_CORE_PCMFORMAT_H

#include <cstdint>

namespace aurix
{

//! What every decoder cursor reports and what a driver voice is made for.
struct PcmFormat
{
	std::int32_t channels = 0;
	std::int32_t sampleRate = 0;    //!< in Hz
	std::int32_t bitsPerSample = 0;
	std::int32_t totalFrames = 0;
};

} // namespace aurix

#endif
