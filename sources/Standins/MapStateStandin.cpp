/*
 * Gives the map state's shared skip flag and construction count their starting values.
 */
#include "Standins/MapStateStandin.h"

bool GSMap::skipFade = false;
int GSMap::made = 0;
