#include "TandryManager/TandryProfileFile.h"

#include <cstring>
#include <string>

#include "TandryManager/TandryFileBytes.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/TRQPaths.h"
#include "keychain/HostCredentialStore.h"

namespace
{
const char kProfileFileName[] = "profile.sav";
const char kProfileHeader[] = "_Tandry_Profile_Head_V_0.0.0.1";
static_assert(sizeof(kProfileHeader) == TandryProfileFile::kHeaderSize, "the header and its zero fill 31 bytes");

void profilePath(char* path) { TRQGetSaveFilePath(path, kProfileFileName); }

bool copyWhole(char* target, int size, const std::string& text)
{
	if (text.size() + 1 > static_cast<std::size_t>(size))
		return false;
	std::memcpy(target, text.c_str(), text.size() + 1);
	return true;
}
} // namespace

int TandryProfileFile::Save(bool remember, const char* userName, const char* password)
{
	const std::string name = userName ? userName : "";
	if (name.size() > static_cast<std::size_t>(kNameSize))
	{
		KY_DEBUG_OUT("SaveProfile(), the user name is longer than %d bytes, login not remembered \n", kNameSize);
		return 0;
	}
	unsigned char bytes[kFileSize] = {};
	std::memcpy(bytes, kProfileHeader, kHeaderSize);
	std::memcpy(bytes + kNameOffset, name.data(), name.size());

	host::IHostCredentialStore& store = host::GetCredentialStore();
	if (remember)
	{
		if (store.Store(kCredentialService, name, password ? password : ""))
			bytes[kRememberOffset] = 1;
		else
			KY_DEBUG_OUT("SaveProfile(), the credential store refused the password, login not remembered \n");
	}
	else
	{
		store.Remove(kCredentialService, name);
	}

	char path[kTRQPathSize];
	profilePath(path);
	if (!TandryFileBytes::Write(path, bytes, kFileSize))
	{
		KY_DEBUG_OUT("SaveProfile(), Error   file %s \n", kProfileFileName);
		return 0;
	}
	return 1;
}

int TandryProfileFile::Read(char* userName, int userNameSize, char* password, int passwordSize)
{
	if (userName == nullptr || password == nullptr || userNameSize <= 0 || passwordSize <= 0)
		return 0;
	char path[kTRQPathSize];
	profilePath(path);
	std::string content;
	if (!TandryFileBytes::Read(path, content, kFileSize))
	{
		KY_DEBUG_OUT("LoadProfile(), File %s not found \n", kProfileFileName);
		return 0;
	}
	if (content.size() <= static_cast<std::size_t>(kHeaderSize) || std::memcmp(content.data(), kProfileHeader, kHeaderSize) != 0)
		return 0;
	unsigned char bytes[kFileSize] = {};
	std::memcpy(bytes, content.data(), content.size());

	std::memset(userName, 0, static_cast<std::size_t>(userNameSize));
	std::memset(password, 0, static_cast<std::size_t>(passwordSize));
	const char* nameField = reinterpret_cast<const char*>(bytes + kNameOffset);
	const std::string name(nameField, strnlen(nameField, kNameSize));

	// A password left in the file by an older version is plain text on disk: it is wiped, and
	// never read back.
	bool legacyPassword = false;
	for (int i = kPasswordOffset; i < kFileSize; ++i)
		legacyPassword = legacyPassword || bytes[i] != 0;
	if (legacyPassword)
	{
		KY_DEBUG_OUT("LoadProfile(), the password field of %s is ignored and wiped \n", kProfileFileName);
		std::memset(bytes + kPasswordOffset, 0, kFileSize - kPasswordOffset);
		if (!TandryFileBytes::Write(path, bytes, kFileSize))
			KY_DEBUG_OUT("LoadProfile(), cannot rewrite %s \n", kProfileFileName);
	}

	std::string secret;
	if (bytes[kRememberOffset] == 1)
		host::GetCredentialStore().Find(kCredentialService, name, secret);
	if (!copyWhole(userName, userNameSize, name) || !copyWhole(password, passwordSize, secret))
	{
		KY_DEBUG_OUT("LoadProfile(), the remembered login does not fit its buffers \n");
		std::memset(userName, 0, static_cast<std::size_t>(userNameSize));
		std::memset(password, 0, static_cast<std::size_t>(passwordSize));
		return 0;
	}
	return 1;
}
