/*
 * Sets up the real ES 2.0 driver on a small off-screen context, with its GL calls passing through
 * a counting table that forwards to the system's GL. A test compiles a program, wraps it in a
 * renderer and then a material, sets that material and draws client-memory streams. It can then
 * check the recorded calls, the driver's state or the pixels. The driver may hold work back, so a
 * test flushes it before reading pixels. Teardown releases what the test made while the context
 * still exists.
 */
#ifndef KESTRANE_TESTS_LUMORA_VIDEO_GL_ES2DRIVERHARNESS_H
#define KESTRANE_TESTS_LUMORA_VIDEO_GL_ES2DRIVERHARNESS_H

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/ProgrammableGLCounter.h"
#include "lumora/video/CGLSLShader.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/video/COpenGLES2Driver.h"
#include "lumora_video/gl/GLDriverHarness.h"

//! The geometry helpers of the ES 1.1 harness.
struct GLGeometry : GLDriverTest
{
	using GLDriverTest::pixelProjection;
	using GLDriverTest::quad;
	using GLDriverTest::strip;
};

//! The ES 2.0 driver with its flushes counted and its state open to tests.
class CountingES2Driver : public lumora::video::COpenGLES2Driver
{
public:
	using COpenGLES2Driver::COpenGLES2Driver;
	// Samples both copies of the view before the base class flushes, so a test can tell when in
	// setTransform the flush came. If a new view has x = 3 and the old one 0, a flush between the
	// two updates records 3 and 0.
	void flush() override
	{
		++Flushes;
		FlushSawBaseView = getTransform(lumora::video::ETS_VIEW)[12];
		FlushSawOwnView = View[12];
		COpenGLES2Driver::flush();
	}
	int Flushes = 0;
	float FlushSawBaseView = 0, FlushSawOwnView = 0; // translation x of the view at the last flush
	using COpenGLES2Driver::Projection;
	using COpenGLES2Driver::View;
	using COpenGLES2Driver::World;
	const lumora::video::CCommonGLDriverBase::SPixelFormatRow& row(lumora::video::E_PIXEL_FORMAT f) const
	{
		return getPixelFormatRow(f);
	}
};

//! The ES 2.0 driver over the counting table on Mesa's ES 2.0 pbuffer, with helpers to make
//! GLSL programs, renderers and materials. Geometry helpers are those of the ES 1.1 harness.
class ES2DriverTest : public ::testing::Test
{
protected:
	static constexpr int W = 64;
	static constexpr int H = 64;

	void SetUp() override
	{
		using namespace lumora::video;
		// The last argument asks for an ES 2 context. It comes first because the driver queries GL
		// while it initialises.
		Context = std::make_unique<GLTestContext>(W, H, 2);
		ASSERT_TRUE(Context->valid()) << "no EGL pbuffer context";
		ASSERT_NE(CProgrammableGLProcSet::getSystem(), nullptr);
		// The counter is shared by all tests, so calls recorded by an earlier one are dropped
		// first.
		gl.reset();
		gl.setInner(CProgrammableGLProcSet::getSystem());
		Driver = new CountingES2Driver(&Device, gl.table());
		ASSERT_TRUE(Driver->genericDriverInit(lumora::core::dimension2d<int>(W, H), false));
		Driver->setTransform(ETS_PROJECTION, GLGeometry::pixelProjection(0.0f, 20.0f));
	}

	void TearDown() override
	{
		// Materials go before the driver they were made with. The vertex blocks go last, as client
		// streams may refer to them until the driver is gone.
		Materials.clear();
		// Google Test runs TearDown even when an ASSERT ended SetUp early, so there may be no
		// driver yet.
		if (Driver != nullptr)
			Driver->drop();
		Driver = nullptr;
		lumora::video::releaseAllBatchBakers();
		gl.reset();
		Blocks.clear();
	}

	lumora::video::CGLSLShaderManager& shaders()
	{
		return *static_cast<lumora::video::CGLSLShaderManager*>(Driver->getShaderManager());
	}
	boost::intrusive_ptr<const lumora::video::IShader> program(const char* name, const char* vertex, const char* fragment)
	{
		return shaders().createShader(name, vertex, "", fragment, "");
	}

	//! A renderer of one technique of the passes given, bound automatically.
	boost::intrusive_ptr<lumora::video::CMaterialRenderer>
	renderer(const char* name, const std::vector<boost::intrusive_ptr<const lumora::video::IShader>>& passes,
			 const std::vector<lumora::video::detail::renderpass::SRenderState>& states = {})
	{
		auto& m = *Driver->getMaterialRendererManager();
		m.beginMaterialRenderer(name, true);
		m.beginTechnique("t", true);
		// States pair with passes by index and may be fewer: two passes with one state give the
		// second pass the default state.
		for (std::size_t i = 0; i < passes.size(); ++i)
			m.addRenderPass(passes[i], i < states.size() ? states[i] : lumora::video::detail::renderpass::SRenderState());
		m.endTechnique(true, 0);
		return m.getMaterialRenderer(m.endMaterialRenderer());
	}
	boost::intrusive_ptr<lumora::video::CMaterial> material(const boost::intrusive_ptr<lumora::video::CMaterialRenderer>& r)
	{
		boost::intrusive_ptr<lumora::video::CMaterial> m = lumora::video::CMaterial::allocate(r);
		// The extra reference keeps the material alive until TearDown releases it ahead of the
		// driver.
		Materials.push_back(m);
		return m;
	}

	//! Client-memory streams of the attributes in mask (Position always).
	boost::intrusive_ptr<lumora::video::CVertexStreams> streams(const std::vector<STestVertex>& vertices,
																 std::uint32_t mask)
	{
		// Each call gets its own block. Growing Blocks moves the inner vectors but not their
		// bytes, so earlier addresses stay valid.
		return makeClientStreams(*Driver, Blocks.emplace_back(), vertices, mask);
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
	// Reads the context directly and does not flush the driver.
	std::array<std::uint8_t, 4> pixel(int x, int y) const { return Context->pixel(x, y); }

	ProgrammableGLCounter& gl = ProgrammableGLCounter::get();
	std::unique_ptr<GLTestContext> Context;
	GLTestDevice Device{W, H};
	CountingES2Driver* Driver = nullptr;
	std::vector<boost::intrusive_ptr<lumora::video::CMaterial>> Materials;
	std::vector<std::vector<std::uint8_t>> Blocks;
};

#endif
