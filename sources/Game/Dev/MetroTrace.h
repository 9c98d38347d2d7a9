#ifndef GAME_DEV_METROTRACE_H
#define GAME_DEV_METROTRACE_H

class WorldTrace;

//! The world trace's source of the metro's trains, which no object list holds: each train under
//! its name with the object fields (list -1) and its track's segment start and direction. The
//! dev script's follow form finds the trains by name through a lookup this file adds.
void traceMetroTrains(WorldTrace& trace);

#endif
