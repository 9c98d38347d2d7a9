/*
 * Forwards reads and queries to one file, holding a reference to it from constructor to
 * destructor.
 */
#include "lumora/io/CZidXMLFileReadCallBack.h"

#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

CZidXMLFileReadCallBack::CZidXMLFileReadCallBack(IReadFile* file)
	: File(file)
{
	File->grab();
}

CZidXMLFileReadCallBack::~CZidXMLFileReadCallBack()
{
	File->drop();
}

int CZidXMLFileReadCallBack::read(void* buffer, int sizeToRead)
{
	// A negative size would turn into a huge unsigned one in the cast below.
	if (sizeToRead <= 0)
		return 0;
	return File->read(buffer, unsigned(sizeToRead));
}

int CZidXMLFileReadCallBack::getSize() const
{
	return File->getSize();
}

const char* CZidXMLFileReadCallBack::getFileName() const
{
	const char* name = File->getFileName();
	return name ? name : "";
}

} // namespace io
} // namespace lumora
