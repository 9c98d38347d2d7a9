// shape_seeds <folder>: writes the seeds of fuzz_vecta_shapes, shape and morph tags of the SWF
// writer (their bodies after the id, behind the selector byte) and one mesh cache record.
#include <cstdio>
#include <string>
#include <vector>

#include "VectaShapeFuzz.h"
#include "fixtures/SwfWriter.h"

namespace
{
// Writes the selector byte and then tagBytes from offset skip to the end. skip must not exceed the
// size of tagBytes; 0 keeps everything.
bool writeSeed(const std::string& path, int pick, const std::vector<std::uint8_t>& tagBytes, std::size_t skip)
{
	std::vector<std::uint8_t> seed = {static_cast<std::uint8_t>(pick)};
	seed.insert(seed.end(), tagBytes.begin() + static_cast<long>(skip), tagBytes.end());
	FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
		return false;
	const bool ok = std::fwrite(seed.data(), 1, seed.size(), f) == seed.size();
	return std::fclose(f) == 0 && ok;
}

// The body of the only tag a writer holds, after its long or short header and the id.
std::vector<std::uint8_t> tagBody(const SwfWriter& w, std::size_t* skip)
{
	const std::vector<std::uint8_t>& all = w.tagBytes();
	// The low six bits of the first byte are the short length. The value 0x3F means that a
	// four-byte length follows, making the header 6 bytes instead of 2. With the two-byte id, skip
	// becomes 8 or 4.
	const int shortLength = all[0] & 0x3F;
	*skip = (shortLength == 0x3F ? 6 : 2) + 2;
	return all;
}

SwfShape sampleShape()
{
	SwfShape s;
	s.bounds = {0, 400, 0, 400};
	SwfFillStyle linear;
	linear.type = 0x10;
	linear.stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
	SwfFillStyle bitmap;
	bitmap.type = 0x42;
	bitmap.bitmapId = 3;
	// Contours refer to fills by numbers that start at 1, with 0 for none: 1 is the solid colour,
	// 2 the gradient, 3 the bitmap.
	s.fills = {SwfFillStyle::solid({10, 20, 30, 255}), linear, bitmap};
	s.lines.resize(2);
	SwfContour round;
	round.fill1 = 2;
	round.line = 1;
	round.start = {200, 0};
	// Four curves, each given as control point and end point, with the corners of the 400 square
	// as controls. The last one ends at the start point (200, 0), which closes the outline.
	round.curveTo(400, 0, 400, 200).curveTo(400, 400, 200, 400).curveTo(0, 400, 0, 200).curveTo(0, 0, 200, 0);
	s.records = outlineRecords({SwfContour::rectangle(0, 0, 400, 400, 0, 1, 2), round,
		SwfContour::rectangle(100, 100, 300, 300, 3, 0)});
	// A style change in the middle of the records that brings its own style lists; the straight
	// edge after it makes the reader go on under the new lists.
	SwfShapeRecord fresh;
	fresh.kind = SwfShapeRecord::StyleChange;
	fresh.newStyles = true;
	fresh.fills.resize(1);
	s.records.push_back(fresh);
	s.records.push_back(SwfShapeRecord::straight(50, 50));
	return s;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: shape_seeds <folder>\n");
		return 2;
	}
	const std::string root = argv[1];
	bool ok = true;
	// pick is both the index into kShapeInputs and the selector byte of the seed, so the order of
	// that table matters: 0 to 3 are shapes, 4 and 5 morphs.
	for (int pick = 0; pick < 4; ++pick)
	{
		// A new writer for each seed, because tagBody looks only at the header at offset 0.
		SwfWriter w(8);
		defineShapeTag(w, 1, sampleShape(), vecta_fuzz::kShapeInputs[pick]);
		std::size_t skip = 0;
		const std::vector<std::uint8_t> bytes = tagBody(w, &skip);
		ok = ok && writeSeed(root + "/shape-" + std::to_string(vecta_fuzz::kShapeInputs[pick]), pick, bytes, skip);
	}
	for (int pick = 4; pick < 6; ++pick)
	{
		SwfMorph m;
		m.startBounds = {0, 100, 0, 100};
		m.endBounds = {0, 300, 0, 300};
		SwfMorphFill f;
		SwfMorphFill g;
		g.type = 0x12;
		g.stops = {{{0, {1, 2, 3, 4}}, {255, {5, 6, 7, 8}}}};
		m.fills = {f, g};
		m.lines.resize(1);
		// Only the second morph has a filled line.
		m.lines[0].hasFill = pick == 5;
		m.startRecords = outlineRecords({SwfContour::rectangle(0, 0, 100, 100, 0, 1, 1)});
		// The end outline has a curve where the start outline is a rectangle, so the two sides
		// differ in their kinds of edges.
		SwfContour half;
		half.fill1 = 2;
		half.start = {0, 0};
		half.curveTo(300, 0, 300, 300).lineTo(0, 300);
		m.endRecords = outlineRecords({half});
		SwfWriter w(8);
		defineMorphShapeTag(w, 1, m, vecta_fuzz::kShapeInputs[pick]);
		std::size_t skip = 0;
		const std::vector<std::uint8_t> bytes = tagBody(w, &skip);
		ok = ok && writeSeed(root + "/morph-" + std::to_string(vecta_fuzz::kShapeInputs[pick]), pick, bytes, skip);
	}
	// One set of one layer: a 4-vertex strip for style 0, no list, one line strip.
	std::vector<std::uint8_t> record;
	// Appends the lowest byte first: 1 becomes 01 00 00 00.
	const auto s32 = [&](std::int32_t v) {
		for (int i = 0; i < 4; ++i)
			record.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
	};
	// Appends the bit pattern, not a converted number: 15.0f is 0x41700000, stored as 00 00 70 41.
	const auto f32 = [&](float v) {
		std::uint32_t u;
		static_assert(sizeof(u) == sizeof(v));
		__builtin_memcpy(&u, &v, 4);
		s32(static_cast<std::int32_t>(u));
	};
	s32(1);
	f32(15.0f);
	s32(1);
	s32(1);
	record.push_back(1);
	// Counts floats, not vertices: four x, y pairs make 8.
	s32(8);
	for (float v : {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f, 100.0f})
		f32(v);
	s32(0);
	s32(1);
	s32(0);
	// Again a count of floats, here for two points.
	s32(4);
	for (float v : {0.0f, 0.0f, 100.0f, 100.0f})
		f32(v);
	// The record has no tag header or id, so nothing is skipped.
	ok = ok && writeSeed(root + "/cache-record", vecta_fuzz::kCacheRecordInput, record, 0);
	return ok ? 0 : 1;
}
