#ifndef UTILS_TWEAK_TWEAKGLOBALS_H
#define UTILS_TWEAK_TWEAKGLOBALS_H

#include <string>

// The game's debug switches and tuning values: plain process globals that the code of every
// subsystem reads directly. The tweak groups only give them names. Those of the frame step live in
// Core/AppGlobals.h.

// Group "globals".
extern float g_collisionFrontDistance;
extern float g_collisionUpperDistance;
extern bool gDebugBoundingBoxes;
extern bool gDebugCollision;
extern bool showPath;
extern bool printSpawnInfo;
extern bool useLightings;
extern float texLODBias;
extern int gMaxDynamicBatchSegmentSize; // also in "optims"
extern bool tweakWantedLevel;
extern int wantedLevel;
extern bool tweakPlayerHealth;
extern int tweakedPlayerHealth;
extern int gDebugSpawnMetatype;         // "Metatype (press L to spawn)"
extern bool gDebugSpawn;
extern bool gPrintPlayingSounds;        // "print playing sounds"

// Group "Player".
extern bool debugPlayer;
extern bool debugTestRay;
extern bool debugPathFinding;           // also in "NPCs"
extern bool debugPlayerCover;
extern bool debugPlayerAI;
extern std::string debugPlayerBehavior;
extern bool debugPlayerAnimation;
extern bool debugAutoDestination;
extern float gAutoDestinationCancelDot;
extern int gAutoDestinationCancelTimer;

// Group "NPCs".
extern bool debugNPCAttackRange;
extern bool debugNPC;
extern bool debugGuard;
extern bool debugNPCCover;
extern bool debugNPCAI;
extern bool debugOnlyNPCWithID;
extern std::string debugNPCWithID;
extern std::string debugNPCBehavior;
extern bool debugNPCAnimation;
extern std::string gDebugActorName;     // "Actor name"
extern std::string gDebugAnimation;     // "Animation"
extern bool gDebugToken;                // "Token"
extern int gProgressionFrames;
extern float gProgressionDistance;

// Group "optims".
extern bool noTextureStreaming;
extern bool useSpawn;
extern bool enableAi;
extern bool gDrawSkyboxTexture;         // "draw skybox texture"
extern bool gDrawSkyboxSun;             // "draw skybox sun"
extern bool gDrawSkyboxMoon;            // "draw skybox moon"
extern bool gDrawSkyboxEnvmap;          // "draw skybox envmap"
extern bool TweakEnableRetroEffect;
extern bool gCreateCollisions;          // "create collisions"
extern int g_collisionIterations;
extern int gRegisterSceneNodeResetDelay;
extern int gRegisterLowResSceneNodeResetDelay;
extern int gStreamedTextureCommitDelay;
extern bool profile;
extern bool gDisableLumoraProfilerScopes;
extern bool useSounds;
extern bool gTweakEnableShadow;
extern bool useMetro;
extern bool displayLowRes;
extern bool drawWaterNear;
extern bool drawWaterFar;
extern bool gDrawSkybox;
extern bool gUseDraw2dOptim;

#endif
