#ifndef LUMORA_IO_SATTRIBUTEREADWRITEOPTIONS_H
#define LUMORA_IO_SATTRIBUTEREADWRITEOPTIONS_H

#include <cstdint>

namespace lumora
{
namespace io
{

//! Options handed along with an attribute bag when an object writes or reads itself.
struct SAttributeReadWriteOptions
{
	//! Flag bits; 2 asks for the editor's extra attributes.
	std::uint32_t Flags = 0;
};

} // namespace io
} // namespace lumora

#endif
