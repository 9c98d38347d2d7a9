/*
 * Defines the process-wide flags, counters and launch settings, and the function that gives them
 * their starting values again. Definitions without an initialiser start as zero or false by static
 * initialisation. Each default is therefore stated twice, and a changed one must be changed in
 * both the definition and ResetAppGlobals.
 */
#include "Core/AppGlobals.h"

#include "Data/Text/Language.h"

bool gAudioWoken;
bool gDeferredInitPending = true;
bool gLateInitDone;
std::uint32_t gHoldStart;
bool gStopFrames;
bool gStopAtOnce = true;
int gStopCountdown;
bool gPromotionWaiting;
bool gPromotionReady = true;
bool gMainMenuActive;
int gRenderSkipFrames;
bool gExtraFrameSleep;
bool gAppInactive;
bool gMovieHeldByResign;
int gScreenOrientation = kScreenTurned270;
bool gMapMenuOpen = false;

int gMainThreadSleepEveryFrame;
bool gAddSleepTime;
bool printMem = true;
bool printFps;
// Outside 0 and 2, the values the launch options write; the start-up replaces it with the loaded
// profile's index.
int perfConfig = -1;
int gSelectedPerfConfig = -1;
bool gDisplaySpriteFps;
bool trackMem;

int gUpdateMicros;
int gRenderMicros;
int gStatFrames;
int gStatMillis;
float gUpdateAverage;
float gRenderAverage;

bool gUseTextureStreaming;
bool gSaveBatch;
bool gLoadBatch = true;
bool gRotate;
bool gNullVideoDriver;
const char* gBatchPath = "rezar.bdae";
const char* gBdaePath = "../../bdae_tobatch/rezar.bdae";
// Stays at this marker unless a language is chosen, which lets the preferences step know it may
// fill in the device's language.
int gLanguageSetting = kLanguageNotSet;

bool sceneLighting = true;
bool batchedCity = true;
bool cityBatchLoading = false;

void ResetAppGlobals()
{
	gAudioWoken = false;
	gDeferredInitPending = true;
	gLateInitDone = false;
	gHoldStart = 0;
	gStopFrames = false;
	gStopAtOnce = true;
	gStopCountdown = 0;
	gPromotionWaiting = false;
	gPromotionReady = true;
	gMainMenuActive = false;
	gRenderSkipFrames = 0;
	gExtraFrameSleep = false;
	gAppInactive = false;
	gMovieHeldByResign = false;
	gScreenOrientation = kScreenTurned270;
	gMapMenuOpen = false;
	gMainThreadSleepEveryFrame = 0;
	gAddSleepTime = false;
	printMem = true;
	printFps = false;
	perfConfig = -1;
	gSelectedPerfConfig = -1;
	gDisplaySpriteFps = false;
	trackMem = false;
	gUpdateMicros = 0;
	gRenderMicros = 0;
	gStatFrames = 0;
	gStatMillis = 0;
	gUpdateAverage = 0.0f;
	gRenderAverage = 0.0f;
	gUseTextureStreaming = false;
	gSaveBatch = false;
	gLoadBatch = true;
	gRotate = false;
	gNullVideoDriver = false;
	// The paths point at literals or launch arguments, so the old pointer is simply dropped.
	gBatchPath = "rezar.bdae";
	gBdaePath = "../../bdae_tobatch/rezar.bdae";
	gLanguageSetting = kLanguageNotSet;
	sceneLighting = true;
	batchedCity = true;
	cityBatchLoading = false;
}
