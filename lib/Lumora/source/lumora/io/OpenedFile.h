#ifndef LUMORA_IO_OPENEDFILE_H
#define LUMORA_IO_OPENEDFILE_H

namespace lumora
{
namespace io
{

//! The new file when it opened; otherwise its one reference is dropped and the answer is null,
//! so a file that failed to open is never handed out or leaked.
template <class File>
File* openedOrNull(File* file)
{
	if (file->isOpen())
		return file;
	file->drop();
	return nullptr;
}

} // namespace io
} // namespace lumora

#endif
