#ifndef LUMORA_VIDEO_EPIXELFORMAT_H
#define LUMORA_VIDEO_EPIXELFORMAT_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Pixel layout of every image, texture, render buffer and file loader. 8-bit-component formats are
//! named in memory order (R8G8B8A8 is the bytes R, G, B, A); packed formats from the most
//! significant bit down (R5G6B5 has red in bits 11-15). UNKNOWN means no format and is the count.
enum E_PIXEL_FORMAT : std::uint32_t
{
	L8 = 0,
	L16,
	A8,
	A8L8,
	L8A8,
	R5G6B5,
	A4R4G4B4,
	R4G4B4A4,
	A1R5G5B5,
	R5G5B5A1,
	R8G8B8,
	B8G8R8,
	A8R8G8B8,
	B8G8R8A8,
	R8G8B8A8,
	A8B8G8R8,
	A2B10G10R10,
	COMPRESSED_RGB_S3TC_DXT1,
	COMPRESSED_RGBA_S3TC_DXT1,
	COMPRESSED_RGBA_S3TC_DXT3,
	COMPRESSED_RGBA_S3TC_DXT5,
	COMPRESSED_RGB_PVRTC_2BPP,
	COMPRESSED_RGBA_PVRTC_2BPP,
	COMPRESSED_RGB_PVRTC_4BPP,
	COMPRESSED_RGBA_PVRTC_4BPP,
	RGB16F,
	RGBA16F,
	RGB32F,
	RGBA32F,
	DEPTH16,
	DEPTH24,
	DEPTH32,
	DEPTH24_STENCIL8,
	STENCIL1,
	STENCIL4,
	STENCIL8,
	UNKNOWN
};

//! Flag bits of a pixel format descriptor.
enum E_PIXEL_FORMAT_FLAG : std::uint32_t
{
	EPFF_ALPHA = 0x01,
	EPFF_FLOAT = 0x02,
	EPFF_LUMINANCE = 0x04,
	EPFF_COMPRESSED = 0x08,
	EPFF_DEPTH = 0x10,
	EPFF_STENCIL = 0x20,
	EPFF_PACKED = 0x40 // channels are bit fields of one 16- or 32-bit word
};

//! Storage type: of the whole pixel word for packed formats, else of each component.
enum E_PIXEL_COMPONENT_TYPE : std::uint8_t
{
	EPCT_U8 = 0,
	EPCT_U16 = 1,
	EPCT_U32 = 2,
	EPCT_F16 = 3,
	EPCT_F32 = 4,
	EPCT_NONE = 0xFF
};

//! The 36 format names ("L8" ... "STENCIL8"), closed by null; the argument only picks the overload.
const char* const* getStringsInternal(E_PIXEL_FORMAT*);

//! Name of a format for messages: "unknown" for UNKNOWN and for any value outside the enumeration.
const char* getPixelFormatName(E_PIXEL_FORMAT format);

namespace pixel_format
{

//! Channel indexes of the per-channel arrays of a descriptor.
enum E_CHANNEL : std::uint8_t
{
	EC_RED = 0,
	EC_GREEN = 1,
	EC_BLUE = 2,
	EC_ALPHA = 3
};

//! Byte position of a channel that has none of its own.
constexpr std::uint8_t NO_CHANNEL_BYTE = 0xFF;

//! One constant record per format: everything the size, mask and conversion code asks.
struct SPixelFormatDesc
{
	std::uint32_t Flags;            //!< E_PIXEL_FORMAT_FLAG bits
	std::uint32_t Masks[4];         //!< red, green, blue, alpha bits within the pixel value
	std::uint8_t ComponentType;     //!< E_PIXEL_COMPONENT_TYPE
	std::uint8_t BytesPerUnit;      //!< bytes per pixel, or per block for block formats
	std::uint8_t BitsPerPixel;      //!< average for block formats
	std::uint8_t ChannelCount;      //!< luminance counts once
	std::uint8_t ChannelBits[4];
	std::uint8_t ChannelShifts[4];  //!< lowest bit of each channel within the pixel value
	std::uint8_t ChannelBytes[4];   //!< byte (or float component) index, NO_CHANNEL_BYTE when none
	std::uint8_t BlockWidth;
	std::uint8_t BlockHeight;
	std::uint8_t BlockDepth;
	std::uint8_t MinSizeInBytes;    //!< smallest size of any image or level of the format
};

namespace detail
{
//! One record per E_PIXEL_FORMAT value, UNKNOWN included.
extern const SPixelFormatDesc PFDTable[UNKNOWN + 1];
} // namespace detail

//! Descriptor of a format; values outside the enumeration answer the UNKNOWN record.
inline const SPixelFormatDesc& getDesc(E_PIXEL_FORMAT format)
{
	return detail::PFDTable[format <= UNKNOWN ? format : UNKNOWN];
}

//! True for a value of the enumeration, UNKNOWN included.
inline bool isValid(E_PIXEL_FORMAT format) { return format <= UNKNOWN; }

//! The S3TC and PVRTC formats (17 to 24), which sizes treat as blocks.
inline bool isBlockFormat(E_PIXEL_FORMAT format)
{
	return format >= COMPRESSED_RGB_S3TC_DXT1 && format <= COMPRESSED_RGBA_PVRTC_4BPP;
}

inline bool isPVRTCFormat(E_PIXEL_FORMAT format)
{
	return format >= COMPRESSED_RGB_PVRTC_2BPP && format <= COMPRESSED_RGBA_PVRTC_4BPP;
}

inline bool isS3TCFormat(E_PIXEL_FORMAT format)
{
	return format >= COMPRESSED_RGB_S3TC_DXT1 && format <= COMPRESSED_RGBA_S3TC_DXT5;
}

inline bool hasFlag(E_PIXEL_FORMAT format, std::uint32_t flag) { return (getDesc(format).Flags & flag) != 0; }

//! Bytes of one row of pixels (block formats: of one row of blocks); sub-byte formats drop a
//! partial last byte.
std::uint32_t computePitch(E_PIXEL_FORMAT format, std::uint32_t width);

//! Rows of a height: block rows for block formats, else the height.
std::uint32_t computeRowCount(E_PIXEL_FORMAT format, std::uint32_t height);

//! Bytes of a whole image: depth slices of at least MinSizeInBytes each.
//! Sizes beyond 32 bits answer 0xFFFFFFFF, which no allocation can satisfy.
std::uint32_t computeSizeInBytes(E_PIXEL_FORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t depth);

//! Bytes of one mip level of a 2D image; with uniformPitch every level keeps level 0's row pitch.
std::uint32_t computeMipmapSizeInBytes(E_PIXEL_FORMAT format, std::uint32_t width, std::uint32_t height,
                                       std::uint8_t level, bool uniformPitch);

//! Bytes of one mip level of a 3D image (uniformPitch affects the width only).
std::uint32_t computeMipmapSizeInBytes(E_PIXEL_FORMAT format, std::uint32_t width, std::uint32_t height,
                                       std::uint32_t depth, std::uint8_t level, bool uniformPitch);

//! First format (in table order, UNKNOWN included) with these four masks; UNKNOWN when none.
//! Four zero masks answer COMPRESSED_RGB_S3TC_DXT1, the first record without masks.
E_PIXEL_FORMAT getFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask, std::uint32_t alphaMask);

//! Reverses the byte order of each component (src and dst may be the same buffer). Answers false
//! and writes nothing for keepOrder, block formats and 8-bit components.
bool swapBytes(E_PIXEL_FORMAT format, const void* src, std::uint32_t sizeInBytes, bool keepOrder, void* dst);

//! For each byte position of a dst pixel, the byte position of the same channel in a src pixel:
//! red always, green and blue unless dst is luminance, alpha when both have alpha. Entries whose
//! dst channel has no byte position, and the others, keep what the caller put there.
std::uint8_t* computeRelativeSwizzleTable(E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst, std::uint8_t* table);

} // namespace pixel_format
} // namespace video
} // namespace lumora

#endif
