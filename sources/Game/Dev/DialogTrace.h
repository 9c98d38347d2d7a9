#ifndef GAME_DEV_DIALOGTRACE_H
#define GAME_DEV_DIALOGTRACE_H

class WorldTrace;

//! The world trace's dialogue line: "dialog" with `text` (the shown line's text in the current
//! language, "#id" when the id has none, "-" while no line shows), `voice` (the line's voice sound,
//! −1 none) and `tapped` (1 in an update whose screen tap the line reads). Written from the first
//! update a line shows, then on change.
class DialogTrace
{
public:
	static void traceDialog(WorldTrace& trace);
};

#endif
