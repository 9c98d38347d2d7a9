#include "TandryManager/client/KYApiFiles.h"

#include <climits>
#include <mutex>

#include "TandryManager/client/KYDebugOut.h"

namespace tandry
{
FILE* l_file_list[kFileSlotCount] = {};
} // namespace tandry

namespace
{
std::mutex FileSlotLock;

//! The open file of a handle, or null (with a log line) for 0, an out-of-range or a closed one.
FILE* openFileOf(int handle, const char* operation)
{
	FILE* file = nullptr;
	if (handle >= 1 && handle <= tandry::kFileSlotCount)
	{
		std::lock_guard<std::mutex> hold(FileSlotLock);
		file = tandry::l_file_list[handle - 1];
	}
	if (file == nullptr)
		KY_DEBUG_OUT("%s: file handle %d is not open\n", operation, handle);
	return file;
}
} // namespace

int KY_API_FILE_OPEN(const char* path, const char* mode)
{
	if (path == nullptr || mode == nullptr)
		return 0;
	std::lock_guard<std::mutex> hold(FileSlotLock);
	int slot = 0;
	while (slot < tandry::kFileSlotCount && tandry::l_file_list[slot] != nullptr)
		++slot;
	if (slot == tandry::kFileSlotCount)
		return 0;
	FILE* file = std::fopen(path, mode);
	if (file == nullptr)
		return 0;
	tandry::l_file_list[slot] = file;
	return slot + 1;
}

int KY_API_FILE_READ(void* buffer, int size, int count, int handle)
{
	FILE* file = openFileOf(handle, "KY_API_FILE_READ");
	if (file == nullptr || buffer == nullptr || size <= 0 || count <= 0)
		return 0;
	return static_cast<int>(std::fread(buffer, static_cast<size_t>(size), static_cast<size_t>(count), file));
}

int KY_API_FILE_WRITE(const void* data, int size, int count, int handle)
{
	FILE* file = openFileOf(handle, "KY_API_FILE_WRITE");
	if (file == nullptr || data == nullptr || size <= 0 || count <= 0)
		return 0;
	return static_cast<int>(std::fwrite(data, static_cast<size_t>(size), static_cast<size_t>(count), file));
}

int KY_API_FILE_GET_LENGTH(int handle)
{
	FILE* file = openFileOf(handle, "KY_API_FILE_GET_LENGTH");
	if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0)
		return -1;
	const long length = std::ftell(file);
	std::fseek(file, 0, SEEK_SET);
	if (length < 0 || length > INT_MAX)
		return -1;
	return static_cast<int>(length);
}

void KY_API_FILE_CLOSE(int handle)
{
	FILE* file = nullptr;
	if (handle >= 1 && handle <= tandry::kFileSlotCount)
	{
		std::lock_guard<std::mutex> hold(FileSlotLock);
		file = tandry::l_file_list[handle - 1];
		tandry::l_file_list[handle - 1] = nullptr;
	}
	if (file == nullptr)
	{
		KY_DEBUG_OUT("KY_API_FILE_CLOSE: file handle %d is not open\n", handle);
		return;
	}
	std::fclose(file);
}
