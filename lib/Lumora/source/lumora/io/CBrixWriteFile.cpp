/*
 * Writes disk files through a framework stream that the constructor opens and the destructor
 * closes and deletes. Bytes go out as given, with no head scrambling applied here. Without a
 * stream, writes answer 0 and flushes and seeks answer false.
 */
#include "lumora/io/CBrixWriteFile.h"

#include "brix/FileStream.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/OpenedFile.h"

namespace lumora
{
namespace io
{

CBrixWriteFile::CBrixWriteFile(const char* fileName, bool append)
	: FileName(fileName ? fileName : ""), Stream(nullptr)
{
	if (FileName.empty())
		return;
	// Only the second set carries trunc; without it a 10-byte rewrite of a 50-byte file would keep
	// 40 old bytes.
	const brix::ios::openflag flags = append ? (brix::ios::out | brix::ios::ate | brix::ios::create)
	                                         : (brix::ios::out | brix::ios::create | brix::ios::trunc);
	Stream = CBrixFileSystem::open(FileName.c_str(), flags, nullptr);
}

CBrixWriteFile::~CBrixWriteFile()
{
	if (!Stream)
		return;
	Stream->Close();
	delete Stream;
}

int CBrixWriteFile::write(const void* buffer, unsigned int size)
{
	if (!Stream || !buffer)
		return 0;
	const long count = Stream->Write(buffer, size);
	// A negative count is folded into 0, so callers cannot tell an error from nothing written.
	return count > 0 ? int(count) : 0;
}

bool CBrixWriteFile::flush() { return Stream && Stream->Flush(); }

bool CBrixWriteFile::seek(int offset, bool relative)
{
	if (!Stream)
		return false;
	return Stream->Seek(offset, relative ? brix::ios::cur : brix::ios::beg);
}

int CBrixWriteFile::getPos() const { return Stream ? int(Stream->Tell()) : 0; }

const char* CBrixWriteFile::getFullPath() const { return Stream ? Stream->GetPath() : FileName.c_str(); }

IWriteFile* createWriteFile(const char* fileName, bool append)
{
	return openedOrNull(new CBrixWriteFile(fileName, append));
}

} // namespace io
} // namespace lumora
