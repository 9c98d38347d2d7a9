#include "Hub/TandryHubResources.h"

#include <unistd.h>

#include <cstring>

#include "TandryManager/client/KYDebugOut.h"
#include "brix/Fs.h"
#include "hosthttp/HostHttpClient.h"
#include "hostui/HostImageDecoder.h"

namespace tandry
{
namespace
{
//! out = folder joined with name, when it fits; false otherwise.
bool joinPath(const char* folder, const char* name, char* out)
{
	if (folder == nullptr || folder[0] == '\0')
		return false;
	const std::size_t length = std::strlen(folder);
	const char* slash = folder[length - 1] == '/' ? "" : "/";
	const int written = std::snprintf(out, kResourcePathSize, "%s%s%s", folder, slash, name);
	return written > 0 && written < kResourcePathSize;
}
} // namespace

void getFileName(const char* name, bool inDocuments, char* out)
{
	if (name == nullptr)
		name = "";
	std::snprintf(out, kResourcePathSize, "%s", name);
	const brix::Fs* roots = brix::fs::GetRoots();
	char path[kResourcePathSize];
	bool found = false;
	if (inDocuments)
		found = roots != nullptr && joinPath(roots->GetHomeDir(), name, path);
	else if (name[0] == '/')
		found = std::snprintf(path, sizeof(path), "%s", name) < kResourcePathSize;
	else
		found = roots != nullptr && joinPath(roots->GetBundleDir(), name, path) && access(path, F_OK) == 0;
	if (found)
		std::memcpy(out, path, std::strlen(path) + 1);
}

std::FILE* openFileLive(const char* name)
{
	char path[kResourcePathSize];
	getFileName(name, false, path);
	std::FILE* file = std::fopen(path, "rb");
	if (file == nullptr)
	{
		getFileName(name, true, path);
		file = std::fopen(path, "rb");
	}
	return file;
}

host::HostImageRef loadImageFromRes(const char* name)
{
	if (name == nullptr)
		return nullptr;
	std::FILE* file = openFileLive(name);
	if (file == nullptr)
		return nullptr;
	std::string bytes;
	char chunk[4096];
	std::size_t got = 0;
	while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
		bytes.append(chunk, got);
	std::fclose(file);
	return host::DecodeHostImage(name, bytes);
}

host::HostImageRef loadImageFromURL(const std::string& address)
{
	host::SHostUrlRequest request;
	request.url = address;
	request.timeoutSeconds = kImageDownloadSeconds;
	host::SHostHttpResponse response;
	if (!host::HostHttpClient::fetch(request, response) || response.status != 200)
	{
		KY_DEBUG_OUT("[tandryViewController] the picture at %s could not be downloaded\n", address.c_str());
		return nullptr;
	}
	return host::DecodeHostImage(address, response.body);
}

} // namespace tandry
