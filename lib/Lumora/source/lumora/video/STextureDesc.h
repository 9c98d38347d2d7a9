#ifndef LUMORA_VIDEO_STEXTUREDESC_H
#define LUMORA_VIDEO_STEXTUREDESC_H

#include <cstdint>

#include "lumora/video/EPixelFormat.h"
#include "lumora/video/ETextureTypes.h"

namespace lumora
{
namespace video
{

//! Describes a texture to be created; copied by value. The defaults are those loaders start from.
struct STextureDesc
{
	E_TEXTURE_TYPE Type = ETT_2D;
	E_PIXEL_FORMAT Format = A8R8G8B8;
	E_TEXTURE_LAYOUT Layout = ETL_LINEAR;
	std::int32_t Usage = 0;       // 2-bit code kept in the texture's description word
	std::int32_t Width = 1;
	std::int32_t Height = 1;
	std::int32_t Depth = 1;       // slices of a 3D texture, 1 otherwise
	bool HasMipmaps = false;      // a full mip chain
	bool IsRenderTarget = false;
	bool KeepInList = false;      // the texture manager also lists it
};

} // namespace video
} // namespace lumora

#endif
