// The "STSV" export read back by Python's struct module.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "fixtures/ShellOutput.h"
#include "lumora_scene/shadows/ShadowTestSupport.h"

using namespace lumora;
using shadowtest::ShadowScene;

namespace
{
// Prints the header, the counts, the first position and the trailing pair, reading every
// number after the mark in the order the mark gives.
const char* const kReader = R"(import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[0:4] == b'STSV'
order = '<' if data[4:6] == b'\x34\x12' else '>'
assert struct.unpack(order + 'H', data[4:6])[0] == 0x1234
zfail = data[6]
box = struct.unpack(order + '6f', data[7:31])
n = struct.unpack(order + 'I', data[31:35])[0]
positions = struct.unpack(order + '%df' % (3 * n), data[35:35 + 12 * n])
at = 35 + 12 * n
m = struct.unpack(order + 'I', data[at:at + 4])[0]
indices = struct.unpack(order + '%dH' % m, data[at + 4:at + 4 + 2 * m])
first, end = struct.unpack(order + '2H', data[at + 4 + 2 * m:at + 8 + 2 * m])
assert len(data) == at + 8 + 2 * m
assert all(i < n for i in indices)
print(data[4:6].hex(), zfail, ' '.join('%g' % v for v in box), n, m, first, end, len(data),
      ' '.join('%.3f' % v for v in positions[0:3]))
)";

std::string exported(scene::CShadowVolumeSceneNode& node, os::E_ENDIAN order, const TempDir& dir)
{
	io::CMemoryWriteFile file(64);
	const std::int32_t written = node.save(&file, true, core::CMatrix4<float>(), order);
	// The return value of a successful save is the number of bytes written.
	EXPECT_EQ(written, static_cast<std::int32_t>(file.getBufferSize()));
	// The explicit length keeps zero bytes, which would end a plain C string early.
	dir.write("volume.stsv", std::string(reinterpret_cast<const char*>(file.getBuffer()), file.getBufferSize()));
	dir.write("read.py", kReader);
	// Errors go into the same output, so a failed assert in the script shows up in the comparison.
	return shellOutput("python3 '" + dir.file("read.py") + "' '" + dir.file("volume.stsv") + "' 2>&1");
}
} // namespace

TEST(ShadowVolumeExport, WithoutAVolumeFortyThreeBytesInEitherOrder)
{
	ASSERT_TRUE(haveTools({"python3"}));
	ShadowScene s;
	scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), 32);
	TempDir dir;
	// The 43 bytes are 4 of mark, 2 of byte order, 1 flag, 24 of box, two 4-byte counts and 4 for
	// the trailing pair. With no positions to print, the line ends in a space.
	EXPECT_EQ(exported(*node, os::EE_NATIVE, dir), "3412 1 -1 -1 -1 1 1 1 0 0 0 0 43 \n");
	EXPECT_EQ(exported(*node, os::EE_BIG_ENDIAN, dir), "1234 1 -1 -1 -1 1 1 1 0 0 0 0 43 \n");
	io::CMemoryWriteFile file(8);
	// A disabled export returns 0 and leaves the file empty, without even a header.
	EXPECT_EQ(node->save(&file, false, core::CMatrix4<float>(), os::EE_NATIVE), 0) << "disabled";
	EXPECT_EQ(file.getBufferSize(), 0u);
}

TEST(ShadowVolumeExport, VolumesAreWrittenOnceEachVertexInWorldSpace)
{
	ASSERT_TRUE(haveTools({"python3"}));
	ShadowScene s;
	s.parent->setPosition({5, 0, 0});
	s.parent->updateAbsolutePosition(false);
	scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), 32);
	// Straight in front of the moved cube, so in the node's own space the light is at (0, 0, -10)
	// and only the -Z face is lit.
	s.addLight(video::ELT_POINT, {5, 0, -10});
	TempDir dir;
	const std::string little = exported(*node, os::EE_NATIVE, dir);
	const std::string big = exported(*node, os::EE_BIG_ENDIAN, dir);

	// No update is called in this test: saving has built the volume that is read here.
	const scene::SShadowVolume& volume = node->getShadowVolumes()[0];
	// Vertices are shared between triangles, and the file holds each referenced one once, so the
	// expected count is that of distinct indices.
	std::set<std::uint32_t> distinct;
	for (std::uint32_t k = 0; k < volume.indexCount; ++k)
		distinct.insert(volume.getIndex(k));
	// Volume vertices are relative to the node, so the parent's offset is added. The exported box
	// stays at -1 to 1.
	const core::vector3d<float> first = volume.vertices[volume.getIndex(0)] + core::vector3d<float>(5, 0, 0);
	const std::size_t n = distinct.size(), m = volume.indexCount;
	char tail[160];
	// Here 12 side and 4 cap triangles give m = 48 over n = 8 vertices, so the file has 43 + 96 +
	// 96 = 235 bytes.
	std::snprintf(tail, sizeof(tail), "%zu %zu 0 %zu %zu %.3f %.3f %.3f\n", n, m, n, 43 + 12 * n + 2 * m, first.X,
				  first.Y, first.Z);
	EXPECT_EQ(little, std::string("3412 1 -1 -1 -1 1 1 1 ") + tail);
	EXPECT_EQ(big, std::string("1234 1 -1 -1 -1 1 1 1 ") + tail);
}

TEST(ShadowVolumeExport, VolumesWithMoreVerticesThanSixteenBitIndicesNumberAreRefused)
{
	ShadowScene s;
	// 201 x 201 sheet vertices, every one near and extruded in the lit volume.
	scene::CShadowVolumeSceneNode* node = s.addShadow(shadow_meshes::sheetMesh(s.driver, 200), 16);
	s.addLight(video::ELT_POINT, {100, 50, 100});
	io::CMemoryWriteFile file(64);
	LogCapture log;
	EXPECT_EQ(node->save(&file, true, core::CMatrix4<float>(), os::EE_NATIVE), 0);
	EXPECT_EQ(file.getBufferSize(), 0u) << "nothing written";
	EXPECT_TRUE(log.contains("16-bit", ELL_ERROR)) << log.text();
	// The volume itself exists, with 2 x 40401 = 80802 vertices. The save was therefore refused
	// for its size and not for want of a volume.
	EXPECT_GT(node->getShadowVolumes().at(0).vertexCapacity, 0xFFFFu);
}
