#ifndef CORE_AUDIOFILECALLBACKS_H
#define CORE_AUDIOFILECALLBACKS_H

namespace aurix
{
struct SFileCallbacks;
}

namespace lumora
{
namespace io
{
class IFileSystem;
}
}

//! The audio engine's file hooks over the engine file system, so audio data comes through its
//! archives, folders and name map. The write hook stays empty: audio writes fail.
class AudioFileCallbacks
{
public:
	//! Fills the table; the hooks open through the given file system (null: every open fails).
	static void Install(aurix::SFileCallbacks& table, lumora::io::IFileSystem* fileSystem);

private:
	static void* Open(const char* path, const char* mode);
	static unsigned long Read(void* buffer, unsigned long size, unsigned long count, void* file);
	static int Seek(void* file, long offset, int origin);
	static long Tell(void* file);
	static int Close(void* file);
	static lumora::io::IFileSystem* sFileSystem;
};

#endif
