#include "Core/BackgroundLoads.h"

#include <chrono>
#include <thread>

#include <brix/ReadASync.h>

#include "Game/States/GS3DStuff.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CStreamedBatchMesh.h"

namespace backgroundloads
{
constexpr auto kPoll = std::chrono::microseconds(200);
constexpr auto kGiveUp = std::chrono::seconds(10);
} // namespace backgroundloads

bool AreBackgroundLoadsIdle()
{
	if (auto* mesh = dynamic_cast<lumora::scene::CStreamedBatchMesh*>(GS3DStuff::GetLevelBatchMesh()))
		if (!mesh->tryLoaderIdle())
			return false;
	return brix::IsReadASyncIdle();
}

void WaitForBackgroundLoads(void*)
{
	// Real time on purpose: the installed clock may be the virtual one this wait stands in for.
	const auto start = std::chrono::steady_clock::now();
	while (!AreBackgroundLoadsIdle())
	{
		if (std::chrono::steady_clock::now() - start > backgroundloads::kGiveUp)
		{
			lumora::os::Printer::log("WaitForBackgroundLoads", "the loaders are still busy after 10 s; the tick runs",
									 lumora::ELL_WARNING);
			return;
		}
		std::this_thread::sleep_for(backgroundloads::kPoll);
	}
}
