/*
 * Compresses a CImage to JPEG, converting it to RGB one row at a time. writeImage allocates the
 * state and the row buffer, encode drives libjpeg, and the destination callbacks collect the
 * output in a 4096-byte buffer and pass it to the file. Errors, including short writes, go through
 * encodeErrorExit, which jumps back into encode; it returns false, and writeImage releases
 * everything in one place.
 */
#include "lumora/video/image/CImageFileWriter.h"

#include <csetjmp>
#include <cstring>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/PixelConversion.h"

namespace lumora
{
namespace video
{
namespace
{
constexpr std::size_t kOutputBufferSize = 4096;

struct SJpegWriteState
{
	// Must stay the first member: libjpeg hands the callbacks a pointer to Info, and they cast it
	// to the whole state.
	jpeg_compress_struct Info;
	struct
	{
		jpeg_error_mgr Manager;
		std::jmp_buf Jump;
	} Error;
	jpeg_destination_mgr Destination;
	io::IWriteFile* File = nullptr;
	JOCTET Buffer[kOutputBufferSize];
	std::uint8_t* Row = nullptr;
};

SJpegWriteState* stateOf(j_compress_ptr cinfo) { return reinterpret_cast<SJpegWriteState*>(cinfo); }

// libjpeg requires that this handler does not return, so it jumps to the setjmp in encode. It may
// therefore run only while encode is active.
void encodeErrorExit(j_common_ptr cinfo)
{
	// format_message needs room for at least JMSG_LENGTH_MAX characters.
	char text[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200];
	(*cinfo->err->format_message)(cinfo, text);
	os::Printer::log("JPEG FATAL ERROR", text, ELL_ERROR);
	std::longjmp(reinterpret_cast<SJpegWriteState*>(cinfo)->Error.Jump, 1);
}

void init_destination(j_compress_ptr cinfo)
{
	SJpegWriteState* s = stateOf(cinfo);
	s->Destination.next_output_byte = s->Buffer;
	s->Destination.free_in_buffer = kOutputBufferSize;
}

// Writes the full buffer without consulting free_in_buffer, which libjpeg does not keep current
// for this call. Returning FALSE would ask for suspension, so a failed write is raised as an error
// instead.
boolean empty_output_buffer(j_compress_ptr cinfo)
{
	SJpegWriteState* s = stateOf(cinfo);
	if (s->File->write(s->Buffer, kOutputBufferSize) != static_cast<int>(kOutputBufferSize))
		ERREXIT(cinfo, JERR_FILE_WRITE);
	init_destination(cinfo);
	return TRUE;
}

// Runs from jpeg_finish_compress and writes what is left over: with 1096 bytes free, 4096 - 1096 =
// 3000 go out.
void term_destination(j_compress_ptr cinfo)
{
	SJpegWriteState* s = stateOf(cinfo);
	const std::size_t used = kOutputBufferSize - s->Destination.free_in_buffer;
	if (used > 0 && s->File->write(s->Buffer, static_cast<unsigned>(used)) != static_cast<int>(used))
		ERREXIT(cinfo, JERR_FILE_WRITE);
}

// No C++ object with a destructor lives in this frame: longjmp may leave it.
bool encode(SJpegWriteState& s, const CImage& image, std::uint32_t quality)
{
	// Handler and jump target come before jpeg_CreateCompress, because that call can already fail.
	// It clears the rest of Info but keeps err, so the destination and image fields have to be set
	// after it.
	s.Info.err = jpeg_std_error(&s.Error.Manager);
	s.Error.Manager.error_exit = encodeErrorExit;
	if (setjmp(s.Error.Jump))
		return false;
	jpeg_CreateCompress(&s.Info, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
	s.Destination.init_destination = init_destination;
	s.Destination.empty_output_buffer = empty_output_buffer;
	s.Destination.term_destination = term_destination;
	s.Info.dest = &s.Destination;
	s.Info.image_width = static_cast<JDIMENSION>(image.getWidth());
	s.Info.image_height = static_cast<JDIMENSION>(image.getHeight());
	s.Info.input_components = 3;
	// Must be set before jpeg_set_defaults, which derives its settings from the input colour
	// space.
	s.Info.in_color_space = JCS_RGB;
	jpeg_set_defaults(&s.Info);
	// A quality of 0 becomes 75 and 250 becomes 100; TRUE keeps the quantisation tables within
	// baseline range.
	jpeg_set_quality(&s.Info, quality == 0 ? 75 : static_cast<int>(quality > 100 ? 100 : quality), TRUE);
	jpeg_start_compress(&s.Info, TRUE);
	const std::uint32_t width = static_cast<std::uint32_t>(image.getWidth());
	const std::uint8_t* source = static_cast<const std::uint8_t*>(image.getData());
	for (std::uint32_t y = 0; y < s.Info.image_height; ++y)
	{
		// A failed conversion leaves without finishing the stream, so the file may already hold
		// part of a JPEG.
		if (!pixel_format::convert(image.getFormat(), source + std::size_t(y) * image.getPitch(), image.getPitch(), R8G8B8,
								   s.Row, 0, width, 1, false))
			return false;
		JSAMPROW row = s.Row;
		jpeg_write_scanlines(&s.Info, &row, 1);
	}
	jpeg_finish_compress(&s.Info);
	return true;
}
} // namespace

template <>
bool CImageWriterJPG::isAWriteableFileExtension(const char* fileName) const
{
	const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
	return dot != nullptr && (std::strcmp(dot, ".jpg") == 0 || std::strcmp(dot, ".jpeg") == 0 ||
							  std::strcmp(dot, ".JPG") == 0 || std::strcmp(dot, ".JPEG") == 0);
}

template <>
bool CImageWriterJPG::writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image,
								 std::uint32_t quality) const
{
	if (file == nullptr || !image || image->getData() == nullptr ||
		pixel_format::hasFlag(image->getFormat(), EPFF_COMPRESSED))
		return false;
	// The parentheses zero the state before its initialisers run. If the row allocation fails and
	// encode is skipped, jpeg_destroy_compress then finds no memory manager in Info and has
	// nothing to free.
	SJpegWriteState* state = new SJpegWriteState();
	state->File = file;
	// The setting outlives this call, so its earlier value is kept and put back whether or not
	// encoding succeeds.
	const bool excess = core::isProcessBufferHeapExcessEnabled();
	core::setProcessBufferHeapExcessEnabled(true);
	state->Row = static_cast<std::uint8_t*>(core::allocProcessBuffer(std::size_t(image->getWidth()) * 3u));
	const bool ok = state->Row != nullptr && encode(*state, *image, quality);
	jpeg_destroy_compress(&state->Info);
	core::releaseProcessBuffer(state->Row);
	core::setProcessBufferHeapExcessEnabled(excess);
	delete state;
	return ok;
}

IImageWriter* createImageWriterJPG() { return new CImageWriterJPG(); }

} // namespace video
} // namespace lumora
