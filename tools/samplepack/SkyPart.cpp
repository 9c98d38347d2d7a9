// The sky area: the sky box scene and its far city image, the sun and moon discs and glows, and
// the sun scene whose clips and lights the day/night cycle plays.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/ImageFixtures.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace skypart
{
namespace st = sample_town;

// Builds the sky's pack files in memory: two scenes, a skyline picture and four round images. The
// far city mesh takes its v range from the rows skylineImage fills, so picture and mesh must
// change together. In the sun scene one path, sunPosition of sunAngle, gives both the nodes' rest
// places and the animation keys, and the moon is the sun's mirror image through the origin.
// addSkyPart runs the builders and hands each result to the collector.
constexpr const char* kSkyPartName = "sky";
constexpr float kPi = 3.14159265358979f;

// The far city image: 512 x 128, the day skyline in rows 64-95 (v 0.5-0.75) and the same skyline
// with lit windows in rows 32-63 (v 0.25-0.5), transparent elsewhere.
constexpr int kSkylineWidth = 512;
constexpr int kSkylineHeight = 128;
constexpr int kDayTop = 64;
constexpr int kNightTop = 32;
// Must hold the tallest building, 27 rows; with fewer rows r in skylineImage would start below 0
// and day buildings would spill into the night band.
constexpr int kBandRows = 32;
constexpr std::uint8_t kSilhouette[3] = {40, 44, 60};
constexpr std::uint8_t kWindow[3] = {255, 210, 120};

struct SRgba
{
	std::uint8_t R, G, B, A;
};

//! Rows top first, each pixel as a TGA stores it (blue, green, red, alpha), top-left origin.
std::string tgaFile(int width, int height, const std::vector<SRgba>& pixels)
{
	image_fixtures::Bytes bytes;
	bytes.reserve(pixels.size() * 4);
	for (const SRgba& p : pixels)
		bytes.insert(bytes.end(), {p.B, p.G, p.R, p.A});
	// Type 2 is uncompressed true colour at 32 bits a pixel; 0x28 sets 8 alpha bits and the
	// top-left origin, which is why the rows go in top first.
	const image_fixtures::Bytes file = image_fixtures::tga(2, static_cast<std::uint16_t>(width),
														   static_cast<std::uint16_t>(height), 32, 0x28, bytes);
	return std::string(file.begin(), file.end());
}

//! The height in rows (6 to 27) of the building standing over column x, from a fixed pattern of
//! blocks 12 to 35 columns wide.
int buildingRows(int x)
{
	int start = 0, block = 0;
	while (true)
	{
		// Block 0 is 17 columns wide and 9 rows high, block 1 is 24 wide and 20 high, so columns 0
		// to 16 give 9 and 17 to 40 give 20. A width is at least 12, so start grows on each pass
		// and the loop ends.
		const int width = 12 + (block * 7 + 5) % 24;
		if (x < start + width)
			return 6 + (block * 11 + 3) % 22;
		start += width;
		++block;
	}
}

std::string skylineImage()
{
	std::vector<SRgba> pixels(static_cast<std::size_t>(kSkylineWidth * kSkylineHeight), SRgba{0, 0, 0, 0});
	for (int x = 0; x < kSkylineWidth; ++x)
	{
		const int rows = buildingRows(x);
		// r counts down from the band's top, so buildings stand on its last row: at x 0, 9 rows
		// high, r runs from 23 to 31, which is image rows 87 to 95 by day.
		for (int r = kBandRows - rows; r < kBandRows; ++r)
		{
			const SRgba dark{kSilhouette[0], kSilhouette[1], kSilhouette[2], 255};
			pixels[static_cast<std::size_t>((kDayTop + r) * kSkylineWidth + x)] = dark;
			// Windows two columns wide and two rows high on a grid of 5 by 4, every third one dark.
			const bool window = r > kBandRows - rows + 1 && x % 5 >= 2 && x % 5 <= 3 && r % 4 <= 1 &&
								((x / 5) * 3 + r / 4) % 3 != 0;
			// Both bands share one silhouette 32 rows apart, so lowering v by 0.25 shows the same
			// buildings with lit windows. The top two rows of a building stay dark.
			pixels[static_cast<std::size_t>((kNightTop + r) * kSkylineWidth + x)] =
				window ? SRgba{kWindow[0], kWindow[1], kWindow[2], 255} : dark;
		}
	}
	return tgaFile(kSkylineWidth, kSkylineHeight, pixels);
}

//! A disc or glow: colour everywhere, alpha 255 inside the inner radius falling to 0 at the edge
//! (squared distances, in half pixels).
std::string radialImage(int size, const std::uint8_t (&colour)[3], int innerPercent)
{
	std::vector<SRgba> pixels;
	const std::int64_t outer = static_cast<std::int64_t>(size) * size;
	// For size 64 and 70 percent, outer is 4096 and inner 2007. At 100 percent the two are equal,
	// and the division below is never reached.
	const std::int64_t inner = outer * innerPercent * innerPercent / 10000;
	for (int y = 0; y < size; ++y)
		for (int x = 0; x < size; ++x)
		{
			// Doubling keeps pixel centres whole: for size 64 dx runs over the odd numbers from
			// -63 to 63, so the disc is symmetric about the middle.
			const std::int64_t dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
			const std::int64_t d2 = dx * dx + dy * dy;
			std::uint8_t alpha = 0;
			if (d2 <= inner)
				alpha = 255;
			else if (d2 < outer)
				alpha = static_cast<std::uint8_t>(255 * (outer - d2) / (outer - inner));
			pixels.push_back({colour[0], colour[1], colour[2], alpha});
		}
	return tgaFile(size, size, pixels);
}

//! The built-in effect of that name.
ColladaWriter::SEffect builtInEffect(const char* name)
{
	for (const ColladaWriter::SEffect& effect : default_effects::effects())
		if (effect.Id == name)
			return effect;
	// A name without a match gives an effect holding just that name, not a failure.
	return {name, {}};
}

ColladaWriter::SMesh domeMesh()
{
	constexpr int rings = 6, columns = st::kSkyDomeColumns;
	std::vector<float> positions;
	for (int ring = 0; ring < rings; ++ring)
	{
		const float z = st::kSkyDomeHeights[ring];
		// Puts the ring on the unit sphere: height 0.6 gives radius 0.8. Heights must stay within
		// -1 to 1, or the root is not a number.
		const float r = std::sqrt(1.0f - z * z);
		for (int c = 0; c < columns; ++c)
		{
			const float a = 2.0f * kPi * static_cast<float>(c) / columns;
			positions.insert(positions.end(), {r * std::cos(a), r * std::sin(a), z});
		}
	}
	// One vertex closes the dome, so the height table needs a seventh entry after the six rings.
	positions.insert(positions.end(), {0.0f, 0.0f, st::kSkyDomeHeights[6]});
	const std::uint32_t top = rings * columns, count = top + 1;
	ColladaWriter::SPart part;
	// Wound to face the centre, where the camera is.
	for (int ring = 0; ring + 1 < rings; ++ring)
		for (int c = 0; c < columns; ++c)
		{
			// The modulo joins the last column to the first, so no seam vertices are doubled; that
			// works because this mesh has no texture coordinates.
			const std::uint32_t p00 = ring * columns + c, p01 = ring * columns + (c + 1) % columns;
			const std::uint32_t p10 = p00 + columns, p11 = p01 + columns;
			part.Indices.insert(part.Indices.end(), {p00, p10, p01, p01, p10, p11});
		}
	for (int c = 0; c < columns; ++c)
	{
		const std::uint32_t a = (rings - 1) * columns + c, b = (rings - 1) * columns + (c + 1) % columns;
		part.Indices.insert(part.Indices.end(), {a, top, b});
	}
	part.LastVertex = count - 1;
	// The value is an index into mesh.Sources: the white vertex colours are source 1 here and
	// source 2 in farCityMesh.
	part.Streams[6] = 1;
	ColladaWriter::SMesh mesh;
	// The last number of a source counts single values, not vertices: 3 per position and 4 per
	// colour.
	mesh.Sources = {{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), static_cast<std::int32_t>(3 * count)},
					{lumora::video::EVAVT_UBYTE, 4, std::string(4 * count, '\xFF'), static_cast<std::int32_t>(4 * count)}};
	mesh.Parts = {part};
	const float box[6] = {-1, -1, 0, 1, 1, 1};
	std::copy(box, box + 6, mesh.Box);
	return mesh;
}

//! 32 quads round the dome at radius 0.95 from z 0 to 0.04; u 0 to 4 round the ring, v 0.75 at
//! the foot and 0.5 at the top of the day skyline.
ColladaWriter::SMesh farCityMesh()
{
	constexpr int quads = 32;
	constexpr float radius = 0.95f, height = 0.04f;
	std::vector<float> positions, coords;
	// Runs to 33 columns for 32 quads. The last stands where the first does but has u 4 instead of
	// 0; sharing the first would squeeze the picture backwards across the last quad.
	for (int k = 0; k <= quads; ++k)
	{
		const float a = 2.0f * kPi * static_cast<float>(k) / quads;
		// Each quad spans u 0.125, or 64 image columns, so eight quads show the whole skyline
		// once. Beyond u 1 the texture has to repeat.
		const float u = 4.0f * static_cast<float>(k) / quads;
		positions.insert(positions.end(), {radius * std::cos(a), radius * std::sin(a), 0.0f});
		positions.insert(positions.end(), {radius * std::cos(a), radius * std::sin(a), height});
		coords.insert(coords.end(), {u, 0.75f, u, 0.5f});
	}
	const std::uint32_t count = 2 * (quads + 1);
	ColladaWriter::SPart part;
	for (std::uint32_t k = 0; k < quads; ++k)
	{
		const std::uint32_t foot = 2 * k, head = foot + 1, nextFoot = foot + 2, nextHead = foot + 3;
		// The same winding as the dome, facing the centre.
		part.Indices.insert(part.Indices.end(), {foot, head, nextFoot, nextFoot, head, nextHead});
	}
	part.LastVertex = count - 1;
	part.Streams[1] = 1;
	part.Streams[6] = 2;
	ColladaWriter::SMesh mesh;
	mesh.Sources = {{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), static_cast<std::int32_t>(3 * count)},
					{lumora::video::EVAVT_FLOAT, 2, ColladaWriter::floats(coords), static_cast<std::int32_t>(2 * count)},
					{lumora::video::EVAVT_UBYTE, 4, std::string(4 * count, '\xFF'), static_cast<std::int32_t>(4 * count)}};
	mesh.Parts = {part};
	const float box[6] = {-radius, -radius, 0, radius, radius, height};
	std::copy(box, box + 6, mesh.Box);
	return mesh;
}

std::string skyBoxScene()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.addEffect(builtInEffect("Unlit Non Textured No Depth"));
	collada.addEffect(builtInEffect("Unlit Textured Blend No Depth"));
	collada.addImage({"skyline", st::kSkyTextureFile});
	// Materials name their effect by # and its id, so these strings must match the names passed to
	// builtInEffect.
	collada.addMaterial({"sky", 0, "", "#Unlit Non Textured No Depth", {}});
	collada.addMaterial({"farcity", 1, "", "#Unlit Textured Blend No Depth", {{"Texture0", 11, {0}}}});
	collada.addGeometry("sky-geometry", domeMesh());
	collada.addGeometry("farcity-geometry", farCityMesh());
	ColladaWriter::SNode dome, city;
	dome.Uid = dome.Name = "sky-mesh";
	dome.GeometryUrls = {"#sky-geometry"};
	// The last value picks the material by the number given above: 0 for sky, 1 for farcity.
	dome.GeometryMaterials = {{"", "", 0}};
	city.Uid = city.Name = "farcity-mesh";
	city.GeometryUrls = {"#farcity-geometry"};
	city.GeometryMaterials = {{"", "", 1}};
	collada.addVisualScene("skybox", {dome, city});
	collada.addSceneInstance("#skybox");
	collada.finish();
	return container.build();
}

//! The sun's angle along its circle at a time of the clips, linear between the ends.
float sunAngle(std::int32_t t)
{
	for (int k = 0; k + 1 < 5; ++k)
		if (t <= st::kSunClipEnds[k + 1])
		{
			const float f = static_cast<float>(t - st::kSunClipEnds[k]) /
							static_cast<float>(st::kSunClipEnds[k + 1] - st::kSunClipEnds[k]);
			return st::kSunAngles[k] + (st::kSunAngles[k + 1] - st::kSunAngles[k]) * f;
		}
	return st::kSunAngles[4];
}

//! The circle through the north-east and south-west horizon points and (500, -500, 707).
void sunPosition(float degrees, float (&out)[3])
{
	const float a = degrees * kPi / 180.0f;
	const float h = st::kSunRadius / std::sqrt(2.0f);
	const float top[3] = {st::kSunRadius * 0.5f, -st::kSunRadius * 0.5f, h};
	// The two axes are perpendicular and both kSunRadius long, so the distance from the origin
	// stays the same. At 0 degrees the point is (h, h, 0), at 90 it is top, at 180 (-h, -h, 0),
	// and from there to 360 z is negative.
	out[0] = h * std::cos(a) + top[0] * std::sin(a);
	out[1] = h * std::cos(a) + top[1] * std::sin(a);
	out[2] = top[2] * std::sin(a);
}

ColladaWriter::SLight light(const char* id, std::int32_t type, float r, float g, float b)
{
	// Rounds to the nearest step: 0.78 is 198.9 and becomes 199. Inputs must stay within 0 to 1 to
	// fit the byte.
	const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
	ColladaWriter::SLight l;
	l.Id = id;
	l.Type = type;
	l.Color[0] = byte(r);
	l.Color[1] = byte(g);
	l.Color[2] = byte(b);
	return l;
}

std::string sunScene()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.addLight(light("Direct01-light", 3, 0.8f, 0.78f, 0.7f));
	collada.addLight(light("Direct02-light", 3, 0.2f, 0.22f, 0.35f));
	collada.addLight(light("ambient-environment-light", 0, 0.2f, 0.2f, 0.25f));
	collada.addLight(light("sunny-light", 3, 0.45f, 0.45f, 0.45f));
	collada.addLight(light("harbour-light", 3, 0.5f, 0.5f, 0.55f));
	collada.addLight(light("square-light", 3, 0.55f, 0.5f, 0.45f));
	float start[3];
	// The nodes rest where the first animation key puts them.
	sunPosition(sunAngle(0), start);
	ColladaWriter::SNode sun, moon, lights;
	sun.Uid = sun.Name = "sun_dummy-node";
	moon.Uid = moon.Name = "moon_dummy-node";
	for (int k = 0; k < 3; ++k)
	{
		sun.Position[k] = start[k];
		moon.Position[k] = -start[k];
	}
	lights.Uid = lights.Name = "lights-node";
	collada.addVisualScene("sun", {sun, moon, lights});
	collada.addSceneInstance("#sun");
	collada.addLightInstance("sun_dummy-node", "#Direct01-light");
	collada.addLightInstance("moon_dummy-node", "#Direct02-light");
	for (const char* url : {"#ambient-environment-light", "#sunny-light", "#harbour-light", "#square-light"})
		collada.addLightInstance("lights-node", url);
	// Finish comes before the writers below, since they all attach to the Root it returns.
	const ColladaWriter::SWritten written = collada.finish();

	std::vector<SAnimationLayout> animations;
	for (const char* body : {"sun_dummy-node", "moon_dummy-node"})
	{
		SAnimationLayout layout;
		layout.Id = std::string("path_") + body;
		layout.Target = body;
		SAnimationLayout::SChannel channel;
		channel.Type = 1; // position
		channel.Components = 3;
		channel.KeyTimeArray = 0;
		// Arrays are numbered in the order block.add takes them: 0 the shared times, 1 the sun's
		// positions, 2 the moon's. The size is read before the push, so the sun gets 1.
		channel.ValueArray = static_cast<std::uint32_t>(1 + animations.size());
		layout.Channels.push_back(channel);
		animations.push_back(layout);
	}
	writeAnimations(container, written.Root, animations);
	const char* const names[4] = {"dawn", "day", "dusk", "night"};
	std::vector<SClipLayout> clips;
	for (int k = 0; k < 4; ++k)
		clips.push_back({names[k], st::kSunClipEnds[k], st::kSunClipEnds[k + 1]});
	writeClips(container, written.Root, clips);
	const std::int32_t end = st::kSunClipEnds[4];
	setWholeRange(container, written.Root, 0, end);
	std::vector<std::int32_t> times;
	std::vector<float> sunKeys, moonKeys;
	// The last end gets its own key only when it is a multiple of kSunKeyStepMs.
	for (std::int32_t t = 0; t <= end; t += st::kSunKeyStepMs)
	{
		float p[3];
		sunPosition(sunAngle(t), p);
		times.push_back(t);
		sunKeys.insert(sunKeys.end(), {p[0], p[1], p[2]});
		moonKeys.insert(moonKeys.end(), {-p[0], -p[1], -p[2]});
	}
	AnimationDataBlock block;
	const auto keyCount = static_cast<std::int32_t>(times.size());
	// This order must match the channels' array numbers; the counts are single values, three per
	// position key.
	block.add(AnimationDataBlock::s32(times), keyCount);
	block.add(AnimationDataBlock::f32(sunKeys), 3 * keyCount);
	block.add(AnimationDataBlock::f32(moonKeys), 3 * keyCount);
	writeSegments(container, written.Root, {{0, end, block.build(), false}});
	return container.build();
}

const std::uint8_t kSunColour[3] = {255, 230, 150};
const std::uint8_t kMoonColour[3] = {200, 210, 230};
const std::uint8_t kSunGlowColour[3] = {255, 220, 160};
const std::uint8_t kMoonGlowColour[3] = {170, 190, 255};
} // namespace skypart

bool addSkyPart(SPackParts& parts)
{
	using namespace skypart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kSkyBoxFile, skyBoxScene(), kSkyPartName);
	// The same name is the image inside skyBoxScene, which finds the skyline by it. With the call
	// before && ok, a failed file does not stop the later ones.
	ok = pack.addPackFile(st::kSkyTextureFile, skylineImage(), kSkyPartName) && ok;
	ok = pack.addPackFile(st::kSunDiscFile, radialImage(64, kSunColour, 70), kSkyPartName) && ok;
	ok = pack.addPackFile(st::kMoonDiscFile, radialImage(64, kMoonColour, 70), kSkyPartName) && ok;
	ok = pack.addPackFile(st::kSunGlowFile, radialImage(128, kSunGlowColour, 10), kSkyPartName) && ok;
	ok = pack.addPackFile(st::kMoonGlowFile, radialImage(128, kMoonGlowColour, 10), kSkyPartName) && ok;
	ok = pack.addPackFile(st::kSunSceneFile, sunScene(), kSkyPartName) && ok;
	return ok;
}
