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
	const std::string& bundle = host::Host::Get().Options().dataDir;
	if (!bundle.empty() && bundle.size() <= 1024)
	{
		char home[Fs::kPathSize + 32];
		char temp[Fs::kPathSize + 32];
		char data[Fs::kPathSize + 2];
		std::snprintf(home, sizeof(home), "%s/../Documents/", bundle.c_str());
		std::snprintf(temp, sizeof(temp), "%s/../temp/", bundle.c_str());
		std::snprintf(data, sizeof(data), "%s/", bundle.c_str());
		if (chdir(bundle.c_str()) != 0)
			Console::Println("cannot enter the data folder %s", bundle.c_str());
		owner->GetFs().SetDataDir(data);
		owner->GetFs().SetHomeDir(home);
		owner->GetFs().SetTempDir(temp);
	}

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
