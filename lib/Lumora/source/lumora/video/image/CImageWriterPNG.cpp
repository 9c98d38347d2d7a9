/*
 * Writes a CImage as a PNG through libpng. writeImage refuses formats PNG cannot hold here, then
 * either picks a libpng transform that reorders the channels during writing or makes a converted
 * copy. The write helper builds the row pointers and emits the file in one call. libpng errors
 * jump back into that helper, so the structures and the row array live in a state that writeImage
 * owns and releases after either outcome.
 */
#include "lumora/video/image/CImageFileWriter.h"

#include <csetjmp>
#include <cstring>
#include <new>

#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/image/ImageFileRead.h"
#include "lumora/video/image/PngCallbacks.h"

namespace lumora
{
namespace video
{

namespace
{
struct SPngWriteState
{
	png_structp Png = nullptr;
	png_infop Info = nullptr;
	png_bytep* Rows = nullptr;
};

// No C++ object with a destructor lives in this frame: the library may jump out of it.
bool write(SPngWriteState& s, io::IWriteFile* file, const CImage& image, int colour, int depth, int transforms)
{
	// Errors from the png calls below come back here; writeImage then frees whatever the state
	// holds, including a null Rows.
	if (setjmp(png_jmpbuf(s.Png)))
		return false;
	png_set_write_fn(s.Png, file, user_write_data_fcn, nullptr);
	png_set_IHDR(s.Png, s.Info, static_cast<png_uint_32>(image.getWidth()), static_cast<png_uint_32>(image.getHeight()),
				 depth, colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	// libpng gets the address of this array but not its ownership, so it has to outlive
	// png_write_png, and writeImage deletes it.
	s.Rows = new (std::nothrow) png_bytep[static_cast<std::size_t>(image.getHeight())];
	if (s.Rows == nullptr)
	{
		os::Printer::log("PNGWriter: Internal PNG create row pointers failure\n", file->getFileName(), ELL_ERROR);
		return false;
	}
	std::uint8_t* data = static_cast<std::uint8_t*>(image.getData());
	// Steps by the pitch rather than by width times pixel size, so padding at the end of a row
	// stays out of the file.
	for (int y = 0; y < image.getHeight(); ++y)
		s.Rows[y] = data + std::size_t(y) * image.getPitch();
	png_set_rows(s.Png, s.Info, s.Rows);
	png_write_png(s.Png, s.Info, transforms, nullptr);
	return true;
}
} // namespace

template <>
bool CImageWriterPNG::isAWriteableFileExtension(const char* fileName) const
{
	return image_file::contains(fileName, ".png") || image_file::contains(fileName, ".PNG");
}

// The quality argument is unnamed because it has no effect on the output.
template <>
bool CImageWriterPNG::writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image, std::uint32_t) const
{
	if (file == nullptr || !image || image->getData() == nullptr)
		return false;
	const char* name = file->getFileName();
	const E_PIXEL_FORMAT format = image->getFormat();
	if (pixel_format::hasFlag(format, EPFF_FLOAT | EPFF_COMPRESSED | EPFF_DEPTH | EPFF_STENCIL) || format == UNKNOWN)
	{
		os::Printer::log("PGNWriter: can only handle fixed bit width RGB/L+A formats", ELL_ERROR);
		return false;
	}
	// Both flags describe the caller's format and are not taken again when source is replaced by a
	// converted copy below.
	const bool alpha = pixel_format::hasFlag(format, EPFF_ALPHA);
	const bool luminance = pixel_format::hasFlag(format, EPFF_LUMINANCE);
	boost::intrusive_ptr<CImage> source = image;
	int transforms = PNG_TRANSFORM_IDENTITY;
	// These pixels have channels that do not fill whole bytes, so they are expanded into an 8-bit
	// copy that needs no transform. For A2B10G10R10 this reduces the 10-bit channels to 8 bits.
	if (pixel_format::hasFlag(format, EPFF_PACKED) || format == A2B10G10R10)
	{
		source = new CImage(alpha ? R8G8B8A8 : R8G8B8, image);
		if (source->getData() == nullptr)
		{
			os::Printer::log("PNGWriter: Internal PNG create image failure\n", name, ELL_ERROR);
			return false;
		}
	}
	else if (format == A8R8G8B8 || format == A8L8)
		transforms = PNG_TRANSFORM_SWAP_ALPHA;
	else if (format == B8G8R8A8 || format == B8G8R8)
		transforms = PNG_TRANSFORM_BGR;
	else if (format == A8B8G8R8 || format == A8)
	{
		// PNG has no colour type with alpha alone, so A8 gains a luminance channel. The caller's
		// image is left as it was.
		source = new CImage(format == A8 ? L8A8 : R8G8B8A8, image);
		if (source->getData() == nullptr)
			return false;
	}
	int colour = alpha ? (luminance ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGB_ALPHA)
					   : (luminance ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB);
	// The flags came from A8, but the rows written are L8A8 with two channels a pixel. The colour
	// type must match those rows, or libpng would take a wrong number of bytes from each.
	if (format == A8)
		colour = PNG_COLOR_TYPE_GRAY_ALPHA;
	// L16 is written with 16-bit samples; the other accepted formats, converted or not, are
	// written with 8.
	const int depth = format == L16 ? 16 : 8;
	SPngWriteState state;
	state.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_callbacks::fatalError, png_callbacks::ignoreWarning);
	if (state.Png == nullptr)
	{
		os::Printer::log("PNGWriter: Internal PNG create write struct failure\n", name, ELL_ERROR);
		return false;
	}
	state.Info = png_create_info_struct(state.Png);
	if (state.Info == nullptr)
	{
		os::Printer::log("PNGWriter: Internal PNG create info struct failure\n", name, ELL_ERROR);
		png_destroy_write_struct(&state.Png, nullptr);
		return false;
	}
	// L16 rows are in the machine's order; PNG stores big-endian samples.
	if (format == L16)
		transforms |= PNG_TRANSFORM_SWAP_ENDIAN;
	// Takes the pixels from source, not image; the local pointer keeps a converted copy alive
	// until the rows are written.
	const bool ok = write(state, file, *source, colour, depth, transforms);
	png_destroy_write_struct(&state.Png, &state.Info);
	delete[] state.Rows;
	return ok;
}

IImageWriter* createImageWriterPNG() { return new CImageWriterPNG(); }

} // namespace video
} // namespace lumora
