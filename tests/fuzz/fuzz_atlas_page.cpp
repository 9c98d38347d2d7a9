// Reads fuzzed bytes as a streamed atlas page file: the stand-by texture at construction, then the
// whole file through the framework's read thread and its upload.
#include <cstddef>
#include <cstdint>
#include <thread>

#include "FuzzDataFolder.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CTextureManager.h"

namespace
{
struct SFixture
{
	SFixture()
	{
		lumora::os::Printer::setLogLevel(lumora::ELL_NONE);
		gPerformanceProfile.switches[4] = true;
		gStreamedTextureCommitDelay = 0;
	}
	FuzzDataFolder Folder{"atlas0_fuzz.tga"};
	lumora::video::CNullDriver Driver{static_cast<lumora::IDevice*>(nullptr)};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static SFixture* fixture = new SFixture;
	if (!fixture->Folder.write(data, size))
		return 0;
	lumora::video::CTextureManager* textures = fixture->Driver.getTextureManager();
	{
		CStreamTexture page(".", textures, nullptr, "atlas0_fuzz.tga");
		if (page.startLoad())
		{
			std::int32_t budget = 1;
			for (int i = 0; i < 1000000 && !page.finishLoad(budget) && !page.takeFailure(); ++i)
			{
				budget = 1;
				std::this_thread::yield();
			}
		}
		page.unload(true);
		if (page.getPlaceholder() != nullptr)
			textures->removeTexture(page.getPlaceholder());
	}
	return 0;
}
