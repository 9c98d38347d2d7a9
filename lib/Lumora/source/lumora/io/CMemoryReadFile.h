#ifndef LUMORA_IO_CMEMORYREADFILE_H
#define LUMORA_IO_CMEMORYREADFILE_H

#include <boost/shared_ptr.hpp>

#include "lumora/core/lumoraString.h"
#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

//! A read file over bytes in memory. When it owns them, the bytes are freed when the last file
//! sharing them (clones included) goes; otherwise they stay the caller's.
class CMemoryReadFile : public IReadFile
{
public:
	//! Position 0; with deleteWhenDone the bytes (a tracked-allocator block) become shared-owned.
	CMemoryReadFile(void* memory, int size, const char* fileName, bool deleteWhenDone);

	//! Copies min(size, bytes left); 0 at the end.
	int read(void* buffer, unsigned int size) override;
	//! Reads at once and calls back before returning; true.
	bool readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user) override;
	//! Seeks to the offset first; false (no callback) when the offset is outside the file.
	bool readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user) override;
	//! Refuses a target outside 0 … size.
	bool seek(int offset, bool relative = false) override;
	//! Shares the bytes and their owner; same size, position and name.
	IReadFile* clone() const override;

	int getSize() const override { return Size; }
	int getPos() const override { return Pos; }
	const char* getFileName() const override { return FileName.c_str(); }
	const char* getFullPath() const override { return FileName.c_str(); }
	const void* getAddress(int* pos = nullptr) const override;
	bool isInMemory() const override { return true; }

private:
	CMemoryReadFile(const CMemoryReadFile& other, int);

	const unsigned char* Buffer;
	boost::shared_ptr<unsigned char> Owner;  // empty when the caller keeps the bytes
	int Size;
	int Pos;
	core::stringc FileName;
};

} // namespace io
} // namespace lumora

#endif
