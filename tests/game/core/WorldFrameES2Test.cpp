// The world frame of the game as the OpenGL ES 2.0 driver draws it on Mesa: the same clear and fill
// as on the ES 1.1 driver, through the built-in effects' GLSL programs.
#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/States/GSTestFill.h"
#include "Movie/MovieState.h"
#include "StateMachine/StateMachine.h"
#include "aurix/ios/AurixIphone.h"
#include "bridge/HostBridge.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/LogCapture.h"
#include "fixtures/StubDevice.h"
#include "game/audio/SoundTestSupport.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/COpenGLES2Driver.h"
#include "lumora/video/CProgrammableGLProcSet.h"

// A named namespace: the ES 1.1 frame test beside it in a unity batch has names of its own.
namespace world_frame_es2
{
using namespace lumora::video;

constexpr int kWidth = 48;
constexpr int kHeight = 32;

class ES2GameDevice : public StubDevice
{
public:
	ES2GameDevice() : StubDevice(parameters())
	{
		// A failed creation leaves Driver null and makes no 2D driver. The test checks for that
		// before it hands the device to the application.
		Driver = COpenGLES2Driver::create(this, *CProgrammableGLProcSet::getSystem(), {kWidth, kHeight}, false,
										  nullptr, nullptr);
		VideoDriver = Driver;
		if (Driver != nullptr)
			Driver2D = new C2DDriver(Driver);
	}
	~ES2GameDevice() override
	{
		// The constructor makes no 2D driver when creation failed, so there may be nothing to
		// drop.
		if (Driver2D != nullptr)
			Driver2D->drop();
		Driver2D = nullptr;
	}

	static lumora::SCreationParameters parameters()
	{
		lumora::SCreationParameters p;
		p.DriverType = EDT_OGLES2;
		p.WindowWidth = kWidth;
		p.WindowHeight = kHeight;
		return p;
	}

	COpenGLES2Driver* Driver = nullptr;
};

class ES2GameApplication : public Application
{
};

State* makeFill() { return new GSTestFill(); }

// No calls are counted here: the driver is used as it is, and the test judges by the pixels and
// the log.
TEST(WorldFrameES2, TheFillStateIsClearedAndFilledThroughTheES2Driver)
{
	GLTestContext context(kWidth, kHeight, 2);
	ASSERT_TRUE(context.valid());
	// Checked before the device is made, because its constructor dereferences this pointer.
	ASSERT_NE(CProgrammableGLProcSet::getSystem(), nullptr);
	// Capture starts before the driver is created, so that messages from building its programs are
	// in the text printed on failure.
	LogCapture log;
	ResetAppGlobals();
	ResetMovieState();
	host::HostBridge::Get().Reset();
	soundtest::resetAudio();
	aurix::AurixIphone::getInstance()->SetManualUpdate(true);
	Application::ForgetInstance();
	auto* app = new ES2GameApplication();
	auto* device = new ES2GameDevice();
	ASSERT_NE(device->Driver, nullptr) << log.text();
	app->SetDevice(device);
	// The application keeps its own reference, which is what lets the test read device->Driver
	// after this.
	device->drop();
	app->SetFirstStateFactory(makeFill);

	app->Update();

	EXPECT_EQ(device->Driver->getDriverType(), EDT_OGLES2);
	const std::uint32_t argb = GSTestFill::kFillColorARGB;
	for (const auto& p : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}})
	{
		const auto px = context.pixel(p.first, p.second);
		// The channels are unpacked from the ARGB value by shifts, each allowed to be one step off
		// for rounding.
		EXPECT_NEAR(px[0], (argb >> 16) & 0xFF, 1) << log.text();
		EXPECT_NEAR(px[1], (argb >> 8) & 0xFF, 1);
		EXPECT_NEAR(px[2], argb & 0xFF, 1);
	}
	// An error logged at any time since the capture began fails the test, even if the three pixels
	// are right.
	EXPECT_FALSE(log.contains("not a GLSL program", lumora::ELL_ERROR)) << log.text();

	StateMachine& machine = StateMachine::GetInstance();
	// Popped before the application goes, since the singleton machine would otherwise carry the
	// state into the next test.
	while (machine.GetStateCount() > 0)
		machine.PopState();
	delete app;
	Application::ForgetInstance();
	ResetAppGlobals();
	ResetMovieState();
}

} // namespace world_frame_es2
