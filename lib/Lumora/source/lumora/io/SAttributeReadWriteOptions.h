#ifndef LUMORA_IO_SATTRIBUTEREADWRITEOPTIONS_H
#define LUMORA_IO_SATTRIBUTEREADWRITEOPTIONS_H

#include <cstdint>

namespace lumora
{
namespace io
{

//! Values of SAttributeReadWriteOptions::Flags.
enum E_ATTRIBUTE_READ_WRITE_FLAG : std::int32_t
{
	//! Scene nodes also write and read their render-order values ("Camera Offset", "Rendering Layer").
	EARWF_RENDER_ORDER = 2
};

//! What a caller asks of an attribute exchange besides the bag itself.
struct SAttributeReadWriteOptions
{
	//! An E_ATTRIBUTE_READ_WRITE_FLAG value; readers compare the whole word, not single bits.
	std::int32_t Flags = 0;
};

} // namespace io
} // namespace lumora

#endif
