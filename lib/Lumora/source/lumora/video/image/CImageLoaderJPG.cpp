/*
 * Decodes JPEG files to R8G8B8 images with libjpeg, from a copy of the whole file in memory.
 * loadImage creates a state block, decode fills it, and releaseState frees whatever is left in it
 * on success and failure alike. Library errors do not return: error_exit logs the message and
 * jumps back to the setjmp in decode, which then reports failure.
 */
#include "lumora/video/image/CImageFileLoader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "memory/TrackedAllocator.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/image/ImageFileRead.h"

namespace lumora
{
namespace video
{
namespace
{
// Pixels beyond this come only from damaged or hostile headers.
constexpr std::uint64_t kMaxPixels = 64u * 1024u * 1024u;

struct SErrorManager
{
	// Must stay the first member: error_exit casts the library's pointer to it back to
	// SErrorManager.
	jpeg_error_mgr Manager;
	std::jmp_buf Jump;
};

void output_message(j_common_ptr cinfo)
{
	char text[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200];
	(*cinfo->err->format_message)(cinfo, text);
	os::Printer::log("JPEG FATAL ERROR", text, ELL_ERROR);
}

// libjpeg requires that this handler does not return to it, hence the jump.
void error_exit(j_common_ptr cinfo)
{
	(*cinfo->err->output_message)(cinfo);
	std::longjmp(reinterpret_cast<SErrorManager*>(cinfo->err)->Jump, 1);
}

// Nothing to set up or close: decode fills the buffer before the library sees it.
void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

// The whole file is in the buffer: asking for more means the file ended early.
boolean fill_input_buffer(j_decompress_ptr cinfo)
{
	ERREXIT(cinfo, JERR_INPUT_EOF);
	return FALSE;
}

// The library calls this to pass over segments it does not need. With 100 bytes left, skipping 40
// leaves 60, while skipping 300 raises an error before the unsigned count could wrap.
void skip_input_data(j_decompress_ptr cinfo, long count)
{
	jpeg_source_mgr* src = cinfo->src;
	if (count <= 0)
		return;
	if (static_cast<std::size_t>(count) > src->bytes_in_buffer)
		ERREXIT(cinfo, JERR_INPUT_EOF);
	src->next_input_byte += count;
	src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Everything the decoder allocates lives here, so that a jump out leaves nothing behind.
struct SDecodeState
{
	jpeg_decompress_struct Info;
	SErrorManager Error;
	jpeg_source_mgr Source;
	std::uint8_t* FileData = nullptr;
	std::uint8_t* Pixels = nullptr;
	JSAMPROW* Rows = nullptr;
};

// Each buffer is freed by the counterpart of its allocator. Pixels handed to an image must be set
// to null first, or they would be freed here too.
void releaseState(SDecodeState& s)
{
	jpeg_destroy_decompress(&s.Info);
	delete[] s.FileData;
	delete[] s.Rows;
	MemFree(s.Pixels, EMK_ARRAY);
	s.FileData = nullptr;
	s.Rows = nullptr;
	s.Pixels = nullptr;
}

// No C++ object with a destructor lives in this frame: longjmp may leave it.
bool decode(SDecodeState& s, io::IReadFile* file, int& width, int& height)
{
	// jpeg_std_error fills in all handlers, so the overrides come after it. They and the setjmp
	// must be in place before jpeg_CreateDecompress, which can already raise an error.
	s.Info.err = jpeg_std_error(&s.Error.Manager);
	s.Error.Manager.error_exit = error_exit;
	s.Error.Manager.output_message = output_message;
	if (setjmp(s.Error.Jump))
		return false;
	jpeg_CreateDecompress(&s.Info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
	const int size = file->getSize();
	if (size <= 0)
		return false;
	// The seek below is needed because a format check may have moved the file position.
	s.FileData = new std::uint8_t[static_cast<std::size_t>(size)];
	if (!file->seek(0) || file->read(s.FileData, static_cast<unsigned>(size)) != size)
		return false;
	s.Source.next_input_byte = s.FileData;
	s.Source.bytes_in_buffer = static_cast<std::size_t>(size);
	s.Source.init_source = init_source;
	s.Source.fill_input_buffer = fill_input_buffer;
	s.Source.skip_input_data = skip_input_data;
	s.Source.resync_to_restart = jpeg_resync_to_restart;
	s.Source.term_source = term_source;
	s.Info.src = &s.Source;
	jpeg_read_header(&s.Info, TRUE);
	// Output settings belong between jpeg_read_header, which sets defaults, and
	// jpeg_start_decompress, which applies them.
	s.Info.out_color_space = JCS_RGB;
	s.Info.out_color_components = 3;
	s.Info.do_fancy_upsampling = FALSE;
	if (std::uint64_t(s.Info.image_width) * s.Info.image_height > kMaxPixels)
	{
		os::Printer::log("JPEG image too large", file->getFileName(), ELL_ERROR);
		return false;
	}
	jpeg_start_decompress(&s.Info);
	width = static_cast<int>(s.Info.output_width);
	height = static_cast<int>(s.Info.output_height);
	// The pixel limit keeps this at or below 192 MiB, so the 32-bit size passed to MemAlloc is
	// exact.
	const std::size_t rowSize = std::size_t(s.Info.output_width) * 3u;
	const std::size_t bytes = rowSize * s.Info.output_height;
	s.Pixels = static_cast<std::uint8_t*>(
		MemAlloc(static_cast<std::uint32_t>(bytes), "lib/Lumora/source/lumora/video/image/CImageLoaderJPG", __LINE__, EMK_ARRAY));
	s.Rows = new JSAMPROW[s.Info.output_height];
	if (s.Pixels == nullptr)
		return false;
	for (JDIMENSION y = 0; y < s.Info.output_height; ++y)
		s.Rows[y] = s.Pixels + y * rowSize;
	// One call may deliver fewer rows than asked for. After 8 of 480 rows, the next call starts at
	// row 8 and asks for 472.
	while (s.Info.output_scanline < s.Info.output_height)
		jpeg_read_scanlines(&s.Info, s.Rows + s.Info.output_scanline, s.Info.output_height - s.Info.output_scanline);
	jpeg_finish_decompress(&s.Info);
	return true;
}
} // namespace

template <>
bool CImageLoaderJPG::isALoadableFileExtension(const char* fileName) const
{
	return image_file::contains(fileName, ".jpg") || image_file::contains(fileName, ".JPG");
}

template <>
bool CImageLoaderJPG::isALoadableFileFormat(io::IReadFile* file) const
{
	std::uint8_t head[10];
	if (file == nullptr || file->read(head, 10) != 10)
		return false;
	// In a JFIF file the tag follows the start marker, the segment marker and the segment length,
	// two bytes each.
	return std::memcmp(head + 6, "JFIF", 4) == 0 || std::memcmp(head + 6, "FIFJ", 4) == 0;
}

template <>
boost::intrusive_ptr<CImage> CImageLoaderJPG::loadImage(io::IReadFile* file) const
{
	if (file == nullptr)
		return nullptr;
	// Kept outside decode's frame, so pointers stored after setjmp still hold their values after a
	// jump.
	SDecodeState* state = new SDecodeState();
	int width = 0, height = 0;
	boost::intrusive_ptr<CImage> image;
	if (decode(*state, file, width, height))
	{
		image = new CImage(R8G8B8, core::dimension2d<int>(width, height), state->Pixels, true, true);
		// The image now uses this buffer; clearing the pointer keeps releaseState from freeing it.
		state->Pixels = nullptr;
	}
	releaseState(*state);
	delete state;
	return image;
}

IImageLoader* createImageLoaderJPG() { return new CImageLoaderJPG(); }

} // namespace video
} // namespace lumora
