// The OpenGL ES 2.0 driver's per-draw cost when only the world matrix changes, measured in the
// same run against a plain loop making the same GL calls directly, and against the OpenGL ES 1.1
// driver drawing the same frame.
//
// A frame is 2,000 four-vertex quads from client memory in one material, the world matrix
// changing before every draw. Each iteration draws one frame through the ES 2.0 driver (on a
// headless Mesa ES 2.0 pbuffer, GL reached through the counting table), then one frame of the
// plain loop (the product P x V x W made by hand, then glUniformMatrix4fv, glVertexAttribPointer
// and glDrawArrays, which is what the driver issues per draw), then the same frame through the ES
// 1.1 driver on an ES 1.1 pbuffer; each ends with glFinish. Counters: uniform calls and derived
// matrices recomputed per draw, CPU ns per draw of each, the ratio to the plain loop and the ratio
// of the two drivers.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include <GLES/gl.h>

#include "../tests/fixtures/GLProcRecorder.h"
#include "../tests/fixtures/GLTestContext.h"
#include "../tests/fixtures/ProgrammableGLCounter.h"
#include "../tests/fixtures/StubDevice.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CGLSLShader.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLES2Driver.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/IBatchBaker.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
constexpr int kSize = 256;
constexpr int kDraws = 2000;

double threadSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

core::CMatrix4<float> projection()
{
	const float m[16] = {2.0f / kSize, 0, 0, 0, 0, -2.0f / kSize, 0, 0, 0, 0, -1.0f, 0, -1, 1, 0, 1};
	return core::CMatrix4<float>(m, false);
}

core::CMatrix4<float> world(int i)
{
	core::CMatrix4<float> m;
	m[12] = static_cast<float>(i % 200);
	m[13] = static_cast<float>((i / 200) * 20);
	m.setIdentityFlag(false);
	return m;
}

const float kQuad[12] = {0, 0, -0.5f, 0, 8, -0.5f, 8, 0, -0.5f, 8, 8, -0.5f};

boost::intrusive_ptr<CVertexStreams> quadStreams(IVideoDriver& driver)
{
	boost::intrusive_ptr<IBuffer> buffer =
		driver.createBuffer(EBT_VERTEX, EBU_CLIENT, sizeof(kQuad), const_cast<float*>(kQuad), false);
	boost::intrusive_ptr<CVertexStreams> set = CVertexStreams::allocate(1u << EVA_POSITION);
	set->setupStreams(buffer, 1u << EVA_POSITION);
	set->setVertexCount(4);
	return set;
}

boost::intrusive_ptr<CMaterial> materialOf(IVideoDriver& driver, const boost::intrusive_ptr<const IShader>& shader)
{
	CMaterialRendererManager& m = *driver.getMaterialRendererManager();
	m.beginMaterialRenderer("bench", true);
	m.beginTechnique("t", true);
	m.addRenderPass(shader, detail::renderpass::SRenderState());
	m.endTechnique(true, 0);
	return CMaterial::allocate(m.getMaterialRenderer(m.endMaterialRenderer()));
}

//! Both drivers, each on its own context, with one material and one quad.
struct SDrivers
{
	SDrivers()
	{
		Fixed = std::make_unique<GLTestContext>(kSize, kSize, 1);
		GLProcRecorder::get().reset();
		GLProcRecorder::get().setInner(CFixedGLProcSet::getSystem());
		FixedDriver = new COpenGLESDriver(&Device, GLProcRecorder::get().table());
		Ready = Fixed->valid() && FixedDriver->initialise(core::dimension2d<int>(kSize, kSize), false);
		if (Ready)
		{
			FixedDriver->setTransform(ETS_PROJECTION, projection());
			FixedMaterial = materialOf(*FixedDriver, FixedDriver->getShaderManager()->asFixedGLShaderManager()->createShader(
														 nullptr, SFixedGLShaderVertexState(), SFixedGLShaderFragmentState()));
			FixedQuad = quadStreams(*FixedDriver);
		}

		Programmable = std::make_unique<GLTestContext>(kSize, kSize, 2);
		ProgrammableGLCounter& gl = ProgrammableGLCounter::get();
		gl.reset();
		gl.setInner(CProgrammableGLProcSet::getSystem());
		Driver = new COpenGLES2Driver(&Device, gl.table());
		Ready = Ready && Programmable->valid() && Driver->genericDriverInit(core::dimension2d<int>(kSize, kSize), false);
		if (!Ready)
			return;
		Driver->setTransform(ETS_PROJECTION, projection());
		Shader = Driver->getShaderManager()->asGLSLShaderManager()->createShader(
			"bench", "attribute vec4 Vertex;\nuniform mat4 WorldViewProjectionMatrix;\n"
					 "void main() { gl_Position = WorldViewProjectionMatrix * Vertex; }\n", "",
			"precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n", "");
		Ready = Shader != nullptr;
		if (Ready)
		{
			Material = materialOf(*Driver, Shader);
			Quad = quadStreams(*Driver);
		}
	}
	~SDrivers()
	{
		Material.reset();
		Quad.reset();
		Shader.reset();
		if (Driver != nullptr)
		{
			Programmable->makeCurrent();
			Driver->drop();
		}
		FixedMaterial.reset();
		FixedQuad.reset();
		if (FixedDriver != nullptr)
		{
			Fixed->makeCurrent();
			FixedDriver->drop();
		}
		releaseAllBatchBakers();
	}

	StubDevice Device;
	std::unique_ptr<GLTestContext> Fixed, Programmable;
	COpenGLESDriver* FixedDriver = nullptr;
	COpenGLES2Driver* Driver = nullptr;
	boost::intrusive_ptr<const IShader> Shader;
	boost::intrusive_ptr<CMaterial> Material, FixedMaterial;
	boost::intrusive_ptr<CVertexStreams> Quad, FixedQuad;
	bool Ready = false;
};

template <class D>
double driverFrame(D& driver, const boost::intrusive_ptr<CMaterial>& material,
				   const boost::intrusive_ptr<CVertexStreams>& quad)
{
	const CPrimitiveStream strip(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP);
	const double start = threadSeconds();
	for (int i = 0; i < kDraws; ++i)
	{
		driver.setTransform(ETS_WORLD, world(i));
		driver.setMaterial(material, 0, nullptr);
		driver.draw(quad, strip, nullptr, nullptr);
	}
	driver.flush();
	return threadSeconds() - start;
}

void BM_ProgrammableDriverWorldOnlyFrame(benchmark::State& state)
{
	SDrivers d;
	if (!d.Ready)
	{
		state.SkipWithError("no Mesa ES 1.1 and ES 2.0 pbuffers");
		return;
	}
	ProgrammableGLCounter& counter = ProgrammableGLCounter::get();
	const CProgrammableGLProcSet& real = *CProgrammableGLProcSet::getSystem();
	const CGLSLShader& shader = *d.Shader->asGLSLShader();
	const GLint location = real.glGetUniformLocation(shader.getProgram(), "WorldViewProjectionMatrix");
	const GLuint position = static_cast<GLuint>(real.glGetAttribLocation(shader.getProgram(), "Vertex"));
	core::CMatrix4<float> fixedProjection = projection();
	d.Driver->fixUpProjectionMatrix(fixedProjection);
	double es2 = 0, plain = 0, es1 = 0;
	std::uint64_t uniforms = 0, recomputed = 0;
	for (auto _ : state)
	{
		d.Programmable->makeCurrent();
		counter.clearCounts();
		const std::uint64_t before = d.Driver->getDerivedRecomputations();
		es2 += driverFrame(*d.Driver, d.Material, d.Quad);
		recomputed += d.Driver->getDerivedRecomputations() - before;
		uniforms += counter.count("glUniformMatrix4fv") + counter.count("glUniform4fv") + counter.count("glUniform1f");
		real.glFinish();

		const double start = threadSeconds();
		for (int i = 0; i < kDraws; ++i)
		{
			core::CMatrix4<float> wvp;
			core::CMatrix4<float>::setProduct(wvp, fixedProjection, world(i));
			real.glUniformMatrix4fv(location, 1, GL_FALSE, wvp.pointer());
			real.glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, kQuad);
			real.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		}
		plain += threadSeconds() - start;
		real.glFinish();

		d.Fixed->makeCurrent();
		es1 += driverFrame(*d.FixedDriver, d.FixedMaterial, d.FixedQuad);
		CFixedGLProcSet::getSystem()->glFinish();
	}
	const double draws = double(state.iterations()) * kDraws;
	state.counters["uniform_calls_per_draw"] = double(uniforms) / draws;
	state.counters["recomputed_per_draw"] = double(recomputed) / draws;
	state.counters["es2_ns_per_draw"] = es2 * 1e9 / draws;
	state.counters["plain_ns_per_draw"] = plain * 1e9 / draws;
	state.counters["es1_ns_per_draw"] = es1 * 1e9 / draws;
	state.counters["ratio"] = plain > 0 ? es2 / plain : 0;
	state.counters["es2_over_es1"] = es1 > 0 ? es2 / es1 : 0;
}
BENCHMARK(BM_ProgrammableDriverWorldOnlyFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
