#ifndef LUMORA_COLLADA_SBUFFERCONFIG_H
#define LUMORA_COLLADA_SBUFFERCONFIG_H

#include <cstdint>

#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace collada
{

//! How the driver buffers made over a container's vertex or index data are created: their usage,
//! whether they are bound to the driver at once, and the argument of that bind. Buffers of
//! client usage (4) are never bound and never marked dirty.
struct SBufferConfig
{
	std::uint32_t Usage = video::EBU_CLIENT; // E_BUFFER_USAGE
	bool Bind = false;
	bool BindArgument = false;
};

} // namespace collada
} // namespace lumora

#endif
