/*
 * Forwards writes and flushes to the wrapped file, and lets any failure clear one flag for good.
 */
#include "lumora/scene/CCheckedWriteFile.h"

namespace lumora
{
namespace scene
{

CCheckedWriteFile::CCheckedWriteFile(io::IWriteFile* file) : File(file)
{
	File->grab();
}

CCheckedWriteFile::~CCheckedWriteFile()
{
	File->drop();
}

int CCheckedWriteFile::write(const void* buffer, unsigned int size)
{
	const int written = File->write(buffer, size);
	// The sign is tested first, since the cast would turn -1 into a huge count.
	if (written < 0 || static_cast<unsigned int>(written) != size)
		AllWritten = false;
	return written;
}

bool CCheckedWriteFile::flush()
{
	const bool flushed = File->flush();
	AllWritten = AllWritten && flushed;
	return flushed;
}

} // namespace scene
} // namespace lumora
