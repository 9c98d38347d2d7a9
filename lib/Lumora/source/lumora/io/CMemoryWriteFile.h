#ifndef LUMORA_IO_CMEMORYWRITEFILE_H
#define LUMORA_IO_CMEMORYWRITEFILE_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/io/IWriteFile.h"

namespace lumora
{
namespace io
{

//! A write file that collects its bytes in a growable array; the room doubles past what a
//! write needs, and seeking past the end fills with zero bytes.
class CMemoryWriteFile : public IWriteFile
{
public:
	//! Empty, with capacity bytes reserved.
	explicit CMemoryWriteFile(unsigned int capacity);

	//! Writes at the position, growing the data as needed; answers size.
	int write(const void* buffer, unsigned int size) override;
	bool flush() override { return true; }
	//! Moves to offset (never below 0); a target past the data grows it with zero bytes to
	//! target + 1 bytes. Always true.
	bool seek(int offset, bool relative = false) override;
	int getPos() const override { return int(Pos); }
	const char* getFileName() const override { return "<memory>"; }
	const char* getFullPath() const override { return "<memory>"; }

	//! The bytes written so far.
	const unsigned char* getBuffer() const { return Data.data(); }
	//! The number of bytes held.
	unsigned int getBufferSize() const { return unsigned(Data.size()); }
	//! The room reserved.
	unsigned int getCapacity() const { return unsigned(Data.capacity()); }

private:
	unsigned int Pos;
	std::vector<unsigned char, core::SAllocator<unsigned char>> Data;
};

} // namespace io
} // namespace lumora

#endif
