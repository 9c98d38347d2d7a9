// The online client's hot paths against plain references in the same run:
// - packing a request and Base64 of an avatar, 1 KB to 16 KB (bytes per second should stay flat:
//   linear), against a plain copy of the same bytes;
// - receiving a 1 MB answer from a loopback server through the socket's steps, against a plain
//   blocking read of the same response;
// - the worker loop with nothing to do: CPU time per wall time ("cpu_per_wall") against a loop
//   that never waits, as the client once ran.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TandryManager/TandryBase64.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/CIPhoneSocket.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerSocketObserver.h"
#include "TandryManager/client/SSEncDec.h"
#include "brix/Fs.h"

namespace
{

// Installed with KY_DEBUG_SetSink while a client benchmark runs. It drops each line it is given,
// so printing does not count towards the measured time.
void quietClientLog(const char*) {}

// The seed is fixed, so a given size yields the same bytes in each run and in the three benchmarks
// that are compared.
std::string randomBytes(std::size_t size)
{
	std::string bytes(size, '\0');
	unsigned seed = 20106;
	for (char& c : bytes)
	{
		// Unsigned arithmetic wraps modulo 2^32 by definition, which this generator relies on. The
		// low bits of such a sequence repeat quickly, so the byte is taken from bit 16 upwards.
		seed = seed * 1103515245u + 12345u;
		c = static_cast<char>(seed >> 16);
	}
	return bytes;
}

void BM_PackRequest(benchmark::State& state)
{
	const std::string bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
	for (auto _ : state)
	{
		// The caller owns the returned array and frees it with delete[], so the timing covers the
		// allocation and release as well as the packing.
		char* packed = SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
		benchmark::DoNotOptimize(packed);
		delete[] packed;
	}
	state.SetBytesProcessed(state.iterations() * state.range(0));
}
// With the library's default multiplier of 8 this runs 1024, 4096 and 16384 bytes: both ends of
// the range and the power of eight between them.
BENCHMARK(BM_PackRequest)->Range(1 << 10, 16 << 10);

void BM_Base64Avatar(benchmark::State& state)
{
	const std::string bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
	for (auto _ : state)
	{
		std::string text = TandryBase64::Encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
		benchmark::DoNotOptimize(text.data());
	}
	state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Avatar)->Range(1 << 10, 16 << 10);

void BM_PlainCopy(benchmark::State& state)
{
	const std::string bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
	for (auto _ : state)
	{
		// Allocates room for a Base64 text, though just the input bytes are copied in. For 1024
		// bytes that is 1365 + 4 = 1369, against 1368 Base64 characters, so the allocation cost is
		// comparable.
		char* copy = new char[bytes.size() * 4 / 3 + 4];
		std::memcpy(copy, bytes.data(), bytes.size());
		benchmark::DoNotOptimize(copy);
		delete[] copy;
	}
	state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainCopy)->Range(1 << 10, 16 << 10);

constexpr std::size_t kAnswerBody = 1u << 20;

//! Serves one prepared response to every connection on a loopback port.
class LoopbackResponder
{
public:
	// The port is left at zero, so the system picks a free one and getsockname reads it back.
	// Listening starts before the thread does, so a client may connect as soon as the constructor
	// returns; the connection waits in the backlog until accept takes it.
	explicit LoopbackResponder(const std::string& response) : Response(response)
	{
		Listener = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		::bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
		socklen_t size = sizeof(address);
		::getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &size);
		Port = ntohs(address.sin_port);
		::listen(Listener, 8);
		Thread = std::thread([this] { serve(); });
	}
	// Shutting the listener down makes a blocked accept fail, which ends serve(). The join must
	// come before the members go away, because the thread uses Response and Listener.
	~LoopbackResponder()
	{
		Stopping = true;
		::shutdown(Listener, SHUT_RDWR);
		::close(Listener);
		Thread.join();
	}
	int port() const { return Port; }

private:
	void serve()
	{
		while (!Stopping)
		{
			const int connection = ::accept(Listener, nullptr, nullptr);
			if (connection < 0)
				return;
			char request[4096];
			std::string seen;
			// A request can arrive in pieces, so they are gathered until the blank line that ends
			// the HTTP header.
			while (seen.find("\r\n\r\n") == std::string::npos)
			{
				const ssize_t count = ::recv(connection, request, sizeof(request), 0);
				if (count <= 0)
					break;
				seen.append(request, static_cast<std::size_t>(count));
			}
			std::size_t sent = 0;
			while (sent < Response.size())
			{
				// send may take just part of the data, so the loop continues from what was
				// accepted. MSG_NOSIGNAL turns a connection closed by the client into an error
				// return instead of a SIGPIPE that would end the process.
				const ssize_t count = ::send(connection, Response.data() + sent, Response.size() - sent, MSG_NOSIGNAL);
				if (count <= 0)
					break;
				sent += static_cast<std::size_t>(count);
			}
			::close(connection);
		}
	}

	std::string Response;
	int Listener = -1;
	int Port = 0;
	std::atomic<bool> Stopping{false};
	std::thread Thread;
};

std::string answerResponse()
{
	// The prefix is 9 characters long, so 9 + 1,048,567 gives a body of exactly kAnswerBody bytes.
	const std::string body = "f|65|r|s|" + std::string(kAnswerBody - 9, 'x');
	return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Hands the socket a fixed request and keeps just the length of the answer, which the benchmark
// compares with the expected body size.
class BenchRequest : public tandry::KynoPlayerSocketObserver
{
public:
	char* GetRequestData() override { return Request.data(); }
	int GetRequestLength() override { return static_cast<int>(Request.size()); }
	void SetResponseData(char*, int length) override { Received = length; }
	std::string Request = "GET /kp/api.php?b=x&v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
	int Received = 0;
};

void BM_ReceiveAnswerThroughSocket(benchmark::State& state)
{
	KY_DEBUG_SetSink(quietClientLog);
	tandry::CIPhoneSocket::Startup();
	LoopbackResponder responder(answerResponse());
	BenchRequest owner;
	char host[] = "127.0.0.1";
	// The socket holds on to the owner's address, so owner is declared first and outlives it.
	tandry::CIPhoneSocket socket(host, responder.port(), &owner);
	for (auto _ : state)
	{
		socket.Start();
		// The transfer is driven on this thread, one Run() after another, until the socket reports
		// that it has finished.
		while (socket.IsInProgress())
			socket.Run();
		if (owner.Received != static_cast<int>(kAnswerBody))
			state.SkipWithError("the answer did not arrive whole");
	}
	state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kAnswerBody));
	KY_DEBUG_SetSink(nullptr);
}
BENCHMARK(BM_ReceiveAnswerThroughSocket)->Unit(benchmark::kMillisecond);

void BM_ReceiveAnswerPlain(benchmark::State& state)
{
	const std::string response = answerResponse();
	LoopbackResponder responder(response);
	const std::string request = "GET /kp/api.php?b=x&v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
	for (auto _ : state)
	{
		const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		address.sin_port = htons(static_cast<unsigned short>(responder.port()));
		::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address));
		::send(connection, request.data(), request.size(), MSG_NOSIGNAL);
		std::string received;
		char buffer[2048];
		ssize_t count = 0;
		// The responder closes the connection after its response, so recv returning 0 marks the
		// end and the header needs no parsing. The total therefore includes the header, unlike the
		// socket benchmark's body length.
		while ((count = ::recv(connection, buffer, sizeof(buffer), 0)) > 0)
			received.append(buffer, static_cast<std::size_t>(count));
		::close(connection);
		if (received.size() != response.size())
			state.SkipWithError("the answer did not arrive whole");
	}
	state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kAnswerBody));
}
BENCHMARK(BM_ReceiveAnswerPlain)->Unit(benchmark::kMillisecond);

// Reads the CPU clock of another thread, which must not have been joined yet. A failed read gives
// 0.
double threadCpuSeconds(pthread_t thread)
{
	clockid_t clock;
	timespec now{};
	if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &now) != 0)
		return 0.0;
	return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

//! Runs work on a thread for wall milliseconds; its CPU time per wall time.
template <typename Work, typename Stop>
double cpuPerWall(int wallMilliseconds, Work work, Stop stop)
{
	std::thread worker(work);
	// Both clocks are read before stop(), so the worker's wind-down is left out. A worker that
	// used 30 ms of CPU in 200 ms gives 0.15, and one that never waits comes near 1.
	const double startCpu = threadCpuSeconds(worker.native_handle());
	const auto start = std::chrono::steady_clock::now();
	std::this_thread::sleep_for(std::chrono::milliseconds(wallMilliseconds));
	const double cpu = threadCpuSeconds(worker.native_handle()) - startCpu;
	const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	stop();
	// The work refers to the caller's variables, so the thread has to end before this returns.
	worker.join();
	return cpu / wall;
}

void BM_IdleWorkerLoop(benchmark::State& state)
{
	KY_DEBUG_SetSink(quietClientLog);
	brix::Fs folders;
	std::string pattern = (std::filesystem::temp_directory_path() / "tandry-bench-XXXXXX").string();
	// mkdtemp replaces the X characters in place, so temp points into pattern, which must stay
	// alive and unchanged until rmdir.
	char* temp = pattern.data();
	if (mkdtemp(temp) == nullptr)
	{
		state.SkipWithError("no temporary folder");
		return;
	}
	folders.SetHomeDir(temp);
	folders.SetDataDir(temp);
	TandryStateTANDRY client;
	double ratio = 0.0;
	for (auto _ : state)
	{
		// The previous pass left the quit flag set, so it is cleared before a new worker starts.
		client.SetQuit(false);
		ratio = cpuPerWall(200, [&] { client.Update(); }, [&] { client.SetQuit(true); });
	}
	// Each pass overwrites ratio, so the counter shows the last one.
	state.counters["cpu_per_wall"] = ratio;
	rmdir(temp);
	KY_DEBUG_SetSink(nullptr);
}
// Each pass sleeps for 200 ms, so a fixed count of three keeps the run short.
BENCHMARK(BM_IdleWorkerLoop)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SpinningLoop(benchmark::State& state)
{
	double ratio = 0.0;
	for (auto _ : state)
	{
		std::atomic<bool> quit{false};
		// Gives the loop some work per pass. Relaxed order is enough because no other data depends
		// on the count.
		std::atomic<long> passes{0};
		ratio = cpuPerWall(200, [&] {
			while (!quit.load(std::memory_order_acquire))
				passes.fetch_add(1, std::memory_order_relaxed);
		}, [&] { quit = true; });
	}
	state.counters["cpu_per_wall"] = ratio;
}
BENCHMARK(BM_SpinningLoop)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
