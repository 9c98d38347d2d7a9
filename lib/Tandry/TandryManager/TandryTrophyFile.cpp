#include "TandryManager/TandryTrophyFile.h"

#include <cstring>
#include <mutex>
#include <string>

#include "TandryManager/TandryFileBytes.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/TRQPaths.h"

namespace
{
const char kTrophyFileName[] = "trophy.sav";
const char kTrophyHeader[] = "_Trophy_Header_";

std::mutex TrophyFileLock;

//! The file's 1024 bytes (zero where the file has none); false when there is no file.
bool readTrophyBytes(unsigned char (&bytes)[TandryTrophyFile::kFileSize])
{
	std::memset(bytes, 0, sizeof(bytes));
	char path[kTRQPathSize];
	TRQGetSaveFilePath(path, kTrophyFileName);
	std::string content;
	if (!TandryFileBytes::Read(path, content, TandryTrophyFile::kFileSize))
		return false;
	std::memcpy(bytes, content.data(), content.size());
	return true;
}

bool writeTrophyBytes(const unsigned char (&bytes)[TandryTrophyFile::kFileSize])
{
	char path[kTRQPathSize];
	TRQGetSaveFilePath(path, kTrophyFileName);
	return TandryFileBytes::Write(path, bytes, TandryTrophyFile::kFileSize);
}

bool hasTrophyHeader(const unsigned char* bytes)
{
	return std::memcmp(bytes, kTrophyHeader, TandryTrophyFile::kHeaderSize) == 0;
}

void putHeader(unsigned char* bytes, int userNumber)
{
	std::memcpy(bytes, kTrophyHeader, TandryTrophyFile::kHeaderSize);
	const unsigned value = static_cast<unsigned>(userNumber);
	for (int i = 0; i < 4; ++i)
		bytes[TandryTrophyFile::kUserOffset + i] = static_cast<unsigned char>(value >> (8 * i));
}

int boundUser(const unsigned char* bytes)
{
	unsigned value = 0;
	for (int i = 0; i < 4; ++i)
		value |= static_cast<unsigned>(bytes[TandryTrophyFile::kUserOffset + i]) << (8 * i);
	return static_cast<int>(value);
}
} // namespace

int TandryTrophyFile::Notify(int index)
{
	KY_DEBUG_OUT("[NotifyTrophy]\n");
	if (index < 0 || index >= kTrophyCount)
	{
		KY_DEBUG_OUT("[NotifyTrophy] index %d is not a trophy\n", index);
		return 0;
	}
	std::lock_guard<std::mutex> hold(TrophyFileLock);
	unsigned char bytes[kFileSize];
	if (!readTrophyBytes(bytes))
		KY_DEBUG_OUT("[NotifyTrophy] No trophy profile, Create a new profile!\n");
	if (!hasTrophyHeader(bytes))
	{
		KY_DEBUG_OUT("[NotifyTrophy] Header check failed! Clear ALL RECORD!\n");
		std::memset(bytes, 0, sizeof(bytes));
		putHeader(bytes, -1);
	}
	bytes[kFlagsOffset + index] = 1;
	if (!writeTrophyBytes(bytes))
	{
		KY_DEBUG_OUT("SaveTrophyData(), Error creating file %s \n", kTrophyFileName);
		return 0;
	}
	KY_DEBUG_OUT("[NotifyTrophy] end!\n");
	return 1;
}

int TandryTrophyFile::Bind(int userNumber)
{
	std::lock_guard<std::mutex> hold(TrophyFileLock);
	unsigned char bytes[kFileSize];
	readTrophyBytes(bytes);
	putHeader(bytes, userNumber);
	if (!writeTrophyBytes(bytes))
	{
		KY_DEBUG_OUT("BindTrophyAccount(), Error creating file %s \n", kTrophyFileName);
		return 0;
	}
	return 1;
}

unsigned char* TandryTrophyFile::Load(int userNumber)
{
	std::lock_guard<std::mutex> hold(TrophyFileLock);
	unsigned char bytes[kFileSize];
	if (!readTrophyBytes(bytes) || !hasTrophyHeader(bytes) || boundUser(bytes) != userNumber)
		return nullptr;
	unsigned char* flags = new unsigned char[kTrophyCount];
	std::memcpy(flags, bytes + kFlagsOffset, kTrophyCount);
	return flags;
}
