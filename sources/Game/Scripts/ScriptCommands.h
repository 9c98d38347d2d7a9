#ifndef GAME_SCRIPTS_SCRIPTCOMMANDS_H
#define GAME_SCRIPTS_SCRIPTCOMMANDS_H

// Every command class, for the code that handles commands of any family.
#include "Game/Scripts/ScriptCommandsAnimation.h"
#include "Game/Scripts/ScriptCommandsCamera.h"
#include "Game/Scripts/ScriptCommandsCombat.h"
#include "Game/Scripts/ScriptCommandsDialogue.h"
#include "Game/Scripts/ScriptCommandsDriving.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptCommandsMovement.h"
#include "Game/Scripts/ScriptCommandsObjectives.h"
#include "Game/Scripts/ScriptCommandsSubject.h"
#include "Game/Scripts/ScriptCommandsVariables.h"
#include "Game/Scripts/ScriptCommandsVehicleEntry.h"
#include "Game/Scripts/ScriptCommandsWait.h"
#include "Game/Scripts/ScriptCommandsWanted.h"
#include "Game/Scripts/ScriptCommandsWorldObjects.h"

#endif
