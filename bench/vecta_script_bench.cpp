// The ActionScript interpreter on writer-assembled loops, each beside the same loop in plain C++
// in the same run where one exists:
//   - 1,000,000 iterations of `i = i + 1; o.x = o.x * 3 + i` (ns per iteration and the ratio to a
//     double and an std::unordered_map<std::string, double> member);
//   - a GetVariable/SetVariable counting loop, the same loop in DefineFunction2 registers and a
//     loop that calls a script function each iteration: actions per second and heap allocations
//     per 1,000 actions.
// Each loop is a script function of the movie's root, called from the host as the game does.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "MallocCounter.h"
#include "fixtures/SwfWriter.h"
#include "vecta/null_render_handler.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/root.h"
#include "vecta/script_limits.h"
#include "vecta/tag_loaders.h"

namespace
{

using Clock = std::chrono::steady_clock;

const int kMemberLoop = 1000000;
const int kCountingLoop = 200000;

// while (name < limit) { body }, the loop variable read by GetVariable.
SwfActions& whileBelow(SwfActions& a, const std::string& name, int limit, const std::string& tag,
	const std::function<void(SwfActions&)>& body)
{
	a.label(tag + "top").getVariable(name).push({limit}).op(SwfOp::Less2).op(SwfOp::Not).branchIf(tag + "done");
	body(a);
	return a.jump(tag + "top").label(tag + "done");
}

SwfActions& increment(SwfActions& a, const std::string& name)
{
	return a.push({name}).getVariable(name).push({1}).op(SwfOp::Add2).op(SwfOp::SetVariable);
}

// Frame 1 defines member(), counting(), registers(), calls() and g(a).
SwfActions benchScript()
{
	SwfActions a;
	a.defineFunction("member", {}, "memberEnd");
	a.push({"i", 0}).op(SwfOp::SetVariable).push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.getVariable("o").push({"x", 0}).op(SwfOp::SetMember);
	whileBelow(a, "i", kMemberLoop, "m", [](SwfActions& b) {
		increment(b, "i");
		b.getVariable("o").push({"x"}).getVariable("o").push({"x"}).op(SwfOp::GetMember).push({3});
		b.op(SwfOp::Multiply).getVariable("i").op(SwfOp::Add2).op(SwfOp::SetMember);
	});
	a.label("memberEnd");

	a.defineFunction("counting", {}, "countingEnd").push({"n", 0}).op(SwfOp::SetVariable);
	whileBelow(a, "n", kCountingLoop, "c", [](SwfActions& b) { increment(b, "n"); });
	a.label("countingEnd");

	a.defineFunction2("registers", 2, 0, {}, "registersEnd").push({0}).storeRegister(1).op(SwfOp::Pop);
	a.label("rtop").push({SwfPush::reg(1), kCountingLoop}).op(SwfOp::Less2).op(SwfOp::Not).branchIf("rdone");
	a.push({SwfPush::reg(1), 1}).op(SwfOp::Add2).storeRegister(1).op(SwfOp::Pop).jump("rtop");
	a.label("rdone").label("registersEnd");

	a.defineFunction("g", {"a"}, "gEnd").getVariable("a").push({1}).op(SwfOp::Add2).op(SwfOp::Return).label("gEnd");
	a.defineFunction("calls", {}, "callsEnd").push({"k", 0}).op(SwfOp::SetVariable);
	whileBelow(a, "k", kCountingLoop, "k", [](SwfActions& b) {
		b.push({"k"}).getVariable("k").push({1, "g"}).op(SwfOp::CallFunction).op(SwfOp::SetVariable);
	});
	a.label("callsEnd");
	return a;
}

std::vector<std::uint8_t>& movieBytes()
{
	static std::vector<std::uint8_t> s_bytes;
	return s_bytes;
}

//! A player over the benchmark's movie, its first frame run.
struct ScriptStage
{
	ScriptStage()
	{
		vecta::ensure_loaders_registered();
		SwfWriter w;
		w.doAction(benchScript());
		w.showFrame();
		w.end();
		movieBytes() = w.bytes();
		vecta::register_file_opener_callback(
			[](const char*) { return vecta::get_memory_file(movieBytes().data(), static_cast<int>(movieBytes().size())); });
		Player = new (swf::MEMHINT_NONE) vecta::player(&Context);
		Root = Player->load_file("script-bench.swf");
		Root->advance(Root->get_frame_period(), false);
		Root->display();
	}
	~ScriptStage()
	{
		Root = nullptr;
		Player = nullptr;
		vecta::register_file_opener_callback(nullptr);
	}
	//! Calls the root's script function; its time in seconds.
	double call(const char* name)
	{
		const Clock::time_point start = Clock::now();
		Root->call_method(name, nullptr, 0);
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	vecta::null_render_handler Render;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player;
	vecta::smart_ptr<vecta::root> Root;
};

void BM_ScriptMemberLoop(benchmark::State& state)
{
	ScriptStage stage;
	double script = 0.0, plain = 0.0;
	for (auto _ : state)
	{
		script += stage.call("member");
		const Clock::time_point start = Clock::now();
		double i = 0.0;
		std::unordered_map<std::string, double> o;
		o["x"] = 0.0;
		while (i < kMemberLoop)
		{
			i = i + 1;
			o["x"] = o["x"] * 3 + i;
			benchmark::DoNotOptimize(o);
		}
		plain += std::chrono::duration<double>(Clock::now() - start).count();
	}
	const double loops = static_cast<double>(state.iterations()) * kMemberLoop;
	state.counters["script_ns_per_iteration"] = script * 1e9 / loops;
	state.counters["plain_ns_per_iteration"] = plain * 1e9 / loops;
	state.counters["ratio"] = plain > 0.0 ? script / plain : 0.0;
	state.counters["stopped"] = vecta::script_limits::get_actions_taken() >= vecta::script_limits::get_action_budget();
}
BENCHMARK(BM_ScriptMemberLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void runCountedLoop(benchmark::State& state, const char* function)
{
	ScriptStage stage;
	double seconds = 0.0;
	double actions = 0.0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		seconds += stage.call(function);
		allocations += bench::mallocCalls() - before;
		actions += static_cast<double>(vecta::script_limits::get_actions_taken());
	}
	state.counters["actions_per_second"] = seconds > 0.0 ? actions / seconds : 0.0;
	state.counters["allocations_per_1000_actions"] = actions > 0.0 ? allocations * 1000.0 / actions : 0.0;
}

void BM_ScriptVariableCountingLoop(benchmark::State& state) { runCountedLoop(state, "counting"); }
void BM_ScriptRegisterCountingLoop(benchmark::State& state) { runCountedLoop(state, "registers"); }
void BM_ScriptCallLoop(benchmark::State& state) { runCountedLoop(state, "calls"); }
BENCHMARK(BM_ScriptVariableCountingLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScriptRegisterCountingLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScriptCallLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
