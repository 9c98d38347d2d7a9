#ifndef VECTA_FLASH_READ_FILE_H
#define VECTA_FLASH_READ_FILE_H

//! The game's file hook of the player: qs_file's path constructor opens movies, fonts and glyph
//! files through the engine's file system (data roots and name map) with these callbacks.

namespace lumora
{
namespace io
{
class IReadFile;
}
} // namespace lumora

namespace vecta
{

class qs_file;

//! A new engine read file for the path (one reference for the caller); the mode is not used.
//! Answers a file even when the path cannot be opened: its reads then give nothing.
lumora::io::IReadFile* OpenFlashReadFile(const char* path, const char* mode);

//! OpenFlashReadFile shaped as qs_file's opener.
void* open_flash_file_handle(const char* path, const char* mode);

//! Installs the seven callbacks over a read file that the qs_file takes over (one reference,
//! released by its close): read; write (0, not supported); seek to an absolute position (-1 when
//! the file then stands at its end, else 0; -1 before the start, past the end or when it could not
//! get there, the file unmoved); seek to end (-1); tell; end of file (position equals size); close
//! (-1 when it was at the end, else 0).
void install_flash_file_callbacks(qs_file* file, void* readFile);

} // namespace vecta

#endif
