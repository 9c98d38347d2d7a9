#ifndef KESTRANE_FUZZ_IMAGELOADERFUZZ_H
#define KESTRANE_FUZZ_IMAGELOADERFUZZ_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lumora/io/IReadFile.h"
#include "lumora/video/CImage.h"
#include "lumora/video/image/IImageLoader.h"

//! Feeds the bytes to one image loader, over a memory read file sized exactly to the input: the
//! content test, the image load and, for texture formats, the texture header.
inline int fuzzImageLoader(const std::uint8_t* data, std::size_t size, const char* fileName,
						   lumora::video::IImageLoader* loader)
{
	using namespace lumora;
	std::vector<std::uint8_t> bytes(data, data + size);
	io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<int>(bytes.size()), fileName, false);
	if (file == nullptr)
	{
		loader->drop();
		return 0;
	}
	loader->isALoadableFileFormat(file);
	file->seek(0);
	boost::intrusive_ptr<video::CImage> image = loader->loadImage(file);
	if (loader->supportsTextureLoading())
	{
		video::STextureDesc desc;
		loader->loadTextureHeader(file, desc);
	}
	loader->drop();
	file->drop();
	return 0;
}

#endif
