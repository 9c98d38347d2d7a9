#ifndef LUMORA_VIDEO_ESHADERSTAGE_H
#define LUMORA_VIDEO_ESHADERSTAGE_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Which of a shader's two parameter tables is meant. The drivers fill only the first.
enum E_SHADER_STAGE : std::uint8_t
{
	ESS_PRIMARY = 0,
	ESS_SECONDARY = 1,
	ESS_COUNT = 2
};

//! "Primary", "Secondary", then null.
inline const char* const* getStringsInternal(E_SHADER_STAGE*)
{
	static const char* const names[ESS_COUNT + 1] = {"Primary", "Secondary", nullptr};
	return names;
}

} // namespace video
} // namespace lumora

#endif
