#include "iphone/AppImpl.h"

#include <sys/utsname.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

#include "brix/Console.h"
#include "host/Host.h"

namespace brix
{

ImplAppBase* gAppImpl = nullptr;

App::Impl::Impl(App* owner) : mOwner(owner), mMachine{}
{
	gAppImpl = this;
	const host::SHostScreen& screen = host::Host::Get().Screen();
	owner->GetAppSettings().isMultitaskSupported = screen.multitaskingSupported;

	// The host's data folder stands for the application bundle.
	const host::SHostOptions& options = host::Host::Get().Options();
	std::string bundle = options.dataDir;
	if (!bundle.empty() && bundle.size() <= 1024)
	{
		if (chdir(bundle.c_str()) != 0)
			Console::Println("cannot enter the data folder %s", bundle.c_str());
		// The folders below are taken from inside the bundle from now on, so a relative --data
		// must not count twice.
		else if (char entered[Fs::kPathSize]; bundle[0] != '/' && getcwd(entered, sizeof(entered)) != nullptr)
			bundle = entered;
		char home[Fs::kPathSize + 32];
		char temp[Fs::kPathSize + 32];
		char data[Fs::kPathSize + 2];
		std::snprintf(home, sizeof(home), "%s/../Documents/", bundle.c_str());
		std::snprintf(temp, sizeof(temp), "%s/../temp/", bundle.c_str());
		std::snprintf(data, sizeof(data), "%s/", bundle.c_str());
		owner->GetFs().SetDataDir(data);
		// The start-up later points the data folder into the pack; the bundle's files stay here.
		owner->GetFs().SetBundleDir(data);
		owner->GetFs().SetHomeDir(home);
		owner->GetFs().SetTempDir(temp);
	}
	// The player's own files go to the documents folder the host chose (the game program's is the
	// user's data folder), never beside the data, which may be a checkout or a shared pack.
	const std::string& documents = options.documentsDir;
	if (!documents.empty() && documents.size() + 1 < Fs::kPathSize)
		owner->GetFs().SetHomeDir((documents.back() == '/' ? documents : documents + "/").c_str());

	utsname names{};
	if (uname(&names) == 0)
		std::snprintf(mMachine, sizeof(mMachine), "%s", names.machine);
}

App::Impl::~Impl()
{
	if (gAppImpl == this)
		gAppImpl = nullptr;
}

} // namespace brix
