#ifndef LUMORA_VIDEO_PNGCALLBACKS_H
#define LUMORA_VIDEO_PNGCALLBACKS_H

#include <png.h>

namespace lumora
{
namespace video
{
//! Reads through the IReadFile set with png_set_read_fn; a short read raises the library error
//! "Read Error".
void user_read_data_fcn(png_structp png, png_bytep data, png_size_t length);
//! Writes through the IWriteFile set with png_set_write_fn; a short write raises "Write Error".
void user_write_data_fcn(png_structp png, png_bytep data, png_size_t length);

//! The error and warning functions the PNG loader and writer give libpng.
namespace png_callbacks
{
//! Logs "PNG FATAL ERROR" with the library's message and jumps back to the caller's setjmp.
void fatalError(png_structp png, png_const_charp message);
//! Library warnings are not logged.
void ignoreWarning(png_structp png, png_const_charp message);
} // namespace png_callbacks
} // namespace video
} // namespace lumora

#endif
