#ifndef LUMORA_VIDEO_CIMAGEFILELOADER_H
#define LUMORA_VIDEO_CIMAGEFILELOADER_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! The loader of one image file format, named by a tag record; the format's source file defines
//! the operations for its tag. Every loader checks sizes and counts against the bytes present, so
//! a damaged file is refused with a log line.
template <class Format>
class CImageFileLoader : public IImageLoader
{
public:
	bool isALoadableFileExtension(const char* fileName) const override;
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
};

//! A loader of a texture file format: it also reads the texture description and streams the pixel
//! data straight into a texture the driver made from it (IImageLoader::loadData).
template <class Format>
class CTextureFileLoader : public CImageFileLoader<Format>
{
public:
	bool supportsTextureLoading() const override { return true; }
	bool loadTextureHeader(io::IReadFile* file, STextureDesc& desc) const override;
	bool loadTextureData(io::IReadFile* file, const boost::intrusive_ptr<ITexture>& texture,
						 const STextureDesc& desc) const override;
};

struct SBmpFile;
struct SJpegFile;
struct STgaFile;
struct SPngFile;
struct SDdsFile;
struct SPvrFile;

//! Windows bitmaps: 1, 4 and 8 bits through their palette (as R5G5B5A1), RLE8 and RLE4, 16 and 32
//! bits with or without bit fields, 24 bits; info headers of 40 bytes and more (palette after the
//! header). Bottom-up files come out top-down; negative heights are top-down files. Runs and
//! palette indices are cut to the image and the palette. Name: ".bmp" or ".BMP"; content: "BM".
using CImageLoaderBMP = CImageFileLoader<SBmpFile>;
//! JPEG through libjpeg, decoded to R8G8B8; a file that ends early or that the library rejects
//! fails with a log line. Name: ".jpg" or ".JPG"; content: "JFIF" at offset 6.
using CImageLoaderJPG = CImageFileLoader<SJpegFile>;
//! Truevision TGA: uncompressed (type 2) and run-length (type 10) true colour of 16, 24 and 32
//! bits, any of the four origins; rows come out top-down, left to right. Run-length data that end
//! early fail. Name: ".tga" or ".TGA"; content: the footer ("TRUEVISION-XFILE." at offset 8 of the
//! last 26 bytes).
using CImageLoaderTGA = CImageFileLoader<STgaFile>;
//! PNG through libpng, decoded to R8G8B8, or R8G8B8A8 with alpha or a tRNS chunk (palettes, grey
//! and 16 bits are expanded). Name: the part from the last dot is ".png" or ".PNG"; content: the
//! PNG signature.
using CImageLoaderPng = CImageFileLoader<SPngFile>;
//! DirectDraw Surface: images of 2D S3TC data with their mip levels, and textures (S3TC, PVRTC and
//! mask formats, cube maps with all six faces, complete mip chains or one level) streamed through
//! loadData. Name: ".dds"; content: "DDS ".
using CImageLoaderDDS = CTextureFileLoader<SDdsFile>;
//! PVR texture files: the 52-byte legacy PowerVR header and the pixel data, optionally behind the
//! 8-byte "BTEXpvr\0" prefix; textures stream (PVRTC stays compressed), images decode level 0 and
//! the mip levels of the first face. Name: ".pvr" or ".btex"; content: a 52-byte header with size
//! 52 and the "PVR!" tag, or the prefix.
using CImageLoaderPVR = CTextureFileLoader<SPvrFile>;

} // namespace video
} // namespace lumora

#endif
