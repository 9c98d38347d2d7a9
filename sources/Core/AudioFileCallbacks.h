#ifndef CORE_AUDIOFILECALLBACKS_H
#define CORE_AUDIOFILECALLBACKS_H

namespace aurix
{
struct FileHooks;
}

namespace lumora
{
namespace io
{
class IFileSystem;
}
}

//! The audio engine's file hooks over the engine file system, so audio data comes through its
//! archives, folders and name map. Open, close, read, seek and tell are replaced; the write hook
//! is left as it was. They answer as the engine's hook table asks: read the whole elements read,
//! seek 0 on success, close 0 on success (it drops the file's reference).
class AudioFileCallbacks
{
public:
	//! Fills the five hooks of the table; they open through the given file system, which is held
	//! until the next install (null: every open fails).
	static void Install(aurix::FileHooks& table, lumora::io::IFileSystem* fileSystem);
	//! Makes the audio engine's stdio file system when it does not exist yet, then replaces its
	//! hooks with these.
	static void InstallIntoEngine(lumora::io::IFileSystem* fileSystem);

private:
	static void* Open(const char* path, int mode);
	static int Read(void* buffer, int size, int count, void* file);
	static int Seek(void* file, int offset, int whence);
	static int Tell(void* file);
	static int Close(void* file);
	static lumora::io::IFileSystem* sFileSystem;
};

#endif
