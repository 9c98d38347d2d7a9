// The menu manager's frame over the sample pack's menu movie: the main menu up and four HUD text
// slots shown, `MenuManager::update` and `render` once a frame, on the null driver and on Mesa's
// OpenGL ES 1.1 in a 480 x 320 pbuffer. Beside it, in the same run, the driver calls one such
// frame made (each draw with its material, textures, transforms, vertices and indices) replayed
// straight through the same driver. Counters: ms a frame of each, the ratio (target within 3 on
// the null driver), draw calls a frame, and heap blocks a steady frame asks for (0 expected).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchRatio.h"
#include "Core/Application.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Menus/MenuManager.h"
#include "MallocCounter.h"
#include "StateMachine/StateMachine.h"
#include "brix/Fs.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"

namespace
{
namespace lv = lumora::video;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr double kFrameMs = 1000.0 / 30.0;
//! Frames before the steady state: the buttons' labels, the glyph cache and the batch buffers.
constexpr int kWarmFrames = 30;
//! The slots shown: the loading title and percentage, the mission title and the timer.
constexpr int kSlots[4][2] = {{7, 0}, {8, 1}, {12, 2}, {16, 3}};
const char* const kSlotTexts[4] = {"Loading", "42%", "First Delivery", "01:30"};

//! One draw as the handler made it, with copies of what it drew from.
struct SDrawCall
{
	boost::intrusive_ptr<lv::CMaterial> Material;
	unsigned char Technique = 0;
	std::vector<std::pair<std::uint16_t, boost::intrusive_ptr<lv::ITexture>>> Textures;
	lumora::core::CMatrix4<float> World, View, Projection;
	boost::intrusive_ptr<lv::CVertexStreams> Streams;
	lv::CPrimitiveStream Primitives;
};

//! A driver that counts its draws and, while recording, keeps a copy of each.
template <class Driver>
class CRecordingDriver : public Driver
{
public:
	using Driver::Driver;

	bool draw(const boost::intrusive_ptr<const lv::CVertexStreams>& streams, const lv::CPrimitiveStream& primitives,
		lv::CDriverBinding** binding, const boost::intrusive_ptr<const lumora::scene::CMeshBuffer>& mesh) override
	{
		++Draws;
		if (Recording)
			record(*streams, primitives);
		return Driver::draw(streams, primitives, binding, mesh);
	}

	//! The recorded frame, through this driver.
	void replay()
	{
		for (const SDrawCall& call : Calls)
		{
			for (const auto& [id, texture] : call.Textures)
				call.Material->setParameter(id, 0, texture);
			this->setTransform(lv::ETS_PROJECTION, call.Projection);
			this->setTransform(lv::ETS_VIEW, call.View);
			this->setTransform(lv::ETS_WORLD, call.World);
			this->setMaterial(call.Material, call.Technique, nullptr);
			Driver::draw(call.Streams, call.Primitives, nullptr, nullptr);
		}
	}

	std::size_t Draws = 0;
	bool Recording = false;
	std::vector<SDrawCall> Calls;

private:
	boost::intrusive_ptr<lv::IBuffer> copyOf(const lv::IBuffer& buffer, lv::E_BUFFER_TYPE type)
	{
		auto* bytes = new unsigned char[buffer.getSize()];
		std::memcpy(bytes, buffer.getData(), buffer.getSize());
		return this->createBuffer(type, lv::EBU_CLIENT, buffer.getSize(), bytes, true);
	}

	void record(const lv::CVertexStreams& streams, const lv::CPrimitiveStream& primitives)
	{
		SDrawCall call;
		call.Material = this->getCurrentMaterial();
		call.Technique = this->getCurrentTechnique();
		if (call.Material)
		{
			const lv::SShaderParameterDef* defs = call.Material->getParameterDefinitions();
			for (std::uint16_t id = 0; id < call.Material->getParameterDefinitionCount(); ++id)
			{
				boost::intrusive_ptr<lv::ITexture> texture;
				if (defs[id].Type == lv::ESPT_TEXTURE && call.Material->getParameter(id, 0, texture))
					call.Textures.emplace_back(id, texture);
			}
		}
		call.World = this->getTransform(lv::ETS_WORLD);
		call.View = this->getTransform(lv::ETS_VIEW);
		call.Projection = this->getTransform(lv::ETS_PROJECTION);
		call.Streams = streams.clone();
		std::vector<std::pair<const lv::IBuffer*, boost::intrusive_ptr<lv::IBuffer>>> copies;
		for (lv::SVertexStream* s = call.Streams->begin(); s != call.Streams->end(); ++s)
		{
			if (!s->Buffer)
				continue;
			boost::intrusive_ptr<lv::IBuffer> copy;
			for (const auto& [from, to] : copies)
				if (from == s->Buffer.get())
					copy = to;
			if (!copy)
			{
				copy = copyOf(*s->Buffer, lv::EBT_VERTEX);
				copies.emplace_back(s->Buffer.get(), copy);
			}
			s->Buffer = copy;
		}
		call.Primitives = primitives;
		if (primitives.IndexBuffer)
			call.Primitives.IndexBuffer = copyOf(*primitives.IndexBuffer, lv::EBT_INDEX);
		Calls.push_back(std::move(call));
	}
};

using CNullRecording = CRecordingDriver<lv::CNullDriver>;
using CMesaRecording = CRecordingDriver<lv::COpenGLESDriver>;

class BenchApplication : public Application
{
};

//! A device over the sample pack's data folder with one of the two recording drivers.
class MenuDevice : public StubDevice
{
public:
	MenuDevice(bool mesa, const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		Roots.SetDataDir((std::string(KESTRANE_SAMPLE_DATA_DIR) + "/_packMac").c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		if (mesa)
		{
			auto* driver = new CMesaRecording(this, *lv::CFixedGLProcSet::getSystem());
			Ready = driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false);
			Mesa = driver;
			VideoDriver = driver;
		}
		else
		{
			auto* driver = new CNullRecording(this);
			driver->onResize({kWidth, kHeight});
			Null = driver;
			VideoDriver = driver;
			Ready = true;
		}
	}
	std::size_t draws() const { return Mesa ? Mesa->Draws : Null->Draws; }
	//! Starting a recording forgets the last one.
	void record(bool on)
	{
		if (Mesa)
		{
			if (on)
				Mesa->Calls.clear();
			Mesa->Recording = on;
		}
		else
		{
			if (on)
				Null->Calls.clear();
			Null->Recording = on;
		}
	}
	void replay() { Mesa ? Mesa->replay() : Null->replay(); }

	brix::Fs Roots;
	bool Ready = false;
	CMesaRecording* Mesa = nullptr;
	CNullRecording* Null = nullptr;
};

//! The application, its device and the menus with the main menu up, made once: the Flash
//! runtime starts once a process, on the first driver it is given, so they live to the end.
struct SMenuWorld
{
	explicit SMenuWorld(bool mesa)
	{
		if (mesa)
		{
			Context = std::make_unique<GLTestContext>(kWidth, kHeight);
			if (!Context->valid())
			{
				Error = "no Mesa pbuffer";
				return;
			}
		}
		lumora::SCreationParameters parameters;
		parameters.DriverType = mesa ? 2 : 0;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		Application::ForgetInstance();
		App = new BenchApplication();
		Device = new MenuDevice(mesa, parameters);
		App->SetDevice(Device);
		if (!Device->Ready)
		{
			Error = "the driver did not start";
			return;
		}
		// The main menu's button texts in English, from the pack.
		Strings.loadLanguage(ELANG_ENGLISH);
		Strings.setLanguage(ELANG_ENGLISH);
		MenuManager& menus = MenuManager::getInstance();
		menus.setStringManager(&Strings);
		menus.init();
		if (menus.getMenuFX() == nullptr)
		{
			Error = "the menu manager made no movie";
			return;
		}
		menus.pushMenu("MainMenu", true);
		menus.showHudTexts();
		for (int i = 0; i < 4; ++i)
			menus.setHudText(kSlots[i][0], kSlotTexts[kSlots[i][1]]);
		for (int i = 0; i < kWarmFrames; ++i)
			frame();
	}
	void frame()
	{
		Machine.Update(kFrameMs);
		MenuManager::getInstance().update(Machine);
		MenuManager::getInstance().render();
	}

	std::unique_ptr<GLTestContext> Context;
	BenchApplication* App = nullptr;
	MenuDevice* Device = nullptr;
	StringManager Strings;
	StateMachine Machine;
	const char* Error = nullptr;
};

void menuFrameBesideItsDriverCalls(benchmark::State& state, bool mesa)
{
	static SMenuWorld* s_world = new SMenuWorld(mesa);
	if (s_world->Error != nullptr)
	{
		state.SkipWithError(s_world->Error);
		return;
	}
	MenuDevice* device = s_world->Device;
	const auto frame = [] { s_world->frame(); };

	// One frame recorded, then its draws counted.
	device->record(true);
	const std::size_t drawsBefore = device->draws();
	frame();
	const double drawsPerFrame = double(device->draws() - drawsBefore);
	device->record(false);

	double menuNs = 0, replayNs = 0;
	std::uint64_t allocations = 0, replayAllocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const Clock::time_point start = Clock::now();
		frame();
		const Clock::time_point middle = Clock::now();
		const std::uint64_t between = bench::mallocCalls();
		allocations += between - before;
		device->replay();
		replayNs += elapsedNs(middle, Clock::now());
		replayAllocations += bench::mallocCalls() - between;
		menuNs += elapsedNs(start, middle);
	}
	const double frames = double(state.iterations());
	state.counters["menu_ms"] = menuNs / 1e6 / frames;
	state.counters["replay_ms"] = replayNs / 1e6 / frames;
	state.counters["ratio"] = replayNs > 0 ? menuNs / replayNs : 0;
	state.counters["draw_calls"] = drawsPerFrame;
	state.counters["allocations_per_frame"] = frames > 0 ? double(allocations) / frames : 0;
	// What the driver itself asks for (Mesa's own blocks), for comparison.
	state.counters["replay_allocations_per_frame"] = frames > 0 ? double(replayAllocations) / frames : 0;

	device->record(false);
}
constexpr const char* kDriverFlag = "--menu-driver=";

} // namespace

// The Flash runtime starts once a process, on one driver: "--menu-driver=null" or "=mesa" picks
// it; without either the program runs itself once with each, passing the other arguments on.
int main(int argc, char** argv)
{
	std::string driver;
	std::vector<char*> rest;
	for (int i = 0; i < argc; ++i)
		if (std::strncmp(argv[i], kDriverFlag, std::strlen(kDriverFlag)) == 0)
			driver = argv[i] + std::strlen(kDriverFlag);
		else
			rest.push_back(argv[i]);
	if (driver.empty())
	{
		char self[4096] = {};
		if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0)
			return 1;
		int failed = 0;
		for (const char* each : {"null", "mesa"})
		{
			std::string command = std::string("'") + self + "' ";
			command += kDriverFlag;
			command += each;
			for (std::size_t i = 1; i < rest.size(); ++i)
				command += std::string(" '") + rest[i] + "'";
			failed |= std::system(command.c_str());
		}
		return failed != 0 ? 1 : 0;
	}
	const bool mesa = driver == "mesa";
	benchmark::RegisterBenchmark(mesa ? "MenuFrameBesideItsDriverCalls/mesa" : "MenuFrameBesideItsDriverCalls/null",
		[mesa](benchmark::State& state) { menuFrameBesideItsDriverCalls(state, mesa); })
		->Unit(benchmark::kMillisecond);
	int count = static_cast<int>(rest.size());
	benchmark::Initialize(&count, rest.data());
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
