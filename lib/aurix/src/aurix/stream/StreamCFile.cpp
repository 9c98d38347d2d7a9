#include "aurix/stream/StreamCFile.h"

#include "aurix/io/FileInterface.h"
#include "aurix/io/FileSystemStdio.h"
#include "aurix/stream/StreamCFileCursor.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace aurix
{

StreamCFile::StreamCFile(const char* path)
{
	if (!path)
		return;
	Path = path;
	RefreshSize();
}

void StreamCFile::RefreshSize()
{
	Size = 0;
	FileSystem = GetFileSystem();
	if (Path.empty() || !FileSystem)
		return;
	FileInterface* file = FileSystem->OpenFile(Path.c_str(), 6);
	if (!file)
	{
		// A file that is not there is named by whoever asked for the sound, with what it is for.
		if (lumora::io::CMissingDataFile::isOnDisk(Path.c_str()))
			lumora::os::Printer::log("aurix: cannot open sound file", Path.c_str(), lumora::ELL_WARNING);
		return;
	}
	if (file->Seek(0, 2) == 0)
	{
		const int end = file->Tell();
		Size = end > 0 ? end : 0;
	}
	FileSystem->CloseFile(file);
}

StreamCursorInterface* StreamCFile::CreateCursor()
{
	if (Size < 1)
		return nullptr;
	return new StreamCFileCursor(this);
}

} // namespace aurix
