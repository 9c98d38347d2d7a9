// Finds where a stretch of code asks for heap blocks: while a thread records, each of its malloc
// and posix_memalign calls is counted under the stack that made it, in a fixed table (recording
// allocates nothing itself). Include it in one file of a benchmark program only: it defines
// malloc and posix_memalign. Link the program with its symbols exported (ENABLE_EXPORTS) so that
// the stacks print with function names.
#ifndef KESTRANE_BENCH_ALLOCATIONSITES_H
#define KESTRANE_BENCH_ALLOCATIONSITES_H

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);

namespace bench
{

class CAllocationSites
{
public:
	static constexpr int kDepth = 14;
	static constexpr int kSites = 1024;
	static constexpr int kPrintedDepth = 9;

	struct SSite
	{
		void* frames[kDepth];
		int depth;
		std::uint64_t calls;
	};

	//! Starts recording the calling thread's allocations (the stack walker is loaded first, since
	//! its first use allocates).
	static void begin()
	{
		void* warm[2];
		backtrace(warm, 2);
		tRecording = true;
	}
	static void end() { tRecording = false; }
	//! Leaves out a stretch while recording (begin and end inside it still hold).
	static void pause(bool paused) { tPaused = paused; }

	static std::uint64_t total() { return sTotal; }

	//! Writes the sites, the most calls first, each with its stack below the allocator.
	static void print(std::FILE* out, int maxSites)
	{
		const bool was = tRecording;
		tRecording = false;
		bool printed[kSites] = {};
		for (int shown = 0; shown < maxSites && shown < sUsed; ++shown)
		{
			int best = -1;
			for (int s = 0; s < sUsed; ++s)
				if (!printed[s] && (best < 0 || sSites[s].calls > sSites[best].calls))
					best = s;
			printed[best] = true;
			const SSite& site = sSites[best];
			std::fprintf(out, "  %llu blocks from:\n", static_cast<unsigned long long>(site.calls));
			char** names = backtrace_symbols(site.frames, site.depth);
			for (int f = 0; f < site.depth && f < kPrintedDepth; ++f)
				printFrame(out, names != nullptr ? names[f] : nullptr, site.frames[f]);
			std::free(names);
		}
		if (sLost > 0)
			std::fprintf(out, "  %llu blocks from further sites not kept\n", static_cast<unsigned long long>(sLost));
		tRecording = was;
	}

	static void record()
	{
		if (!tRecording || tPaused || tInside)
			return;
		tInside = true;
		void* frames[kDepth + 2];
		// Frame 0 is this function, frame 1 the replaced malloc.
		const int depth = backtrace(frames, kDepth + 2) - 2;
		if (depth > 0)
			count(frames + 2, depth);
		tInside = false;
	}

private:
	static void count(void* const* frames, int depth)
	{
		++sTotal;
		for (int s = 0; s < sUsed; ++s)
			if (sSites[s].depth == depth && std::memcmp(sSites[s].frames, frames, sizeof(void*) * size_t(depth)) == 0)
			{
				++sSites[s].calls;
				return;
			}
		if (sUsed == kSites)
		{
			++sLost;
			return;
		}
		SSite& site = sSites[sUsed++];
		std::memcpy(site.frames, frames, sizeof(void*) * size_t(depth));
		site.depth = depth;
		site.calls = 1;
	}

	//! One frame as "function+offset", demangled when the name is a C++ one.
	static void printFrame(std::FILE* out, const char* text, void* address)
	{
		const char* open = text != nullptr ? std::strchr(text, '(') : nullptr;
		const char* plus = open != nullptr ? std::strchr(open, '+') : nullptr;
		if (open == nullptr || plus == nullptr || plus == open + 1)
		{
			std::fprintf(out, "    %s\n", text != nullptr ? text : "?");
			return;
		}
		char mangled[512];
		const size_t length = std::min(sizeof(mangled) - 1, size_t(plus - open - 1));
		std::memcpy(mangled, open + 1, length);
		mangled[length] = 0;
		int status = 0;
		char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
		std::fprintf(out, "    %s [%p]\n", status == 0 && plain != nullptr ? plain : mangled, address);
		std::free(plain);
	}

	static inline thread_local bool tRecording = false;
	static inline thread_local bool tInside = false;
	static inline thread_local bool tPaused = false;
	static inline SSite sSites[kSites];
	static inline int sUsed = 0;
	static inline std::uint64_t sTotal = 0;
	static inline std::uint64_t sLost = 0;
};

} // namespace bench

extern "C" void* malloc(std::size_t size)
{
	bench::CAllocationSites::record();
	return __libc_malloc(size);
}

extern "C" int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
	bench::CAllocationSites::record();
	*block = __libc_memalign(alignment, size);
	return *block != nullptr || size == 0 ? 0 : 12; // ENOMEM
}

#endif
