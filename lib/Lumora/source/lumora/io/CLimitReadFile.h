#ifndef LUMORA_IO_CLIMITREADFILE_H
#define LUMORA_IO_CLIMITREADFILE_H

#include "lumora/core/lumoraString.h"
#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

//! A window on part of another file: the bytes [start, start + size) of a clone of it, so the
//! window keeps its own position and never reads outside its bounds. Stored archive members are
//! served this way instead of being copied.
class CLimitReadFile : public IReadFile
{
public:
	//! The window starts at file's current position. The full path is fullPath, or, when null,
	//! file's full path, "/" and the name. A file that cannot be cloned gives an empty window.
	CLimitReadFile(IReadFile* file, int size, const char* fileName, const char* fullPath = nullptr);
	~CLimitReadFile() override;

	//! At most the bytes left in the window.
	int read(void* buffer, unsigned int size) override;
	bool readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user) override;
	//! Reads on the underlying file at start + offset, cut at the window's end; false at or past
	//! the end. The callback receives the underlying file.
	bool readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user) override;
	//! Relative moves are cut at the window's bounds; absolute targets past the end are refused.
	bool seek(int offset, bool relative = false) override;
	IReadFile* clone() const override;

	//! False when the given file could not be cloned; such a window reads nothing.
	bool hasFile() const { return File != nullptr; }

	int getSize() const override { return Size; }
	int getPos() const override { return int(Pos - Start); }
	const char* getFileName() const override { return FileName.c_str(); }
	const char* getFullPath() const override { return FullPath.c_str(); }

private:
	CLimitReadFile(const CLimitReadFile& other, IReadFile* fileClone);

	core::stringc FileName;
	int Size;
	core::stringc FullPath;
	long long Start;
	long long End;
	IReadFile* File;  // our own clone of the given file
	long long Pos;    // offset in the underlying file
};

} // namespace io
} // namespace lumora

#endif
