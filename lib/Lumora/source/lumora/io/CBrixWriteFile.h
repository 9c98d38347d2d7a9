#ifndef LUMORA_IO_CBRIXWRITEFILE_H
#define LUMORA_IO_CBRIXWRITEFILE_H

#include "lumora/core/lumoraString.h"
#include "lumora/io/IWriteFile.h"

namespace brix
{
class FileStream;
}

namespace lumora
{
namespace io
{

//! A disk file written through a framework stream, opened by the file system's static open.
class CBrixWriteFile : public IWriteFile
{
public:
	//! Appending keeps the contents and writes at the end (the file is made when missing);
	//! otherwise the file is created or emptied, so a shorter rewrite leaves no stale tail.
	CBrixWriteFile(const char* fileName, bool append);
	~CBrixWriteFile() override;

	//! 0 without a stream.
	int write(const void* buffer, unsigned int size) override;
	bool flush() override;
	bool seek(int offset, bool relative = false) override;
	int getPos() const override;
	const char* getFileName() const override { return FileName.c_str(); }
	const char* getFullPath() const override;

	bool isOpen() const { return Stream != nullptr; }

private:
	core::stringc FileName;
	brix::FileStream* Stream;
};

} // namespace io
} // namespace lumora

#endif
