#ifndef LUMORA_IO_CBRIXREADFILE_H
#define LUMORA_IO_CBRIXREADFILE_H

#include "lumora/core/lumoraString.h"
#include "lumora/io/IReadFile.h"

namespace brix
{
class FileStream;
class Stream;
}

namespace lumora
{
namespace io
{

//! A disk file read through a framework stream, opened by the file system's static open (data
//! roots and the file-name map). A file found through the map has its first four bytes
//! unscrambled on every read, synchronous or not.
class CBrixReadFile : public IReadFile
{
public:
	//! Opens the name; an empty name opens nothing (isOpen then answers false).
	explicit CBrixReadFile(const char* fileName);
	//! Closes the stream (waiting for its queued reads).
	~CBrixReadFile() override;

	//! 0 when not open.
	int read(void* buffer, unsigned int size) override;
	bool readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user) override;
	//! Queued on the framework's read thread, where the callback runs; false when not open.
	bool readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user) override;
	bool seek(int offset, bool relative = false) override;
	//! Opens the same name again (through the map again) at this position; null when it cannot.
	IReadFile* clone() const override;

	int getSize() const override;
	int getPos() const override;
	const char* getFileName() const override { return FileName.c_str(); }
	const char* getFullPath() const override;

	//! Whether a stream is open.
	bool isOpen() const { return Stream != nullptr; }
	//! True from an asynchronous request until its completion has started.
	bool isPending() const { return Pending != 0; }
	//! Whether the name was replaced through the file-name map.
	bool isMapped() const { return Mapped != 0; }

private:
	static void onReadDone(int result, brix::Stream& stream, void* descriptor);

	volatile unsigned char Pending;
	brix::FileStream* Stream;
	core::stringc FileName;
	unsigned char Mapped;
};

} // namespace io
} // namespace lumora

#endif
