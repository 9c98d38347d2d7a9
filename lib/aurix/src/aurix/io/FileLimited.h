#ifndef AURIX_IO_FILELIMITED_H
#define AURIX_IO_FILELIMITED_H

#include <cstdint>

#include "aurix/io/FileInterface.h"

namespace aurix
{

//! A window [start, start + size) on an open file, as an archive member is served: positions,
//! seeks and reads are relative to the window and never leave it; writes are refused.
class FileLimited : public FileInterface
{
public:
	//! Seeks the handle to the start; the position is 0.
	FileLimited(void* handle, std::int32_t start, std::int32_t size);

	//! Cut to the whole elements left in the window.
	int Read(void* buffer, int size, int count) override;
	//! Relative to the window; a target outside it fails (-1) and pins the position to its edge.
	int Seek(int offset, int whence) override;
	//! The position within the window.
	int Tell() override { return Position; }
	//! Always 0: a window is read-only.
	int Write(const void* data, int size, int count) override { return 0; }

	std::int32_t GetStart() const { return Start; }
	std::int32_t GetSize() const { return Size; }

private:
	int seekHandle(std::int32_t target);

	std::int32_t Start;
	std::int32_t Size;
	std::int32_t Position = 0;
};

} // namespace aurix

#endif
