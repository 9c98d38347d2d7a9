#include "Promotion/ZeboFilePath.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "brix/Fs.h"

void GetZeboFilePath(const char* name, bool inDocuments, char* out)
{
	if (out == nullptr)
		return;
	if (name == nullptr)
		name = "";
	std::snprintf(out, kZeboPathSize, "%s", name);
	const brix::Fs* roots = brix::fs::GetRoots();
	std::string folder;
	if (inDocuments && roots != nullptr && roots->GetHomeDir()[0] != '\0')
		folder = std::string(roots->GetHomeDir());
	else if (!inDocuments && name[0] != '/' && roots != nullptr && roots->GetDataDir()[0] != '\0')
		folder = std::string(roots->GetDataDir());
	else
		return;
	while (!folder.empty() && folder.back() == '/')
		folder.pop_back();
	if (inDocuments)
		folder += "/Documents";
	const std::string path = folder + "/" + name;
	if (path.size() >= static_cast<std::size_t>(kZeboPathSize))
		return;
	if (!inDocuments && access(path.c_str(), F_OK) != 0)
		return;
	std::snprintf(out, kZeboPathSize, "%s", path.c_str());
}
