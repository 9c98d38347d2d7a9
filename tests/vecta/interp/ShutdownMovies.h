#ifndef KESTRANE_TESTS_VECTA_INTERP_SHUTDOWNMOVIES_H
#define KESTRANE_TESTS_VECTA_INTERP_SHUTDOWNMOVIES_H

// Movies that once ended the player or left memory behind when it shut down: loads from paths
// that are no files, keyboard focus moved to clips and text fields, nested clips unloaded with
// their parents, and clips with mouse handlers beside a loaded movie. Written by the SWF writer.

#include <string>

#include "ScriptMovies.h"
#include "fixtures/SwfWriter.h"

namespace vecta_test
{

//! o.<member> = value for the object path o (the value pushed by push).
inline SwfActions& setMemberOf(SwfActions& a, const std::string& path, const std::string& member)
{
	a.push({path}).op(SwfOp::GetVariable).push({member});
	return a;
}

//! A function that traces what and keeps this._parent as the variable keep, set as
//! path.<handler>: what a handler written for a movie does when it runs as its clip dies.
inline SwfActions& keepParentOn(SwfActions& a, const std::string& path, const std::string& handler,
	const std::string& what)
{
	const std::string end = "end_" + handler + "_" + path;
	setMemberOf(a, path, handler).defineFunction("", {}, end);
	a.trace(what).push({"keep"}).push({"this"}).op(SwfOp::GetVariable).push({"_parent"}).op(SwfOp::GetMember);
	a.op(SwfOp::SetVariable).label(end).op(SwfOp::SetMember);
	return a;
}

//! One frame showing a 10-pixel square: the movie loaded into clips.
inline SwfWriter loadedMovie()
{
	SwfWriter w;
	w.defineShape(1, 0, 200, 0, 200);
	w.showFrame();
	w.end();
	return w;
}

//! How a nested clip leaves: its parent's RemoveObject2, unloadMovie or removeMovieClip on the
//! parent, or not at all (it dies with the player).
enum class ENestedExit
{
	REMOVE_TAG,
	UNLOAD_MOVIE,
	REMOVE_MOVIE_CLIP,
	SHUTDOWN
};

//! Sprite 10 (a square) is placed as "inner" in sprite 20, placed as "outer" by the root. Frame 1
//! gives outer.inner members (an object, itself, a function, an unload handler that keeps its
//! parent, called once there) and traces "placed"; frame 2 makes outer leave as exit says;
//! frame 3 traces "gone".
inline SwfWriter nestedClipMovie(ENestedExit exit)
{
	SwfWriter w;
	w.setFrameCount(3);
	SwfWriter inner = spriteOfShape1(w);
	inner.end();
	w.defineSprite(10, 1, inner);
	SwfWriter outer;
	SwfPlace innerPlace;
	innerPlace.characterId = 10;
	innerPlace.name = "inner";
	outer.placeObject2(innerPlace);
	outer.showFrame();
	outer.end();
	w.defineSprite(20, 1, outer);
	SwfPlace outerPlace;
	outerPlace.characterId = 20;
	outerPlace.name = "outer";
	w.placeObject2(outerPlace);

	SwfActions a;
	setMemberOf(a, "outer.inner", "data").push({0}).op(SwfOp::InitObject).op(SwfOp::SetMember);
	setMemberOf(a, "outer.inner", "me").push({"outer.inner"}).op(SwfOp::GetVariable).op(SwfOp::SetMember);
	setMemberOf(a, "outer", "down").push({"outer.inner"}).op(SwfOp::GetVariable).op(SwfOp::SetMember);
	setMemberOf(a, "outer.inner", "f").defineFunction("", {}, "endF").trace("f").label("endF").op(SwfOp::SetMember);
	keepParentOn(a, "outer.inner", "onUnload", "unload");
	a.callMethod("outer.inner", "onUnload").op(SwfOp::Pop); // once by hand, whatever exit follows
	a.trace("placed");
	w.doAction(a);
	w.showFrame();
	switch (exit)
	{
	case ENestedExit::REMOVE_TAG: w.removeObject2(1); break;
	case ENestedExit::UNLOAD_MOVIE: w.doAction(SwfActions().callMethod("outer", "unloadMovie").op(SwfOp::Pop)); break;
	case ENestedExit::REMOVE_MOVIE_CLIP: w.doAction(SwfActions().callMethod("outer", "removeMovieClip").op(SwfOp::Pop)); break;
	case ENestedExit::SHUTDOWN: break;
	}
	w.doAction(SwfActions().trace("gone").op(SwfOp::Stop));
	w.showFrame();
	w.showFrame();
	w.end();
	return w;
}

//! Where the focus goes: to a clip, to a text field, to a clip that is then removed, or to a
//! field whose clip is removed.
enum class EFocus
{
	CLIP,
	FIELD,
	CLIP_REMOVED,
	FIELD_IN_REMOVED_CLIP
};

//! The root holds sprite 20 as "box" (a square clip "inner" inside it) and a text field "field"
//! (id 9) in "box" by createTextField. Both targets get focus handlers that trace and keep their
//! parent; frame 1 moves the focus with Selection.setFocus, traces its answer and stops.
inline SwfWriter focusMovie(EFocus focus)
{
	SwfWriter w;
	SwfWriter inner = spriteOfShape1(w);
	inner.end();
	w.defineSprite(10, 1, inner);
	SwfWriter box;
	SwfPlace innerPlace;
	innerPlace.characterId = 10;
	innerPlace.name = "inner";
	box.placeObject2(innerPlace);
	box.showFrame();
	box.end();
	w.defineSprite(20, 1, box);
	SwfPlace boxPlace;
	boxPlace.characterId = 20;
	boxPlace.name = "box";
	w.placeObject2(boxPlace);

	SwfActions a;
	a.callMethod("box", "createTextField", {"field", 5, 0, 0, 100, 20}).op(SwfOp::Pop);
	for (const char* path : {"box.inner", "box.field"})
	{
		keepParentOn(a, path, "onSetFocus", std::string(path) + " in");
		keepParentOn(a, path, "onKillFocus", std::string(path) + " out");
	}
	const bool toField = focus == EFocus::FIELD || focus == EFocus::FIELD_IN_REMOVED_CLIP;
	a.callMethod("Selection", "setFocus", {toField ? "box.field" : "box.inner"}).op(SwfOp::Trace);
	if (focus == EFocus::CLIP_REMOVED)
		a.callMethod("box.inner", "removeMovieClip").op(SwfOp::Pop);
	if (focus == EFocus::FIELD_IN_REMOVED_CLIP)
		a.callMethod("box", "removeMovieClip").op(SwfOp::Pop);
	a.op(SwfOp::Stop);
	w.doAction(a);
	w.showFrame();
	w.end();
	return w;
}

//! The clip of scriptMovie gets onPress, onRelease, onRollOver and onReleaseOutside; its copy
//! "other" (depth 2) loads "loaded.swf" with loadMovie. Traces "ready".
inline SwfWriter mouseHandlersMovie()
{
	SwfActions a;
	for (const char* handler : {"onPress", "onRelease", "onRollOver", "onReleaseOutside"})
	{
		const std::string end = std::string("end_") + handler;
		setMemberOf(a, "clip", handler).defineFunction("", {}, end).trace(handler).label(end).op(SwfOp::SetMember);
	}
	a.callMethod("clip", "duplicateMovieClip", {"other", 2}).op(SwfOp::Pop);
	a.callMethod("other", "loadMovie", {"loaded.swf"}).op(SwfOp::Pop);
	a.trace("ready").op(SwfOp::Stop);
	return scriptMovie(a, 2);
}

//! A loader listener tracing onLoadError's second argument; loadClip of each path into clip,
//! each answer traced, then loadMovie of the first path into clip; traces "after".
inline SwfWriter loadNonFileMovie(const std::string& first, const std::string& second)
{
	SwfActions a;
	a.push({"l", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	setMemberOf(a, "l", "onLoadError").defineFunction("", {"target", "why"}, "endError");
	a.push({"onLoadError:"}).getVariable("why").op(SwfOp::Add2).op(SwfOp::Trace).label("endError").op(SwfOp::SetMember);
	a.push({"mcl", 0, "MovieClipLoader"}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
	a.getVariable("l").push({1}).getVariable("mcl").push({"addListener"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	for (const std::string& path : {first, second})
		a.getVariable("clip").push({path, 2}).getVariable("mcl").push({"loadClip"}).op(SwfOp::CallMethod).op(SwfOp::Trace);
	a.callMethod("clip", "loadMovie", {first}).op(SwfOp::Pop);
	a.trace("after").op(SwfOp::Stop);
	return scriptMovie(a, 2);
}

} // namespace vecta_test

#endif
