/*
 * Decodes a PNG stream into a CImage with 8 bits a channel, RGB or RGBA. loadImage checks the
 * signature, creates the libpng structures and calls readImage, which sets up the conversions and
 * reads the rows straight into the image's memory. A fatal libpng error jumps back into readImage,
 * so whatever needs releasing sits in an SReadState owned by loadImage, which cleans up the same
 * way after success and failure.
 */
#include "lumora/video/image/CImageFileLoader.h"

#include <csetjmp>
#include <cstring>

#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/image/PngCallbacks.h"

namespace lumora
{
namespace video
{

namespace
{
constexpr std::uint32_t kMaxPngSide = 0x4000;

// Lives in the caller of readImage, so pointers stored after setjmp can still be read once a jump
// has ended the decoding.
struct SReadState
{
	png_structp Png = nullptr;
	png_infop Info = nullptr;
	png_bytep* Rows = nullptr;
	CImage* Image = nullptr; // one reference while reading
};

// No C++ object with a destructor lives in this frame: the library may jump out of it.
bool readImage(SReadState& s, io::IReadFile* file)
{
	const char* name = file->getFileName();
	// An error in a png call below returns here a second time with a nonzero value. Rows and Image
	// may be set or still null then, and loadImage copes with both.
	if (setjmp(png_jmpbuf(s.Png)))
		return false;
	// Has to precede png_read_info, which checks the header against it: a side above 16384 fails
	// before an image is allocated, and the later casts to int stay in range.
	png_set_user_limits(s.Png, kMaxPngSide, kMaxPngSide);
	png_set_read_fn(s.Png, file, user_read_data_fcn);
	// loadImage has already consumed the 8 signature bytes, so libpng must not expect them in the
	// stream.
	png_set_sig_bytes(s.Png, 8);
	png_read_info(s.Png, s.Info);
	png_uint_32 width, height;
	int depth, colour;
	png_get_IHDR(s.Png, s.Info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
	if (colour == PNG_COLOR_TYPE_PALETTE)
		png_set_palette_to_rgb(s.Png);
	if (depth < 8)
	{
		if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
			png_set_expand_gray_1_2_4_to_8(s.Png);
		else
			png_set_packing(s.Png);
	}
	if (png_get_valid(s.Png, s.Info, PNG_INFO_tRNS))
		png_set_tRNS_to_alpha(s.Png);
	if (depth == 16)
		png_set_strip_16(s.Png);
	if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
		png_set_gray_to_rgb(s.Png);
	// Until this update the queried values describe the file; asking again gives the converted
	// layout. A 4-bit palette image with tRNS goes from palette to RGB_ALPHA at depth 8 and so
	// becomes R8G8B8A8.
	png_read_update_info(s.Png, s.Info);
	png_get_IHDR(s.Png, s.Info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
	const E_PIXEL_FORMAT format = colour == PNG_COLOR_TYPE_RGB_ALPHA ? R8G8B8A8 : R8G8B8;
	s.Image = new CImage(format, core::dimension2d<int>(static_cast<int>(width), static_cast<int>(height)));
	s.Image->grab();
	// libpng writes rowbytes bytes through each row pointer, so with a shorter pitch rows would
	// overlap and the last would pass the end of the buffer.
	if (s.Image->getData() == nullptr || png_get_rowbytes(s.Png, s.Info) > s.Image->getPitch())
	{
		os::Printer::log("LOAD PNG: Internal PNG create image struct failure\n", name, ELL_ERROR);
		return false;
	}
	s.Rows = new (std::nothrow) png_bytep[height];
	if (s.Rows == nullptr)
	{
		os::Printer::log("LOAD PNG: Internal PNG create row pointers failure\n", name, ELL_ERROR);
		return false;
	}
	std::uint8_t* data = static_cast<std::uint8_t*>(s.Image->getData());
	for (png_uint_32 y = 0; y < height; ++y)
		s.Rows[y] = data + std::size_t(y) * s.Image->getPitch();
	png_read_image(s.Png, s.Rows);
	// Reads on to the end chunk; an error there rejects the image although its pixels are
	// complete.
	png_read_end(s.Png, nullptr);
	return true;
}
} // namespace

template <>
bool CImageLoaderPng::isALoadableFileExtension(const char* fileName) const
{
	const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
	return dot != nullptr && (std::strcmp(dot, ".png") == 0 || std::strcmp(dot, ".PNG") == 0);
}

template <>
bool CImageLoaderPng::isALoadableFileFormat(io::IReadFile* file) const
{
	// Consumes 8 bytes at the current position and does not rewind. loadImage also expects the
	// signature at the current position, so the file must be rewound between the two.
	png_byte signature[8];
	return file != nullptr && file->read(signature, 8) == 8 && png_sig_cmp(signature, 0, 8) == 0;
}

template <>
boost::intrusive_ptr<CImage> CImageLoaderPng::loadImage(io::IReadFile* file) const
{
	if (file == nullptr)
		return nullptr;
	const char* name = file->getFileName();
	png_byte signature[8];
	if (file->read(signature, 8) != 8)
	{
		os::Printer::log("LOAD PNG: can't read file\n", name, ELL_ERROR);
		return nullptr;
	}
	if (png_sig_cmp(signature, 0, 8) != 0)
	{
		os::Printer::log("LOAD PNG: not really a png\n", name, ELL_ERROR);
		return nullptr;
	}
	SReadState state;
	state.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_callbacks::fatalError, png_callbacks::ignoreWarning);
	if (state.Png == nullptr)
	{
		os::Printer::log("LOAD PNG: Internal PNG create read struct failure\n", name, ELL_ERROR);
		return nullptr;
	}
	state.Info = png_create_info_struct(state.Png);
	if (state.Info == nullptr)
	{
		os::Printer::log("LOAD PNG: Internal PNG create info struct failure\n", name, ELL_ERROR);
		png_destroy_read_struct(&state.Png, nullptr, nullptr);
		return nullptr;
	}
	const bool ok = readImage(state, file);
	png_destroy_read_struct(&state.Png, &state.Info, nullptr);
	delete[] state.Rows;
	// The smart pointer takes its reference before the one held during reading is dropped; the
	// other way round the image could be freed first. After a failure the drop lets go of the
	// partly read image.
	boost::intrusive_ptr<CImage> image = ok ? state.Image : nullptr;
	if (state.Image != nullptr)
		state.Image->drop();
	return image;
}

IImageLoader* createImageLoaderPNG() { return new CImageLoaderPng(); }

} // namespace video
} // namespace lumora
