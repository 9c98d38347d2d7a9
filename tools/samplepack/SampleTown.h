#ifndef KESTRANE_TOOLS_SAMPLEPACK_SAMPLETOWN_H
#define KESTRANE_TOOLS_SAMPLEPACK_SAMPLETOWN_H

#include <cstdint>

// The sample town's shared names and numbers. The pack parts write them and the tests read them
// back, so a renamed file or a moved number shows as a failing test, not as a silent mismatch.
namespace sample_town
{

// Where the files lie: the pack folder inside the data folder, the logo movie beside it.
inline constexpr const char* kPackFolder = "_packMac";
inline constexpr const char* kMovieFile = "ologo.m4v";
inline constexpr const char* kStampFile = "samplepack.stamp";
// What samplepack writes stays below this, every area's files together.
inline constexpr std::uint64_t kSizeLimitBytes = 8u * 1024u * 1024u;

// The frame of reference: world units of about 1 cm, z up, +y north, +x east.
struct SPoint
{
	std::int32_t X, Y, Z;
};
inline constexpr SPoint kTownSouthWest = {55000, 10900, 0};
//! The Town Square's centre: the point the first in-game update streams around.
inline constexpr SPoint kSquareCentre = {63400, 19300, 0};
//! P1, the player's start on Square Street's north walkway.
inline constexpr SPoint kPlayerStart = {64400, 17200, 0};
inline constexpr std::int32_t kGroundZ = 0;
inline constexpr std::int32_t kWaterZ = -100;
inline constexpr std::int32_t kQuayY = 10900;

// The logo movie: its header's time scale and length; it has no media.
inline constexpr std::uint32_t kMovieTimeScale = 1000;
inline constexpr std::uint32_t kMovieDurationMs = 2000;

// The performance profiles, selected by the GPU's key.
inline constexpr const char* kSelectorFile = "PhonePerformanceSelector.array";
inline constexpr const char* kProfilesFile = "PhonePerformanceProfiles.gmap";
inline constexpr int kProfileCount = 3;
inline constexpr int kProfileSwitchCount = 10;
//! Bytes of one profile record in the profiles file.
inline constexpr int kProfileRecordBytes = 40;
struct SProfile
{
	const char* Key;                    // the GPU key the selector lists, or null for none
	std::int32_t FarHighRes;            // perfFarHighRes
	std::int32_t FarLowRes;             // perfFarLowRes
	std::int32_t CatchUpMs;             // most frame time given to physics a frame
	std::int32_t CarSpawnLimit;         // spawn points of object type 3
	std::int32_t CharacterSpawnLimit;   // spawn points of object type 8
	std::int32_t Type17SpawnLimit;      // spawn points of object type 17
	bool Switches[kProfileSwitchCount]; // the ten switches in file order
	bool ReducedModelVariants;          // the two last switches: off in every profile
	bool LowResolutionFiles;
};
inline constexpr SProfile kProfiles[kProfileCount] = {
	{"PowerVR MBX", 5000, 20000, 100, 2, 4, 0, {false, true, true, false, false, false, false, false, false, false},
		false, false},
	{"PowerVR SGX", 7500, 30000, 100, 3, 6, 0, {false, false, true, true, false, true, false, true, true, false},
		false, false},
	{nullptr, 9000, 40000, 150, 4, 8, 0, {false, false, true, true, true, true, false, true, true, false}, false,
		false},
};

// The sound table, "Res.array": entry i is sound id i.
inline constexpr const char* kResourceTableFile = "Res.array";
inline constexpr int kSoundCount = 1800;
inline constexpr std::uint32_t kSoundRate = 11025;
inline constexpr const char* kSilenceName = "silence.wav";
inline constexpr std::uint32_t kSilenceMs = 100;

enum E_SOUND_FORM
{
	ESF_PCM8,
	ESF_PCM16,
	ESF_IMA_ADPCM
};
//! A sound of the pack: its id in the table, its file, its length and how it is stored. Every
//! sound is mono at kSoundRate.
struct SSound
{
	std::int32_t Id;
	const char* Name;
	std::uint32_t Ms;
	E_SOUND_FORM Form;
};
//! Frames of a sound of that length.
constexpr std::uint32_t soundFrames(std::uint32_t ms) { return kSoundRate * ms / 1000u; }

inline constexpr std::int32_t kMenuMusicId = 13;     // looped from the splash on
inline constexpr std::int32_t kSplashClickId = 96;   // the OK click of the splash touch
inline constexpr std::int32_t kRadioTuningId = 298;  // played between radio items
inline constexpr std::int32_t kRadioFirstItemId = 1000;
inline constexpr std::int32_t kRadioLastItemId = 1006;
inline constexpr std::uint32_t kRadioItemMs = 3000;

//! The start-up's sounds.
inline constexpr SSound kStartupSounds[] = {
	{kMenuMusicId, "m_0013.wav", 8000, ESF_IMA_ADPCM},
	{kSplashClickId, "int_0096.wav", 120, ESF_PCM8},
	{kRadioTuningId, "sfx_0298.wav", 600, ESF_PCM8},
	{1000, "m_1000.wav", kRadioItemMs, ESF_PCM8},
	{1001, "m_1001.wav", kRadioItemMs, ESF_PCM8},
	{1002, "m_1002.wav", kRadioItemMs, ESF_PCM8},
	{1003, "m_1003.wav", kRadioItemMs, ESF_PCM8},
	{1004, "m_1004.wav", kRadioItemMs, ESF_PCM8},
	{1005, "m_1005.wav", kRadioItemMs, ESF_PCM8},
	{1006, "m_1006.wav", kRadioItemMs, ESF_IMA_ADPCM},
};

// The radio: two stations of two lists each, and the advertisements.
inline constexpr const char* kRadioStationFile = "RadioStation.gmap";
inline constexpr const char* kRadioAdFile = "RadioAds.array";
struct SRadioStation
{
	std::int32_t ListA[2];
	int ListACount;
	std::int32_t ListB[2];
	int ListBCount;
};
inline constexpr SRadioStation kRadioStations[] = {
	{{1000, 1001}, 2, {1002, 0}, 1},
	{{1003, 1004}, 2, {1005, 0}, 1},
};
inline constexpr std::int32_t kRadioAds[] = {1006};

// The streets, blocks and harbour. Roads repeat every kRoadPeriod: a walkway, two lanes, a walkway.
inline constexpr std::int32_t kRoadPeriod = 5200;
inline constexpr std::int32_t kRoadWidth = 1200;
inline constexpr std::int32_t kWalkwayWidth = 200;
inline constexpr std::int32_t kLaneWidth = 400;
inline constexpr int kAvenueCount = 4; // A0..A3, north-south, west edge at kTownSouthWest.X + i x kRoadPeriod
inline constexpr int kStreetCount = 4; // S0..S3, east-west, south edge at kTownSouthWest.Y + j x kRoadPeriod
inline constexpr SPoint kTownNorthEast = {71800, 27700, 0};
constexpr std::int32_t avenueWest(int i) { return kTownSouthWest.X + i * kRoadPeriod; }
constexpr std::int32_t streetSouth(int j) { return kTownSouthWest.Y + j * kRoadPeriod; }
//! Junction J(i, j): the carriageway square where avenue i meets street j.
struct SRect
{
	std::int32_t X0, Y0, X1, Y1;
};
constexpr SRect junction(int i, int j)
{
	return {avenueWest(i) + kWalkwayWidth, streetSouth(j) + kWalkwayWidth, avenueWest(i) + kRoadWidth - kWalkwayWidth,
		streetSouth(j) + kRoadWidth - kWalkwayWidth};
}
//! The sea, its surface and floor; the pier stands on it from the quay.
inline constexpr SRect kSea = {51000, 2900, 75800, 10900};
inline constexpr std::int32_t kSeaFloorZ = -400;
inline constexpr SRect kPier = {62800, 6900, 64000, 10900};

//! A building: a box from the ground to its height; its walls are wall faces of the navigation mesh.
struct SBuilding
{
	const char* Name;
	SRect Footprint;
	std::int32_t Height;
};
inline constexpr SBuilding kBuildings[] = {
	{"H00a", {56400, 12300, 58000, 15900}, 2400},
	{"H00b", {58400, 12300, 60000, 14800}, 1600},
	{"H10a", {64200, 12300, 65200, 13900}, 800},
	{"H20a", {66800, 12300, 67600, 15900}, 1200},
	{"H01a", {56400, 17500, 58000, 19100}, 1200},
	{"H01b", {58400, 17500, 60000, 19100}, 1500},
	{"H01c", {56400, 19500, 58000, 21100}, 1800},
	{"H01d", {58400, 19500, 60000, 21100}, 1200},
	{"H21a", {66800, 19000, 70400, 21100}, 1500},
	{"H02a", {56400, 23800, 60000, 26300}, 2100},
	{"H12a", {61600, 22700, 63200, 26300}, 1500},
	{"H12b", {63600, 22700, 65200, 24300}, 900},
};

// The navigation mesh: its file and the groups of its kinds.
inline constexpr const char* kNavMeshFile = "nav_mesh_arrays.bin";
inline constexpr int kNavRoadGroup = 0;
inline constexpr int kNavWalkwayGroup = 1;
inline constexpr int kNavJunctionGroup = 2;
inline constexpr int kNavWallGroup = 3;
inline constexpr int kNavWaterGroup = 4;
//! groupOfKind for kinds 0 to 7: the second walkway is the walkway, the unused kinds the walls.
inline constexpr std::int32_t kNavGroupOfKind[8] = {0, 1, 1, 3, 2, 3, 4, 3};

// The sky and the sun of the day/night cycle. The sun scene's clips run dawn, day, dusk and
// night between these ends (ms); the sun stands at these angles (degrees along its circle from the
// north-east horizon point over the south-east top) at the ends, moving linearly between.
inline constexpr const char* kSkyBoxFile = "skybox.bdae";
inline constexpr const char* kSkyTextureFile = "backgroundtex.tga";
inline constexpr const char* kSunDiscFile = "add-sun.tga";
inline constexpr const char* kMoonDiscFile = "add-moon.tga";
inline constexpr const char* kSunGlowFile = "add-glow.tga";
inline constexpr const char* kMoonGlowFile = "add-glow-moon.tga";
inline constexpr const char* kSunSceneFile = "sun.bdae";
inline constexpr float kSkyDomeHeights[7] = {0.0f, 0.5f, 0.7f, 0.8f, 0.9f, 0.95f, 1.0f};
inline constexpr int kSkyDomeColumns = 16;
inline constexpr std::int32_t kSunClipEnds[5] = {0, 30000, 120000, 150000, 240000};
inline constexpr float kSunAngles[5] = {-20.0f, 10.0f, 170.0f, 200.0f, 340.0f};
inline constexpr float kSunRadius = 1000.0f;
inline constexpr std::int32_t kSunKeyStepMs = 15000;

} // namespace sample_town

#endif
