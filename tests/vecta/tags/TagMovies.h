#ifndef KESTRANE_TESTS_VECTA_TAGS_TAGMOVIES_H
#define KESTRANE_TESTS_VECTA_TAGS_TAGMOVIES_H

// The movies of the tag tests, made by the fixtures' SWF writer. The fuzz targets' seeds are
// these same movies (tests/fuzz/write_vecta_seeds.cpp writes them out), so a change here changes
// both. Each movie holds one frame of tags, then a ShowFrame and End.

#include <cstdint>
#include <functional>
#include <vector>

#include "fixtures/ImageFixtures.h"
#include "fixtures/SwfWriter.h"

namespace vecta_test
{

using Bytes = std::vector<std::uint8_t>;

//! A movie of the tags that fill writes, then ShowFrame and End.
inline SwfWriter oneFrameMovie(const std::function<void(SwfWriter&)>& fill, std::uint8_t version = 8)
{
	SwfWriter w(version);
	fill(w);
	w.showFrame();
	w.end();
	return w;
}

//! A 2 x 2 RGBA PNG: red, green / blue, half-transparent white.
inline Bytes smallPng()
{
	return image_fixtures::png(2, 2, 8, 6, {{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 128}});
}

//! Palette data of a 3 x 2 image: 2 colours, rows of 4 index bytes (the 4th is padding).
inline Bytes paletteData(bool rgba)
{
	Bytes data = rgba ? Bytes{10, 20, 30, 40, 50, 60, 70, 80} : Bytes{10, 20, 30, 50, 60, 70};
	const Bytes rows = {0, 1, 0, 9, 1, 1, 0, 9};
	data.insert(data.end(), rows.begin(), rows.end());
	return data;
}

//! Every bitmap tag: lossless 20 and 36 in formats 3, 4 and 5 (ids 1 to 6), the native image raw
//! (7) and zlib-compressed (8) holding smallPng, JPEG tables and the JPEG tags 6, 21, 35 (9 to 11).
inline SwfWriter bitmapsMovie()
{
	return oneFrameMovie([](SwfWriter& w) {
		w.defineBitsLossless(20, 1, 3, 3, 2, paletteData(false), 1);
		w.defineBitsLossless(36, 2, 3, 3, 2, paletteData(true), 1);
		w.defineBitsLossless(20, 3, 4, 2, 1, {0x1F, 0xF8, 0xE0, 0x07});
		w.defineBitsLossless(36, 4, 4, 2, 1, {0x1F, 0xF8, 0xE0, 0x07});
		w.defineBitsLossless(20, 5, 5, 1, 1, {99, 1, 2, 3});
		w.defineBitsLossless(36, 6, 5, 3, 1, {128, 64, 32, 16, 0, 10, 20, 30, 10, 200, 5, 5});
		w.defineNativeImage(7, 2, 2, smallPng(), false);
		w.defineNativeImage(8, 2, 2, smallPng(), true);
		w.tag(8, {0xFF, 0xD8, 0xFF, 0xD9});
		w.defineBitsJpeg(6, 9, {0xFF, 0xD8, 0xFF, 0xD9});
		w.defineBitsJpeg(21, 10, {0xFF, 0xD8, 0xFF, 0xD9});
		w.defineBitsJpeg(35, 11, {0xFF, 0xD8, 0xFF, 0xD9});
	});
}

//! Shapes (ids 1 to 4, one per DefineShape code), a morph (5), texts (6, 7), fonts (10 with its
//! info and name, 11 a DefineFont2), the scene, symbol-class, file-attribute and debug-id tags,
//! the skipped tags, a frame label, an import and exports of a shape, a font and a missing id.
inline SwfWriter definitionsMovie()
{
	return oneFrameMovie([](SwfWriter& w) {
		w.fileAttributes(0x18);
		w.debugId({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
		w.defineShape(1, 0, 200, 0, 100, 2);
		w.defineShape(2, -40, 40, -20, 20, 22);
		w.defineShape(3, 0, 20, 0, 20, 32);
		w.defineShape(4, 10, 30, 10, 30, 83);
		w.defineMorphShape(5, {0, 100, 0, 50}, {0, 400, 0, 400});
		w.defineTextBounds(11, 6, {0, 300, 0, 60});
		w.defineTextBounds(37, 7, {0, 500, 0, 80});
		w.defineFont(10);
		w.defineFontInfo(10, "Sans", 0x06);
		w.defineFontName(10, "Display Sans", "(c) nobody");
		w.defineFont2(11, 0x02, "Slanted");
		w.tag(73, {11, 0, 0});
		w.tag(74, {7, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
		w.defineScene({{0, "Scene 1"}, {10, "Scene 2"}}, {{3, "middle"}});
		w.symbolClass({{0, "Main"}, {1, "Box"}});
		w.tag(77, {'<', 'x', '/', '>', 0});
		w.tag(58, {'p', 'w', 0});
		w.tag(64, {0, 0, 'p', 'w', 0});
		w.tag(60, {20, 0, 1, 0, 16, 0, 16, 0, 0, 2});
		w.tag(61, {20, 0, 0, 0});
		w.tag(66, {1, 0, 2, 0});
		w.tag(24, {});
		w.frameLabel("start");
		w.importAssets("library.swf", {{40, "Shared"}});
		w.exportAssets({{1, "Box"}, {10, "Font"}, {99, "Nothing"}});
	});
}

//! A character placed, moved, replaced and removed over three frames with every member of the
//! place records, clip events included; the background colour in frame 0.
inline SwfWriter placementsMovie(std::uint8_t version = 8)
{
	SwfWriter w(version);
	w.setFrameCount(3);
	w.setBackgroundColor(10, 20, 30);
	SwfMatrix m;
	m.translateX = 200;
	m.translateY = -40;
	w.placeObject(1, 1, m);
	SwfCxform cx;
	cx.hasMult = true;
	cx.mult = {128, 256, 256, 256};
	SwfPlace p;
	p.depth = 2;
	p.characterId = 1;
	p.matrix = m;
	p.cxform = cx;
	p.ratio = 32768;
	p.name = "clip";
	p.clipDepth = 4;
	p.filterList = SwfWriter::blurFilterList(2.0f, 3.0f, 1);
	p.blendMode = 3;
	p.hasClipActions = true;
	p.allEventFlags = 0x0401;
	p.clipEvents = {{0x0401, 0, {0x06, 0x00}, 0}, {1u << 17, 65, {0x07, 0x00}, 0}};
	w.placeObject3(p);
	w.showFrame();
	SwfPlace move;
	move.depth = 2;
	move.move = true;
	move.matrix = m;
	w.placeObject2(move);
	SwfPlace replace = move;
	replace.characterId = 3;
	w.placeObject2(replace);
	w.showFrame();
	w.removeObject(1, 1);
	w.removeObject2(2);
	w.showFrame();
	w.end();
	return w;
}

//! Sounds: ADPCM mono (1) and stereo (2), 8-bit (3) and 16-bit (4) uncompressed; a start and a
//! stop of sound 1; a stream head and two blocks.
inline SwfWriter soundsMovie()
{
	return oneFrameMovie([](SwfWriter& w) {
		const Bytes mono = SwfWriter::adpcm(4, {{{1000}, {10}, {0x1, 0x9, 0x7}}});
		w.defineSound(1, 1, 2, true, false, 4, mono);
		const Bytes stereo = SwfWriter::adpcm(2, {{{-5, 5}, {0, 3}, {3, 1, 0, 2}}});
		w.defineSound(2, 1, 3, true, true, 3, stereo);
		w.defineSound(3, 3, 1, false, false, 4, {0x80, 0x90, 0xA0, 0xB0});
		w.defineSound(4, 3, 3, true, false, 2, {0x34, 0x12, 0x78, 0x56});
		SwfSoundInfo loops;
		loops.loops = 3;
		w.startSound(1, loops);
		SwfSoundInfo stop;
		stop.stop = true;
		stop.inPoint = 10;
		stop.outPoint = 20;
		stop.envelope = {{0, 32768, 0}, {44, 0, 32768}};
		w.startSound(1, stop);
		w.soundStreamHead(18, 3, 2, true, false, 100);
		w.soundStreamBlock({1, 2, 3, 4});
		w.soundStreamBlock({5, 6});
	});
}

} // namespace vecta_test

#endif
