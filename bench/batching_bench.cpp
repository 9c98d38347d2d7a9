// Static geometry batching's hot paths, each beside plain code doing the same work in the same run:
// - a batch node of 20,000 segments in 300 batches seen from a camera flying a path: per frame the
//   culling, registration and index gathering (with index bytes copied, the cache hit rate and
//   draw calls), beside a plain loop testing the same boxes against the same planes;
// - copyComponent of float positions and of 16-bit positions with folded dequantization, packed
//   and interleaved, beside a plain loop applying the same matrix to the same floats;
// - quantization of a mesh buffer: bytes per vertex before and after, and the largest decode error
//   per attribute.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/MeshBufferQuantization.h"
#include "lumora/scene/SFrustumBoxIntersector3.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/VertexRewriting.h"

#include "BenchRatio.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;

// Builds a renderer with one technique holding one pass around a null shader. The begin and end
// calls have to nest as they do here, and the value returned by endMaterialRenderer is what looks
// the finished renderer up again.
boost::intrusive_ptr<video::CMaterial> makeMaterial(video::IVideoDriver& driver, const char* name)
{
	video::CMaterialRendererManager& manager = *driver.getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(3, name, &driver);
	manager.beginMaterialRenderer(name, true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
	manager.endTechnique(true, 0);
	return video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
}

//! The null driver counting its draws.
class CountingDriver : public video::CNullDriver
{
public:
	CountingDriver() : CNullDriver(static_cast<IDevice*>(nullptr)) {}
	bool drawImpl(const boost::intrusive_ptr<const video::CVertexStreams>&, const video::CPrimitiveStream&,
				  video::CDriverBinding**) override
	{
		++Draws;
		return true;
	}
	// Runs on from construction and is not reset between frames, so the benchmark divides the
	// total by its frame count.
	std::uint64_t Draws = 0;
};

// The driver is declared first and so destroyed last, after the destructor body has released the
// material and the manager that were built on it. The node and camera are plain pointers whose
// lifetime rests on the scene graph.
struct SCity
{
	static constexpr int kBatches = 300;
	static constexpr int kSegments = 20000;

	SCity()
	{
		manager = new scene::CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr);
		material = makeMaterial(driver, "city");
		boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh();
		// A fixed seed gives the same city in every run, so figures from different runs can be
		// compared.
		std::mt19937 random(7);
		std::uniform_real_distribution<float> spread(-2000.0f, 2000.0f);
		for (int b = 0; b < kBatches; ++b)
		{
			// Spreads the remainder over the first batches: 20,000 / 300 is 66 with 200 left over,
			// so 200 batches get 67 segments and 100 get 66.
			const int count = kSegments / kBatches + (b < kSegments % kBatches ? 1 : 0);
			mesh->addBatch();
			std::vector<float> xyz;
			std::vector<std::uint16_t> indices;
			for (int k = 0; k < count; ++k)
			{
				mesh->addSegment(4, 6, 0);
				const float x = spread(random), y = spread(random);
				// Each segment is a flat 8 by 8 square in the z = 0 plane, its corners ordered so
				// that 1 and 2 form the diagonal shared by the two triangles below.
				for (const auto& c : {std::pair{0.f, 0.f}, {8.f, 0.f}, {0.f, 8.f}, {8.f, 8.f}})
					xyz.insert(xyz.end(), {x + c.first, y + c.second, 0.0f});
				// Indices count from the start of the batch, not of the segment, hence the 4 * k.
				// A batch has at most 67 * 4 = 268 vertices, so they fit in 16 bits.
				for (std::uint16_t i : {0, 1, 2, 2, 1, 3})
					indices.push_back(static_cast<std::uint16_t>(4 * k + i));
			}
			auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
			video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
			// The vector dies at the end of this pass of the loop, so the buffer is given a heap
			// copy of the bytes; the indices below are handled the same way.
			auto* vertexData = new float[xyz.size()];
			std::memcpy(vertexData, xyz.data(), xyz.size() * 4);
			p.Buffer = driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, unsigned(xyz.size() * 4), vertexData, true);
			p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
			streams->setVertexCount(unsigned(xyz.size() / 3));
			auto* indexData = new std::uint16_t[indices.size()];
			std::memcpy(indexData, indices.data(), indices.size() * 2);
			video::CPrimitiveStream ps(driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, unsigned(indices.size() * 2),
														   indexData, true),
									   0, unsigned(indices.size()), 0, streams->getVertexCount(), video::EIT_16BIT,
									   video::EPT_TRIANGLES);
			mesh->setBuffer(b, new scene::CMeshBuffer(streams, ps), material);
		}
		node = new scene::CBatchSceneNode(1, mesh);
		manager->getRootSceneNode()->addChild(node);
		// Gives up the creator's reference once the root holds its own. The pointer stays usable
		// for as long as the node remains in the graph; the camera below follows the same pattern.
		node->drop();
		node->setup(false, &driver);
		camera = new scene::CCameraSceneNode(-1, {0, 0, 300}, {0, 100, 0});
		manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		// The city is 4000 units wide, so this far plane leaves part of it out of view and gives
		// the culling something to reject.
		camera->setFarValue(1500);
		manager->setActiveCamera(camera);
	}
	~SCity()
	{
		material.reset();
		manager->drop();
	}
	//! Moves the camera to frame f of a slow circle over the city.
	void fly(int f)
	{
		// The benchmark advances f by 3 a frame, which is 0.006 radians, so a full circle takes
		// about 1,047 frames.
		const float a = 0.002f * float(f);
		camera->setPosition({800 * std::cos(a), 800 * std::sin(a), 300});
		// Aims at a ground point 0.3 radians ahead on the same circle, so the view looks down and
		// forward and its visible set shifts a little every frame.
		camera->setTarget({800 * std::cos(a + 0.3f), 800 * std::sin(a + 0.3f), 0});
		// The new position has to reach the absolute transform before the camera registers. Both
		// steps happen before the benchmark starts its clock.
		camera->updateAbsolutePosition(false);
		camera->onRegisterSceneNode();
	}

	CountingDriver driver;
	scene::CSceneManager* manager;
	boost::intrusive_ptr<video::CMaterial> material;
	scene::CBatchSceneNode* node;
	scene::CCameraSceneNode* camera;
};

void BM_BatchNodeFrame(benchmark::State& state)
{
	SCity city;
	const scene::CBatchMesh& mesh = *city.node->getBatchMesh();
	double engineNs = 0, plainNs = 0;
	std::uint64_t frames = 0, visible = 0, gathers = 0, indexBytes = 0;
	int f = 0;
	for (auto _ : state)
	{
		city.fly(f);
		// Advanced by hand so that each frame has its own tick value without waiting for real time
		// to pass.
		++os::Timer::TickCount;
		// The node's counter is a running total, so the frame's own gathers are the difference
		// across drawAll.
		const std::uint32_t gathersBefore = city.node->getGatherCount();
		const auto t0 = Clock::now();
		city.manager->drawAll();
		const auto t1 = Clock::now();
		gathers += city.node->getGatherCount() - gathersBefore;
		// These statistics are read after t1 and before t2, so collecting them is charged to
		// neither side.
		for (const auto& s : city.node->getBatchStates())
			visible += s.PreviousCount;
		for (const auto& c : city.node->getVisibleIndexCache())
			indexBytes += 2ull * c.Count;
		// The plain reference: the same boxes against the same six planes.
		const scene::SViewVolume& volume = city.camera->getViewFrustum();
		const auto t2 = Clock::now();
		std::uint32_t inside = 0;
		for (std::uint32_t p = 0; p < mesh.getSegmentCount(); ++p)
		{
			const core::aabbox3d<float>& box = *mesh.getSegmentAt(p)->Box;
			bool in = true;
			// After the first plane that has the box wholly in front of it, in is false and the
			// short circuit skips the remaining tests for that box.
			for (const core::plane3d<float>& plane : volume.planes)
				in = in && !scene::isBoxInFrontOfPlane(box, plane);
			inside += in ? 1 : 0;
		}
		benchmark::DoNotOptimize(inside);
		const auto t3 = Clock::now();
		// The two sides are timed separately because the benchmark's own time also covers moving
		// the camera, the statistics and the plain loop. For the engine's cost, read us_per_frame.
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t2, t3);
		++frames;
		f += 3;
	}
	reportRatio(state, engineNs, plainNs, double(SCity::kSegments), "segments");
	state.counters["us_per_frame"] = frames != 0 ? engineNs / 1000.0 / double(frames) : 0;
	state.counters["visible_segments_per_frame"] = frames != 0 ? double(visible) / double(frames) : 0;
	state.counters["index_bytes_cached_per_frame"] = frames != 0 ? double(indexBytes) / double(frames) : 0;
	state.counters["gathers_per_frame"] = frames != 0 ? double(gathers) / double(frames) : 0;
	// Treats each batch in each frame as one possible gather, and any that did not happen as a
	// hit: 30 gathers a frame over 300 batches would give 0.9.
	state.counters["cache_hit_rate"] =
		frames != 0 ? 1.0 - double(gathers) / (double(frames) * double(SCity::kBatches)) : 0;
	state.counters["draw_calls_per_frame"] = frames != 0 ? double(city.driver.Draws) / double(frames) : 0;
}
BENCHMARK(BM_BatchNodeFrame)->Unit(benchmark::kMicrosecond);

void BM_CopyComponent(benchmark::State& state)
{
	const bool quantized = state.range(0) != 0;
	// Interleaved: positions inside 32-byte (float) or 16-byte (16-bit) source vertices, written
	// into 24-byte batch vertices, as a baker lays them out; the plain loop uses the same strides.
	const bool interleaved = state.range(1) != 0;
	constexpr std::uint32_t n = 4096;
	// Steps count elements, not bytes: 8 floats are 32 bytes, 8 shorts 16, and 6 output floats 24.
	// The packed case uses 3 for all of them. The copyComponent calls multiply by the element size
	// to get byte strides.
	const std::uint32_t floatStep = interleaved ? 8 : 3, shortStep = interleaved ? 8 : 3, outStep = interleaved ? 6 : 3;
	std::vector<float> floats(floatStep * n), out(outStep * n), plain(outStep * n);
	std::vector<std::int16_t> shorts(shortStep * n);
	std::mt19937 random(3);
	for (std::uint32_t v = 0; v < n; ++v)
		for (std::uint32_t k = 0; k < 3; ++k)
		{
			// The remainder is 0 to 65534, so q runs from -32767 to 32767 and -32768 does not
			// occur.
			const auto q = static_cast<std::int16_t>(random() % 65535 - 32767);
			// Both arrays hold the same positions: q = 1250 is stored as the short 1250 and as the
			// float 12.5. The scale of 0.01 and zero offset below turn the one into the other.
			shorts[shortStep * v + k] = q, floats[floatStep * v + k] = float(q) * 0.01f;
		}
	core::CMatrix4<float> m;
	// Vectors multiply from the left, with the translation in elements 12 to 14. The point (1, 0,
	// 0) becomes (5.8, 6.1, 7), in the plain loops too.
	const float e[16] = {0.8f, 0.1f, 0, 0, -0.1f, 0.8f, 0.2f, 0, 0, -0.2f, 0.9f, 0, 5, 6, 7, 1};
	m = core::CMatrix4<float>(e);
	const float scale[3] = {0.01f, 0.01f, 0.01f}, offset[3] = {0, 0, 0};
	core::STransformPositionComponent c;
	c.Matrix = m;
	c.IsIdentity = false;
	if (quantized)
		c.Scale = scale, c.Offset = offset;
	// Folded once, outside the timed loop, so that decoding and transforming a 16-bit position
	// take a single matrix. Only the quantized branch uses the result.
	const core::STransformPositionComponent folded = core::foldDequantization(c);
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		const auto t0 = Clock::now();
		if (quantized)
			core::copyComponent<core::vector3d<float>, core::vector3d<short>, core::STransformPositionComponent>(
				out.data(), 4 * outStep, shorts.data(), 2 * shortStep, n, folded);
		else
			core::copyComponent<core::vector3d<float>, core::STransformPositionComponent>(out.data(), 4 * outStep,
																						  floats.data(), 4 * floatStep,
																						  n, c);
		benchmark::DoNotOptimize(out.data());
		const auto t1 = Clock::now();
		// The plain side reads the floats even when the engine side reads shorts, so the quantized
		// ratio also contains the cost of converting from 16 bits. The layout is chosen outside
		// the loops, which keeps the strides constant within each.
		if (interleaved)
			for (std::uint32_t i = 0; i < n; ++i)
			{
				const float x = floats[8 * i], y = floats[8 * i + 1], z = floats[8 * i + 2];
				plain[6 * i] = x * e[0] + y * e[4] + z * e[8] + e[12];
				plain[6 * i + 1] = x * e[1] + y * e[5] + z * e[9] + e[13];
				plain[6 * i + 2] = x * e[2] + y * e[6] + z * e[10] + e[14];
			}
		else
			for (std::uint32_t i = 0; i < n; ++i)
			{
				const float x = floats[3 * i], y = floats[3 * i + 1], z = floats[3 * i + 2];
				plain[3 * i] = x * e[0] + y * e[4] + z * e[8] + e[12];
				plain[3 * i + 1] = x * e[1] + y * e[5] + z * e[9] + e[13];
				plain[3 * i + 2] = x * e[2] + y * e[6] + z * e[10] + e[14];
			}
		benchmark::DoNotOptimize(plain.data());
		const auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, double(n), "vertices");
}
BENCHMARK(BM_CopyComponent)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"quantized", "interleaved"});

void BM_Quantization(benchmark::State& state)
{
	video::CNullDriver driver(static_cast<IDevice*>(nullptr));
	constexpr std::uint32_t n = 20000;
	// Eight floats per vertex: position in 0 to 2, texture coordinate in 3 and 4, normal in 5 to
	// 7. The error checks at the end index this array the same way.
	std::vector<float> data(8 * n);
	std::mt19937 random(5);
	std::uniform_real_distribution<float> unit(0.0f, 1.0f);
	for (std::uint32_t v = 0; v < n; ++v)
	{
		float* d = &data[8 * v];
		d[0] = 500 * unit(random), d[1] = 500 * unit(random), d[2] = 40 * unit(random);
		d[3] = unit(random), d[4] = unit(random);
		// Picks an angle so that the normal has length 1 and every component lies within -1 to 1,
		// the range the 32767 divisor below can express.
		const float a = 6.2831853f * unit(random);
		d[5] = std::cos(a), d[6] = std::sin(a), d[7] = 0;
	}
	// The buffer gets its own copy, and data stays behind as the reference for measuring errors.
	auto* bytes = new float[data.size()];
	std::memcpy(bytes, data.data(), data.size() * 4);
	auto buffer = driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, unsigned(data.size() * 4), bytes, true);
	auto streams = video::CVertexStreams::allocate((1u << video::EVA_POSITION) | (1u << video::EVA_TEXCOORD0) |
												   (1u << video::EVA_NORMAL));
	// Offsets are in bytes within the 32-byte vertex: three floats precede the texture coordinate,
	// five the normal.
	const struct
	{
		video::E_VERTEX_ATTRIBUTE a;
		std::uint32_t offset, count;
	} layout[] = {{video::EVA_POSITION, 0, 3}, {video::EVA_TEXCOORD0, 12, 2}, {video::EVA_NORMAL, 20, 3}};
	for (const auto& l : layout)
	{
		video::SVertexStream& s = *streams->getStream(l.a);
		s.Buffer = buffer, s.Offset = l.offset, s.ValueType = video::EVAVT_FLOAT;
		s.ComponentCount = static_cast<std::uint16_t>(l.count), s.Stride = 32;
	}
	streams->setVertexCount(n);
	boost::intrusive_ptr<const scene::CMeshBuffer> source = new scene::CMeshBuffer(streams, video::CPrimitiveStream());
	boost::intrusive_ptr<scene::CMeshBuffer> q;
	for (auto _ : state)
	{
		// Assigning drops the previous iteration's result, so that release is timed as well. The
		// last result survives the loop and is the one measured below.
		q = core::createQuantizedBuffer(source, true, true, &driver);
		benchmark::DoNotOptimize(q.get());
	}
	const video::CVertexStreams& s = *q->getVertexStreams();
	const video::SVertexStream& p = *s.getStream(video::EVA_POSITION);
	const video::SVertexStream& uv = *s.getStream(video::EVA_TEXCOORD0);
	const video::SVertexStream& nrm = *s.getStream(video::EVA_NORMAL);
	// Reads component k of vertex v as a signed 16-bit value. Copying the bytes avoids reading a
	// short through a pointer that may not be suitably aligned.
	auto element = [](const video::SVertexStream& st, std::uint32_t v, std::uint32_t k) {
		std::int16_t x;
		std::memcpy(&x, static_cast<const std::uint8_t*>(st.Buffer->getData()) + st.Offset + v * st.Stride + 2 * k, 2);
		return float(x);
	};
	double positionError = 0, uvError = 0, normalError = 0;
	for (std::uint32_t v = 0; v < n; ++v)
	{
		for (std::uint32_t k = 0; k < 3; ++k)
		{
			// A pair holds the scale at [0] and the offset at [1], so the decoded value is offset
			// + stored * scale. Pair 0 serves positions and pair 1 texture coordinates. Indexing
			// from the address of X relies on the components lying next to each other.
			const float decoded = (&s.getPair(0)[1].X)[k] + element(p, v, k) * (&s.getPair(0)[0].X)[k];
			positionError = std::max(positionError, double(std::fabs(decoded - data[8 * v + k])));
			// Normals use no pair, just the fixed divisor: a stored -32767 decodes to -1.
			normalError = std::max(normalError, double(std::fabs(element(nrm, v, k) / 32767.0f - data[8 * v + 5 + k])));
		}
		for (std::uint32_t k = 0; k < 2; ++k)
		{
			const float decoded = (&s.getPair(1)[1].X)[k] + element(uv, v, k) * (&s.getPair(1)[0].X)[k];
			uvError = std::max(uvError, double(std::fabs(decoded - data[8 * v + 3 + k])));
		}
	}
	state.counters["bytes_per_vertex_before"] = 32;
	// The position stream's stride stands for the whole vertex, which holds as long as the
	// quantized attributes share one interleaved buffer.
	state.counters["bytes_per_vertex_after"] = p.Stride;
	state.counters["max_error_position"] = positionError;
	state.counters["max_error_texcoord"] = uvError;
	state.counters["max_error_normal"] = normalError;
	state.counters["vertices_per_run"] = n;
}
BENCHMARK(BM_Quantization)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
