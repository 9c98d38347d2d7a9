#ifndef AURIX_DECODER_WAV_IMAADPCM_H
#define AURIX_DECODER_WAV_IMAADPCM_H

#include <cstdint>

namespace aurix
{

//! The standard IMA ADPCM step sizes (89 values, 7 to 32767).
extern const std::int16_t ImaStepTable[89];
//! Step-index adjustment per 4-bit code.
extern const std::int8_t ImaIndexTable[16];

//! The running state of one channel.
struct ImaChannelState
{
	std::int16_t predictor = -1;
	std::uint8_t stepIndex = 0;
};

//! Decodes one 4-bit code into the channel's next sample and updates the state.
inline std::int16_t ImaDecodeNibble(ImaChannelState& state, unsigned nibble)
{
	const int step = ImaStepTable[state.stepIndex];
	int difference = step >> 3;
	if (nibble & 4)
		difference += step;
	if (nibble & 2)
		difference += step >> 1;
	if (nibble & 1)
		difference += step >> 2;
	int predictor = state.predictor;
	predictor = (nibble & 8) ? predictor - difference : predictor + difference;
	if (predictor < -32768)
		predictor = -32768;
	else if (predictor > 32767)
		predictor = 32767;
	int index = state.stepIndex + ImaIndexTable[nibble & 15];
	state.stepIndex = (std::uint8_t)(index < 0 ? 0 : index > 88 ? 88 : index);
	state.predictor = (std::int16_t)predictor;
	return state.predictor;
}

//! Decodes one block of the WAV layout: per channel a 4-byte header (predictor, step index, reserved),
//! then 4-byte words per channel in channel order, 8 codes each, low nibble first. Writes
//! interleaved samples to `out` (room for 1 + 8 × words frames) and answers the frames decoded;
//! 0 when the block is shorter than its headers. Step indexes above 88 are clamped.
int ImaDecodeBlock(const std::uint8_t* block, int bytes, int channels, ImaChannelState* states, std::int16_t* out);

//! Frames in a full block of `blockAlign` bytes, counting whole 4-byte words only; 0 when the
//! block cannot hold the channel headers.
int ImaSamplesPerBlock(int blockAlign, int channels);

} // namespace aurix

#endif
