#ifndef CORE_APPGLOBALS_H
#define CORE_APPGLOBALS_H

#include <cstdint>

// Process-wide flags and counters of the frame step; other subsystems read several of them.
extern bool gAudioWoken;                    // the audio engine has been initialised
extern bool gDeferredInitPending;           // the deferred start-up has not run yet
extern bool gLateInitDone;                  // the late start-up has run; frame steps run from now on
extern std::uint32_t gHoldStart;            // ms when the logo movie was first seen preloaded; 0 = not yet
extern bool gStopFrames;                    // the frame step does nothing (after a resign)
extern bool gStopAtOnce;                    // a resign stops the frame step at once
extern int gStopCountdown;                  // ms counted after a resign before frames stop; 0 = off
extern bool gPromotionWaiting;              // the promotion view is open
extern bool gPromotionReady;                // the promotion page finished its work
extern bool gMainMenuActive;                // the main menu is up over the world
extern int gRenderSkipFrames;               // coming frames whose drawing is skipped
extern bool gExtraFrameSleep;               // sleep 5 ms after every frame update
extern bool gAppInactive;                   // the application has resigned active
extern bool gMovieHeldByResign;             // a resign before the late start-up held the movie
extern int gScreenOrientation;              // kScreenTurned270 or kScreenTurned90
extern bool gMapMenuOpen;                   // the pause menu over the city map is active

// The game's screen orientations, which the video driver takes as its turn.
constexpr int kScreenTurned270 = 3;
constexpr int kScreenTurned90 = 1;

// Debug tweaks of the group "globals".
extern int gMainThreadSleepEveryFrame;
extern bool gAddSleepTime;
extern bool printMem;
extern bool printFps;
extern int perfConfig;
extern int gSelectedPerfConfig;
extern bool gDisplaySpriteFps;              // "display sprite fps"
extern bool trackMem;

// Timing statistics of the frame step.
extern int gUpdateMicros;
extern int gRenderMicros;
extern int gStatFrames;
extern int gStatMillis;
extern float gUpdateAverage;
extern float gRenderAverage;

// Launch-option results.
extern bool gUseTextureStreaming;
extern bool gSaveBatch;                     // batch-bake mode: bake gBdaePath into gBatchPath, then exit
extern bool gLoadBatch;
extern bool gRotate;
extern bool gNullVideoDriver; // -nullDriver: the engine draws nothing, to measure the game without a driver
extern const char* gBatchPath;
extern const char* gBdaePath;
extern int gLanguageSetting;

// Switches of the level loader and the game's collada factories.
extern bool sceneLighting;                  // the sun scene lights the world; models take "fog+lighting"
extern bool batchedCity;                    // the city is the streamed batch mesh
extern bool cityBatchLoading;               // raised only while the city's batch mesh loads

//! Puts every global above back to its value at load (for tests and a fresh start).
void ResetAppGlobals();

#endif
