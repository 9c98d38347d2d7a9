#ifndef AURIX_DECODER_WAV_WAVHEADER_H
#define AURIX_DECODER_WAV_WAVHEADER_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"

namespace aurix
{

//! Format tags the WAV decoder plays.
enum E_WAV_FORMAT_TAG
{
	EWF_PCM = 1,
	EWF_IMA_ADPCM = 17,
};

//! One "data" chunk: where its 8-byte header starts and how many of its bytes the file holds.
struct WavDataChunk
{
	std::int32_t offset = 0;
	std::int32_t size = 0;
};

//! The RIFF WAVE structure of a file, parsed once and shared read-only by every cursor.
struct WavHeader
{
	char riffId[4] = {};
	std::int32_t riffSize = 0;
	char formType[4] = {};
	char fmtId[4] = {};
	std::int32_t fmtSize = 0;
	std::uint16_t formatTag = 0;
	std::uint16_t channels = 0;
	std::uint32_t sampleRate = 0;
	std::uint32_t byteRate = 0;
	std::uint16_t blockAlign = 0;
	std::uint16_t bitsPerSample = 0;
	char dataId[4] = {};        //!< of the last "data" chunk met
	std::int32_t dataSize = 0;  //!< as the last "data" chunk declares it
	char factId[4] = {};
	std::int32_t factSize = 0;
	std::uint32_t factSamples = 0; //!< 0 without a "fact" chunk
	AurixVector<WavDataChunk> dataChunks; //!< in file order

	//! True for a "RIFF" file of form "WAVE".
	bool isRiffWave() const;
};

} // namespace aurix

#endif
