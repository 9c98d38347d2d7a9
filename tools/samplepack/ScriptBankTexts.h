#ifndef KESTRANE_TOOLS_SAMPLEPACK_SCRIPTBANKTEXTS_H
#define KESTRANE_TOOLS_SAMPLEPACK_SCRIPTBANKTEXTS_H

#include <cstdint>

//! The bank descriptions story/story.txt and story/ai.txt, embedded by the build.
namespace script_bank_texts
{
extern const std::uint8_t SampleStoryBankText[];
extern const std::uint32_t SampleStoryBankTextSize;
extern const std::uint8_t SampleAiBankText[];
extern const std::uint32_t SampleAiBankTextSize;
} // namespace script_bank_texts

#endif
