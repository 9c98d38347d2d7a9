/*
 * Forwards each operation on an open handle to the hook installed at the time of the call, once
 * handle, hook and any buffer are known to be non-null; sizes, counts and seek origins pass
 * unchecked, so the hook has to judge them.
 */
#include "aurix/io/FileInterface.h"

#include "aurix/io/FileHooks.h"

namespace aurix
{

int FileInterface::Read(void* buffer, int size, int count)
{
	const FileHooks& hooks = GetFileHooks();
	if (!Handle || !buffer || !hooks.read)
		return 0;
	return hooks.read(buffer, size, count, Handle);
}

int FileInterface::Seek(int offset, int whence)
{
	const FileHooks& hooks = GetFileHooks();
	if (!Handle || !hooks.seek)
		return -1;
	return hooks.seek(Handle, offset, whence);
}

int FileInterface::Tell()
{
	const FileHooks& hooks = GetFileHooks();
	if (!Handle || !hooks.tell)
		return -1;
	return hooks.tell(Handle);
}

int FileInterface::Write(const void* data, int size, int count)
{
	const FileHooks& hooks = GetFileHooks();
	if (!Handle || !data || !hooks.write)
		return 0;
	return hooks.write(data, size, count, Handle);
}

} // namespace aurix
