/*
 * Expands ADPCM sound data to 16-bit samples. The decoder reads the code size once, then goes
 * packet by packet: the header sets each channel's sample and step index, and every further code
 * passes through swf_adpcm_step, which updates both. The bit budget is checked before each read,
 * so output ends on a whole frame.
 */
#include "vecta/swf_adpcm.h"

#include "vecta/stream.h"

namespace vecta
{

namespace
{

const int kStepTable[89] = {7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
	66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544,
	598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
	3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818,
	18500, 20350, 22385, 24623, 27086, 29794, 32767};

const int kIndex2[2] = {-1, 2};
const int kIndex3[4] = {-1, -1, 2, 4};
const int kIndex4[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
const int kIndex5[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
// Chosen by code size minus 2 and indexed by the magnitude without its sign bit, so each table has
// half as many entries as there are codes.
const int* const kIndexTables[4] = {kIndex2, kIndex3, kIndex4, kIndex5};

const int kPacketFrames = 4096;
const int kPacketHeaderBits = 16 + 6;

struct SChannel
{
	int sample;
	int index;
};

int clamp(int v, int lo, int hi)
{
	return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

void swf_adpcm_step(int code, int codeBits, int* sample, int* index)
{
	const int signBit = 1 << (codeBits - 1);
	const int magnitude = code & (signBit - 1);
	// With 4-bit code 5 at index 0, the step is 7 and the difference (7 * 11) >> 3 = 9; the index
	// then rises by 4. The index must already be within 0 to 88 here.
	const int difference = (kStepTable[*index] * (2 * magnitude + 1)) >> (codeBits - 1);
	*sample = clamp(code & signBit ? *sample - difference : *sample + difference, -32768, 32767);
	*index = clamp(*index + kIndexTables[codeBits - 2][magnitude], 0, 88);
}

std::int64_t max_swf_adpcm_frames(std::int64_t bitsLeft, bool stereo)
{
	// Every frame costs at least two bits a channel; the packet headers cost more.
	return bitsLeft <= 2 ? 0 : (bitsLeft - 2) / (stereo ? 4 : 2);
}

int decode_swf_adpcm(stream* in, std::int64_t bitsLeft, int frames, bool stereo, std::int16_t* out)
{
	const int channels = stereo ? 2 : 1;
	if (frames <= 0 || bitsLeft < 2)
		return 0;
	const int codeBits = 2 + in->read_uint(2);
	bitsLeft -= 2;
	SChannel state[2] = {};
	int done = 0;
	while (done < frames)
	{
		if (bitsLeft < static_cast<std::int64_t>(kPacketHeaderBits) * channels)
			break;
		bitsLeft -= static_cast<std::int64_t>(kPacketHeaderBits) * channels;
		for (int c = 0; c < channels; ++c)
		{
			state[c].sample = in->read_sint(16);
			// Six bits reach at most 63, so the index fits the 89-entry step table without
			// clamping.
			state[c].index = in->read_uint(6);
			*out++ = static_cast<std::int16_t>(state[c].sample);
		}
		// The header's sample is itself the packet's first frame, which is why the code loop
		// starts at 1.
		++done;
		for (int k = 1; k < kPacketFrames && done < frames; ++k, ++done)
		{
			if (bitsLeft < static_cast<std::int64_t>(codeBits) * channels)
				return done;
			bitsLeft -= static_cast<std::int64_t>(codeBits) * channels;
			for (int c = 0; c < channels; ++c)
			{
				swf_adpcm_step(in->read_uint(codeBits), codeBits, &state[c].sample, &state[c].index);
				*out++ = static_cast<std::int16_t>(state[c].sample);
			}
		}
	}
	return done;
}

} // namespace vecta
