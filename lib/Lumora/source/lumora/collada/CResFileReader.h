#ifndef LUMORA_COLLADA_CRESFILEREADER_H
#define LUMORA_COLLADA_CRESFILEREADER_H

#include "lumora/io/IReadFile.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

//! The container loader's reader over an engine read file: each operation forwards to the file's
//! position, read, seek and size. It does not hold the file.
class CResFileReader : public res::FileReader
{
public:
	explicit CResFileReader(io::IReadFile* file) : File(file) {}

	long tell() override { return File->getPos(); }
	unsigned int read(void* buffer, unsigned int size) override;
	//! False for an offset the engine's 32-bit seek cannot take.
	bool seek(long offset, bool relative) override;
	long getSize() override { return File->getSize(); }

private:
	io::IReadFile* File;
};

} // namespace collada
} // namespace lumora

#endif
