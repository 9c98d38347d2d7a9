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

namespace backgroundloads
{
lumora::scene::CStreamedBatchMesh* levelMesh()
{
	return dynamic_cast<lumora::scene::CStreamedBatchMesh*>(GS3DStuff::GetLevelBatchMesh());
}

//! Real time on purpose: the installed clock may be the virtual one this wait stands in for.
void waitUntilIdle()
{
	const auto start = std::chrono::steady_clock::now();
	while (!AreBackgroundLoadsIdle())
	{
		if (std::chrono::steady_clock::now() - start > kGiveUp)
		{
			lumora::os::Printer::log("WaitForBackgroundLoads", "the loaders are still busy after 10 s; the tick runs",
									 lumora::ELL_WARNING);
			return;
		}
		std::this_thread::sleep_for(kPoll);
	}
}
} // namespace backgroundloads

bool AreBackgroundLoadsIdle()
{
	if (auto* mesh = backgroundloads::levelMesh())
		if (!mesh->tryLoaderIdle())
			return false;
	return brix::IsReadASyncIdle();
}

void WaitForBackgroundLoads(void*)
{
	// The mesh's loader works only here, between ticks: a tick that streams (the blackout's and the
	// world's own streaming are two in one tick) would otherwise see the first one's loads and
	// releases done or not as the threads happened to run.
	lumora::scene::CStreamedBatchMesh* mesh = backgroundloads::levelMesh();
	if (mesh != nullptr)
		mesh->holdLoader(false);
	backgroundloads::waitUntilIdle();
	if (mesh != nullptr)
		mesh->holdLoader(true);
}
