/*
 * Presents a byte range of another file as a file of its own. Start, End and Pos are offsets in
 * the underlying clone, while callers see positions counted from Start. Pos is the authority: read
 * moves the clone to it whenever the two differ.
 */
#include "lumora/io/CLimitReadFile.h"

namespace lumora
{
namespace io
{

CLimitReadFile::CLimitReadFile(IReadFile* file, int size, const char* fileName, const char* fullPath)
	: FileName(fileName ? fileName : ""), Size(size < 0 ? 0 : size), Start(0), End(0), File(nullptr), Pos(0)
{
	if (file)
		File = file->clone();
	if (File)
	{
		// The clone carries over the caller's position, which becomes offset 0 of the window. At
		// position 100 with size 50 the window covers 100 to 149 and End is 150.
		Start = File->getPos();
		File->seek(int(Start), false);
	}
	End = Start + Size;
	Pos = Start;
	if (fullPath)
		FullPath = fullPath;
	else
	{
		FullPath = File ? File->getFullPath() : "";
		FullPath += "/";
		FullPath += FileName;
	}
}

// Takes over the caller's reference to fileClone; the destructor drops it.
CLimitReadFile::CLimitReadFile(const CLimitReadFile& other, IReadFile* fileClone)
	: FileName(other.FileName), Size(other.Size), FullPath(other.FullPath), Start(other.Start), End(other.End),
	  File(fileClone), Pos(other.Pos)
{
}

CLimitReadFile::~CLimitReadFile()
{
	if (File)
		File->drop();
}

int CLimitReadFile::read(void* buffer, unsigned int size)
{
	if (!File || Pos >= End)
		return 0;
	// A queued read advances Pos without this window moving the clone, so the two can disagree
	// here.
	if (File->getPos() != Pos && !File->seek(int(Pos), false))
		return 0;
	long long count = size;
	// With End 150 and Pos 140, a request for 30 bytes becomes 10.
	if (count > End - Pos)
		count = End - Pos;
	const int got = File->read(buffer, unsigned(count));
	if (got > 0)
		Pos += got;
	return got;
}

bool CLimitReadFile::readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user)
{
	return readAsync(buffer, size, getPos(), callback, user);
}

bool CLimitReadFile::readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user)
{
	if (!File || offset < 0)
		return false;
	Pos = Start + offset;
	if (Pos >= End)
		return false;
	long long count = size;
	if (count > End - Pos)
		count = End - Pos;
	const long long at = Pos;
	Pos += count;
	return File->readAsync(buffer, unsigned(count), int(at), callback, user);
}

bool CLimitReadFile::seek(int offset, bool relative)
{
	if (!File)
		return false;
	long long target;
	if (relative)
	{
		target = Pos + offset;
		if (target > End)
			target = End;
		if (target < Start)
			target = Start;
	}
	else
	{
		if (offset < 0)
			return false;
		target = Start + offset;
		// Exactly End is allowed: in a 50-byte window offset 50 is accepted and 51 refused.
		if (target > End)
			return false;
	}
	const bool moved = File->seek(int(target), false);
	if (moved)
		Pos = target;
	return moved;
}

IReadFile* CLimitReadFile::clone() const
{
	IReadFile* fileClone = File ? File->clone() : nullptr;
	// A window that never had a file still clones, into another empty window; only a failed clone
	// of a real file gives null.
	if (File && !fileClone)
		return nullptr;
	return new CLimitReadFile(*this, fileClone);
}

IReadFile* createLimitReadFile(const char* fileName, IReadFile* file, int size)
{
	if (!file)
		return nullptr;
	CLimitReadFile* window = new CLimitReadFile(file, size, fileName);
	if (!window->hasFile())
	{
		window->drop();
		return nullptr;
	}
	return window;
}

} // namespace io
} // namespace lumora
