#ifndef VECTA_SWF_ADPCM_H
#define VECTA_SWF_ADPCM_H

//! The ADPCM coding of SWF sounds: a 2-bit code size (2 to 5 bits a sample), then packets of up
//! to 4096 samples per channel, each opening with a 16-bit sample and a 6-bit step index per
//! channel; every further code moves the sample by a step of the IMA table and moves the index.

#include <cstdint>

namespace vecta
{

class stream;

//! Decodes at most frames sample frames from the stream into out (frames × channels 16-bit
//! samples, stereo interleaved left first), reading no more than bitsLeft bits. Answers the frames
//! decoded: fewer than asked when the bits run out.
int decode_swf_adpcm(stream* in, std::int64_t bitsLeft, int frames, bool stereo, std::int16_t* out);

//! One code of codeBits bits applied to a channel's sample and step index (0 to 88).
void swf_adpcm_step(int code, int codeBits, int* sample, int* index);

//! The most frames that bitsLeft bits can carry (an upper bound, for sizing the output).
std::int64_t max_swf_adpcm_frames(std::int64_t bitsLeft, bool stereo);

} // namespace vecta

#endif
