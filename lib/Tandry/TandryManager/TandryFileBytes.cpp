#include "TandryManager/TandryFileBytes.h"

#include "TandryManager/client/KYApiFiles.h"

bool TandryFileBytes::Read(const char* path, std::string& bytes, int limit)
{
	bytes.clear();
	const int handle = KY_API_FILE_OPEN(path, "rb");
	if (handle == 0)
		return false;
	int length = KY_API_FILE_GET_LENGTH(handle);
	if (length < 0)
	{
		KY_API_FILE_CLOSE(handle);
		return false;
	}
	if (length > limit)
		length = limit;
	bytes.resize(static_cast<std::size_t>(length));
	const int read = length > 0 ? KY_API_FILE_READ(bytes.data(), 1, length, handle) : 0;
	bytes.resize(static_cast<std::size_t>(read > 0 ? read : 0));
	KY_API_FILE_CLOSE(handle);
	return true;
}

bool TandryFileBytes::Write(const char* path, const void* data, int length)
{
	const int handle = KY_API_FILE_OPEN(path, "wb");
	if (handle == 0)
		return false;
	const bool written = length <= 0 || KY_API_FILE_WRITE(data, length, 1, handle) == 1;
	KY_API_FILE_CLOSE(handle);
	return written;
}
