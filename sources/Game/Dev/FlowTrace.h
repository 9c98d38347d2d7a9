#ifndef GAME_DEV_FLOWTRACE_H
#define GAME_DEV_FLOWTRACE_H

class WorldTrace;

//! The world trace's frame-end subjects, written after every frame's render whatever state is on
//! top: "flow" with `top` (the top state's class name, "-" for none), `phase` and `left` (the
//! phase and time left of a timed state, "-" for any other), `scene` (the application's 3D scene
//! drawing, 0 or 1), `exclusive` (the sound manager's exclusive depth) and `tutorial` (the title
//! id of the tutorial page up, "-" for none); and "hudtext" with
//! fields `0` to `22`, the text id each HUD text slot shows (-1 for none).
class FlowTrace
{
public:
	static void addTo(WorldTrace& trace);
	static void traceFlow(WorldTrace& trace);
	static void traceHudText(WorldTrace& trace);
};

#endif
