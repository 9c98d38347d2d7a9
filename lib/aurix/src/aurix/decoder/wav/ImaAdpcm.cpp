/*
 * Expands IMA ADPCM blocks into interleaved 16-bit samples. ImaDecodeBlock loads each channel's
 * state from the block header, then runs every 4-bit code through ImaDecodeNibble, which carries
 * predictor and step index from one sample to the next.
 */
#include "aurix/decoder/wav/ImaAdpcm.h"

namespace aurix
{

const std::int16_t ImaStepTable[89] = {
	7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
	107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
	876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428,
	4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
	22385, 24623, 27086, 29794, 32767};

// Codes 0 to 3 shrink the step and 4 to 7 enlarge it; the second half repeats the first because
// bit 3 is only the sign.
const std::int8_t ImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

int ImaSamplesPerBlock(int blockAlign, int channels)
{
	if (channels < 1 || blockAlign < 4 * channels)
		return 0;
	// A mono block of 256 bytes has 63 words after its header, giving 1 + 8 × 63 = 505 frames.
	return 1 + 8 * ((blockAlign - 4 * channels) / (4 * channels));
}

int ImaDecodeBlock(const std::uint8_t* block, int bytes, int channels, ImaChannelState* states, std::int16_t* out)
{
	if (channels < 1 || bytes < 4 * channels)
		return 0;
	for (int k = 0; k < channels; ++k)
	{
		const std::uint8_t* h = block + 4 * k;
		states[k].predictor = (std::int16_t)(h[0] | (h[1] << 8));
		// Keeps the lookup in the 89-entry step table within bounds.
		states[k].stepIndex = h[2] > 88 ? 88 : h[2];
		// The header's predictor is itself the first frame, which is why the coded samples start
		// at frame 1.
		out[k] = states[k].predictor;
	}
	const int words = (bytes - 4 * channels) / (4 * channels);
	const std::uint8_t* data = block + 4 * channels;
	for (int w = 0; w < words; ++w)
		for (int k = 0; k < channels; ++k)
		{
			const std::uint8_t* word = data + 4 * (w * channels + k);
			// For stereo, word 1 of channel 1 starts at index 9 × 2 + 1 = 19, the second sample of
			// frame 9.
			std::int16_t* sample = out + (1 + 8 * w) * channels + k;
			for (int b = 0; b < 4; ++b)
			{
				sample[(2 * b) * channels] = ImaDecodeNibble(states[k], word[b] & 15);
				sample[(2 * b + 1) * channels] = ImaDecodeNibble(states[k], word[b] >> 4);
			}
		}
	return 1 + 8 * words;
}

} // namespace aurix
