/*
 * Serves bounds-checked seek-and-read requests on one reference-counted file; the overload taking
 * a callback finishes the same read before it returns.
 */
#include "lumora/collada/COnDemandReader.h"

#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace collada
{

COnDemandReader::COnDemandReader(io::IReadFile* file) : File(file)
{
	if (File != nullptr)
		File->grab();
}

COnDemandReader::~COnDemandReader()
{
	if (File != nullptr)
		File->drop();
}

int COnDemandReader::getFileSize() const { return File != nullptr ? File->getSize() : 0; }

bool COnDemandReader::read(int size, int offset, void* destination)
{
	// The subtraction runs only once offset is known to lie inside the file, so a huge size cannot
	// overflow as offset + size could.
	if (File == nullptr || size < 0 || offset < 0 || offset > File->getSize() || size > File->getSize() - offset)
		return false;
	if (!File->seek(offset, false))
		return false;
	return File->read(destination, static_cast<unsigned int>(size)) == size;
}

bool COnDemandReader::read(int size, int offset, void* destination, Callback, void*)
{
	return read(size, offset, destination);
}

} // namespace collada
} // namespace lumora
