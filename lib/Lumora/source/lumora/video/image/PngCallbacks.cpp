/*
 * Connects libpng to the engine's file streams and log. libpng calls the read and write functions
 * with the stream stored as its io pointer, and a short transfer goes to png_error, which does not
 * return.
 */
#include "lumora/video/image/PngCallbacks.h"

#include "lumora/io/IReadFile.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

void user_read_data_fcn(png_structp png, png_bytep data, png_size_t length)
{
	io::IReadFile* file = static_cast<io::IReadFile*>(png_get_io_ptr(png));
	if (file->read(data, static_cast<unsigned>(length)) != static_cast<int>(length))
		png_error(png, "Read Error");
}

void user_write_data_fcn(png_structp png, png_bytep data, png_size_t length)
{
	io::IWriteFile* file = static_cast<io::IWriteFile*>(png_get_io_ptr(png));
	if (file->write(data, static_cast<unsigned>(length)) != static_cast<int>(length))
		png_error(png, "Write Error");
}

namespace png_callbacks
{
void fatalError(png_structp png, png_const_charp message)
{
	os::Printer::log("PNG FATAL ERROR", message, ELL_ERROR);
	// The jump skips C++ destructors, so frames between here and the setjmp must not hold objects
	// that need them.
	png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}
} // namespace png_callbacks

} // namespace video
} // namespace lumora
