#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/HostSurface.h"

namespace
{

bool HasDisplay()
{
	const char* d = std::getenv("DISPLAY");
	return d && *d;
}

} // namespace

// Without a display the test runs itself again under a virtual X server, so the window path is
// checked on every machine that has one installed.
TEST(HostWindow, OpensAnEs11WindowThatClearsAndReadsBack)
{
	if (!HasDisplay())
	{
		if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
			GTEST_SKIP() << "no display and no xvfb-run";
		char self[PATH_MAX] = {};
		const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
		ASSERT_GT(n, 0);
		const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + std::string(self) +
									"' --gtest_filter=HostWindow.OpensAnEs11WindowThatClearsAndReadsBack > /dev/null 2>&1";
		EXPECT_EQ(std::system(command.c_str()), 0) << command;
		return;
	}
	host::SHostSurfaceConfig config;
	config.width = 32;
	config.height = 16;
	std::unique_ptr<host::HostSurface> surface(host::HostSurface::Create(config, false));
	ASSERT_NE(surface, nullptr);
	EXPECT_TRUE(surface->IsWindow());
	const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	EXPECT_NE(version.find("OpenGL ES-CM 1.1"), std::string::npos) << version;
	glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	std::vector<uint8_t> rgba;
	ASSERT_TRUE(surface->ReadPixels(rgba));
	EXPECT_EQ(rgba[1], 255);
	EXPECT_EQ(rgba[0], 0);
	EXPECT_TRUE(surface->SwapBuffers());
}
