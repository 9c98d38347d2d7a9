// The OpenGL ES 1.1 driver's cost against the GL calls it makes, measured in the same run.
//
// Frames: 10,000 four-vertex quads from client buffers, over 50 materials of 10 fixed shaders,
// the world matrix changing per draw, through setMaterial and draw. Each iteration submits one
// frame through the driver and one replay of the GL calls the driver made for a frame (recorded
// through the counting entry-point table), each ending with glFinish; the counters are the CPU
// time of the submitting thread per frame for both, their ratio, the GL calls per frame, the
// bytes the tracked allocator handed out during a frame and the change of live heap blocks over
// the run. The pair runs on a headless Mesa pbuffer and over a table that calls no GL.
//
// Render-state cache: ns per setter call with the value already set (its GL call count, 0, is a
// counter), with a changing value, and the same GL calls made directly; ns per commit of the
// material already committed, against committing two materials in turn and their GL calls
// replayed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <GLES/gl.h>

#include "GLBench.h"
#include "../tests/fixtures/StubDevice.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/IBatchBaker.h"
#include "memory/TrackedAllocator.h"

using namespace lumora;
using namespace lumora::video;

namespace
{

using Clock = std::chrono::steady_clock;

// Side of the square drawing surface in pixels. The projection in CBenchDriver divides by it, so
// one world unit is one pixel.
constexpr int kSize = 256;
// makeFrameScene lays the draws out 100 to a row, so this count fills 100 rows. The last quad ends
// at 99 * 2.5 + 2 = 249.5, still inside the 256 pixels; a much larger count would run off the
// bottom.
constexpr int kDraws = 10000;
constexpr int kShaders = 10;
// A multiple of kShaders, so each shader gets the same number of materials, here five. The colours
// in makeFrameScene step by 5 per material, which fits a byte only up to index 51.
constexpr int kMaterials = 50;

//! The driver over the counting table, reaching the Mesa context or no GL at all.
class CBenchDriver
{
public:
	// The context and the recorder are connected before the driver is created, because the driver
	// gets the recorder's table and starts to use it in initialise.
	explicit CBenchDriver(bool realGL)
	{
		GLProcRecorder& gl = GLProcRecorder::get();
		Context = connectRecorder(realGL, kSize);
		Driver = new COpenGLESDriver(&Device, gl.table());
		// With real GL asked for, a missing inner table means failure, and the && then keeps
		// initialise from running. Without real GL the missing table is the expected case and only
		// initialise decides.
		Ready = (!realGL || gl.inner() != nullptr) && Driver->initialise(core::dimension2d<int>(kSize, kSize), false);
		// Pixel coordinates from the top left, depth 0 to 1 down -z.
		const float m[16] = {2.0f / kSize, 0, 0, 0, 0, -2.0f / kSize, 0, 0, 0, 0, -1.0f, 0, -1, 1, 0, 1};
		// Worked through: x 0 gives -1 and x 256 gives 1; y 0 gives 1 and y 256 gives -1; the
		// quads' z of -0.5 gives 0.5. Elements 12 to 14 hold the translation, as in the world
		// matrices.
		Driver->setTransform(ETS_PROJECTION, core::CMatrix4<float>(m, false));
	}
	// The order matters: the materials go while the driver that made their renderers still exists,
	// then the driver's own reference is dropped, and only then is the shared recorder emptied and
	// cut off from the context's table. The next benchmark in the process uses the same recorder.
	// Scenes and materials held by a benchmark must be gone before this runs, which holds when
	// they are declared after the bench.
	~CBenchDriver()
	{
		Materials.clear();
		Driver->drop();
		releaseAllBatchBakers();
		GLProcRecorder::get().reset();
		GLProcRecorder::get().setInner(nullptr);
	}
	// Copying is ruled out because the destructor drops the raw Driver pointer and the driver was
	// given the address of this object's Device.
	CBenchDriver(const CBenchDriver&) = delete;
	CBenchDriver& operator=(const CBenchDriver&) = delete;

	bool ready() const { return Ready; }
	COpenGLESDriver& driver() { return *Driver; }
	//! The table that reaches GL directly: the system's, or one without entries.
	const CFixedGLProcSet& direct() const
	{
		// Value-initialised, so all its entries are null. Whoever calls through the result
		// directly has to test the entry first, as the frame benchmark does for glFinish.
		static const CFixedGLProcSet none{};
		const CFixedGLProcSet* inner = GLProcRecorder::get().inner();
		return inner != nullptr ? *inner : none;
	}

	//! A material of one pass of the shader, bound automatically with `lights` lights of its own.
	boost::intrusive_ptr<CMaterial> material(const SFixedGLShaderVertexState& vs, const SFixedGLShaderFragmentState& fs,
											 const detail::renderpass::SRenderState& state, SColor diffuse)
	{
		// Holds only for a driver with the fixed-function shader manager, which this one is; the
		// pointer is used without a test.
		CFixedGLShaderManager& shaders = *Driver->getShaderManager()->asFixedGLShaderManager();
		CMaterialRendererManager& renderers = *Driver->getMaterialRendererManager();
		// The begin and end calls nest: renderer, then technique, then pass. All renderers here
		// ask for the same name, so the finished one is fetched through what endMaterialRenderer
		// returns and not by name.
		renderers.beginMaterialRenderer("bench", false);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(shaders.createShader(nullptr, vs, fs), state);
		// Taken from the vertex state, so that the technique's light count and the number of
		// lights set below cannot drift apart from what the shader expects. With 0 lights the loop
		// does nothing.
		const std::uint16_t lights = static_cast<std::uint16_t>(vs.getLightCount());
		renderers.endTechnique(true, lights);
		boost::intrusive_ptr<CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
		boost::intrusive_ptr<CMaterial> m = CMaterial::allocate(renderer);
		m->setParameter(renderer->getParameterID(ESPT_DIFFUSE_COLOR), 0, diffuse);
		for (std::uint16_t l = 0; l < lights; ++l)
		{
			// A new light for each index of each material: the values are equal, but no two
			// materials share a light object.
			boost::intrusive_ptr<CLight> light = CLight::allocate();
			light->type = ELT_DIRECTIONAL;
			light->diffuseColor = SColorf(0.8f, 0.8f, 0.8f, 1);
			m->setParameter(renderer->getParameterID(ESPT_LIGHT), l, light);
		}
		// This extra reference keeps the material alive until the destructor, even if the caller
		// lets go of its own.
		Materials.push_back(m);
		return m;
	}

	//! A client buffer of four vertices (position, normal, colour) making a strip quad.
	boost::intrusive_ptr<CVertexStreams> quad(float x, float y, float size)
	{
		// Six floats and one 32-bit colour make 28 bytes without padding, 112 for the quad.
		// setupStreams is told only the buffer and the mask, not any offsets, so the field order
		// here has to be the one it derives from the mask.
		struct SVertex
		{
			float X, Y, Z, NX, NY, NZ;
			std::uint32_t Color;
		};
		// Strip order is top left, bottom left, top right, bottom right, since y grows downwards;
		// triangles 0-1-2 and 1-2-3 share the diagonal. The colour is white with all bits set, so
		// its byte order makes no difference.
		const SVertex vertices[4] = {{x, y, -0.5f, 0, 0, 1, 0xFFFFFFFFu},
									 {x, y + size, -0.5f, 0, 0, 1, 0xFFFFFFFFu},
									 {x + size, y, -0.5f, 0, 0, 1, 0xFFFFFFFFu},
									 {x + size, y + size, -0.5f, 0, 0, 1, 0xFFFFFFFFu}};
		const std::uint32_t mask = 1u << EVA_POSITION | 1u << EVA_NORMAL | 1u << EVA_COLOR0;
		// Draws read client memory long after this function returns, so the vertices cannot stay
		// on the stack. The heap copy goes to the buffer, and this class does not delete it
		// itself.
		auto* bytes = new std::uint8_t[sizeof(vertices)];
		std::memcpy(bytes, vertices, sizeof(vertices));
		boost::intrusive_ptr<IBuffer> buffer = Driver->createBuffer(EBT_VERTEX, EBU_CLIENT, sizeof(vertices), bytes, true);
		boost::intrusive_ptr<CVertexStreams> set = CVertexStreams::allocate(mask);
		set->setupStreams(buffer, mask);
		set->setVertexCount(4);
		return set;
	}

private:
	// Declared first and therefore destroyed last: the GL context is still there while the
	// destructor body drops the driver.
	std::unique_ptr<GLTestContext> Context;
	StubDevice Device;
	// A raw pointer holding the one reference that came from new; the destructor gives it back
	// with drop.
	COpenGLESDriver* Driver = nullptr;
	bool Ready = false;
	std::vector<boost::intrusive_ptr<CMaterial>> Materials;
};

//! True (the benchmark marked skipped) when the driver could not start.
bool skippedWithoutGL(benchmark::State& state, const CBenchDriver& bench)
{
	// SkipWithError only marks the run and does not leave the function, so the caller must return
	// at once when the result is true.
	if (!bench.ready())
		state.SkipWithError("no OpenGL ES 1.1 context");
	return !bench.ready();
}

// --- frames ------------------------------------------------------------------------------------

//! The ten fixed shaders the frames draw with.
void frameShader(int k, SFixedGLShaderVertexState& vs, SFixedGLShaderFragmentState& fs)
{
	// Both states start from their defaults, so each case names only what differs, and case 0 is
	// the plain default shader.
	vs = {};
	fs = {};
	switch (k)
	{
	case 0: break;
	case 1: vs.setColorMaterialEnable(true); break;
	case 2: vs.setLightCount(1); break;
	case 3: vs.setLightCount(2); break;
	case 4: vs.setLightCount(1), vs.setNormalizeEnable(true); break;
	case 5: vs.setFogMode(EFM_LINEAR); break;
	case 6: fs.setAlphaTestEnable(true), fs.setAlphaFunc(ECF_GREATER); break;
	case 7: vs.setShadeModel(ESM_SMOOTH); break;
	case 8: vs.setLightCount(1), vs.setLightModelTwoSideEnable(true); break;
	// Takes 9 and anything above it. Raising kShaders without adding cases would therefore yield
	// repeats of this shader and not new ones.
	default: vs.setLightCount(1), vs.setFogMode(EFM_EXP); break;
	}
}

// Quads and Worlds run in parallel, one entry per draw under the same index; Materials is shorter
// and is indexed modulo kMaterials.
struct SFrameScene
{
	std::vector<boost::intrusive_ptr<CMaterial>> Materials;
	std::vector<boost::intrusive_ptr<CVertexStreams>> Quads;
	std::vector<core::CMatrix4<float>> Worlds;
};

// Everything a frame needs is built here once, before any measurement, so that creating materials
// and buffers does not count towards a frame.
SFrameScene makeFrameScene(CBenchDriver& bench)
{
	SFrameScene scene;
	for (int i = 0; i < kMaterials; ++i)
	{
		SFixedGLShaderVertexState vs;
		SFixedGLShaderFragmentState fs;
		frameShader(i % kShaders, vs, fs);
		detail::renderpass::SRenderState state;
		// Because 5 divides the ten shaders, blending always falls on shaders 4 and 9: material 14
		// uses shader 4 and blends, material 13 uses shader 3 and does not.
		if (i % 5 == 4)
		{
			state.BlendEnable = 1;
			state.BlendSrcFactor = EBF_SRC_ALPHA;
			state.BlendDstFactor = EBF_ONE_MINUS_SRC_ALPHA;
		}
		// Runs from 0 to 245, so 255 - c stays at 10 or more. It tells apart the materials that
		// share a shader: 3 and 13 get 15 and 65.
		const auto c = static_cast<std::uint32_t>(i * 5);
		scene.Materials.push_back(bench.material(vs, fs, state, SColor(255 - c, c, 128, 255)));
	}
	for (int i = 0; i < kDraws; ++i)
	{
		// Each draw has a buffer and stream set of its own although the vertices are all equal, so
		// the streams change from draw to draw as well. Only the world matrix moves the quad.
		scene.Quads.push_back(bench.quad(0, 0, 2));
		core::CMatrix4<float> world;
		// Draw 1234 is column 34 and row 12, at (85, 30). The step of 2.5 exceeds the quad's size
		// of 2, so quads do not overlap. The row relies on integer division before the cast.
		world[12] = static_cast<float>(i % 100) * 2.5f;
		world[13] = static_cast<float>(i / 100) * 2.5f;
		scene.Worlds.push_back(world);
	}
	return scene;
}

// Describes a strip over four vertices without indices and is shared by all draws, so it fits only
// stream sets of four vertices such as those from quad.
const CPrimitiveStream kStrip(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP);

void submitFrame(CBenchDriver& bench, const SFrameScene& scene)
{
	COpenGLESDriver& driver = bench.driver();
	// The colour has to be set before the clear, which uses the colour current at that moment.
	driver.setClearColor(SColor(0, 0, 0, 255));
	driver.clearBuffers(ECB_COLOR | ECB_DEPTH);
	for (int i = 0; i < kDraws; ++i)
	{
		driver.setTransform(ETS_WORLD, scene.Worlds[i]);
		// Neighbouring draws always use different materials, also from one frame to the next (49,
		// then 0), so no commit in a frame repeats the one before it.
		driver.setMaterial(scene.Materials[i % kMaterials], 0, nullptr);
		driver.draw(scene.Quads[i], kStrip, nullptr, nullptr);
	}
	// Waits until GL has carried out the frame, so that its work does not spill into whatever is
	// timed next.
	GLProcRecorder::get().table().glFinish();
}

void BM_FramesThroughTheDriverAgainstTheirGLCalls(benchmark::State& state)
{
	CBenchDriver bench(state.range(0) != 0);
	if (skippedWithoutGL(state, bench))
		return;
	GLProcRecorder& gl = GLProcRecorder::get();
	const SFrameScene scene = makeFrameScene(bench);

	// Two frames to bring GL and the caches to their steady state, then one recorded.
	submitFrame(bench, scene);
	submitFrame(bench, scene);
	// Cleared right before the recorded frame, so the total read after it covers that single frame
	// and not the warm-up.
	gl.clearCounts();
	gl.setRecording(true);
	submitFrame(bench, scene);
	// Recording has to be off before the timed loop, or the frames submitted there would be
	// recorded too and their cost would include it.
	gl.setRecording(false);
	const double callsPerFrame = static_cast<double>(gl.total());

	// One frame inside an arena of its own: what it takes from the allocator.
	SMemTempArena* arena = MemBeginTempArena(64u << 20, nullptr);
	submitFrame(bench, scene);
	// What did not fit the 64 MiB arena is counted as well, so the figure stays complete if a
	// frame outgrows it. Both fields are read before the arena is ended.
	const double frameBytes = static_cast<double>(arena->used) + static_cast<double>(arena->overflowBytes);
	MemEndTempArena(arena);

	// Taken after the warm-up, the recorded frame and the arena frame, so the difference at the
	// end comes from the timed loop alone.
	SMemStats before{};
	MemGetStats(&before);
	double driverSeconds = 0;
	double replaySeconds = 0;
	const CFixedGLProcSet& direct = bench.direct();
	// Driver and replay alternate within each iteration, so slow changes in the machine's speed
	// touch both sides alike. The benchmark's own time spans both halves, which is why the two are
	// summed separately.
	for (auto _ : state)
	{
		const double start = threadSeconds();
		submitFrame(bench, scene);
		const double middle = threadSeconds();
		// Replays into the inner table, past the counting one, so the reference does not pay for
		// the counting.
		gl.replay(direct);
		// Without GL the direct table is the empty one and has no glFinish to call.
		if (direct.glFinish != nullptr)
			direct.glFinish();
		const double end = threadSeconds();
		driverSeconds += middle - start;
		replaySeconds += end - middle;
	}
	SMemStats after{};
	MemGetStats(&after);

	const double frames = static_cast<double>(state.iterations());
	// Seconds summed over the run become milliseconds per frame: 3 s over 200 iterations gives 15.
	state.counters["driver_cpu_ms"] = driverSeconds * 1e3 / frames;
	state.counters["direct_cpu_ms"] = replaySeconds * 1e3 / frames;
	// A replay time of 0 yields 0 instead of a division by zero, so 0 here means that there is no
	// ratio.
	state.counters["ratio"] = replaySeconds > 0 ? driverSeconds / replaySeconds : 0;
	state.counters["gl_calls"] = callsPerFrame;
	state.counters["heap_bytes"] = frameBytes;
	// Over the whole run, not per frame. Converting before subtracting lets a fall in live blocks
	// come out negative.
	state.counters["live_blocks_change"] = static_cast<double>(after.liveBlocks) - static_cast<double>(before.liveBlocks);
}
// Registers two runs, with real GL (1) and without (0), each measured for at least two seconds.
BENCHMARK(BM_FramesThroughTheDriverAgainstTheirGLCalls)
	->ArgName("mesa")
	->Arg(1)
	->Arg(0)
	->Unit(benchmark::kMillisecond)
	->MinTime(2.0);

// --- render-state cache -------------------------------------------------------------------------

//! One setter: through the driver with value v (0 or 1), and the GL call it makes for v.
struct SSetter
{
	const char* Name;
	// Plain function pointers, so the lambdas in the table may not capture anything. Set and
	// Direct are both called through a pointer, which puts the same dispatch cost on either side
	// of the comparison.
	void (*Set)(COpenGLESDriver&, int v);
	void (*Direct)(const CFixedGLProcSet&, int v);
};

void enable(const CFixedGLProcSet& gl, GLenum cap, int v)
{
	if (v != 0)
		gl.glEnable(cap);
	else
		gl.glDisable(cap);
}

// In each row v 0 and v 1 must give different values, or the changing rounds would measure
// repeats. Where one GL call carries several driver settings, as glStencilFunc does for the
// function and the reference, Direct fills in the others with constants.
const SSetter kSetters[] = {
	{"BlendEnable", [](COpenGLESDriver& d, int v) { d.setBlendEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_BLEND, v); }},
	{"BlendFunc", [](COpenGLESDriver& d, int v) { d.setBlendFunc(v ? EBF_SRC_ALPHA : EBF_ONE, EBF_ZERO); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glBlendFunc(v ? GL_SRC_ALPHA : GL_ONE, GL_ZERO); }},
	{"ColorMask", [](COpenGLESDriver& d, int v) { d.setColorMask(true, v != 0, true, true); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glColorMask(GL_TRUE, v ? GL_TRUE : GL_FALSE, GL_TRUE, GL_TRUE); }},
	{"ClearColor", [](COpenGLESDriver& d, int v) { d.setClearColor(SColor(v ? 255 : 0, 0, 0, 255)); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glClearColor(v ? 1.0f : 0.0f, 0, 0, 1); }},
	{"CullFaceEnable", [](COpenGLESDriver& d, int v) { d.setCullFaceEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_CULL_FACE, v); }},
	{"CullFace", [](COpenGLESDriver& d, int v) { d.setCullFace(v ? EFS_FRONT : EFS_BACK); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glCullFace(v ? GL_FRONT : GL_BACK); }},
	{"FrontFace", [](COpenGLESDriver& d, int v) { d.setFrontFace(v ? EFW_CW : EFW_CCW); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glFrontFace(v ? GL_CW : GL_CCW); }},
	{"DepthTestEnable", [](COpenGLESDriver& d, int v) { d.setDepthTestEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_DEPTH_TEST, v); }},
	{"DepthFunc", [](COpenGLESDriver& d, int v) { d.setDepthFunc(v ? ECF_LESS : ECF_LEQUAL); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glDepthFunc(v ? GL_LESS : GL_LEQUAL); }},
	{"DepthMask", [](COpenGLESDriver& d, int v) { d.setDepthMask(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glDepthMask(v ? GL_TRUE : GL_FALSE); }},
	{"ClearDepth", [](COpenGLESDriver& d, int v) { d.setClearDepth(v ? 0.5f : 1.0f); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glClearDepthf(v ? 0.5f : 1.0f); }},
	{"DepthRange", [](COpenGLESDriver& d, int v) { d.setDepthRange(0, v ? 0.5f : 1.0f); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glDepthRangef(0, v ? 0.5f : 1.0f); }},
	{"DitherEnable", [](COpenGLESDriver& d, int v) { d.setDitherEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_DITHER, v); }},
	{"LineWidth", [](COpenGLESDriver& d, int v) { d.setLineWidth(v ? 2.0f : 1.0f); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glLineWidth(v ? 2.0f : 1.0f); }},
	{"PointSize", [](COpenGLESDriver& d, int v) { d.setPointSize(v ? 2.0f : 1.0f); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glPointSize(v ? 2.0f : 1.0f); }},
	{"PolygonOffsetFillEnable", [](COpenGLESDriver& d, int v) { d.setPolygonOffsetFillEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_POLYGON_OFFSET_FILL, v); }},
	{"PolygonOffset", [](COpenGLESDriver& d, int v) { d.setPolygonOffset(v ? 1.0f : 0.0f, 1.0f); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glPolygonOffset(v ? 1.0f : 0.0f, 1.0f); }},
	{"SampleAlphaToCoverageEnable", [](COpenGLESDriver& d, int v) { d.setSampleAlphaToCoverageEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_SAMPLE_ALPHA_TO_COVERAGE, v); }},
	{"SampleCoverageEnable", [](COpenGLESDriver& d, int v) { d.setSampleCoverageEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_SAMPLE_COVERAGE, v); }},
	{"SampleCoverageValue", [](COpenGLESDriver& d, int v) { d.setSampleCoverageValue(v ? 0.5f : 1.0f); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glSampleCoverage(v ? 0.5f : 1.0f, GL_FALSE); }},
	{"ScissorEnable", [](COpenGLESDriver& d, int v) { d.setScissorEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_SCISSOR_TEST, v); }},
	{"Scissor", [](COpenGLESDriver& d, int v) { d.setScissor(core::rect<int>(0, 0, v ? 8 : 16, 16)); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glScissor(0, 0, v ? 8 : 16, 16); }},
	{"StencilTestEnable", [](COpenGLESDriver& d, int v) { d.setStencilTestEnable(v != 0); },
	 [](const CFixedGLProcSet& gl, int v) { enable(gl, GL_STENCIL_TEST, v); }},
	{"StencilFunc", [](COpenGLESDriver& d, int v) { d.setStencilFunc(v ? ECF_EQUAL : ECF_ALWAYS); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glStencilFunc(v ? GL_EQUAL : GL_ALWAYS, 0, 255); }},
	{"StencilRef", [](COpenGLESDriver& d, int v) { d.setStencilRef(v ? 1 : 0); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glStencilFunc(GL_ALWAYS, v ? 1 : 0, 255); }},
	{"StencilFail", [](COpenGLESDriver& d, int v) { d.setStencilFail(v ? ESO_ZERO : ESO_KEEP); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glStencilOp(v ? GL_ZERO : GL_KEEP, GL_KEEP, GL_KEEP); }},
	{"StencilDepthPass", [](COpenGLESDriver& d, int v) { d.setStencilDepthPass(v ? ESO_REPLACE : ESO_KEEP); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glStencilOp(GL_KEEP, GL_KEEP, v ? GL_REPLACE : GL_KEEP); }},
	{"StencilWriteMask", [](COpenGLESDriver& d, int v) { d.setStencilWriteMask(v ? 15 : 255); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glStencilMask(v ? 15 : 255); }},
	{"ClearStencil", [](COpenGLESDriver& d, int v) { d.setClearStencil(v ? 1 : 0); },
	 [](const CFixedGLProcSet& gl, int v) { gl.glClearStencil(v ? 1 : 0); }},
};
// Follows the table by itself when a row is added; with 29 rows, 64 rounds make 1,856 setter calls
// in each timed part.
constexpr int kSetterCount = static_cast<int>(sizeof(kSetters) / sizeof(kSetters[0]));
// Must stay even: BM_MaterialCommit commits in pairs over half this number, and the alternating
// setter rounds have to end on value 1.
constexpr int kRounds = 64;

void BM_RenderStateCache(benchmark::State& state)
{
	CBenchDriver bench(true);
	if (skippedWithoutGL(state, bench))
		return;
	COpenGLESDriver& driver = bench.driver();
	GLProcRecorder& gl = GLProcRecorder::get();
	const CFixedGLProcSet& direct = bench.direct();

	// Every setter once with value 0: the redundant calls then repeat it.
	for (const SSetter& s : kSetters)
		s.Set(driver, 0);
	// Drops the calls of the first pass, which may really have changed state, so only the repeats
	// are counted.
	gl.clearCounts();
	for (const SSetter& s : kSetters)
		s.Set(driver, 0);
	const double redundantCalls = static_cast<double>(gl.total());
	gl.clearCounts();
	for (const SSetter& s : kSetters)
		s.Set(driver, 1), s.Set(driver, 0);
	// Each setter changes twice in this pass, to 1 and back to 0, so half the total stands for one
	// change each. A total of 58 would give 29, or 1.0 per setter.
	const double changingCalls = static_cast<double>(gl.total()) / 2;

	double redundant = 0, changing = 0, directly = 0;
	for (auto _ : state)
	{
		// Wall-clock stamps here, not thread CPU time. Each stamp ends one part and starts the
		// next, so the three parts run back to back.
		const Clock::time_point t0 = Clock::now();
		for (int r = 0; r < kRounds; ++r)
			for (const SSetter& s : kSetters)
				s.Set(driver, 0);
		const Clock::time_point t1 = Clock::now();
		for (int r = 0; r < kRounds; ++r)
			for (const SSetter& s : kSetters)
				s.Set(driver, r & 1);
		const Clock::time_point t2 = Clock::now();
		// These calls bypass the driver, which still holds value 1 from its own last round (r =
		// 63). The pass of zeros after the timings is thus a change for the driver and brings it
		// and GL together again.
		for (int r = 0; r < kRounds; ++r)
			for (const SSetter& s : kSetters)
				s.Direct(direct, r & 1);
		const Clock::time_point t3 = Clock::now();
		redundant += std::chrono::duration<double, std::nano>(t1 - t0).count();
		changing += std::chrono::duration<double, std::nano>(t2 - t1).count();
		directly += std::chrono::duration<double, std::nano>(t3 - t2).count();
		// Back to value 0 for the next redundant round.
		for (const SSetter& s : kSetters)
			s.Set(driver, 0);
	}
	// One divisor serves all three sums, because each part makes the same number of calls.
	const double calls = static_cast<double>(state.iterations()) * kRounds * kSetterCount;
	state.counters["redundant_ns"] = redundant / calls;
	state.counters["redundant_gl_calls"] = redundantCalls;
	state.counters["changing_ns"] = changing / calls;
	state.counters["changing_gl_calls_per_setter"] = changingCalls / kSetterCount;
	state.counters["direct_gl_ns"] = directly / calls;
	state.counters["redundant_over_direct"] = directly > 0 ? redundant / directly : 0;
	state.counters["changing_over_direct"] = directly > 0 ? changing / directly : 0;
}
BENCHMARK(BM_RenderStateCache);

void BM_MaterialCommit(benchmark::State& state)
{
	CBenchDriver bench(true);
	if (skippedWithoutGL(state, bench))
		return;
	COpenGLESDriver& driver = bench.driver();
	GLProcRecorder& gl = GLProcRecorder::get();
	// The two materials differ in lighting, alpha test, blending and colour, so committing them in
	// turn touches vertex, fragment and render state.
	SFixedGLShaderVertexState lit, unlit;
	SFixedGLShaderFragmentState plain, tested;
	lit.setLightCount(1);
	tested.setAlphaTestEnable(true);
	detail::renderpass::SRenderState blended;
	blended.BlendEnable = 1;
	blended.BlendSrcFactor = EBF_SRC_ALPHA;
	blended.BlendDstFactor = EBF_ONE_MINUS_SRC_ALPHA;
	const boost::intrusive_ptr<CMaterial> a = bench.material(lit, plain, {}, SColor(255, 0, 0, 255));
	const boost::intrusive_ptr<CMaterial> b = bench.material(unlit, tested, blended, SColor(0, 255, 0, 255));

	// The GL calls of committing the two in turn, once steady.
	for (int i = 0; i < 2; ++i)
		driver.setMaterial(a, 0, nullptr), driver.setMaterial(b, 0, nullptr);
	// The warm-up ends on b, so a is committed once more here; the counted commit that follows is
	// then a true repeat.
	driver.setMaterial(a, 0, nullptr);
	gl.clearCounts();
	driver.setMaterial(a, 0, nullptr);
	const double unchangedCalls = static_cast<double>(gl.total());
	gl.clearCounts();
	gl.setRecording(true);
	// The recording starts and ends with a committed, so it can be replayed any number of times in
	// a row, each replay beginning where the last one stopped.
	driver.setMaterial(b, 0, nullptr), driver.setMaterial(a, 0, nullptr);
	gl.setRecording(false);
	// The recording holds two commits, so half its calls is the average for one.
	const double alternatingCalls = static_cast<double>(gl.total()) / 2;
	const CFixedGLProcSet& direct = bench.direct();

	double unchanged = 0, alternating = 0, directly = 0;
	for (auto _ : state)
	{
		const Clock::time_point t0 = Clock::now();
		// a is already committed on entry to every iteration: first through the recorded pair,
		// later because the alternating part and the replays both end on it.
		for (int r = 0; r < kRounds; ++r)
			driver.setMaterial(a, 0, nullptr);
		const Clock::time_point t1 = Clock::now();
		// 32 pairs make 64 commits, as many as in the unchanged part.
		for (int r = 0; r < kRounds / 2; ++r)
			driver.setMaterial(b, 0, nullptr), driver.setMaterial(a, 0, nullptr);
		const Clock::time_point t2 = Clock::now();
		// Each replay stands for two commits, so 32 of them match the 64 above and all three sums
		// share the divisor below.
		for (int r = 0; r < kRounds / 2; ++r)
			gl.replay(direct);
		const Clock::time_point t3 = Clock::now();
		unchanged += std::chrono::duration<double, std::nano>(t1 - t0).count();
		alternating += std::chrono::duration<double, std::nano>(t2 - t1).count();
		directly += std::chrono::duration<double, std::nano>(t3 - t2).count();
	}
	const double commits = static_cast<double>(state.iterations()) * kRounds;
	state.counters["unchanged_ns"] = unchanged / commits;
	state.counters["unchanged_gl_calls"] = unchangedCalls;
	state.counters["alternating_ns"] = alternating / commits;
	state.counters["alternating_gl_calls"] = alternatingCalls;
	state.counters["direct_gl_ns"] = directly / commits;
	state.counters["unchanged_over_direct"] = directly > 0 ? unchanged / directly : 0;
	state.counters["alternating_over_direct"] = directly > 0 ? alternating / directly : 0;
}
BENCHMARK(BM_MaterialCommit);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
