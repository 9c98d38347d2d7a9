#ifndef KESTRANE_TESTS_LUMORA_VIDEO_GL_GLDRIVERHARNESS_H
#define KESTRANE_TESTS_LUMORA_VIDEO_GL_GLDRIVERHARNESS_H

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GLProcRecorder.h"
#include "fixtures/GLTestContext.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora_video/driver/HeadlessDevice.h"
#include "lumora_video/texturemanager/MemoryFileSystem.h"

//! A device with a screen of the given size that asks for the ES 1.1 driver, over a file system
//! of named byte strings.
class GLTestDevice : public HeadlessDevice
{
public:
	GLTestDevice(int width, int height) : HeadlessDevice(width, height, 2), Files(new MemoryFileSystem())
	{
		FileSystem = Files;
		Files->drop(); // the device's pointer holds it now
		addDefaultEffects(*Files);
	}
	MemoryFileSystem* Files;
};

//! The ES 1.1 driver with its flushes counted.
class CountingGLDriver : public lumora::video::COpenGLESDriver
{
public:
	using COpenGLESDriver::COpenGLESDriver;
	void flush() override
	{
		++Flushes;
		COpenGLESDriver::flush();
	}
	int Flushes = 0;
	//! Draws that reach drawImpl: direct draws and drawn batches.
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>& streams,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding** binding) override
	{
		++DrawImplCalls;
		MaterialAtLastDraw = getCurrentMaterial();
		return COpenGLESDriver::drawImpl(streams, primitives, binding);
	}
	int DrawImplCalls = 0;
	const lumora::video::CMaterial* MaterialAtLastDraw = nullptr;
	//! Forgets the copy of the last batched material, as when the heap refused it.
	void dropBatchedCopy() { releaseLastBatchedMaterial(); }
	//! Buffers made while WithoutMemory is set hold no CPU memory (the bytes handed over are
	//! freed): their write mappings fail.
	boost::intrusive_ptr<lumora::video::IBuffer> createBuffer(lumora::video::E_BUFFER_TYPE type,
															   lumora::video::E_BUFFER_USAGE usage, unsigned int size,
															   void* data, bool takeOwnership) override
	{
		if (!WithoutMemory)
			return COpenGLESDriver::createBuffer(type, usage, size, data, takeOwnership);
		if (takeOwnership)
			delete[] static_cast<std::uint8_t*>(data);
		return COpenGLESDriver::createBuffer(type, usage, size, nullptr, false);
	}
	bool WithoutMemory = false;
	//! Replaces both append buffers with new ones of these byte sizes (without memory: maps fail);
	//! the next material lays them out.
	void replaceAppendBuffers(std::uint32_t vertexBytes, std::uint32_t indexBytes, bool withMemory = true)
	{
		flush();
		WithoutMemory = !withMemory;
		AppendBuffers.clear();
		for (int k = 0; k < 2; ++k)
			AppendBuffers.push_back(
				new lumora::scene::CAppendMeshBuffer(vertexBytes, indexBytes, this, lumora::video::EBU_CLIENT, 0xFFFFFFFFu));
		WithoutMemory = false;
		CurrentAppendBufferIndex = 0;
		CurrentAppendBuffer = AppendBuffers.front().get();
		BatchBaker.reset();
		BatchMaterial.reset();
		releaseLastBatchedMaterial();
	}
	// Test access to state the driver keeps for itself.
	void setVerticalFlip(bool on) { VerticalFlip = on; }
	void addFeatures(std::uint32_t flags) { FeatureFlags |= flags; }
	const SRenderStateCache& renderStateCache() const { return RS; }
	//! Makes the screen target an active area of the window, the margins around it.
	void setActiveArea(const lumora::core::rect<int>& area)
	{
		lumora::video::IScreenRenderTarget& screen = *getScreenRenderTarget();
		IVideoDriver::setActiveArea(screen, area, getWindowSize());
		screen.setViewport(lumora::core::rect<int>(0, 0, screen.getSize().Width, screen.getSize().Height));
	}
};

//! One vertex as a test writes it; packed into the streams a mask names.
struct STestVertex
{
	float X = 0, Y = 0, Z = 0;
	lumora::video::SColor Color = lumora::video::SColor(0xFFFFFFFFu);
	float NX = 0, NY = 0, NZ = 1;
	float U = 0, V = 0;
};

//! Client-memory streams over bytes (kept alive by the caller) of the attributes in mask
//! (Position always): position, then texture coordinates, normal and colour where asked.
inline boost::intrusive_ptr<lumora::video::CVertexStreams> makeClientStreams(lumora::video::IVideoDriver& driver,
																			  std::vector<std::uint8_t>& bytes,
																			  const std::vector<STestVertex>& vertices,
																			  std::uint32_t mask)
{
	using namespace lumora::video;
	mask |= 1u << EVA_POSITION;
	for (const STestVertex& v : vertices)
	{
		auto put = [&](const void* p, std::size_t n) {
			const auto* b = static_cast<const std::uint8_t*>(p);
			bytes.insert(bytes.end(), b, b + n);
		};
		const float position[3] = {v.X, v.Y, v.Z};
		put(position, 12);
		if (mask & (1u << EVA_TEXCOORD0))
		{
			const float uv[2] = {v.U, v.V};
			put(uv, 8);
		}
		if (mask & (1u << EVA_NORMAL))
		{
			const float normal[3] = {v.NX, v.NY, v.NZ};
			put(normal, 12);
		}
		if (mask & (1u << EVA_COLOR0))
			put(&v.Color.color, 4);
	}
	boost::intrusive_ptr<IBuffer> buffer =
		driver.createBuffer(EBT_VERTEX, EBU_CLIENT, static_cast<unsigned>(bytes.size()), bytes.data(), false);
	boost::intrusive_ptr<CVertexStreams> set = CVertexStreams::allocate(mask);
	set->setupStreams(buffer, mask);
	set->setVertexCount(static_cast<std::uint32_t>(vertices.size()));
	return set;
}

//! The ES 1.1 driver over the counting table, on a real Mesa pbuffer (or over no GL at all), with
//! helpers to make fixed-function shaders, renderers, materials and client-memory geometry.
class GLDriverTest : public ::testing::Test
{
protected:
	static constexpr int W = 64;
	static constexpr int H = 64;

	explicit GLDriverTest(bool realGL = true) : RealGL(realGL) {}

	void SetUp() override
	{
		using namespace lumora::video;
		if (RealGL)
			gl.reset();
		if (RealGL)
		{
			Context = std::make_unique<GLTestContext>(W, H);
			ASSERT_TRUE(Context->valid()) << "no EGL pbuffer context";
			gl.setInner(CFixedGLProcSet::getSystem());
			ASSERT_NE(gl.inner(), nullptr);
		}
		else
		{
			gl.setInner(nullptr);
			gl.answerLikeMesa();
		}
		if (Extensions != nullptr)
			gl.Strings[GL_EXTENSIONS] = Extensions;
		Driver = new CountingGLDriver(&Device, gl.table());
		ASSERT_TRUE(Driver->initialise(lumora::core::dimension2d<int>(W, H), false));
		Driver->setTransform(lumora::video::ETS_PROJECTION, pixelProjection(0.0f, 20.0f));
	}

	void TearDown() override
	{
		Materials.clear();
		if (Driver != nullptr)
			Driver->drop();
		Driver = nullptr;
		lumora::video::releaseAllBatchBakers();
		gl.reset();
		gl.setInner(nullptr);
		Blocks.clear();
	}

	//! Pixel coordinates with the origin at the top left; eye depth from near to far maps onto the
	//! depth range (looking down -z).
	static lumora::core::CMatrix4<float> pixelProjection(float nearDepth, float farDepth)
	{
		const float d = farDepth - nearDepth;
		const float m[16] = {2.0f / W, 0, 0, 0, 0, -2.0f / H, 0, 0, 0, 0, -1.0f / d, 0, -1, 1, -nearDepth / d, 1};
		return lumora::core::CMatrix4<float>(m, false);
	}

	lumora::video::CFixedGLShaderManager& shaders()
	{
		return *Driver->getShaderManager()->asFixedGLShaderManager();
	}
	boost::intrusive_ptr<const lumora::video::IShader> shader(const lumora::video::SFixedGLShaderVertexState& vs,
															   const lumora::video::SFixedGLShaderFragmentState& fs)
	{
		return shaders().createShader(nullptr, vs, fs);
	}
	static lumora::video::SFixedGLShaderVertexState unlit() { return {}; }
	static lumora::video::SFixedGLShaderFragmentState plain() { return {}; }

	//! A renderer of one technique whose passes use the shaders and states given, bound
	//! automatically (with that many lights of the material's own).
	boost::intrusive_ptr<lumora::video::CMaterialRenderer>
	renderer(const char* name, const std::vector<boost::intrusive_ptr<const lumora::video::IShader>>& passes,
			 const std::vector<lumora::video::detail::renderpass::SRenderState>& states, std::uint16_t lights = 0)
	{
		auto& m = *Driver->getMaterialRendererManager();
		m.beginMaterialRenderer(name, true);
		m.beginTechnique("t", true);
		for (std::size_t i = 0; i < passes.size(); ++i)
			m.addRenderPass(passes[i], i < states.size() ? states[i] : lumora::video::detail::renderpass::SRenderState());
		m.endTechnique(true, lights);
		return m.getMaterialRenderer(m.endMaterialRenderer());
	}

	boost::intrusive_ptr<lumora::video::CMaterial> material(const boost::intrusive_ptr<lumora::video::CMaterialRenderer>& r)
	{
		boost::intrusive_ptr<lumora::video::CMaterial> m = lumora::video::CMaterial::allocate(r);
		Materials.push_back(m);
		return m;
	}

	//! A one-pass unlit material drawing in `color` (no blending, depth test on).
	boost::intrusive_ptr<lumora::video::CMaterial> flat(const char* name, lumora::video::SColor color,
														 lumora::video::detail::renderpass::SRenderState state = {})
	{
		auto m = material(renderer(name, {shader(unlit(), plain())}, {state}));
		m->setParameter(m->getMaterialRenderer()->getParameterID(lumora::video::ESPT_DIFFUSE_COLOR), 0, color);
		return m;
	}

	void use(const boost::intrusive_ptr<lumora::video::CMaterial>& m)
	{
		Driver->setMaterial(m, 0, nullptr);
	}

	//! Client-memory streams of the attributes in mask (Position always), kept alive by the test.
	boost::intrusive_ptr<lumora::video::CVertexStreams> streams(const std::vector<STestVertex>& vertices,
																 std::uint32_t mask)
	{
		return makeClientStreams(*Driver, Blocks.emplace_back(), vertices, mask);
	}

	//! Two triangles (strip order) over the pixel rectangle at depth z.
	static std::vector<STestVertex> quad(float left, float top, float right, float bottom, float z = -1.0f)
	{
		STestVertex a, b, c, d;
		a.X = left, a.Y = top, a.Z = z;
		b.X = left, b.Y = bottom, b.Z = z;
		c.X = right, c.Y = top, c.Z = z;
		d.X = right, d.Y = bottom, d.Z = z;
		return {a, b, c, d};
	}

	static lumora::video::CPrimitiveStream strip(std::uint32_t count)
	{
		return lumora::video::CPrimitiveStream(nullptr, 0, count, 0, count, lumora::video::EIT_NONE,
											   lumora::video::EPT_TRIANGLE_STRIP);
	}

	bool draw(const boost::intrusive_ptr<lumora::video::CVertexStreams>& set, const lumora::video::CPrimitiveStream& p)
	{
		return Driver->draw(set, p, nullptr, nullptr);
	}

	void clear(lumora::video::SColor color = lumora::video::SColor(0, 0, 0, 255))
	{
		Driver->setClearColor(color);
		Driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH | lumora::video::ECB_STENCIL);
	}

	std::array<std::uint8_t, 4> pixel(int x, int y) const { return Context->pixel(x, y); }

	bool RealGL;
	const char* Extensions = nullptr; // scripted GL_EXTENSIONS, when set before SetUp
	GLProcRecorder& gl = GLProcRecorder::get();
	std::unique_ptr<GLTestContext> Context;
	GLTestDevice Device{W, H};
	CountingGLDriver* Driver = nullptr;
	std::vector<boost::intrusive_ptr<lumora::video::CMaterial>> Materials;
	std::vector<std::vector<std::uint8_t>> Blocks;
};

//! The harness with a 2D driver over its driver.
class GL2DDriverTest : public GLDriverTest
{
protected:
	void SetUp() override
	{
		GLDriverTest::SetUp();
		Driver2D = new lumora::video::C2DDriver(Driver);
	}
	void TearDown() override
	{
		if (Driver2D != nullptr)
			Driver2D->drop();
		Driver2D = nullptr;
		GLDriverTest::TearDown();
	}

	lumora::video::C2DDriver* Driver2D = nullptr;
};

//! The same harness over a table that reaches no GL.
class NoGLDriverTest : public GLDriverTest
{
protected:
	NoGLDriverTest() : GLDriverTest(false) {}
};

//! Colours within a tolerance per channel (alpha not compared unless asked).
inline ::testing::AssertionResult nearColor(const std::array<std::uint8_t, 4>& got, int r, int g, int b,
											 int tolerance = 0)
{
	const int want[3] = {r, g, b};
	for (int c = 0; c < 3; ++c)
		if (std::abs(got[c] - want[c]) > tolerance)
			return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", "
												 << int(got[2]) << "), want (" << r << ", " << g << ", " << b << ")";
	return ::testing::AssertionSuccess();
}

#endif
