#ifndef KESTRANE_FUZZ_VECTASCRIPTMOVIES_H
#define KESTRANE_FUZZ_VECTASCRIPTMOVIES_H

// The movies the script and button targets wrap around their input, shared with the seed writer
// so that the seeds are exactly what the targets take.

#include <cstdint>
#include <vector>

#include "../vecta/interp/ScriptMovies.h"
#include "fixtures/SwfWriter.h"

namespace vecta_fuzz
{

//! Shape 1, sprite 10 placed as "clip", button 20 placed as "b" whose release calls f. Frame 1
//! defines f(a) with the body as its code, then runs the body itself; frame 2 calls f(1); three
//! frames in all.
inline SwfWriter actionsAroundBody(const std::vector<std::uint8_t>& body)
{
	SwfWriter w;
	w.setFrameCount(3);
	SwfWriter sprite = vecta_test::spriteOfShape1(w);
	sprite.end();
	w.defineSprite(10, 1, sprite);
	SwfButtonRecord up;
	up.states = 0x0F;
	up.characterId = 1;
	w.defineButton2(20, false, {up}, {{0x08, SwfActions().callFunction("f", {2}).op(SwfOp::Pop).end().bytes()}});
	SwfPlace clip;
	clip.depth = 1;
	clip.characterId = 10;
	clip.name = "clip";
	w.placeObject2(clip);
	SwfPlace button;
	button.depth = 2;
	button.characterId = 20;
	button.name = "b";
	w.placeObject2(button);
	SwfActions first;
	first.defineFunction("f", {"a"}, "end").raw(body).label("end").raw(body).end();
	w.doAction(first);
	w.showFrame();
	w.doAction(SwfActions().callFunction("f", {1}).op(SwfOp::Pop).end());
	w.showFrame();
	w.showFrame();
	w.end();
	return w;
}

//! The codes the button target takes, by its input's first byte.
inline const std::uint8_t* buttonTagCodes()
{
	static const std::uint8_t s_codes[] = {7, 34, 17};
	return s_codes;
}

//! Shape 1, sound 30 and button 20 (shape 1 in every state, a release block tracing "b"); then
//! the tag of the code with the body; button 20 and the character the body's first two bytes
//! name placed at depths 1 and 2; four frames.
inline SwfWriter buttonTagMovie(int code, const std::vector<std::uint8_t>& body)
{
	SwfWriter w;
	w.setFrameCount(4);
	w.defineShape(1, 0, 400, 0, 400);
	w.defineSound(30, 3, 1, true, false, 4, {0, 0, 1, 0, 2, 0, 3, 0});
	SwfButtonRecord all;
	all.states = 0x0F;
	all.characterId = 1;
	w.defineButton2(20, false, {all}, {{0x08, SwfActions().trace("b").end().bytes()}});
	w.tag(code, body);
	SwfPlace known;
	known.depth = 1;
	known.characterId = 20;
	w.placeObject2(known);
	if (body.size() >= 2)
	{
		SwfPlace fuzzed;
		fuzzed.depth = 2;
		fuzzed.characterId = body[0] | (body[1] << 8);
		w.placeObject2(fuzzed);
	}
	for (int f = 0; f < 4; ++f)
		w.showFrame();
	w.end();
	return w;
}

} // namespace vecta_fuzz

#endif
