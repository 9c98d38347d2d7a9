// The streamed batch mesh's load and one streaming cycle on arbitrary bytes. The first byte picks
// the input's form: even values read the rest as a whole container archive, odd values put the rest
// in place of one member (byte / 2 mod 7) of a container that save wrote at start-up, big-endian
// when bit 4 is set. Bit 5 runs the cycle on the worker thread. A mesh that loads has every segment
// prefetched and a few released in one cycle; whatever became resident must lie in its blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lumora/os/Printer.h"
#include "fuzz/StreamedBatchFuzz.h"

namespace
{
using namespace lumora;

void checkResidents(scene::CStreamedBatchMesh& mesh)
{
	for (std::uint32_t s = 0; s < mesh.getSegmentCount(); ++s)
	{
		if (!mesh.isResident(s))
			continue;
		const auto& e = *mesh.getSegmentStream(s);
		const auto& b = mesh.getBatchStreams()[mesh.getSegmentTable()[s].BatchIndex];
		if (e.VertexAlloc == nullptr || e.IndexAlloc == nullptr ||
			std::uint64_t(e.VertexAlloc->Offset) + e.VertexAlloc->Size > b.VertexBlock.Size ||
			std::uint64_t(e.IndexAlloc->Offset) + e.IndexAlloc->Size > b.IndexBlock.Size)
			std::abort();
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static bool quiet = [] {
		os::Printer::setLogLevel(ELL_NONE);
		return true;
	}();
	(void)quiet;
	static streamedfuzz::SStreamedFuzzFixture fixture;
	if (size == 0)
		return 0;
	const std::uint8_t mode = data[0];
	streamedfuzz::Bytes archive = (mode & 1) != 0
									  ? fixture.archive((mode >> 4) & 1, (mode / 2) % 7, data + 1, size - 1)
									  : streamedfuzz::Bytes(data + 1, data + size);
	io::CMemoryReadFile file(archive.data(), int(archive.size()), "city.bdae", false);
	boost::intrusive_ptr<scene::CStreamedBatchMesh> mesh = new scene::CStreamedBatchMesh(44, 0, 4, 0, 2);
	if (!mesh->load(&file, &fixture.Driver, nullptr, nullptr, nullptr))
		return 0;
	std::uint32_t c1 = 0, c2 = 0;
	mesh->begin(c1, c2);
	for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
		mesh->prefetch(reinterpret_cast<void*>(std::uintptr_t(s)));
	for (std::uint32_t s = 0; s < mesh->getSegmentCount(); s += 3)
		mesh->release(reinterpret_cast<void*>(std::uintptr_t(s)));
	mesh->end(0, c1, c2, (mode & 0x20) != 0, nullptr, nullptr, nullptr, nullptr);
	while (!mesh->tryLoaderIdle())
		;
	brix::ScopedLock lock(mesh->getRenderMutex());
	checkResidents(*mesh);
	return 0;
}
