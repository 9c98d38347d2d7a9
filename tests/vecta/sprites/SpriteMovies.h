#ifndef KESTRANE_TESTS_VECTA_SPRITES_SPRITEMOVIES_H
#define KESTRANE_TESTS_VECTA_SPRITES_SPRITEMOVIES_H

// The movies of the sprite and root tests, made by the fixtures' SWF writer. The fuzz targets'
// seeds include these movies (tests/fuzz/write_vecta_seeds.cpp writes them out), so a change here
// changes both. Frame actions are tags of a code of the tests' own (252, 253 for init actions) whose
// body is the number of a test script; the tests read them with a loader of their own, the fuzz
// targets skip them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/SwfWriter.h"

namespace vecta_test
{

//! Tag codes read by the sprite tests' own loaders: a frame action and an init action running a
//! numbered script, and a definition that draws (its id, nothing else).
const int kScriptActionTag = 252;
const int kScriptInitActionTag = 253;
const int kDrawnDefineTag = 251;

inline void doAction(SwfWriter& w, int script)
{
	w.tag(kScriptActionTag, {static_cast<std::uint8_t>(script)});
}

inline void doInitAction(SwfWriter& w, std::uint16_t spriteId, int script)
{
	std::vector<std::uint8_t> body;
	SwfWriter::putU16(body, spriteId);
	body.push_back(static_cast<std::uint8_t>(script));
	w.tag(kScriptInitActionTag, body);
}

inline void defineDrawn(SwfWriter& w, std::uint16_t id)
{
	w.tag(kDrawnDefineTag, SwfWriter::idBytes(id));
}

//! A PlaceObject2 of a character at a depth with a name, optionally translated (twips).
inline SwfPlace placing(int id, int depth, const std::string& name, int x = 0, int y = 0)
{
	SwfPlace p;
	p.depth = depth;
	p.characterId = id;
	p.name = name;
	if (x != 0 || y != 0)
	{
		SwfMatrix m;
		m.translateX = x;
		m.translateY = y;
		p.matrix = m;
	}
	return p;
}

//! A PlaceObject2 that moves what stands at depth to (x, y) twips.
inline SwfPlace moving(int depth, int x, int y)
{
	SwfPlace p;
	p.depth = depth;
	p.move = true;
	SwfMatrix m;
	m.translateX = x;
	m.translateY = y;
	p.matrix = m;
	return p;
}

//! DefineSprite id of frames frames, the first placing what places lists (PlaceObject3 for a
//! placement with a blend mode).
inline void defineSpriteShowing(SwfWriter& w, std::uint16_t id, const std::vector<SwfPlace>& places, int frames = 1)
{
	SwfWriter sprite;
	for (const SwfPlace& p : places)
	{
		if (p.blendMode)
			sprite.placeObject3(p);
		else
			sprite.placeObject2(p);
	}
	for (int f = 0; f < frames; ++f)
		sprite.showFrame();
	sprite.end();
	w.defineSprite(id, static_cast<std::uint16_t>(frames), sprite);
}

//! Shapes 1, 2, 3; sprite 10 of three labelled frames:
//!   "first":  a (1) at depth 1, b (2) at depth 2, script 1;
//!   "second": b removed, c (3) at depth 3, a moved to (100, 0), script 2;
//!   "third":  d (2) at depth 4, script 3.
//! The root (30 frames a second) has two frames: clip (10) at depth 1 and root0 (1) at depth 2;
//! then root1 (3) at depth 3 and script 4.
inline SwfWriter timelinesMovie()
{
	SwfWriter w;
	w.setFrameCount(2);
	w.setFrameRateField(0x1E00);
	w.defineShape(1, 0, 200, 0, 200);
	w.defineShape(2, 0, 400, 0, 400);
	w.defineShape(3, 0, 600, 0, 600);
	SwfWriter s;
	s.frameLabel("first");
	s.placeObject2(placing(1, 1, "a"));
	s.placeObject2(placing(2, 2, "b"));
	doAction(s, 1);
	s.showFrame();
	s.frameLabel("second");
	s.removeObject2(2);
	s.placeObject2(placing(3, 3, "c"));
	s.placeObject2(moving(1, 100, 0));
	doAction(s, 2);
	s.showFrame();
	s.frameLabel("third");
	s.placeObject2(placing(2, 4, "d"));
	doAction(s, 3);
	s.showFrame();
	s.end();
	w.defineSprite(10, 3, s);
	w.placeObject2(placing(10, 1, "clip"));
	w.placeObject2(placing(1, 2, "root0"));
	w.showFrame();
	w.placeObject2(placing(3, 3, "root1"));
	doAction(w, 4);
	w.showFrame();
	w.end();
	return w;
}

//! Sprite 11 of 14 frames, frame n (1 to 13) running script 100 + n, placed as "chain"; sprite 12
//! whose header says 0 frames and sprite 13 of one frame, each placing shape 1 and running script
//! 50 (12) or 51 (13), placed as "zero" and "single"; one root frame.
inline SwfWriter chainMovie()
{
	SwfWriter w;
	w.defineShape(1, 0, 200, 0, 200);
	SwfWriter chain;
	chain.showFrame();
	for (int n = 1; n <= 13; ++n)
	{
		doAction(chain, 100 + n);
		chain.showFrame();
	}
	chain.end();
	w.defineSprite(11, 14, chain);
	for (int id : {12, 13})
	{
		SwfWriter one;
		one.placeObject2(placing(1, 1, "shape"));
		doAction(one, id == 12 ? 50 : 51);
		one.showFrame();
		one.end();
		w.defineSprite(static_cast<std::uint16_t>(id), id == 12 ? 0 : 1, one);
	}
	w.placeObject2(placing(11, 1, "chain"));
	w.placeObject2(placing(12, 2, "zero"));
	w.placeObject2(placing(13, 3, "single"));
	w.showFrame();
	w.end();
	return w;
}

//! Shape 1 (100 × 100 pixels from the origin); sprite 20 showing it as "shape", exported as
//! "box"; sprite 21 of two frames exported as "pair"; an empty root frame.
inline SwfWriter mouseMovie()
{
	SwfWriter w;
	w.defineShape(1, 0, 2000, 0, 2000);
	defineSpriteShowing(w, 20, {placing(1, 1, "shape")});
	defineSpriteShowing(w, 21, {placing(1, 1, "shape")}, 2);
	w.exportAssets({{20, "box"}, {21, "pair"}});
	w.showFrame();
	w.end();
	return w;
}

//! A 960 × 480-pixel movie with a background colour; drawn definitions 31 to 34; sprite 41 (drawn
//! 33) and sprite 40 (drawn 32, then sprite 41 with blend mode 5). The root shows drawn 31, sprite
//! 40 with blend mode 3 and drawn 34.
inline SwfWriter renderMovie()
{
	SwfWriter w;
	w.setFrameRect(0, 19200, 0, 9600);
	w.setBackgroundColor(10, 20, 30);
	for (std::uint16_t id = 31; id <= 34; ++id)
		defineDrawn(w, id);
	defineSpriteShowing(w, 41, {placing(33, 1, "c")});
	SwfPlace nested = placing(41, 2, "inner");
	nested.blendMode = 5;
	defineSpriteShowing(w, 40, {placing(32, 1, "b"), nested});
	w.placeObject2(placing(31, 1, "a"));
	SwfPlace blended = placing(40, 2, "blended");
	blended.blendMode = 3;
	w.placeObject3(blended);
	w.placeObject2(placing(34, 3, "d"));
	w.showFrame();
	w.end();
	return w;
}

//! Sprites that break the rules: 50 declares one frame and shows two (a placement after the
//! first ShowFrame); 51 ends with a tag that claims more bytes than the sprite holds; 52 holds a
//! shape, a sprite and an export of its own; 53 places itself. The root places each, and an
//! unknown character 99.
inline SwfWriter damagedSpritesMovie()
{
	SwfWriter w;
	w.defineShape(1, 0, 200, 0, 200);
	SwfWriter over;
	over.placeObject2(placing(1, 1, "kept"));
	over.showFrame();
	over.placeObject2(placing(1, 2, "dropped"));
	over.showFrame();
	over.end();
	w.defineSprite(50, 1, over);
	SwfWriter cut;
	cut.placeObject2(placing(1, 1, "before"));
	cut.tagClaiming(26, 100, {1, 2, 3});
	w.defineSprite(51, 1, cut);
	SwfWriter inside;
	inside.defineShape(60, 0, 100, 0, 100);
	defineSpriteShowing(inside, 61, {});
	inside.exportAssets({{1, "fromSprite"}});
	inside.placeObject2(placing(60, 1, "inner"));
	inside.showFrame();
	inside.end();
	w.defineSprite(52, 1, inside);
	defineSpriteShowing(w, 53, {placing(53, 1, "again")});
	w.placeObject2(placing(50, 1, "over"));
	w.placeObject2(placing(51, 2, "cut"));
	w.placeObject2(placing(52, 3, "inside"));
	w.placeObject2(placing(53, 4, "self"));
	w.placeObject2(placing(99, 5, "unknown"));
	w.showFrame();
	w.end();
	return w;
}

} // namespace vecta_test

#endif
