// The world frame of the game as the OpenGL ES 1.1 driver draws it on Mesa, seen through a
// counting table of GL entry points.
#include <memory>
#include <string>

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/States/GSTestFill.h"
#include "IO/Audio/SoundManager.h"
#include "Movie/MovieState.h"
#include "StateMachine/StateMachine.h"
#include "aurix/ios/AurixIphone.h"
#include "bridge/HostBridge.h"
#include "fixtures/GLProcRecorder.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "game/audio/SoundTestSupport.h"
#include "lumora/os/CTimer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"

namespace
{
using namespace lumora::video;

// The GL context and the device's window are both made with this size, so the last pixel probed in
// the test is (47, 31).
constexpr int kWidth = 48;
constexpr int kHeight = 32;

// A timer that stands still: both readings return Now, so no time passes within the frame unless a
// test writes to it.
class SteppedClock : public lumora::CTimer
{
public:
	std::uint32_t getRealTime() const override { return Now; }
	std::uint32_t getTime() const override { return Now; }
	std::uint32_t Now = 10000;
};

// The ES 1.1 driver noting, for each draw that reaches it, the renderer of the material in use and
// the GL draw calls it made, and the GL clears each clearBuffers made.
class NotingDriver : public COpenGLESDriver
{
public:
	using COpenGLESDriver::COpenGLESDriver;

	// The counts are taken on both sides of the base call, so a draw that makes no GL call of its
	// own, such as one only added to a batch, leaves no entry. A draw that makes several GL calls
	// still leaves one.
	bool drawImpl(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
				  CDriverBinding** binding) override
	{
		GLProcRecorder& gl = GLProcRecorder::get();
		const std::uint64_t before = gl.count("glDrawArrays") + gl.count("glDrawElements");
		const bool drawn = COpenGLESDriver::drawImpl(streams, primitives, binding);
		if (gl.count("glDrawArrays") + gl.count("glDrawElements") > before && CurrentMaterial != nullptr)
			DrawnRenderers.push_back(CurrentMaterial->getMaterialRenderer()->getId());
		return drawn;
	}
	// The mask noted is the engine's own, not GL's bits, which is why the test compares it with
	// ECB values.
	void clearBuffers(int mask) override
	{
		GLProcRecorder& gl = GLProcRecorder::get();
		const std::uint64_t before = gl.count("glClear");
		COpenGLESDriver::clearBuffers(mask);
		if (gl.count("glClear") > before)
			ClearsThatReachedGL.push_back(mask);
	}

	std::vector<std::uint16_t> DrawnRenderers;
	std::vector<int> ClearsThatReachedGL;
};

class GLGameDevice : public StubDevice
{
public:
	GLGameDevice() : StubDevice(parameters())
	{
		// The base's timer is released before its pointer is overwritten, or it would leak. Clock
		// is a second, uncounted pointer to the new one.
		Timer->drop();
		Clock = new SteppedClock();
		Timer = Clock;
		// The driver gets the recorder's table, so its GL calls pass through the counters that
		// drawImpl and clearBuffers compare.
		Driver = new NotingDriver(this, GLProcRecorder::get().table());
		// The result is kept for the test to assert, because a fatal gtest assertion cannot be
		// used in a constructor.
		Initialised = Driver->initialise({kWidth, kHeight}, false);
		VideoDriver = Driver;
		Driver2D = new C2DDriver(Driver);
	}
	~GLGameDevice() override
	{
		// The 2D driver was built on Driver, so it goes here, before the base destructor runs, and
		// the null keeps the base from seeing a dead pointer.
		Driver2D->drop();
		Driver2D = nullptr;
	}

	// Static because it is called for the base's constructor argument, before any member of this
	// class exists.
	static lumora::SCreationParameters parameters()
	{
		lumora::SCreationParameters p;
		p.DriverType = EDT_OGLES1;
		p.WindowWidth = kWidth;
		p.WindowHeight = kHeight;
		return p;
	}

	SteppedClock* Clock;
	NotingDriver* Driver;
	bool Initialised = false;
};

class GLGameApplication : public Application
{
};

State* makeFill() { return new GSTestFill(); }
} // namespace

TEST(WorldFrame, TheFillStateIsClearedAndFilledThroughTheES11Driver)
{
	// Declared first so that it is destroyed last, after the application and its driver are gone.
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid());
	GLProcRecorder& gl = GLProcRecorder::get();
	gl.reset();
	// The recorder now passes calls on to the real GL, without which there would be no pixels to
	// read back.
	gl.setInner(CFixedGLProcSet::getSystem());
	ResetAppGlobals();
	ResetMovieState();
	host::HostBridge::Get().Reset();
	soundtest::resetAudio();
	aurix::AurixIphone::getInstance()->SetManualUpdate(true);
	Application::ForgetInstance();
	auto* app = new GLGameApplication();
	auto* device = new GLGameDevice();
	ASSERT_TRUE(device->Initialised);
	app->SetDevice(device);
	// This gives up the creating reference. The device pointer stays usable below because the
	// application holds the device until it is deleted.
	device->drop();
	app->SetFirstStateFactory(makeFill);

	// Clears made during setup are dropped, so front() below is the first clear of the frame.
	device->Driver->ClearsThatReachedGL.clear();
	app->Update();

	NotingDriver& driver = *device->Driver;
	EXPECT_EQ(driver.getDriverType(), EDT_OGLES1);
	EXPECT_STREQ(driver.getName().c_str(), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
	ASSERT_FALSE(driver.ClearsThatReachedGL.empty());
	EXPECT_EQ(driver.ClearsThatReachedGL.front(), ECB_COLOR | ECB_DEPTH) << "the frame's clear";
	const std::uint16_t untextured =
		driver.getMaterialRendererManager()->getBuiltInId(EMT_UNLIT_NON_TEXTURED_BLEND_NO_DEPTH);
	ASSERT_NE(untextured, 0xFFFF);
	ASSERT_EQ(driver.DrawnRenderers.size(), 1u) << "one fill";
	// The fill is batched: it is drawn with the batch's own renderer over the same pass.
	const auto& manager = *driver.getMaterialRendererManager();
	const SRenderPass& drawn = manager.getMaterialRenderer(driver.DrawnRenderers[0])->getTechnique(0).passes[0];
	const SRenderPass& fill = manager.getMaterialRenderer(untextured)->getTechnique(0).passes[0];
	EXPECT_EQ(drawn.shader, fill.shader);
	EXPECT_TRUE(drawn.renderState == fill.renderState);
	const std::uint32_t argb = GSTestFill::kFillColorARGB;
	// Two opposite corners and the middle, so a fill that covers just part of the frame is
	// noticed.
	for (const auto& p : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}})
	{
		const auto px = context.pixel(p.first, p.second);
		// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF204060 would read as
		// 32, 64, 96. One step of rounding is allowed.
		EXPECT_NEAR(px[0], (argb >> 16) & 0xFF, 1);
		EXPECT_NEAR(px[1], (argb >> 8) & 0xFF, 1);
		EXPECT_NEAR(px[2], argb & 0xFF, 1);
	}

	StateMachine& machine = StateMachine::GetInstance();
	// The state machine is a singleton that outlives the application, so its states are popped
	// while the device still exists.
	while (machine.GetStateCount() > 0)
		machine.PopState();
	delete app;
	Application::ForgetInstance();
	ResetAppGlobals();
	ResetMovieState();
	gl.reset();
	gl.setInner(nullptr);
}
