#ifndef AURIX_IO_FILEINTERFACE_H
#define AURIX_IO_FILEINTERFACE_H

#include "aurix/core/AurixObject.h"

namespace aurix
{

//! One open file of the audio engine: a handle of the open hook, read, sought and told through the
//! file hooks. The destructor does not close the handle; `FileSystemInterface::CloseFile` does.
class FileInterface : public AurixObject
{
public:
	explicit FileInterface(void* handle) : Handle(handle) {}
	virtual ~FileInterface() = default;

	//! Whole elements read; 0 without a handle, a buffer or a hook.
	virtual int Read(void* buffer, int size, int count);
	//! 0 on success; -1 without a handle or hook, else the hook's result.
	virtual int Seek(int offset, int whence);
	//! The position; -1 without a handle or hook.
	virtual int Tell();
	//! Elements written through the write hook.
	virtual int Write(const void* data, int size, int count);

	void* GetHandle() const { return Handle; }
	//! True for a window on a part of another file (an archive member).
	bool IsLimited() const { return Limited; }

protected:
	void* Handle;
	bool Limited = false;
};

} // namespace aurix

#endif
