// The event dispatcher's send with 10 listeners of one type beside a plain loop of the same 10
// virtual calls: the ratio is the dispatcher's cost over the calls themselves (target 3), and a
// send asks for no heap block.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Game/Events/EventDispatcher.h"
#include "MallocCounter.h"

namespace
{

constexpr int kListeners = 10;
constexpr int kSendsPerRound = 1000;

// Adds the event's payload, so the call cannot be dropped.
class SummingListener : public IEventListener
{
public:
	bool handleEvent(const GameEvent& event, EventDispatcher&) override
	{
		const ButtonEvent& button = static_cast<const ButtonEvent&>(event);
		sum += button.action + button.buttonId;
		return true;
	}
	std::int64_t sum = 0;
};

void BM_SendEvent(benchmark::State& state)
{
	EventDispatcher dispatcher;
	SummingListener listeners[kListeners];
	// Other types in the map, as in play.
	SummingListener other;
	for (GameEventType type : {EVENT_TILT, EVENT_STICK_MOVE, EVENT_STICK_RELEASE, EVENT_ALERT, EVENT_VEHICLE_DESTROYED})
		dispatcher.addListener(type, &other);
	for (SummingListener& l : listeners)
		dispatcher.addListener(EVENT_BUTTON, &l);
	dispatcher.flushPending();
	IEventListener* plain[kListeners];
	for (int i = 0; i < kListeners; ++i)
		plain[i] = &listeners[i];

	double engineNs = 0.0, plainNs = 0.0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int s = 0; s < kSendsPerRound; ++s)
			dispatcher.sendEvent(ButtonEvent(s & 3, s));
		allocations += bench::mallocCalls() - before;
		const auto middle = std::chrono::steady_clock::now();
		for (int s = 0; s < kSendsPerRound; ++s)
		{
			const ButtonEvent event(s & 3, s);
			for (IEventListener* listener : plain)
				listener->handleEvent(event, dispatcher);
			benchmark::ClobberMemory();
		}
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::DoNotOptimize(listeners[0].sum);
	}
	const double sends = double(state.iterations()) * kSendsPerRound;
	state.counters["ns_per_send"] = sends > 0 ? engineNs / sends : 0;
	state.counters["allocs_per_send"] = sends > 0 ? double(allocations) / sends : 0;
	reportRatio(state, engineNs, plainNs, kSendsPerRound, "sends");
}
BENCHMARK(BM_SendEvent);

} // namespace

BENCHMARK_MAIN();
