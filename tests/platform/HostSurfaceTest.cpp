/*
 * Checks that an offscreen GLES 1.1 surface can be created, drawn to and read back top row first,
 * and that out-of-range sizes give no surface. The PNG writer is tested apart from it, by decoding
 * its file with libpng and comparing every byte.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <png.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/TempDir.h"
#include "host/HostPngWriter.h"
#include "host/HostSurface.h"

namespace
{

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return false;
	// Set between the two libpng calls: it asks for four bytes a pixel whatever the file holds,
	// and PNG_IMAGE_SIZE below depends on it.
	image.format = PNG_FORMAT_RGBA;
	rgba.resize(PNG_IMAGE_SIZE(image));
	width = int(image.width);
	height = int(image.height);
	return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

} // namespace

TEST(HostSurface, HeadlessGles11PbufferClearsToAColourThatReadsBack)
{
	host::SHostSurfaceConfig config;
	config.width = 8;
	config.height = 4;
	config.esVersion = 1;
	std::unique_ptr<host::HostSurface> surface(host::HostSurface::Create(config, true));
	ASSERT_NE(surface, nullptr);
	EXPECT_FALSE(surface->IsWindow());
	EXPECT_EQ(surface->EsVersion(), 1);
	const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	EXPECT_NE(version.find("OpenGL ES-CM 1.1"), std::string::npos) << version;

	glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	// The top rows differ, so a missing flip shows.
	glEnable(GL_SCISSOR_TEST);
	// GL counts rows from the bottom, so y = 3 is the top row of four; it turns green and must
	// come first in the result.
	glScissor(0, 3, 8, 1);
	glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);

	std::vector<uint8_t> rgba;
	ASSERT_TRUE(surface->ReadPixels(rgba));
	ASSERT_EQ(rgba.size(), 8u * 4u * 4u);
	const uint8_t top[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
	// The last pixel of the bottom row, at byte 124, still has the magenta of the first clear.
	const size_t last = (3 * 8 + 7) * 4;
	EXPECT_EQ(top[0], 0);
	EXPECT_EQ(top[1], 255);
	EXPECT_EQ(rgba[last + 0], 255);
	EXPECT_EQ(rgba[last + 1], 0);
	EXPECT_EQ(rgba[last + 2], 255);
	EXPECT_EQ(rgba[last + 3], 255);
}

TEST(HostSurface, RefusesAbsurdSizes)
{
	host::SHostSurfaceConfig config;
	config.width = 0;
	EXPECT_EQ(host::HostSurface::Create(config, true), nullptr);
	config.width = 100000;
	EXPECT_EQ(host::HostSurface::Create(config, true), nullptr);
}

TEST(HostPngWriter, WritesA4x4ImageThatLibpngReadsBack)
{
	TempDir dir;
	std::vector<uint8_t> rgba(4 * 4 * 4);
	// The values run from 0 to 189 without wrapping, so each byte is different and a swapped
	// channel or row would show, alpha included.
	for (size_t i = 0; i < rgba.size(); ++i)
		rgba[i] = uint8_t(i * 3);
	const std::string path = dir.path() + "/frame.png";
	ASSERT_TRUE(host::WritePng(path.c_str(), 4, 4, rgba.data()));
	int w = 0, h = 0;
	std::vector<uint8_t> back;
	ASSERT_TRUE(ReadPng(path, w, h, back));
	EXPECT_EQ(w, 4);
	EXPECT_EQ(h, 4);
	EXPECT_EQ(back, rgba);
}

TEST(HostPngWriter, FailsCleanlyOnAnUnwritablePathOrNoPixels)
{
	std::vector<uint8_t> rgba(16, 0);
	EXPECT_FALSE(host::WritePng("/nonexistent-folder/x.png", 2, 2, rgba.data()));
	EXPECT_FALSE(host::WritePng("x.png", 2, 2, nullptr));
	EXPECT_FALSE(host::WritePng("x.png", 0, 2, rgba.data()));
}
