#include "Game/Menus/InfoHelpState.h"

int InfoHelpState::helpPageCount = 0;
