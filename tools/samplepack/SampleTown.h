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

// The logo movie: the game's name in yellow block letters on blue, 480 x 320, 10 pictures a
// second for 3 s (its length in ms: a time scale of 1000).
inline constexpr std::uint32_t kMovieTimeScale = 1000;
inline constexpr std::uint32_t kMovieDurationMs = 3000;
inline constexpr int kMovieWidth = 480;
inline constexpr int kMovieHeight = 320;
inline constexpr int kMovieFramesPerSecond = 10;
inline constexpr const char* kMovieTitle = "KESTRANE";
inline constexpr std::uint8_t kMovieBackground[3] = {20, 40, 120};
inline constexpr std::uint8_t kMovieInk[3] = {250, 210, 40};
// Its sound: three rising triangle-wave notes of 1 s each (mono AAC at 44100 Hz).
inline constexpr int kMovieSoundRate = 44100;
inline constexpr std::uint32_t kMovieSoundNotes[3] = {523, 659, 784};
inline constexpr std::int32_t kMovieSoundAmplitude = 9000;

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
	bool HighResolutionFiles;           // "_hi" file variants when set, "_lo" when clear
};
inline constexpr SProfile kProfiles[kProfileCount] = {
	{"PowerVR MBX", 5000, 20000, 100, 2, 4, 0, {false, true, true, false, false, false, false, false, false, false},
		false, false},
	{"PowerVR SGX", 7500, 30000, 100, 3, 6, 0, {false, false, true, true, false, true, true, true, true, false},
		false, false},
	{nullptr, 9000, 40000, 150, 4, 8, 0, {false, false, true, true, true, true, true, true, true, false}, false,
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
	{kSplashClickId, "int_0096.wav", 120, ESF_PCM16},
	{kRadioTuningId, "sfx_0298.wav", 600, ESF_PCM16},
	{1000, "m_1000.wav", kRadioItemMs, ESF_PCM16},
	{1001, "m_1001.wav", kRadioItemMs, ESF_PCM16},
	{1002, "m_1002.wav", kRadioItemMs, ESF_PCM16},
	{1003, "m_1003.wav", kRadioItemMs, ESF_PCM16},
	{1004, "m_1004.wav", kRadioItemMs, ESF_PCM16},
	{1005, "m_1005.wav", kRadioItemMs, ESF_PCM16},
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

// The character sound effects, "CharacterSoundFX.gmap", over sound ids 400-449 ("sfx_NNNN.wav").
inline constexpr const char* kCharacterSoundFXFile = "CharacterSoundFX.gmap";
inline constexpr std::int32_t kCharacterFirstSoundId = 400;
inline constexpr std::int32_t kCharacterLastSoundId = 449;
//! The character sounds: 80 ms footsteps (400-402), then 200 ms shared sounds and voices.
inline constexpr SSound kCharacterSounds[] = {
	{400, "sfx_0400.wav", 80, ESF_PCM16},
	{401, "sfx_0401.wav", 80, ESF_PCM16},
	{402, "sfx_0402.wav", 80, ESF_PCM16},
	{403, "sfx_0403.wav", 200, ESF_PCM16},
	{404, "sfx_0404.wav", 200, ESF_PCM16},
	{405, "sfx_0405.wav", 200, ESF_PCM16},
	{406, "sfx_0406.wav", 200, ESF_PCM16},
	{407, "sfx_0407.wav", 200, ESF_PCM16},
	{408, "sfx_0408.wav", 200, ESF_PCM16},
	{409, "sfx_0409.wav", 200, ESF_PCM16},
	{410, "sfx_0410.wav", 200, ESF_PCM16},
	{411, "sfx_0411.wav", 200, ESF_PCM16},
	{412, "sfx_0412.wav", 200, ESF_PCM16},
	{413, "sfx_0413.wav", 200, ESF_PCM16},
	{414, "sfx_0414.wav", 200, ESF_PCM16},
	{415, "sfx_0415.wav", 200, ESF_PCM16},
	{416, "sfx_0416.wav", 200, ESF_PCM16},
	{417, "sfx_0417.wav", 200, ESF_PCM16},
	{418, "sfx_0418.wav", 200, ESF_PCM16},
	{419, "sfx_0419.wav", 200, ESF_PCM16},
	{420, "sfx_0420.wav", 200, ESF_PCM16},
	{421, "sfx_0421.wav", 200, ESF_PCM16},
	{422, "sfx_0422.wav", 200, ESF_PCM16},
	{423, "sfx_0423.wav", 200, ESF_PCM16},
	{424, "sfx_0424.wav", 200, ESF_PCM16},
	{425, "sfx_0425.wav", 200, ESF_PCM16},
	{426, "sfx_0426.wav", 200, ESF_PCM16},
	{427, "sfx_0427.wav", 200, ESF_PCM16},
	{428, "sfx_0428.wav", 200, ESF_PCM16},
	{429, "sfx_0429.wav", 200, ESF_PCM16},
	{430, "sfx_0430.wav", 200, ESF_PCM16},
	{431, "sfx_0431.wav", 200, ESF_PCM16},
	{432, "sfx_0432.wav", 200, ESF_PCM16},
	{433, "sfx_0433.wav", 200, ESF_PCM16},
	{434, "sfx_0434.wav", 200, ESF_PCM16},
	{435, "sfx_0435.wav", 200, ESF_PCM16},
	{436, "sfx_0436.wav", 200, ESF_PCM16},
	{437, "sfx_0437.wav", 200, ESF_PCM16},
	{438, "sfx_0438.wav", 200, ESF_PCM16},
	{439, "sfx_0439.wav", 200, ESF_PCM16},
	{440, "sfx_0440.wav", 200, ESF_PCM16},
	{441, "sfx_0441.wav", 200, ESF_PCM16},
	{442, "sfx_0442.wav", 200, ESF_PCM16},
	{443, "sfx_0443.wav", 200, ESF_PCM16},
	{444, "sfx_0444.wav", 200, ESF_PCM16},
	{445, "sfx_0445.wav", 200, ESF_PCM16},
	{446, "sfx_0446.wav", 200, ESF_PCM16},
	{447, "sfx_0447.wav", 200, ESF_PCM16},
	{448, "sfx_0448.wav", 200, ESF_PCM16},
	{449, "sfx_0449.wav", 200, ESF_PCM16},
};
//! The shared index the footsteps play (silent on the profiles whose fourth switch is off).
inline constexpr std::int32_t kFootstepIndex = 37;
//! The voice rows, the player's first (the name the player looks up).
inline constexpr const char* kCharacterSoundRows[] = {"PlayerVelko", "PedMale", "PedFemale", "Cop"};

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

// The low-detail town the far layer draws ("rezar_lod.bdae"): every building above as its box, the
// outlying city north of North Street as one box per block of the road grid (three rows of six,
// from one block west of the town to two east of it), and a ground plane round the square, all on one
// textured effect whose picture is half ground colour (u below 0.5), half wall colour.
inline constexpr const char* kLodTownFile = "rezar_lod.bdae";
inline constexpr const char* kLodTextureFile = "lod_town.tga";
inline constexpr std::uint16_t kLodTextureSize = 64;
struct SColour
{
	std::uint8_t R, G, B;
};
inline constexpr SColour kLodGroundColour = {110, 115, 95};
inline constexpr SColour kLodWallColour = {180, 170, 150};
inline constexpr float kLodGroundU = 0.25f;
inline constexpr float kLodWallU = 0.75f;
inline constexpr std::int32_t kLodGroundSize = 200000; // a square centred on kSquareCentre, at kGroundZ
//! Block B(i, j) of the road grid (i west to east, j south to north; the town's are 0 to 2).
constexpr SRect block(int i, int j)
{
	return {kTownSouthWest.X + kRoadWidth + i * kRoadPeriod, kTownSouthWest.Y + kRoadWidth + j * kRoadPeriod,
			kTownSouthWest.X + i * kRoadPeriod + kRoadPeriod, kTownSouthWest.Y + j * kRoadPeriod + kRoadPeriod};
}
inline constexpr int kLodOutlyingFirstColumn = -1;
inline constexpr int kLodOutlyingColumns = 6;
inline constexpr int kLodOutlyingFirstRow = 3;
inline constexpr int kLodOutlyingRows = 3;
struct SLodBox
{
	SRect Footprint;
	std::int32_t Height;
};
inline constexpr int kLodBoxCount = 30;
//! Box n: the buildings first, then the outlying blocks row by row, 1200 to 2400 high.
constexpr SLodBox lodBox(int n)
{
	constexpr int buildings = static_cast<int>(sizeof(kBuildings) / sizeof(kBuildings[0]));
	if (n < buildings)
		return {kBuildings[n].Footprint, kBuildings[n].Height};
	const int k = n - buildings;
	const int i = kLodOutlyingFirstColumn + k % kLodOutlyingColumns;
	const int j = kLodOutlyingFirstRow + k / kLodOutlyingColumns;
	return {block(i, j), 1200 + 300 * ((k * 3) % 5)};
}
static_assert(sizeof(kBuildings) / sizeof(kBuildings[0]) + kLodOutlyingColumns * kLodOutlyingRows == kLodBoxCount,
			  "the low-detail town is 30 boxes");

// The navigation mesh: its file and the groups of its kinds.
inline constexpr const char* kNavMeshFile = "nav_mesh_arrays.bin";
inline constexpr int kNavRoadGroup = 0;
inline constexpr int kNavWalkwayGroup = 1;
inline constexpr int kNavJunctionGroup = 2;
inline constexpr int kNavWallGroup = 3;
inline constexpr int kNavWaterGroup = 4;
//! groupOfKind for kinds 0 to 7: the second walkway is the walkway, the unused kinds the walls.
inline constexpr std::int32_t kNavGroupOfKind[8] = {0, 1, 1, 3, 2, 3, 4, 3};

// The city scene and its batch container: one mesh node per piece of the town, each a segment of
// "rezar.bdae". Object meshes sit under a holder node at the object's place; their collision
// quads ("Plane_...") are children of the object's mesh.
inline constexpr const char* kCityBatchFile = "rezar.bdae";
inline constexpr const char* kAtlasPage = "atlas0_town.tga";
//! The ground cell IJ: the roads, walkways and block floors between avenue I's west edge and the
//! next avenue's west edge (the town's east edge for I = 2), and likewise for the streets.
inline constexpr int kCellCount = 3;
constexpr SRect groundCell(int i, int j)
{
	return {avenueWest(i), streetSouth(j), i + 1 < kCellCount ? avenueWest(i + 1) : kTownNorthEast.X,
		j + 1 < kCellCount ? streetSouth(j + 1) : kTownNorthEast.Y};
}
//! P2, the north-west corner on North Street, and the far distance of profile 1 it is tested with.
inline constexpr SPoint kStreamPointFar = {56000, 26900, 0};

//! The atlas page: 4 x 4 regions of flat colour, region r in column r % 4 and row r / 4 (rows
//! from v = 0). Every vertex of the city scene takes its texture coordinate inside one region.
enum E_ATLAS_REGION
{
	EAR_ASPHALT,
	EAR_WALKWAY,
	EAR_PAVING,
	EAR_ROOF,
	EAR_PLASTER,
	EAR_BRICK,
	EAR_CONCRETE,
	EAR_QUAY_STONE,
	EAR_TREE_CROWNS,
	EAR_LAMP_GLASS,
	EAR_FOUNTAIN_STONE,
	EAR_HELIPAD_PAINT,
	EAR_GRASS,
	EAR_PIER_PLANKS,
	EAR_WINDOW_GLASS,
	EAR_SPARE_GREY,
	EAR_COUNT
};
inline constexpr const char* kAtlasRegionNames[EAR_COUNT] = {"asphalt", "walkway", "paving", "roof", "plaster",
	"brick", "concrete", "quay_stone", "tree_crowns", "lamp_glass", "fountain_stone", "helipad_paint", "grass",
	"pier_planks", "window_glass", "spare_grey"};
//! A region's day colour; tree crowns are transparent outside the round crown.
struct SAtlasColour
{
	std::uint8_t R, G, B;
};
inline constexpr SAtlasColour kAtlasRegionColours[EAR_COUNT] = {{90, 90, 96}, {150, 150, 145}, {190, 175, 150},
	{120, 70, 60}, {215, 200, 170}, {170, 85, 55}, {165, 165, 170}, {140, 135, 125}, {50, 120, 45}, {255, 235, 170},
	{175, 175, 180}, {220, 220, 60}, {80, 140, 60}, {130, 100, 70}, {70, 100, 130}, {128, 128, 128}};
//! The night page: every region at 45 % brightness, the lamp and window glass lit.
inline constexpr int kNightBrightnessPercent = 45;
inline constexpr SAtlasColour kNightLitColour = {255, 220, 140};
inline constexpr const char* kNightAtlasPage = "night0_town.tga";
inline constexpr int kAtlasColumns = 4;
//! A region's texture-coordinate rectangle, and the inner part the scene's vertices use (a margin
//! of 1/64 of the page keeps filtering inside the region's colour).
struct SUvRect
{
	float U0, V0, U1, V1;
};
constexpr SUvRect atlasRegion(int region)
{
	return {float(region % kAtlasColumns) / kAtlasColumns, float(region / kAtlasColumns) / kAtlasColumns,
		float(region % kAtlasColumns + 1) / kAtlasColumns, float(region / kAtlasColumns + 1) / kAtlasColumns};
}
inline constexpr float kAtlasMargin = 1.0f / 64.0f;
//! The floor of block B(i, j) by its use (5.2): offices, car park, heliport; houses, square,
//! police; hospital, market, park.
inline constexpr E_ATLAS_REGION kBlockFloor[3][3] = {
	{EAR_PAVING, EAR_GRASS, EAR_CONCRETE},  // i = 0: B00, B01, B02
	{EAR_ASPHALT, EAR_PAVING, EAR_PAVING},  // i = 1: B10, B11, B12
	{EAR_CONCRETE, EAR_CONCRETE, EAR_GRASS} // i = 2: B20, B21, B22
};

// The static props.
struct SProp
{
	const char* Name; // "NN" of the node names
	SPoint Centre;
};
inline constexpr std::int32_t kFountainRadius = 300;
inline constexpr std::int32_t kFountainHeight = 150;
inline constexpr int kFountainSides = 16;
inline constexpr SProp kBenches[] = {{"01", {62200, 19300, 0}}, {"02", {64600, 19300, 0}}};
inline constexpr SPoint kBenchSize = {200, 60, 50};
inline constexpr SProp kLamps[] = {
	{"01", {61800, 17700, 0}}, {"02", {65000, 17700, 0}}, {"03", {61800, 20900, 0}}, {"04", {65000, 20900, 0}}};
inline constexpr SPoint kLampPostSize = {20, 20, 500};
inline constexpr std::int32_t kLampLightZ = 480;
//! The light's head: a box this wide round the post, this high round kLampLightZ.
inline constexpr std::int32_t kLampHeadWidth = 80;
inline constexpr std::int32_t kLampHeadHeight = 40;
struct SCoverWall
{
	const char* Name;
	SRect Footprint;
};
inline constexpr SCoverWall kCoverWalls[] = {
	{"01", {62600, 18300, 63000, 18400}}, {"02", {63800, 20200, 64200, 20300}}};
inline constexpr std::int32_t kCoverWallHeight = 120;
inline constexpr SProp kTrees[] = {{"01", {67200, 23000, 0}}, {"02", {67200, 26000, 0}}, {"03", {70000, 23000, 0}},
	{"04", {70000, 26000, 0}}, {"05", {68600, 25800, 0}}, {"06", {69800, 24500, 0}}};
inline constexpr std::int32_t kTreeWidth = 400;
inline constexpr std::int32_t kTreeHeight = 700;
//! The trunk's collision quad, this wide on the ground.
inline constexpr std::int32_t kTrunkWidth = 60;
//! The park ramp: from z 0 at its west edge to kJumpTop at its east edge.
inline constexpr SRect kJump = {68000, 23800, 69200, 24400};
inline constexpr std::int32_t kJumpTop = 200;

// The effect containers of the game's collada factories and the collectibles' glow effects.
inline constexpr const char* kAlphaTestFile = "AlphaTest.bdae";
inline constexpr const char* kCarEnvMapFile = "car_env_mat_iphone3g.bdae";
inline constexpr const char* kEnvSphereFile = "env_sphere.tga";
inline constexpr const char* kGlowCollectibleFile = "sfx_glow_collectible.bdae";
inline constexpr const char* kGlowBadgeFile = "sfx_glow_badge.bdae";
inline constexpr const char* kGlowCollectibleTexture = "glow_collectible.tga";
inline constexpr const char* kGlowBadgeTexture = "glow_badge.tga";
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
//! A new game's clock starts at noon, and the day runs from 03:00: the clips' lengths share the
//! day out, dawn first. Noon lies in the day phase, whose lighting intensity is 1.0, for three
//! hours of game time (90 s of play at the clock's 120 times).
inline constexpr std::int32_t kStartHour = 12;
inline constexpr std::int32_t kDawnStartHour = 3;
inline constexpr float kStartLightIntensity = 1.0f;

// The factions: 0 the player, 1 civilians, 2 the police, 3 the gang; the gang is at odds with the
// player and with the police, every other pair neutral (1 on the diagonal, as the file keeps it).
inline constexpr const char* kFactionsFile = "Factions.array";
inline constexpr int kFactionPlayer = 0;
inline constexpr int kFactionCivilians = 1;
inline constexpr int kFactionPolice = 2;
inline constexpr int kFactionGang = 3;
inline constexpr std::int32_t kFactionHostile = -1;
// The character animation tables over the 18 clips of "anim_ingame.bdae" (and of
// "anim_alligator.bdae", which holds the same clips in the same order): description i uses
// clip i, so clips and descriptions are numbered alike.
inline constexpr const char* kAnimationDescriptionFile = "anim_ingame.cst.desc.gmap";
inline constexpr const char* kAnimationSetFile = "AnimationSets.gmap";
inline constexpr int kClipIdle = 0;
inline constexpr int kClipWalk = 1;
inline constexpr int kClipRun = 2;
inline constexpr int kClipSprint = 3;
inline constexpr int kClipJump = 4;
inline constexpr int kClipFall = 5;
inline constexpr int kClipLand = 6;
inline constexpr int kClipPunch = 7;
inline constexpr int kClipHit = 8;
inline constexpr int kClipDie = 9;
// The aim group: nine held poses, one per aim direction, the middle one (4) straight ahead.
inline constexpr int kClipAimPistol = 10;
inline constexpr int kAimGroupSize = 9;
inline constexpr int kAimGroupMiddle = 4;
inline constexpr int kClipShootPistol = kClipAimPistol + kAimGroupSize;
inline constexpr int kClipEnterCarLeft = kClipShootPistol + 1;
inline constexpr int kClipExitCarLeft = kClipShootPistol + 2;
inline constexpr int kClipDrive = kClipShootPistol + 3;
inline constexpr int kClipRideBike = kClipShootPistol + 4;
inline constexpr int kClipWave = kClipShootPistol + 5;
inline constexpr int kClipSwim = kClipShootPistol + 6;
inline constexpr int kClipCount = kClipShootPistol + 7;
inline constexpr const char* kClipNames[kClipCount] = {
	"idle", "walk", "run", "sprint", "jump", "fall", "land", "punch", "hit", "die", "aim_pistol", "aim_pistol_1",
	"aim_pistol_2", "aim_pistol_3", "aim_pistol_4", "aim_pistol_5", "aim_pistol_6", "aim_pistol_7", "aim_pistol_8", "shoot_pistol",
	"enter_car_left", "exit_car_left", "drive", "ride_bike", "wave", "swim"};
// Walk: the scripted slot 103 rests on a description of its own behind the clips' (idle, played
// once), so an idling character never counts as playing the slot and the stick still moves him.
inline constexpr int kSlotRestDescription = kClipCount;
// The aim from a two-wheeler's saddle (id 2) sits on the base layer: the aim group's middle pose,
// of kind 4 so that its upper branch blends the group's next two poses in for a target to either
// side; like the group's poses it is a held instant, so a shot may follow at once.
inline constexpr int kRidingAimDescription = kClipCount + 1;
inline constexpr int kRidingAimClip = kClipAimPistol + kAimGroupMiddle;
inline constexpr int kDescriptionCount = kClipCount + 2;
//! Rows of the footstep cue tables in "CharacterSoundFX.gmap" named by the walk and run clips.
inline constexpr int kCueTableWalk = 0;
inline constexpr int kCueTableRun = 1;
//! The animation sets; the indices between the named ones hold sets with no entry.
inline constexpr int kSetPedestrian = 0;
inline constexpr int kSetCop = 1;
inline constexpr int kSetPlayer = 2;
inline constexpr int kSetBareHandsStance = 3;
inline constexpr int kSetBareHandsStandard = 4;
inline constexpr int kSetVehicleDriver = 5;
inline constexpr int kSetCover = 15;
inline constexpr int kSetOverlay = 24;
inline constexpr int kSetCount = 25;
// The level's own files: the city-parts list with its two layer records, the harbour water and the
// ocean. The layer records name the parts' object files; the three other names are empty.
inline constexpr const char* kCityPartsFile = "cityparts.array";
inline constexpr const char* kLayerTownFile = "layer_town.bin";
inline constexpr const char* kLayerHarbourFile = "layer_harbour.bin";
inline constexpr const char* kCityPartNames[2] = {"./layer_town.bin", "./layer_harbour.bin"};
inline constexpr std::int32_t kLayerMasks[2] = {1, 2};
inline constexpr const char* kLayerObjectFiles[2] = {"./objects_town.bin", "./objects_harbour.bin"};
inline constexpr const char* kWaterSceneFile = "rezar_water.bdae";
inline constexpr const char* kWaterEffect = "harbour_water";
//! The harbour surface covers the sea's rectangle at the water line.
inline constexpr SRect kHarbourWater = {51000, 2900, 75800, 10900};
inline constexpr std::uint8_t kWaterColour[4] = {40, 90, 160, 200};
inline constexpr const char* kOceanFile = "ocean.bdae";
inline constexpr const char* kOceanEffect = "ocean_far";
inline constexpr const char* kOceanNearMesh = "ocean-mesh";
inline constexpr const char* kOceanFarMesh = "ocean_lo-mesh";
//! Squares centred on the Town Square.
inline constexpr std::int32_t kOceanNearSize = 40000;
inline constexpr std::int32_t kOceanFarSize = 200000;
inline constexpr std::uint8_t kOceanColour[4] = {40, 90, 160, 255};

// The world objects: the metatype table (256 entries, placeholders where the town has no
// template), the two layers' object files, the highlight models and the props' models. A placed
// object finds its template by the longest template name that starts its own name.
inline constexpr const char* kMetatypesFile = "metatypes.gmap";
inline constexpr int kMetatypeTableSize = 256;
inline constexpr const char* kObjectsTownFile = "objects_town.bin";
inline constexpr const char* kObjectsHarbourFile = "objects_harbour.bin";
inline constexpr std::int32_t kTypeProp = 0;
inline constexpr std::int32_t kTypeProximity = 9;
inline constexpr std::int32_t kTypeServicePoint = 21;
inline constexpr std::int32_t kTypeCover = 26;
inline constexpr std::int32_t kTypePath = 23;
inline constexpr std::int32_t kTypeMetro = 28;
//! Object flag bits of the records: enabled, shown, pooled model.
inline constexpr std::int32_t kFlagEnabled = 0x1;
inline constexpr std::int32_t kFlagShown = 0x2;
inline constexpr std::int32_t kFlagPooled = 0x400;
//! A weapon object with it drops as a pickup from a dying character.
inline constexpr std::int32_t kFlagDropsAsPickup = 0x8;
inline constexpr std::int32_t kNoNavGroup = -1;
inline constexpr std::int32_t kNoNavTriangle = 24573;
struct STemplate
{
	int Index;
	const char* Name;
	std::int32_t Type;
	const char* Model; // "" none
	std::int32_t Flags;
	std::int32_t Preload;
};
inline constexpr STemplate kRentalTemplate = {52, "Rental", kTypeServicePoint, "", kFlagEnabled | kFlagShown, 0};
inline constexpr STemplate kRepairTemplate = {53, "Repair", kTypeServicePoint, "", kFlagEnabled | kFlagShown, 0};
inline constexpr STemplate kShopTemplate = {54, "Shop", kTypeServicePoint, "", kFlagEnabled | kFlagShown, 0};
inline constexpr STemplate kCrateTemplate = {210, "Crate", kTypeProp, "./prop_crate.bdae", kFlagEnabled | kFlagShown, 0};
inline constexpr STemplate kCoverCrateTemplate = {211, "CoverCrate", kTypeCover, "./prop_cover_crate.bdae",
												  kFlagEnabled | kFlagShown, 0};
inline constexpr STemplate kKioskTemplate = {212, "Kiosk", kTypeProximity, "./prop_kiosk.bdae", kFlagEnabled | kFlagPooled, 2};
inline constexpr STemplate kTramTemplate = {156, "Tram", kTypeMetro, "./metro_tram.bdae", kFlagEnabled | kFlagShown, 0};
inline constexpr STemplate kTemplates[] = {kRentalTemplate, kRepairTemplate, kShopTemplate,
										   kCrateTemplate,  kCoverCrateTemplate, kKioskTemplate,
										   kTramTemplate};
//! A placed object of "objects_town.bin": its template, where it stands, its compass heading
//! (degrees, 0 facing south, 90 east), its list kind and flags, and the radius of a point.
struct SPlacedObject
{
	const char* Name;
	const STemplate* Template;
	SPoint Position;
	std::int32_t Heading;
	std::int32_t ListKind;
	std::int32_t Flags;
	std::int32_t Radius;
};
inline constexpr std::int32_t kServiceRadius = 250;
inline constexpr SPlacedObject kShopGuns = {"Shop_Guns", &kShopTemplate, {59200, 15300, 0}, 0, 0,
											kFlagEnabled | kFlagShown, kServiceRadius};
inline constexpr SPlacedObject kRentalQuay = {"Rental_Quay", &kRentalTemplate, {63800, 13100, 0}, 0, 0,
											  kFlagEnabled | kFlagShown, kServiceRadius};
inline constexpr SPlacedObject kCrate01 = {"Crate_01", &kCrateTemplate, {64600, 15200, 0}, 0, 0,
										   kFlagEnabled | kFlagShown, 0};
inline constexpr SPlacedObject kCoverCrate01 = {"CoverCrate_01", &kCoverCrateTemplate, {63000, 15200, 0}, 0, 0,
												kFlagEnabled | kFlagShown, 0};
//! Waits in the always-updated list, model off, until the camera comes within 10,000 units.
inline constexpr SPlacedObject kKiosk01 = {"Kiosk_01", &kKioskTemplate, {56600, 26600, 0}, 0, 1,
										   kFlagEnabled | kFlagPooled, 0};
//! The repair point in the quay car park, beside the shop and the rental point; last in the file so
//! the objects before it keep their indexes.
inline constexpr SPlacedObject kRepairQuay = {"Repair_Quay", &kRepairTemplate, {62800, 12900, 0}, 0, 0,
											  kFlagEnabled | kFlagShown, kServiceRadius};
inline constexpr SPlacedObject kTownObjects[] = {kShopGuns, kRentalQuay, kCrate01, kCoverCrate01, kKiosk01,
												 kRepairQuay};
// The props' models: boxes standing on their origin, unlit in one colour, each with a looping clip.
inline constexpr SPoint kCrateSize = {200, 200, 200};
inline constexpr std::uint8_t kCrateColour[3] = {200, 40, 40};
inline constexpr SPoint kCoverCrateSize = {400, 100, 120};
inline constexpr std::uint8_t kCoverCrateColour[3] = {60, 60, 200};
inline constexpr SPoint kKioskSize = {300, 300, 400};
inline constexpr std::uint8_t kKioskColour[3] = {230, 180, 40};
inline constexpr std::int32_t kPropClipMs = 1000;
// The highlights: a ground ring and an arrow, and the map icon of each (60: none).
inline constexpr const char* kHighlightsFile = "Highlights.array";
inline constexpr const char* kHighlightModels[2] = {"./sfx_highlight_00.bdae", "./sfx_highlight_01.bdae"};
inline constexpr std::int32_t kHighlightIcons[2] = {60, 48};
inline constexpr std::int32_t kRingRadius = 150;
inline constexpr std::int32_t kRingWidth = 20;
inline constexpr std::uint8_t kRingColour[3] = {255, 220, 0};
inline constexpr std::int32_t kArrowHeight = 300;
inline constexpr std::int32_t kArrowSize = 80;
inline constexpr std::uint8_t kArrowColour[3] = {255, 220, 0};

// Pickups and paired triggers (collectibles area): the collectible templates, each a cube standing
// on its origin, unlit in its colour, with its glow dummy 300 units above (so the glow never covers
// the model's centre, kPickupSize / 2 up); the placed pickups; the tram stops' paired triggers; the
// pickup sounds 261-265.
inline constexpr std::int32_t kTypeCollectible = 24;
inline constexpr std::int32_t kTypePairedTrigger = 22;
inline constexpr std::int32_t kPickupSize = 100;
inline constexpr std::int32_t kPickupGlowHeight = 300;
inline constexpr std::int32_t kPickupPreload = 2;
inline constexpr std::int32_t kPickupClipMs = 1000;
//! The money drop's clip, played once before it leaves a money pickup.
inline constexpr std::int32_t kMoneyDropClipMs = 600;
inline constexpr const char* kCollectibleGlowDummy = "collectible_glow_dummy-node";
inline constexpr const char* kBadgeGlowDummy = "badge_glow_dummy-node";
struct SPickupTemplate
{
	STemplate Template;
	std::uint8_t Colour[3];
	const char* GlowDummy;
};
inline constexpr std::int32_t kPickupFlags = kFlagEnabled | kFlagPooled;
inline constexpr SPickupTemplate kPickupTemplates[] = {
	{{23, "Badge", kTypeCollectible, "./pickup_badge.bdae", kPickupFlags, kPickupPreload}, {240, 200, 40}, kBadgeGlowDummy},
	{{28, "Secret", kTypeCollectible, "./pickup_secret.bdae", kPickupFlags, kPickupPreload}, {180, 60, 200},
	 kCollectibleGlowDummy},
	{{32, "Money", kTypeCollectible, "./pickup_money.bdae", kPickupFlags, kPickupPreload}, {40, 200, 40},
	 kCollectibleGlowDummy},
	{{33, "MoneyDrop", kTypeCollectible, "./pickup_money_drop.bdae", kPickupFlags, kPickupPreload}, {40, 200, 40},
	 kCollectibleGlowDummy},
	{{34, "Health", kTypeCollectible, "./pickup_health.bdae", kPickupFlags, kPickupPreload}, {230, 60, 60},
	 kCollectibleGlowDummy},
	{{215, "Armour", kTypeCollectible, "./pickup_armour.bdae", kPickupFlags, kPickupPreload}, {60, 90, 220},
	 kCollectibleGlowDummy},
	{{216, "Reducer", kTypeCollectible, "./pickup_reducer.bdae", kPickupFlags, kPickupPreload}, {245, 245, 245},
	 kCollectibleGlowDummy}};
inline constexpr int kMoneyDropMetatype = 33;
//! A template's kind, value and recharge (ms) for a record made from the template alone (drops).
struct SPickupValues
{
	int Metatype;
	std::int32_t Kind;
	std::int32_t Value;
	std::int32_t RechargeMs;
};
inline constexpr SPickupValues kPickupTemplateValues[] = {{23, 4, 1, 30000},  {28, 3, 1, 30000}, {32, 0, 100, 30000},
														  {33, 0, 100, 30000}, {34, 2, 100, 30000}, {215, 1, 50, 30000},
														  {216, 5, 1, 60000}};
//! A placed pickup: its template, where it lies, its values, and whether it is in the harbour's file.
struct SPlacedPickup
{
	const char* Name;
	int Metatype;
	SPoint Position;
	std::int32_t Kind;
	std::int32_t Value;
	std::int32_t RechargeMs;
	bool Harbour;
};
inline constexpr SPlacedPickup kMoney01 = {"Money_01", 32, {63400, 20500, 0}, 0, 100, 30000, false};
inline constexpr SPlacedPickup kPlacedPickups[] = {
	kMoney01,
	{"Health_01", 34, {58200, 23000, 0}, 2, 100, 30000, false},
	{"Armour_01", 215, {64400, 25200, 0}, 1, 50, 30000, false},
	{"Reducer_01", 216, {64400, 25800, 0}, 5, 1, 60000, false},
	{"Secret_01", 28, {70300, 26200, 0}, 3, 1, 30000, false},
	{"Secret_02", 28, {57000, 11000, 0}, 3, 1, 30000, false},
	{"Badge_01", 23, {63400, 7300, 0}, 4, 1, 30000, true}};
//! The tram stops: own model (not pooled), in the always-updated list so the distance test runs.
inline constexpr STemplate kTramStopTemplate = {214, "Tram_Stop", kTypePairedTrigger, "./marker_stop.bdae",
												kFlagEnabled | kFlagShown, 0};
inline constexpr SPoint kTramStopSize = {200, 60, 250};
inline constexpr std::uint8_t kTramStopColour[3] = {255, 140, 0};
inline constexpr std::int32_t kTramStopRadius = 150;
inline constexpr SPlacedObject kTramStopA01 = {"Tram_Stop_a01", &kTramStopTemplate, {56000, 21400, 0}, 0, 1, kFlagEnabled,
											   kTramStopRadius};
inline constexpr SPlacedObject kTramStopB01 = {"Tram_Stop_b01", &kTramStopTemplate, {71000, 21400, 0}, 0, 1, kFlagEnabled,
											   kTramStopRadius};
//! Money, health and the families, the reducer, armour, weapons: short tones, rising for money.
inline constexpr SSound kPickupSounds[] = {{261, "sfx_0261.wav", 250, ESF_PCM16}, {262, "sfx_0262.wav", 250, ESF_PCM16},
										   {263, "sfx_0263.wav", 300, ESF_PCM16}, {264, "sfx_0264.wav", 250, ESF_PCM16},
										   {265, "sfx_0265.wav", 200, ESF_PCM16}};

// The weapons' effects: the flash quad of hits and muzzles with its 200 ms clip, and the skid
// marks' texture (64 x 8, its alpha falling off from the middle rows).
inline constexpr const char* kMuzzleFlashFile = "sfx_muzzle_flash.bdae";
inline constexpr std::int32_t kMuzzleFlashClipMs = 200;
inline constexpr const char* kTrailTextureFile = "trail.tga";
inline constexpr std::int32_t kTrailTextureSize[2] = {64, 8};

// The lock-on marker: a white box of 40 units under a node whose name holds "mesh", tinted by
// the game through its material's colour, with a 1000 ms clip.
inline constexpr const char* kLockMarkerFile = "sfx_lock.bdae";
inline constexpr const char* kLockMarkerNode = "lock-mesh";
inline constexpr std::int32_t kLockMarkerSize = 40;
inline constexpr std::int32_t kLockMarkerClipMs = 1000;

// The environment zones (object type 29): the harbour in the harbour layer's file, the Town Square
// with its south walkway (so the start lies inside) in the town's. Colours are alpha, red, green,
// blue, the record's order; the zones' ambient loops are sound ids 550-553.
inline constexpr std::int32_t kTypeEnvZone = 29;
struct SZone
{
	const char* Name;
	SPoint Min;
	SPoint Max;
	const char* Light;
	std::int32_t DaySound;
	std::int32_t NightSound;
	std::int32_t Top[4];
	std::int32_t Middle[4];
	std::int32_t Bottom[4];
	int Layer; // 0 "objects_town.bin", 1 "objects_harbour.bin"
};
inline constexpr std::int32_t kHarbourDaySoundId = 550;
inline constexpr std::int32_t kHarbourNightSoundId = 551;
inline constexpr std::int32_t kSquareDaySoundId = 552;
inline constexpr std::int32_t kSquareNightSoundId = 553;
inline constexpr std::uint32_t kZoneSoundMs = 2000;
inline constexpr SSound kZoneSounds[] = {
	{kHarbourDaySoundId, "amb_harbour_day.wav", kZoneSoundMs, ESF_PCM16},
	{kHarbourNightSoundId, "amb_harbour_night.wav", kZoneSoundMs, ESF_PCM16},
	{kSquareDaySoundId, "amb_square_day.wav", kZoneSoundMs, ESF_PCM16},
	{kSquareNightSoundId, "amb_square_night.wav", kZoneSoundMs, ESF_PCM16},
};
inline constexpr SZone kZoneHarbour = {"Zone_Harbour", {51000, 2900, -400}, {75800, 12100, 2000}, "harbour",
									   kHarbourDaySoundId, kHarbourNightSoundId, {255, 40, 90, 200},
									   {255, 255, 255, 255}, {255, 200, 218, 240}, 1};
inline constexpr SZone kZoneSquare = {"Zone_Square", {61400, 17100, -100}, {65400, 21300, 2000}, "square",
									  kSquareDaySoundId, kSquareNightSoundId, {255, 255, 255, 255},
									  {255, 255, 255, 255}, {255, 255, 236, 200}, 0};
inline constexpr SZone kZones[] = {kZoneSquare, kZoneHarbour};
//! The screen tint of the zone round the player's start: white at the band's top and middle, a warm
//! sunlit amber at the screen's bottom (the harbour's is a cool sea light), so the ground near the
//! player reads as the light of the place.
inline constexpr const std::int32_t (&kStartZoneTintTop)[4] = kZoneSquare.Top;
inline constexpr const std::int32_t (&kStartZoneTintMiddle)[4] = kZoneSquare.Middle;
inline constexpr const std::int32_t (&kStartZoneTintBottom)[4] = kZoneSquare.Bottom;
static_assert(kStartZoneTintTop[1] == 255 && kStartZoneTintTop[2] == 255 && kStartZoneTintTop[3] == 255 &&
				  kStartZoneTintMiddle[1] == 255 && kStartZoneTintMiddle[2] == 255 && kStartZoneTintMiddle[3] == 255 &&
				  kStartZoneTintBottom[1] == 255 && kStartZoneTintBottom[2] < 255 &&
				  kStartZoneTintBottom[3] < kStartZoneTintBottom[2] && kStartZoneTintBottom[3] >= 160,
			  "the start zone's tint is white over a soft warm light");
// The characters: skinned box figures on one skeleton (five containers, each model a geometry
// "char_..." with its own texture), the two animation databases holding the same skeleton and
// clips, the character templates of the metatype table and the placed characters.
inline constexpr const char* kAnimationDatabaseFiles[2] = {"anim_ingame.bdae", "anim_alligator.bdae"};
inline constexpr const char* kFireFile = "p_fire_00.bdae";
inline constexpr std::int32_t kFigureHeight = 180;
//! The chest the camera looks at and the tests probe: the shirt covers it all round.
inline constexpr std::int32_t kChestHeight = 120;
//! What the right arm does in a clip; the left hangs at the side throughout.
enum E_CLIP_ARM
{
	ECA_DOWN,
	ECA_FORWARD,
	ECA_THRUST,
	ECA_RAISED
};
//! A clip's length, how far its root moves forward, its legs' swing either side in degrees, the
//! right arm's pose and whether it sits (the hips on the model's origin, the knees bent); the clips
//! follow one another on the time line in kClipNames order.
struct SClipMotion
{
	std::int32_t Ms;
	std::int32_t Travel;
	std::int32_t LegSwing;
	E_CLIP_ARM RightArm;
	bool Seated = false;
};
inline constexpr SClipMotion kClipMotions[kClipCount] = {
	{2000, 0, 0, ECA_DOWN},     // idle
	{1000, 150, 25, ECA_DOWN},  // walk
	{700, 350, 40, ECA_DOWN},   // run
	{600, 400, 50, ECA_DOWN},   // sprint
	{800, 0, 30, ECA_DOWN},     // jump
	{1000, 0, 10, ECA_DOWN},    // fall
	{400, 0, 0, ECA_DOWN},      // land
	{300, 0, 0, ECA_THRUST},    // punch: the right arm thrust forward
	{500, 0, 0, ECA_DOWN},      // hit
	{1200, 0, 0, ECA_DOWN},     // die
	// The aim poses are held instants, one millisecond long: the aim blend may leave the upper
	// leaf unplayed at its start, which is then already its end, so the layer reports the pose
	// done and the shot may follow. Raised where the direction points up, lowered where down.
	{1, 0, 0, ECA_DOWN},       // aim_pistol
	{1, 0, 0, ECA_FORWARD},    // aim_pistol_1
	{1, 0, 0, ECA_DOWN},       // aim_pistol_2
	{1, 0, 0, ECA_RAISED},     // aim_pistol_3
	{1, 0, 0, ECA_FORWARD},    // aim_pistol_4: the right hand along the facing
	{1, 0, 0, ECA_DOWN},       // aim_pistol_5
	{1, 0, 0, ECA_RAISED},     // aim_pistol_6
	{1, 0, 0, ECA_RAISED},     // aim_pistol_7
	{1, 0, 0, ECA_FORWARD},    // aim_pistol_8
	{300, 0, 0, ECA_FORWARD},   // shoot_pistol
	{1500, 0, 0, ECA_DOWN},     // enter_car_left
	{1500, 0, 0, ECA_DOWN},     // exit_car_left
	{1000, 0, 0, ECA_DOWN, true}, // drive: seated, the hips on the seat dummy
	{1000, 0, 0, ECA_DOWN, true}, // ride_bike
	{1500, 0, 0, ECA_RAISED},   // wave
	{1200, 0, 20, ECA_DOWN},    // swim
};
//! A figure's texture: four flat stripes, the shirt's covering the chest and both arms.
struct SFigureColours
{
	SColour Shirt, Trousers, Skin, Shoes;
};
inline constexpr SColour kPedestrianShirt = {230, 200, 20};
inline constexpr SColour kPlayerShirt = {20, 150, 230};
inline constexpr SColour kCopShirt = {30, 50, 140};
inline constexpr SColour kRosaShirt = {200, 60, 120};
inline constexpr SColour kClerkShirt = {235, 235, 235};
inline constexpr SColour kTrousersColour = {50, 50, 70};
inline constexpr SColour kSkinColour = {225, 180, 140};
inline constexpr SColour kShoesColour = {40, 30, 20};
struct SFigureModel
{
	const char* Geometry; // the model's name, which the model cache matches in a template's file name
	const char* Texture;
	SColour Shirt;
};
struct SFigureContainer
{
	const char* File;
	SFigureModel Models[2];
	int ModelCount;
};
inline constexpr int kFigureContainerCount = 5;
//! The player's container first, then the model cache's four in its order.
inline constexpr SFigureContainer kFigureContainers[kFigureContainerCount] = {
	{"char_main_velko.bdae", {{"char_velko", "char_velko.tga", kPlayerShirt}, {}}, 1},
	{"char_pedestrians_female.bdae", {{"char_ped_f01", "char_ped_f01.tga", kPedestrianShirt}, {}}, 1},
	{"char_pedestrians_male.bdae",
		{{"char_ped_m01", "char_ped_m01.tga", kPedestrianShirt}, {"char_cop", "char_cop.tga", kCopShirt}}, 2},
	{"char_cutscenes_female.bdae", {{"char_rosa", "char_rosa.tga", kRosaShirt}, {}}, 1},
	{"char_cutscenes_male.bdae", {{"char_clerk", "char_clerk.tga", kClerkShirt}, {}}, 1},
};
//! The model cache's instances at start: 6 + 8 + 3 + 3.
inline constexpr int kCachedInstances = 20;

inline constexpr std::int32_t kTypeCharacter = 8;
inline constexpr std::int32_t kTypePlacedObject = 14;
//! Behaviours by their index in the behaviour table.
inline constexpr std::int32_t kBehaviourPlayer = 0;
inline constexpr std::int32_t kBehaviourPedestrian = 1;
inline constexpr std::int32_t kBehaviourCivilian = 4;
inline constexpr std::int32_t kBehaviourCop = 2;
inline constexpr std::int32_t kBehaviourGiver = 3;
inline constexpr std::int32_t kBehaviourAlarmed = 5;
inline constexpr std::int32_t kBehaviourChase = 6;
inline constexpr std::int32_t kBehaviourAggressiveNoPath = 7;
inline constexpr std::int32_t kBehaviourDie = 8;
inline constexpr std::int32_t kBehaviourShutdown = 9;
inline constexpr std::int32_t kBehaviourStand = 10; // the firing range's target: no transition, no script
//! The behaviour table's names in file order.
inline constexpr const char* kBehaviourNames[] = {"Player", "Pedestrian", "Cop", "Giver", "Civilian", "Alarmed", "Chase",
	"Agressive_noPath", "Die", "Shutdown", "Stand",
	"RaceDriver", // race: the opponents' drivers (kBehaviourRaceDriver)
	"WalkingOff", "RunningOff", "HardLanding", "FatalLanding", // the player's jumps and landings
	"Traffic", "TrafficDrive", "TrafficArrived"}; // a pedestrian at the wheel follows the road's lanes
//! The player's states for stepping off a ledge and landing hard or fatally: each plays its clip as
//! the player's behaviour enters it, while the property that picks it holds.
inline constexpr std::int32_t kBehaviourWalkingOff = 12;
inline constexpr std::int32_t kBehaviourRunningOff = 13;
inline constexpr std::int32_t kBehaviourHardLanding = 14;
inline constexpr std::int32_t kBehaviourFatalLanding = 15;
//! A pedestrian driving a car (property 46) drives along the navigation mesh's lanes: "Traffic"
//! holds while he drives, and below it "TrafficArrived" while he is within the arrival radius of
//! his waypoint (property 81), else "TrafficDrive". The arrived state drops the waypoint and then
//! runs its parent's routine, which takes the next one and steers to it, so the route advances by
//! exactly one waypoint a frame while the waypoint is reached.
inline constexpr std::int32_t kBehaviourTraffic = 16;
inline constexpr std::int32_t kBehaviourTrafficDrive = 17;
inline constexpr std::int32_t kBehaviourTrafficArrived = 18;
inline constexpr std::int32_t kPropertyDriving = 46;
inline constexpr std::int32_t kPropertyArrived = 81;
//! Walking (164) or running (123) off the ground; landed hard (vertical state 4) or fatally (5).
inline constexpr std::int32_t kPropertyWalkingOff = 152;
inline constexpr std::int32_t kPropertyRunningOff = 153;
inline constexpr std::int32_t kPropertyHardLanding = 156;
inline constexpr std::int32_t kPropertyFatalLanding = 157;
inline constexpr const char* kBehaviorsFile = "Behaviors_pyarray.bin";
//! The character properties the behaviours' transitions test: provoked, and the wanted level above 0.
inline constexpr std::int32_t kPropertyProvoked = 3;
inline constexpr std::int32_t kPropertyWanted = 65;
//! The AI scripts the behaviours update with: 0 stays empty, 2 walks to the destination.
inline constexpr std::int32_t kAiScriptPedestrian = 0;
inline constexpr std::int32_t kAiScriptCop = 2;
// scripted drivers (G44): the routines the race driver, the chasers, the player and the fall run.
inline constexpr std::int32_t kAiScriptDrivePath = 1;
inline constexpr std::int32_t kAiScriptChasePlayer = 3;
inline constexpr std::int32_t kAiScriptPlayer = 4;
inline constexpr std::int32_t kAiScriptFall = 5;
//! The jumps (92 walking, 93 running) and the landings (95 hard, 94 fatal).
inline constexpr std::int32_t kAiScriptWalkingJump = 6;
inline constexpr std::int32_t kAiScriptRunningJump = 7;
inline constexpr std::int32_t kAiScriptHardLanding = 8;
inline constexpr std::int32_t kAiScriptFatalLanding = 9;
//! The traffic driver's routines: the next lane waypoint and the steer to it; dropping the
//! reached waypoint.
inline constexpr std::int32_t kAiScriptDriveLanes = 10;
inline constexpr std::int32_t kAiScriptDropWaypoint = 11;
//! Rows of kCharacterSoundRows.
inline constexpr std::int32_t kSoundRowPlayer = 0;
inline constexpr std::int32_t kSoundRowPedMale = 1;
inline constexpr std::int32_t kSoundRowPedFemale = 2;
inline constexpr std::int32_t kCharacterHealth = 100;
//! Inventory index 1: bare hands.
inline constexpr std::int32_t kBareHands = 1;
//! A character template: its metatype index and name, its model file (served by the model cache
//! when the cache holds the model its name contains) and what its record gives the character.
struct SCharacterTemplate
{
	int Index;
	const char* Name;
	const char* Model;
	std::int32_t AnimationSet;
	std::int32_t Behaviour;
	std::int32_t Faction;
	std::int32_t SoundRow;
};
inline constexpr const char* kPedMaleModel = "./char_ped_m01.bdae";
inline constexpr const char* kPedFemaleModel = "./char_ped_f01.bdae";
inline constexpr const char* kPlayerModel = "./char_main_velko.bdae";
inline constexpr SCharacterTemplate kPedMTemplate = {2, "PedM", kPedMaleModel, kSetPedestrian, kBehaviourPedestrian,
	kFactionCivilians, kSoundRowPedMale};
inline constexpr SCharacterTemplate kRosaTemplate = {25, "Rosa", "./char_rosa.bdae", kSetPedestrian, kBehaviourCivilian,
	kFactionCivilians, kSoundRowPedFemale};
inline constexpr SCharacterTemplate kCharacterTemplates[] = {
	kPedMTemplate,
	{4, "Velko", kPlayerModel, kSetPlayer, kBehaviourPlayer, kFactionPlayer, kSoundRowPlayer},
	kRosaTemplate,
	{118, "VelkoPrison", kPlayerModel, kSetPlayer, kBehaviourPlayer, kFactionPlayer, kSoundRowPlayer},
	{172, "PedM", kPedMaleModel, kSetPedestrian, kBehaviourPedestrian, kFactionCivilians, kSoundRowPedMale},
};
//! The pedestrians the spawner picks from: "PedM" at the odd indices, "PedF" at the even ones.
inline constexpr int kPedestrianIndices[] = {101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 152, 153, 165, 166,
	233, 234, 235, 236, 252};
//! A character's home marker: a placed object of no model.
inline constexpr int kHomeIndex = 154;
inline constexpr const char* kHomeName = "Home";
//! A placed character of "objects_town.bin"; enabled and shown.
struct SPlacedCharacter
{
	const char* Name;
	const SCharacterTemplate* Template;
	SPoint Position;
	std::int32_t Heading;
};
inline constexpr SPlacedCharacter kRosa01 = {"Rosa_01", &kRosaTemplate, {62600, 20300, 0}, 90};
//! Faces north; its way to kPedM01Destination crosses CoverCrate_01.
inline constexpr SPlacedCharacter kPedM01 = {"PedM_01", &kPedMTemplate, {63000, 14600, 0}, 180};
inline constexpr SPoint kPedM01Destination = {63000, 15800, 0};
inline constexpr SPlacedCharacter kTownCharacters[] = {kRosa01, kPedM01};

// The characters of the react run: three pedestrians on the square's west side, within 320 of each
// other, a thug and a cop on Station Avenue's west walkway; their templates and the cop's senses.
inline constexpr std::int32_t kSoundRowCop = 3;
inline constexpr SCharacterTemplate kPedFTemplate = {102, "PedF", kPedFemaleModel, kSetPedestrian, kBehaviourPedestrian,
	kFactionCivilians, kSoundRowPedFemale};
inline constexpr SCharacterTemplate kCopTemplate = {60, "Cop", "./char_cop.bdae", kSetCop, kBehaviourCop, kFactionPolice,
	kSoundRowCop};
//! The thug walks the town as a pedestrian would, but is of the gang.
inline constexpr SCharacterTemplate kThugTemplate = {213, "Thug", kPedMaleModel, kSetPedestrian, kBehaviourPedestrian,
	kFactionGang, kSoundRowPedMale};
//! Metatypes of their own beside kCharacterTemplates.
inline constexpr SCharacterTemplate kReactTemplates[] = {kCopTemplate, kThugTemplate};
//! The spawner's pooled officers (90, 91, 190): templates as the cop's, never placed.
inline constexpr SCharacterTemplate kOfficerTemplates[] = {
	{90, "Officer", "./char_cop.bdae", kSetCop, kBehaviourCop, kFactionPolice, kSoundRowCop},
	{91, "OfficerSergeant", "./char_cop.bdae", kSetCop, kBehaviourCop, kFactionPolice, kSoundRowCop},
	{190, "OfficerArmoured", "./char_cop.bdae", kSetCop, kBehaviourCop, kFactionPolice, kSoundRowCop}};
//! What a template sees and hears, where it differs from a record's defaults.
struct SCharacterSenses
{
	int Index;
	float ViewDistance;
	float ViewHalfAngle;
	float NearRadius;
};
inline constexpr SCharacterSenses kCharacterSenses[] = {{kCopTemplate.Index, 3000.0f, 60.0f, 300.0f}};
//! The senses of a template index, or null for the record's defaults.
constexpr const SCharacterSenses* sensesOf(int index)
{
	for (const SCharacterSenses& s : kCharacterSenses)
		if (s.Index == index)
			return &s;
	return nullptr;
}
inline constexpr SPlacedCharacter kPedM02 = {"PedM_02", &kPedMTemplate, {62000, 18600, 0}, 0};
inline constexpr SPlacedCharacter kPedF01 = {"PedF_01", &kPedFTemplate, {62200, 18700, 0}, 0};
inline constexpr SPlacedCharacter kPedM03 = {"PedM_03", &kPedMTemplate, {62100, 18900, 0}, 0};
inline constexpr SPlacedCharacter kThug01 = {"Thug_01", &kThugTemplate, {64800, 20800, 0}, 0};
//! Thug_01 carries the pistol (inventory index 3), which drops as a pickup when he dies.
inline constexpr std::int32_t kThug01Weapon = 3;
inline constexpr SPlacedCharacter kCop01 = {"Cop_01", &kCopTemplate, {65500, 18500, 0}, 0};
inline constexpr SPlacedCharacter kReactCharacters[] = {kPedM02, kPedF01, kPedM03, kThug01, kCop01};
//! The alert's reach, which the three pedestrians stay within while they wander for a second.
inline constexpr int kAlertRadius = 1000;

// The tram: one track "Path_Tram" along Tram Street's eastbound lane, run at 20 km/h with stations
// at both ends, and the train's model, a box as long as its track's direction (its y) and its
// looping sound.
inline constexpr const char* kMetroPathFile = "MetroPath.pyarray";
inline constexpr const char* kTramPathName = "Path_Tram";
inline constexpr SPoint kTramTrack[2] = {{56000, 21700, 0}, {71000, 21700, 0}};
inline constexpr std::int32_t kTramSpeedKmh = 20;
inline constexpr std::int32_t kTramStations[2] = {0, 1};
inline constexpr SPoint kTramSize = {250, 1500, 300};
inline constexpr std::uint8_t kTramColour[3] = {240, 220, 30};
inline constexpr SSound kTramSounds[] = {{124, "sfx_0124.wav", 1000, ESF_PCM16}};
inline constexpr std::uint32_t kTramSoundHz = 55;
// The HUD's touch rectangles in the 480 x 320 design space, (left, top)-(right, bottom), as the
// widget stand-ins take them and the HUD sheet keeps them. On the default 320 x 480 screen
// (orientation 3) design point (X, Y) is touch-script point (320 - Y, X).
struct SHudRect
{
	std::int32_t left, top, right, bottom;
};
inline constexpr SHudRect kHudJoystickBase = {16, 208, 112, 304};
inline constexpr std::int32_t kHudJoystickRadius = 50;
inline constexpr SHudRect kHudJoystickTouch = {-6, 186, 134, 326};
inline constexpr SHudRect kHudFireButton = {400, 240, 464, 304};
inline constexpr SHudRect kHudAccelerateC = {408, 160, 472, 224};
inline constexpr SHudRect kHudFootButton2 = {328, 240, 392, 304};
inline constexpr SHudRect kHudButton3 = {328, 168, 392, 232};
inline constexpr SHudRect kHudButton14 = {256, 240, 320, 304};
inline constexpr SHudRect kHudButton15 = {184, 256, 240, 304};
inline constexpr SHudRect kHudWeaponSelector = {376, 32, 472, 88};
inline constexpr SHudRect kHudButton16 = {200, 8, 264, 40};
inline constexpr SHudRect kHudRadioToggle = {104, 8, 168, 40};
inline constexpr SHudRect kHudMinimap = {8, 8, 88, 88};
inline constexpr SHudRect kHudBrakeC = {8, 112, 72, 176};
inline constexpr SHudRect kHudFireC = {408, 96, 472, 152};
inline constexpr SHudRect kHudButtonC2 = {296, 8, 360, 40};
inline constexpr SHudRect kHudAimButton12 = {200, 48, 264, 96};
inline constexpr SHudRect kHudAimFireButton = {256, 168, 320, 232};
inline constexpr SHudRect kHudSideMissionToggle = {206, 56, 254, 104};
// The pedal sets A and B, the sliders and the wheel share the band the fixed places leave free.
inline constexpr SHudRect kHudRadio = {168, 8, 200, 40};
inline constexpr SHudRect kHudFireAB = {344, 104, 400, 130};
inline constexpr SHudRect kHudButtonA2B2 = {344, 132, 400, 160};
inline constexpr SHudRect kHudAccelerateA = {296, 104, 340, 160};
inline constexpr SHudRect kHudBrakeA = {88, 104, 140, 160};
inline constexpr SHudRect kHudVerticalSlider = {296, 104, 340, 160};
inline constexpr SHudRect kHudHorizontalSlider = {144, 104, 222, 160};
inline constexpr SHudRect kHudSteeringWheel = {144, 104, 222, 160};

// The crime table: per crime kind the points a crime adds at wanted level 0 to 4 (100 a level).
// Kinds 3 and 6 are raised by nothing and add none.
inline constexpr const char* kMayhemFile = "Mayhem.gmap";
inline constexpr int kCrimeKinds = 10;
inline constexpr int kCrimeLevels = 5;
inline constexpr std::int32_t kCrimePoints[kCrimeKinds][kCrimeLevels] = {
	{20, 15, 10, 5, 0},        // aiming at the police
	{40, 30, 20, 10, 10},      // a vehicle destroyed
	{100, 80, 60, 50, 40},     // a police vehicle destroyed
	{0, 0, 0, 0, 0},           // raised by nothing
	{50, 40, 30, 20, 10},      // the police hurt
	{30, 25, 20, 15, 10},      // a police vehicle rammed
	{0, 0, 0, 0, 0},           // raised by nothing
	{100, 80, 60, 50, 40},     // a police driver pulled out
	{60, 50, 40, 30, 20},      // a civilian killed
	{100, 100, 100, 100, 100}, // a police officer killed
};

// Spawning (the spawn area): the level's spawn points (type 12) and groups (type 13), named after the
// template they spawn, so points and groups of a kind share that template's metatype list and kind.
// The pedestrian group takes its places from the navigation mesh's walkways in the whole town; the car
// group from the avenues' lanes (it spawns once cars are built).
inline constexpr std::int32_t kTypeSpawnPoint = 12;
inline constexpr std::int32_t kTypeSpawnGroup = 13;
inline constexpr std::int32_t kSpawnKindPedestrian = 8;
inline constexpr std::int32_t kSpawnKindCar = 3;
inline constexpr int kCarSedanIndex = 20;
struct SSpawnPoint
{
	const char* Name;
	SPoint Position;
	std::int32_t Heading;
	std::int32_t Kind;
};
inline constexpr SSpawnPoint kSpawnPoints[] = {
	{"PedM_Spawn_01", {60300, 14100, 0}, 0, kSpawnKindPedestrian},
	{"PedM_Spawn_02", {66500, 24500, 0}, 0, kSpawnKindPedestrian},
	{"PedM_Spawn_03", {63400, 22400, 0}, 0, kSpawnKindPedestrian},
	{"PedM_Spawn_04", {57600, 16200, 0}, 0, kSpawnKindPedestrian},
	{"CarSedan_Spawn_01", {55800, 19300, 0}, 180, kSpawnKindCar}, // A0 northbound
	{"CarSedan_Spawn_02", {71000, 19300, 0}, 0, kSpawnKindCar},   // A3 southbound
};
struct SSpawnGroup
{
	const char* Name;
	std::int32_t Kind;
	SPoint Lower;
	SPoint Upper;
	std::int32_t DayCap;
	std::int32_t NightCap;
};
//! The whole town, walkways at every height the terrace reaches.
inline constexpr SSpawnGroup kPedMGroup01 = {"PedM_Group_01", kSpawnKindPedestrian, {55000, 10900, -500},
	{71800, 27700, 3000}, 6, 3};
//! The four avenues between Quay Street and North Street.
inline constexpr SSpawnGroup kCarSedanGroup01 = {"CarSedan_Group_01", kSpawnKindCar, {55000, 12100, -500},
	{71800, 26500, 3000}, -1, -1};
inline constexpr SSpawnGroup kSpawnGroups[] = {kPedMGroup01, kCarSedanGroup01};
// The placed cameras (object type 10): the fountain's view of the town, the level's start view and
// the main menu's camera. The record's bool and floats are unused and 0.
inline constexpr std::int32_t kTypeCamera = 10;
struct SPlacedCamera
{
	const char* Name;
	SPoint Position;
	SPoint LookAt;
};
inline constexpr SPlacedCamera kCamFountain = {"Cam_Fountain", {61000, 16500, 900}, {63400, 19300, 100}};
//! The first mission's opening shot from (65200, 16400, 300), south-east of the van, on the contact
//! by it (Contact_01 at (64700, 17200, 0), heading 270). The cut-scene hands the camera its target,
//! which attaches it: the record's position and look-at are then offsets in the contact's frame,
//! where heading 270 turns (x, y) into (-y, x). So the record holds (-800, -500, 300), the world's
//! (500, -800, 300) from the contact, and looks at his chest.
inline constexpr SPoint kCamIntroView = {65200, 16400, 300};
inline constexpr SPlacedCamera kCamIntro = {"Cam_Intro", {-800, -500, 300}, {0, 0, kChestHeight}};
inline constexpr SPlacedCamera kTownCameras[] = {kCamFountain, kCamIntro};

// The player (the player's area): "Velko_00" of object type 11 at P1 facing west along the
// walkway, over the template "Velko" (index 4); and the respawn point "Hospital_00" of metatype
// 183, a placed object of no model 1000 units behind him whose flags (neither enabled nor
// shown) keep it in the inactive list, where the respawn looks.
inline constexpr std::int32_t kTypePlayer = 11;
inline constexpr const char* kPlayerObjectName = "Velko_00";
inline constexpr std::int32_t kPlayerHeading = 270;
inline constexpr std::int32_t kPlayerSpawnValue = 0;
inline constexpr float kPlayerRangeFactor = 1.0f;
inline constexpr std::int32_t kPlayerStance = 0;
inline constexpr int kHospitalIndex = 183;
inline constexpr const char* kHospitalTemplateName = "Hospital";
inline constexpr const char* kHospitalObjectName = "Hospital_00";
inline constexpr SPoint kHospitalPosition = {65400, 17200, 0};
inline constexpr std::int32_t kHospitalHeading = 270;
inline constexpr std::int32_t kHospitalFlags = 0;

// The weapons (weapons area): the fifteen weapon templates (object type 7) at the weapon manager's
// metatype of each inventory index, the three projectile templates, the gun models (a box whose
// barrel runs along +x, the muzzle's "flash_dummy_gun-node" at its end, the launcher's
// "rocket_dummy_gun-node" there too), the weapon pickups and the firing range's target, the
// explosion models (a block in the fire's colour) and the weapon and projectile sounds.
inline constexpr std::int32_t kTypeWeapon = 7;
inline constexpr std::int32_t kTypeRocket = 18;
inline constexpr std::int32_t kTypeGrenade = 19;
inline constexpr std::int32_t kTypeMolotov = 20;
inline constexpr const char* kGunPistolModel = "./gun_pistol.bdae";
inline constexpr const char* kGunBatModel = "./gun_bat.bdae";
inline constexpr const char* kGunGrenadeModel = "./gun_grenade.bdae";
inline constexpr const char* kGunRpgModel = "./gun_rpg.bdae";
inline constexpr const char* kGunNode = "gun-node";
inline constexpr const char* kFlashDummyNode = "flash_dummy_gun-node";
inline constexpr const char* kRocketDummyNode = "rocket_dummy_gun-node";
inline constexpr std::int32_t kGunClipMs = 1000;
//! A gun model: the box from Grip behind the origin to Length ahead of it along +x, its width
//! and height, and its colour; the dummies sit at the barrel's end.
struct SGunModel
{
	const char* File;
	std::int32_t Length;
	std::int32_t Grip;
	std::int32_t Width;
	std::int32_t Height;
	std::uint8_t Colour[3];
	bool RocketDummy;
};
inline constexpr SGunModel kGunModels[] = {
	{kGunPistolModel, 30, 6, 6, 12, {40, 40, 48}, false},
	{kGunBatModel, 80, 10, 8, 8, {150, 100, 50}, false},
	{kGunGrenadeModel, 8, 8, 16, 16, {60, 90, 40}, false},
	{kGunRpgModel, 70, 40, 14, 14, {70, 80, 60}, true}};
//! A weapon template's record values (the twenty fields of a type-7 record, the reserved bool
//! false and the unread seventh 0).
struct SWeaponTemplate
{
	int Index;
	const char* Name;
	const char* Model;
	std::int32_t Type;
	std::int32_t AmmoType;
	std::int32_t AttackAngle;
	std::int32_t ClipSize;
	std::int32_t SpreadAngle;
	std::int32_t Damage;
	std::int32_t ProjectileLifetime;
	const char* MuzzleFlash;
	bool FixedRate;
	bool Dual;
	bool TwoHanded;
	std::int32_t Pellets;
	std::int32_t Range;
	std::int32_t FireRate;
	std::int32_t ThrowInterval;
	std::int32_t StandardSet;
	std::int32_t StanceSet;
	std::int32_t CoverSet;
};
//! The firearms' animation set: the aim (1, 2) and shot (121, 127) ids on the pistol's clips.
inline constexpr int kSetGunStandard = 6;
inline constexpr const char* kWeaponFlash = "./sfx_muzzle_flash.bdae";
inline constexpr SWeaponTemplate kWeaponTemplates[] = {
	{93, "Weapon_Fists", "", 1, -1, 45, 1, 0, 10, 0, "", false, false, false, 1, 300, 2, 0, kSetBareHandsStandard,
	 kSetBareHandsStance, kSetCover},
	{10, "Weapon_Bat", kGunBatModel, 2, -1, 60, 1, 0, 20, 0, "", false, false, true, 1, 350, 2, 0, kSetBareHandsStandard,
	 kSetBareHandsStance, kSetCover},
	{12, "Weapon_Pistol", kGunPistolModel, 3, 0, 0, 12, 0, 25, 0, kWeaponFlash, false, false, false, 1, 2500, 4, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{117, "Weapon_VehicleGun", kGunPistolModel, 4, -1, 0, 100, 4, 20, 0, "", true, false, false, 1, 3000, 8, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{76, "Weapon_DualPistols", kGunPistolModel, 5, 0, 0, 24, 4, 25, 0, kWeaponFlash, false, true, false, 1, 2500, 6, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{194, "Weapon_Shotgun", kGunPistolModel, 6, 3, 0, 6, 20, 80, 0, kWeaponFlash, false, false, true, 8, 1200, 1, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{245, "Weapon_Uzi", kGunPistolModel, 7, 4, 0, 30, 8, 15, 0, kWeaponFlash, false, false, false, 1, 2000, 10, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{77, "Weapon_DualUzis", kGunPistolModel, 8, 4, 0, 60, 10, 15, 0, kWeaponFlash, false, true, false, 1, 2000, 10, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{0, "Weapon_Rifle", kGunPistolModel, 9, 1, 0, 30, 4, 30, 0, kWeaponFlash, false, false, true, 1, 4000, 8, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{94, "Weapon_Flamethrower", kGunPistolModel, 10, 2, 20, 100, 0, 40, 0, "", true, false, true, 1, 600, 10, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{176, "Weapon_Launcher", kGunRpgModel, 11, 5, 0, 1, 0, 0, 5000, "", false, false, true, 1, 6000, 1, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{124, "Weapon_Grenade", kGunGrenadeModel, 12, 6, 0, 1, 0, 0, 3000, "", false, false, false, 1, 1200, 1, 1000,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{159, "Weapon_Molotov", kGunGrenadeModel, 13, 7, 0, 1, 0, 0, 3000, "", false, false, false, 1, 1200, 1, 1000,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{197, "Weapon_Sniper", kGunPistolModel, 14, 8, 0, 5, 0, 100, 0, kWeaponFlash, true, false, true, 1, 8000, 1, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover},
	{26, "Weapon_Camera", kGunPistolModel, 15, 10, 0, 24, 0, 0, 0, "", true, false, false, 1, 3000, 1, 0,
	 kSetGunStandard, kSetBareHandsStance, kSetCover}};
inline constexpr int kPistolMetatype = 12;
inline constexpr int kGrenadeWeaponMetatype = 124;
//! A projectile template: the seven values of its record.
struct SProjectileTemplate
{
	int Index;
	const char* Name;
	std::int32_t Type;
	const char* Model;
	std::int32_t EffectScale;
	std::int32_t BlastDamage;
	std::int32_t BlastRadius;
	std::int32_t CollisionRadius;
	std::int32_t Speed;
};
inline constexpr SProjectileTemplate kProjectileTemplates[] = {
	{123, "Grenade", kTypeGrenade, kGunGrenadeModel, 1, 100, 400, 10, 6},
	{185, "Rocket", kTypeRocket, kGunRpgModel, 1, 150, 500, 15, 20},
	{158, "Molotov", kTypeMolotov, kGunGrenadeModel, 1, 60, 300, 10, 6}};
//! The weapon pickups: collectibles over the guns' models with the glow dummy, and their places.
inline constexpr std::int32_t kWeaponPickupRechargeMs = 30000;
inline constexpr SPickupTemplate kWeaponPickupTemplates[] = {
	{{30, "PickupPistol", kTypeCollectible, kGunPistolModel, kPickupFlags, kPickupPreload}, {40, 40, 48},
	 kCollectibleGlowDummy},
	{{31, "PickupBat", kTypeCollectible, kGunBatModel, kPickupFlags, kPickupPreload}, {150, 100, 50},
	 kCollectibleGlowDummy},
	{{217, "PickupGrenade", kTypeCollectible, kGunGrenadeModel, kPickupFlags, kPickupPreload}, {60, 90, 40},
	 kCollectibleGlowDummy},
	{{13, "PickupPistolDropped", kTypeCollectible, kGunPistolModel, kPickupFlags, kPickupPreload}, {40, 40, 48},
	 kCollectibleGlowDummy}};
//! What a dying character's pistol leaves (the pistol's metatype 12 drops as 13): a clip's rounds.
inline constexpr int kDroppedPistolMetatype = 13;
inline constexpr std::int32_t kDroppedPistolRounds = 12;
inline constexpr SPickupValues kWeaponPickupValues[] = {{30, 6, 36, kWeaponPickupRechargeMs},
														{31, 7, 0, kWeaponPickupRechargeMs},
														{217, 10, 3, kWeaponPickupRechargeMs},
														{kDroppedPistolMetatype, 6, kDroppedPistolRounds,
														 kWeaponPickupRechargeMs}};
inline constexpr SPlacedPickup kPickupPistol01 = {"PickupPistol_01", 30, {61800, 12800, 0}, 6, 36,
												  kWeaponPickupRechargeMs, false};
inline constexpr SPlacedPickup kPickupGrenade01 = {"PickupGrenade_01", 217, {61500, 12800, 0}, 10, 3,
												   kWeaponPickupRechargeMs, false};
inline constexpr SPlacedPickup kPickupBat01 = {"PickupBat_01", 31, {58800, 15600, 0}, 7, 0, kWeaponPickupRechargeMs,
											   false};
inline constexpr SPlacedPickup kWeaponPickups[] = {kPickupPistol01, kPickupGrenade01, kPickupBat01};
//! The firing range's target: a gang member who stands still, facing the pickups.
inline constexpr SCharacterTemplate kRangeThugTemplate = {213, "Thug", kPedMaleModel, kSetPedestrian, kBehaviourStand,
	kFactionGang, kSoundRowPedMale};
inline constexpr SPlacedCharacter kThug02 = {"Thug_02", &kRangeThugTemplate, {61800, 13500, 0}, 0};
inline constexpr std::int32_t kThug02Health = 100;
inline constexpr std::int32_t kThug02Armour = 0;
// combat: the blood and water effects, the second range target, the terrace and the melee sounds.
//! The blood spray and the splash (each a flat upright quad until particles come) and the puddle, a
//! disc on the ground that grows over its clip.
struct SCombatEffect
{
	const char* File;
	const char* Node;
	const char* Clip;
	std::int32_t Size;
	std::uint8_t Colour[3];
	std::int32_t ClipMs;
	float StartScale, EndScale;
};
inline constexpr SCombatEffect kBloodSprayEffect = {"p_blood_00.bdae", "blood", "blood", 30, {180, 0, 0}, 300, 0.5f, 1.5f};
inline constexpr SCombatEffect kWaterSplashEffect = {"p_water_00.bdae", "water", "water", 60, {255, 255, 255}, 500, 0.5f,
	1.5f};
inline constexpr SCombatEffect kBloodPuddleEffect = {"blood_puddle.bdae", "puddle", "puddle", 80, {120, 0, 0}, 1000,
	0.1f, 1.0f};
inline constexpr SCombatEffect kCombatEffects[] = {kBloodSprayEffect, kWaterSplashEffect, kBloodPuddleEffect};
inline constexpr int kPuddleSides = 16;
inline constexpr std::int32_t kPuddleLift = 1; // above the ground, so it never fights the floor
//! The record flag that lets a character be damaged and targeted: the range targets carry it.
inline constexpr std::int32_t kFlagDamageable = 0x4;
//! The fists' target, beyond the pistol's reach from the firing place.
inline constexpr SPlacedCharacter kThug03 = {"Thug_03", &kRangeThugTemplate, {61800, 15800, 0}, 0};
inline constexpr std::int32_t kThug03Health = 100;
inline constexpr std::int32_t kThug03Armour = 0;
//! The heliport's terrace: a deck whose west edge drops sheer to the floor, and a ramp from its
//! north edge down to the floor.
inline constexpr SRect kTerraceDeck = {69600, 12300, 70400, 13100};
inline constexpr SRect kTerraceRamp = {69600, 13100, 70400, 15100};
inline constexpr std::int32_t kTerraceTop = 400;
//! The helipad the deck stands beside, 400 east of its rim.
inline constexpr SPoint kHelipadCentre = {68600, 14100, 0};
inline constexpr std::int32_t kHelipadRadius = 600;
inline constexpr const char* kTerraceDeckNode = "bld_Terrace-mesh";
inline constexpr const char* kTerraceRampNode = "ramp_Terrace-mesh";
//! The ramp's height at y, from the deck's top at its upper end to the ground at its foot.
constexpr std::int32_t terraceRampZ(std::int32_t y)
{
	return kGroundZ + (kTerraceRamp.Y1 - y) * (kTerraceTop - kGroundZ) / (kTerraceRamp.Y1 - kTerraceRamp.Y0);
}
//! The melee swings (209-214) and hits (221-226); 221-223 are also the crashes into characters.
inline constexpr SSound kMeleeSounds[] = {
	{209, "sfx_0209.wav", 200, ESF_PCM16}, {210, "sfx_0210.wav", 200, ESF_PCM16}, {211, "sfx_0211.wav", 250, ESF_PCM16},
	{212, "sfx_0212.wav", 250, ESF_PCM16}, {213, "sfx_0213.wav", 300, ESF_PCM16}, {214, "sfx_0214.wav", 300, ESF_PCM16},
	{221, "sfx_0221.wav", 200, ESF_PCM16}, {222, "sfx_0222.wav", 250, ESF_PCM16}, {223, "sfx_0223.wav", 300, ESF_PCM16},
	{224, "sfx_0224.wav", 200, ESF_PCM16}, {225, "sfx_0225.wav", 250, ESF_PCM16}, {226, "sfx_0226.wav", 300, ESF_PCM16}};
inline constexpr std::int32_t kFirstMeleeHitSound = 221;
//! The explosions of kinds 0 to 2: a block standing on the origin, unlit, with a clip of its own.
inline constexpr const char* kExplosionModels[] = {"p_explosion_00.bdae", "p_explosion_01.bdae", "p_explosion_02.bdae"};
inline constexpr SPoint kExplosionBlockSize = {150, 150, 150};
inline constexpr std::uint8_t kExplosionColour[3] = {255, 160, 0};
inline constexpr std::int32_t kExplosionClipMs = 600;
//! The weapon and projectile sounds: shots, handling, the flame's loop, throws and explosions.
inline constexpr SSound kWeaponSounds[] = {
	{206, "sfx_0206.wav", 300, ESF_PCM16},  {207, "sfx_0207.wav", 150, ESF_PCM16},  {208, "sfx_0208.wav", 150, ESF_PCM16},
	{215, "sfx_0215.wav", 150, ESF_PCM16},  {216, "sfx_0216.wav", 300, ESF_PCM16},  {217, "sfx_0217.wav", 300, ESF_PCM16},
	{218, "sfx_0218.wav", 200, ESF_PCM16},  {227, "sfx_0227.wav", 1000, ESF_PCM16}, {228, "sfx_0228.wav", 300, ESF_PCM16},
	{229, "sfx_0229.wav", 250, ESF_PCM16},  {231, "sfx_0231.wav", 800, ESF_PCM16},  {232, "sfx_0232.wav", 200, ESF_PCM16},
	{242, "sfx_0242.wav", 120, ESF_PCM16},  {243, "sfx_0243.wav", 120, ESF_PCM16},  {244, "sfx_0244.wav", 120, ESF_PCM16},
	{245, "sfx_0245.wav", 120, ESF_PCM16},  {247, "sfx_0247.wav", 800, ESF_PCM16},  {248, "sfx_0248.wav", 200, ESF_PCM16},
	{249, "sfx_0249.wav", 800, ESF_PCM16},  {250, "sfx_0250.wav", 300, ESF_PCM16},  {251, "sfx_0251.wav", 400, ESF_PCM16},
	{252, "sfx_0252.wav", 300, ESF_PCM16},  {253, "sfx_0253.wav", 250, ESF_PCM16},  {254, "sfx_0254.wav", 300, ESF_PCM16},
	{255, "sfx_0255.wav", 250, ESF_PCM16},  {256, "sfx_0256.wav", 300, ESF_PCM16},  {257, "sfx_0257.wav", 300, ESF_PCM16},
	{258, "sfx_0258.wav", 100, ESF_PCM16},  {259, "sfx_0259.wav", 100, ESF_PCM16},  {260, "sfx_0260.wav", 80, ESF_PCM16}};
//! The loops among them (the flame) and the explosions, which are noise rather than a click.
inline constexpr std::int32_t kWeaponLoopSound = 227;
inline constexpr std::int32_t kExplosionSounds[] = {231, 247, 249};
// Vehicles (the sedan): the template "CarSedan" (index 20, type 3) over the pooled model
// "car_sedan.bdae" (26 instance words), its record values, the placed "CarSedan_01" in the quay car
// park and the effect models of its lights and smoke.
inline constexpr std::int32_t kTypeCar = 3;
//! The vehicle templates of "metatypes.gmap".
inline constexpr int kVehicleTemplateIndices[] = {kCarSedanIndex};
inline constexpr const char* kCarSedanName = "CarSedan";
inline constexpr const char* kCarSedanModel = "./car_sedan.bdae";
inline constexpr std::int32_t kCarSedanWords = 26;
inline constexpr std::int32_t kCarSedanPreload = 2;
inline constexpr const char* kCarSedanObjectName = "CarSedan_01";
inline constexpr SPoint kCarSedanPosition = {62400, 14100, 0};
inline constexpr std::int32_t kCarSedanHeading = 180;
inline constexpr SPoint kCarSedanSize = {180, 450, 140}; // width (x), length (y), height
inline constexpr std::uint8_t kCarSedanColour[3] = {190, 30, 40};
inline constexpr std::uint8_t kCarSedanDoorColour[3] = {150, 24, 32};
inline constexpr std::uint8_t kCarSmokeColour[3] = {128, 128, 128};
inline constexpr std::uint8_t kCarGlowColour[3] = {255, 240, 200};
inline constexpr std::int32_t kCarSedanEnginePreset = 1;
inline constexpr std::int32_t kCarSedanAiPair = 0;
inline constexpr std::int32_t kCarSedanMass = 1000;
inline constexpr std::int32_t kCarSedanMaxSpeedKmh = 120;
// Braking from forward motion, 20 m/s^2: a stop from 110 km/h takes 1.5 s and 25 m of street.
inline constexpr std::int32_t kCarSedanBraking = 5000;
inline constexpr float kCarSedanBrakingFactor = 2.0f;
inline constexpr std::int32_t kCarSedanGearTable = 0;
inline constexpr std::int32_t kCarSedanHealth = 100;
inline constexpr float kCarSedanImpactDamage = 1.0f;
inline constexpr std::int32_t kCarSedanSteerAngle = 35;
inline constexpr std::int32_t kCarSedanDriver = 101; // the pedestrian template that drives it
// Tuned once so the sedan pulls, brakes and steers like one; the forward force takes it through
// its four shifts to 110 km/h in 4.6 s and 100 m, so a run from the quay stops short of North Street.
inline constexpr std::int32_t kCarSedanForwardForce = 5000;
inline constexpr std::int32_t kCarSedanBrakeForce = 60;
inline constexpr std::int32_t kCarSedanDrag = 2;
inline constexpr std::int32_t kCarSedanWaterFactor = 4;
inline constexpr float kCarSedanDriftRearGrip = 0.6f;
inline constexpr float kCarSedanSpring[4] = {0.3f, 10.0f, 10.0f, 0.5f}; // damping, compression, extension, stiffness
inline constexpr float kCarSedanSteerSpeedFactor = 0.5f;
inline constexpr float kCarSedanSteerFactor = 1.0f;
inline constexpr float kCarSedanDriftThreshold = 0.8f;
inline constexpr float kCarSedanGetInRate = 1.0f;
inline constexpr float kCarSedanDoorRate = 1.0f;
inline constexpr std::int32_t kCarSedanWheelOffset = 0;
inline constexpr std::int32_t kCarSedanSkidMarks = 1;
inline constexpr const char* kCarDoorLeftFile = "anim_car_door_left.bdae";
inline constexpr const char* kCarDoorRightFile = "anim_car_door_right.bdae";
struct SCarClip
{
	const char* Name;
	std::int32_t Ms;
};
inline constexpr SCarClip kCarDoorClips[] = {{"car_open_door", 1000}, {"car_close_door", 1000}, {"car_exit_car", 1500}};
struct SCarNode
{
	const char* Name;
	SPoint Position;
};
inline constexpr std::int32_t kCarSeatHeight = 45;
inline constexpr SCarNode kCarSedanNodes[] = {
	{"interior-node", {0, 0, 60}},
	{"shadow-node", {0, 0, 1}},
	{"wheel_front_left-node", {80, -140, 35}},
	{"wheel_front_right-node", {-80, -140, 35}},
	{"wheel_back_left-node", {80, 140, 35}},
	{"wheel_back_right-node", {-80, 140, 35}},
	// Seated on these the hips are 45 up and the head (85 above them) stays under the 140 roof.
	{"player_sitting_position_00-node", {40, 10, kCarSeatHeight}},
	{"player_sitting_position_01-node", {-40, 10, kCarSeatHeight}},
	{"dummy_headlight_01-node", {60, -225, 70}},
	{"dummy_headlight_02-node", {-60, -225, 70}},
	{"dummy_light_01-node", {60, 225, 70}},
	{"dummy_light_02-node", {-60, 225, 70}},
	{"dummy_p_smoke_00-node", {0, -180, 120}},
};
inline constexpr const char* kCarDoorNodes[2] = {"dummy_door_front_left-node", "dummy_door_front_right-node"};
inline constexpr SPoint kCarDoorPositions[2] = {{91, -40, 40}, {-91, -40, 40}};
inline constexpr SPoint kCarDoorSize = {4, 100, 60};
inline constexpr const char* kCarEffectModels[] = {"p_smoke_00.bdae", "light_car_headlight_00.bdae",
												   "light_car_light_00.bdae", "light_car_light_01.bdae"};
inline constexpr std::int32_t kCarEffectSize = 30;
inline constexpr std::int32_t kCarEffectClipMs = 500;
// cars: the taxi "Taxi" (74) and the police car "PoliceCar" (59), both templates over the sedan's
// nodes and record, placed as "Taxi_01" and "PoliceCar_01"; the wheel smoke, the wreck's clip and the
// crash, landing, skid and drift sounds.
inline constexpr int kCarTaxiIndex = 74;
inline constexpr const char* kCarTaxiName = "Taxi";
inline constexpr const char* kCarTaxiModel = "./car_taxi.bdae";
inline constexpr const char* kCarTaxiObjectName = "Taxi_01";
inline constexpr SPoint kCarTaxiPosition = {60600, 18700, 0}; // A1 southbound lane
inline constexpr std::int32_t kCarTaxiHeading = 0;
inline constexpr std::uint8_t kCarTaxiColour[3] = {230, 190, 30};
inline constexpr int kCarPoliceIndex = 59;
inline constexpr const char* kCarPoliceName = "PoliceCar";
inline constexpr const char* kCarPoliceModel = "./car_police.bdae";
inline constexpr const char* kCarPoliceObjectName = "PoliceCar_01";
inline constexpr SPoint kCarPolicePosition = {67600, 18200, 0}; // the police car park
inline constexpr std::int32_t kCarPoliceHeading = 90;
inline constexpr std::int32_t kCarPoliceEnginePreset = 2;
inline constexpr std::int32_t kCarPoliceAiPair = 1;
//! The roof bar: a box on the roof, across the car.
inline constexpr SPoint kCarPoliceBarSize = {140, 30, 15};
inline constexpr SPoint kCarPoliceBarCentre = {0, 20, 140};
inline constexpr std::uint8_t kCarPoliceBarColour[3] = {40, 70, 220};
inline constexpr const char* kCarPoliceBarNode = "roof_bar-mesh";
// The spawner's pooled police cars, the SUV (61) and the armoured car (191): templates over the
// police car's model and record, never placed; their signal lights glow the roof bar's blue.
inline constexpr int kCarPoliceSuvIndex = 61;
inline constexpr const char* kCarPoliceSuvName = "PoliceSuv";
inline constexpr int kCarArmouredIndex = 191;
inline constexpr const char* kCarArmouredName = "PoliceArmoured";
inline constexpr const char* kCarSignalLightModels[] = {"light_car_suv_cop.bdae", "light_car_bearcat.bdae"};
//! The car templates the cars add to "metatypes.gmap".
inline constexpr int kCarTemplateIndices[] = {kCarTaxiIndex, kCarPoliceIndex, kCarPoliceSuvIndex, kCarArmouredIndex};
inline constexpr const char* kCarWheelSmokeModel = "p_smoke_01.bdae";
inline constexpr std::int32_t kCarWheelSmokeClipMs = 1000;
//! The cars' explosion clip: "root-node" rises and tips over one second.
inline constexpr const char* kCarExplodeFile = "anim_car_explode.bdae";
inline constexpr std::int32_t kCarExplodeClipMs = 1000;
inline constexpr std::int32_t kCarExplodeLift = 150;
inline constexpr std::int32_t kCarExplodeTiltDegrees = 30;
// motorbike: the template "Bike" (58, type 4) over the pooled "bike_scooter.bdae" (21 instance
// words), its record with the reverse speed limit after it, the placed "Bike_01" in the square and
// its explosion clip. Metatype 58 is one of the two-wheelers, whose rider aims from the saddle.
inline constexpr std::int32_t kTypeMoto = 4;
inline constexpr int kBikeIndex = 58;
inline constexpr int kBikeTemplateIndices[] = {kBikeIndex};
inline constexpr const char* kBikeName = "Bike";
inline constexpr const char* kBikeModel = "./bike_scooter.bdae";
inline constexpr std::int32_t kBikeWords = 21;
inline constexpr const char* kBikeObjectName = "Bike_01";
inline constexpr SPoint kBikePosition = {65000, 18800, 0};
inline constexpr std::int32_t kBikeHeading = 180;
inline constexpr SPoint kBikeSize = {70, 190, 110}; // width (x), length (y), height
inline constexpr std::uint8_t kBikeColour[3] = {40, 160, 90};
inline constexpr std::uint8_t kBikeWheelColour[3] = {30, 30, 30};
inline constexpr std::int32_t kBikeEnginePreset = 5;
inline constexpr std::int32_t kBikeAiPair = 8;
inline constexpr std::int32_t kBikeReverseSpeedLimit = 5;
inline constexpr std::int32_t kBikeMass = 250;
inline constexpr std::int32_t kBikeMaxSpeedKmh = 100;
inline constexpr std::int32_t kBikeBraking = 1250;
inline constexpr std::int32_t kBikeForwardForce = 1500;
inline constexpr std::int32_t kBikeBrakeForce = 15;
inline constexpr std::int32_t kBikeSteerAngle = 30;
inline constexpr std::int32_t kBikeWheelOffset = 0;
//! The wheels' radius and their nodes' places (their centres, one radius up).
inline constexpr std::int32_t kBikeWheelRadius = 25;
inline constexpr SCarNode kBikeNodes[] = {
	{"wheel_front-node", {0, -65, 25}},
	{"wheel_back-node", {0, 65, 25}},
	{"player_sitting_position_00-node", {0, 10, 70}},
	{"player_sitting_position_01-node", {0, 45, 75}},
	{"dummy_p_smoke_00-node", {0, 80, 30}},
	// Where a rider stands to mount on either side: the bike has no doors, but the way on is the same.
	{"dummy_door_front_left-node", {60, 10, 40}},
	{"dummy_door_front_right-node", {-60, 10, 40}},
};
inline constexpr const char* kBikeExplodeFile = "anim_bike_explode.bdae";
inline constexpr std::int32_t kBikeExplodeClipMs = 1000;
//! Crashes and landings (270-281, 300-302), the skid (282) and the drift (299): noise bursts.
inline constexpr SSound kCarSounds[] = {
	{270, "sfx_0270.wav", 300, ESF_PCM16}, {271, "sfx_0271.wav", 300, ESF_PCM16}, {272, "sfx_0272.wav", 300, ESF_PCM16},
	{273, "sfx_0273.wav", 400, ESF_PCM16}, {274, "sfx_0274.wav", 400, ESF_PCM16}, {275, "sfx_0275.wav", 400, ESF_PCM16},
	{276, "sfx_0276.wav", 500, ESF_PCM16}, {277, "sfx_0277.wav", 500, ESF_PCM16}, {278, "sfx_0278.wav", 500, ESF_PCM16},
	{279, "sfx_0279.wav", 600, ESF_PCM16}, {280, "sfx_0280.wav", 600, ESF_PCM16}, {281, "sfx_0281.wav", 600, ESF_PCM16},
	{282, "sfx_0282.wav", 500, ESF_PCM16}, {299, "sfx_0299.wav", 500, ESF_PCM16}, {300, "sfx_0300.wav", 250, ESF_PCM16},
	{301, "sfx_0301.wav", 250, ESF_PCM16}, {302, "sfx_0302.wav", 250, ESF_PCM16}};
//! The loops among them, steady rather than falling off.
inline constexpr std::int32_t kCarLoopSounds[] = {282, 299};
// helicopter: the template "Heli" (index 24, type 6) over the pooled model "heli_news.bdae"
// (28 instance words; a 250 x 900 x 300 body, forward along -y, a main rotor 1000 across), the
// placed "Heli_01" on the helipad, its explosion clip and the rotor sounds. Metatype 24 is not in
// set A, so it carries no rotor circle.
inline constexpr std::int32_t kTypeHeli = 6;
inline constexpr int kHeliIndex = 24;
//! The helicopter templates of "metatypes.gmap".
inline constexpr int kHeliTemplateIndices[] = {kHeliIndex};
inline constexpr const char* kHeliName = "Heli";
inline constexpr const char* kHeliModel = "./heli_news.bdae";
inline constexpr std::int32_t kHeliWords = 28;
inline constexpr std::int32_t kHeliPreload = 1;
inline constexpr const char* kHeliObjectName = "Heli_01";
inline constexpr SPoint kHeliPosition = {68600, 14100, 0}; // the helipad's centre
inline constexpr std::int32_t kHeliHeading = 180;
inline constexpr SPoint kHeliBodySize = {250, 900, 300}; // width (x), length (y), height
inline constexpr std::uint8_t kHeliColour[3] = {235, 235, 240};
inline constexpr std::uint8_t kHeliRotorColour[3] = {50, 50, 55};
//! The main rotor: a blade 1000 across x (radius 500) and 60 wide, on the hub above the cabin.
inline constexpr SPoint kHeliRotorSize = {1000, 60, 6};
inline constexpr SPoint kHeliRotorHub = {0, -50, 300};
//! The tail rotor, upright on the tail's left.
inline constexpr SPoint kHeliTailRotorSize = {6, 160, 30};
inline constexpr SPoint kHeliTailRotorHub = {130, 430, 200};
struct SHeliNode
{
	const char* Name;
	SPoint Position;
};
inline constexpr SHeliNode kHeliNodes[] = {
	{"interior-node", {0, -150, 80}},
	{"wheel_front_left-node", {100, -200, 0}},
	{"wheel_front_right-node", {-100, -200, 0}},
	{"wheel_back_left-node", {100, 150, 0}},
	{"wheel_back_right-node", {-100, 150, 0}},
	{"player_sitting_position_00-node", {50, -200, 80}},
	{"player_sitting_position_01-node", {-50, -200, 80}},
};
inline constexpr std::int32_t kHeliMass = 1000;
inline constexpr std::int32_t kHeliMaxSpeedKmh = 150;
inline constexpr std::int32_t kHeliHealth = 100;
//! The thrust needs no base force: the rotor's lift is the flight model's.
inline constexpr std::int32_t kHeliDrag = 0;
inline constexpr std::int32_t kHeliWaterFactor = 4;
inline constexpr float kHeliSpring[2] = {10.0f, 10.0f}; // compression, extension
//! Engine preset 9 has no sound: the rotor sounds stand in for the engine.
inline constexpr std::int32_t kHeliEnginePreset = 9;
inline constexpr const char* kHeliExplodeFile = "anim_heli_explode.bdae";
inline constexpr std::int32_t kHeliExplodeClipMs = 1000;
//! The rotor loop (1734, a steady chop), its start (1735, rising) and its stop (1736, falling).
inline constexpr SSound kHeliSounds[] = {{1734, "sfx_1734.wav", 1000, ESF_PCM16},
										 {1735, "sfx_1735.wav", 2000, ESF_PCM16},
										 {1736, "sfx_1736.wav", 2000, ESF_PCM16}};
inline constexpr std::int32_t kHeliLoopSound = 1734;
inline constexpr std::int32_t kHeliStartSound = 1735;
// lights and paint: the body's reflection by day and by night (128 x 128 gradients), the day one
// named by the body model's images, and the body's three texture-coordinate
// sets: set 1 the drawn one, sets 2 and 3 each on a colour square of the body texture.
inline constexpr const char* kCarReflectionFiles[2] = {"car_body_reflection.tga", "car_body_reflection_night.tga"};
inline constexpr std::uint16_t kCarReflectionSize = 128;
//! Top and bottom colours of the day and the night reflection.
inline constexpr std::uint8_t kCarReflectionColours[2][2][3] = {{{150, 185, 225}, {235, 235, 225}},
															 {{10, 15, 40}, {45, 45, 70}}};
//! The u and v ranges (u0, v0, u1, v1) of the squares the sets lie on: set 1 on set 2's square.
inline constexpr float kCarPaintSquares[3][4] = {{0.0f, 0.0f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 1.0f, 0.5f}};
//! The body's damage morph: its front dent (weight 1) and rear dent (weight 2), each the body box
//! pushed in by the depth at that end (the front is -y) and lowered by the drop.
inline constexpr const char* kCarDentMorph = "car_dent";
inline constexpr std::int32_t kCarDentDepth = 60;
inline constexpr std::int32_t kCarDentDrop = 20;

// ---- sprite sheets: the splash picture and the script HUD's sheet ----
//! The splash picture over the 480 x 320 design space: sky above ground, a title block carrying
//! the game's name, and a corner mark at design (0, 0) that shows how a saved frame is turned.
struct SSheetRect
{
	std::int32_t X0, Y0, X1, Y1;
};
inline constexpr const char* kSplashSheets[2] = {"./splash.bsprite", "./splash960.bsprite"};
inline constexpr const char* kSplashImages[2] = {"./splash.bmp", "./splash960.bmp"};
//! Pixels per design unit of each sheet, and the (square, power-of-two) side of its image.
inline constexpr std::int32_t kSplashPixelScale[2] = {1, 2};
inline constexpr std::int32_t kSplashImageSide[2] = {512, 1024};
inline constexpr std::uint8_t kSplashSkyColour[3] = {70, 130, 200};
inline constexpr std::uint8_t kSplashGroundColour[3] = {60, 110, 50};
inline constexpr std::uint8_t kSplashTitleColour[3] = {240, 240, 240};
inline constexpr std::uint8_t kSplashTextColour[3] = {20, 20, 20};
inline constexpr std::uint8_t kSplashMarkColour[3] = {255, 0, 255};
inline constexpr std::int32_t kSplashHorizon = 200;
inline constexpr SSheetRect kSplashTitle = {120, 60, 360, 140};
inline constexpr std::int32_t kSplashMarkSize = 8;
inline constexpr const char* kSplashTitleText = "KESTRANE";
//! Design units per font pixel of the title text.
inline constexpr std::int32_t kSplashTextScale = 4;
//! Points the menu movie's text fields never cover, in design units.
inline constexpr std::int32_t kSplashSkyProbe[2] = {40, 30};
inline constexpr std::int32_t kSplashGroundProbe[2] = {40, 230};
inline constexpr std::int32_t kSplashTitleProbe[2] = {130, 70};

//! The script HUD's sheet: the letterbox bars (animations 0 in, 1 out), the tall-dialogue bars
//! (6, 7), the failure screen's bands (3 death, 4 mission failed, 5 arrest: 4 frames of 5 ticks,
//! one full-width band) and the skip button's frame.
inline constexpr const char* kCinematicsSheet = "./cinematics_hud.bsprite";
inline constexpr const char* kCinematicsImage = "./cinematics_hud.png";
inline constexpr std::int32_t kCinematicsImageWidth = 256;
inline constexpr std::int32_t kCinematicsImageHeight = 128;
inline constexpr std::uint8_t kCinematicsBarColour[3] = {0, 0, 0};
//! Bar heights of the letterbox and the tall dialogue, in design units.
inline constexpr std::int32_t kCinematicsBarHeight = 40;
inline constexpr std::int32_t kCinematicsTallBarHeight = 60;
inline constexpr std::uint8_t kFailureBandColours[3][3] = {{150, 20, 20}, {40, 40, 40}, {20, 40, 150}};
inline constexpr std::int32_t kFailureBandTop = 120;
inline constexpr std::int32_t kFailureBandBottom = 200;
inline constexpr std::int32_t kFailureFrames = 4;
inline constexpr std::int32_t kFailureFrameTicks = 5;
inline constexpr std::int32_t kSkipButtonId = 23;
inline constexpr SSheetRect kSkipButtonRect = {390, 10, 470, 50};
inline constexpr std::uint8_t kSkipButtonColour[3] = {230, 200, 40};
// the boat: the template "Boat" (22, type 5) over "boat_speedboat.bdae" (26 instance words), not
// amphibious, placed as "Boat_01" in the harbour east of the pier; its wake effect and water sound.
inline constexpr std::int32_t kTypeBoat = 5;
inline constexpr int kBoatIndex = 22;
inline constexpr const char* kBoatName = "Boat";
inline constexpr const char* kBoatModel = "./boat_speedboat.bdae";
inline constexpr const char* kBoatObjectName = "Boat_01";
inline constexpr SPoint kBoatPosition = {64800, 8900, -100};
inline constexpr std::int32_t kBoatHeading = 0;
inline constexpr SPoint kBoatSize = {220, 600, 150}; // width (x), length (y), height
inline constexpr std::uint8_t kBoatColour[3] = {235, 235, 240};
inline constexpr std::uint8_t kBoatPropellerColour[3] = {60, 60, 70};
inline constexpr std::int32_t kBoatEnginePreset = 8;
inline constexpr std::int32_t kBoatAiPair = 11;
inline constexpr bool kBoatAmphibious = false;
//! The record's second value: the ceiling margin of a boat under a surface overhead.
inline constexpr std::int32_t kBoatRecordValue = 0;
inline constexpr std::int32_t kBoatMass = 800;
inline constexpr std::int32_t kBoatMaxSpeedKmh = 70;
inline constexpr std::int32_t kBoatForwardForce = 4000;
inline constexpr std::int32_t kBoatBrakeForce = 40;
// Strong enough that a boat left running slows to a stop within a few seconds.
inline constexpr std::int32_t kBoatDrag = 4000;
//! The hull contacts float this far over the surface on the first step and settle as far under it.
inline constexpr std::int32_t kBoatWaterFactor = 10;
inline constexpr float kBoatSpring[4] = {0.3f, 10.0f, 10.0f, 0.5f}; // damping, compression, extension, stiffness
inline constexpr std::int32_t kBoatSteerAngle = 30;
struct SBoatNode
{
	const char* Name;
	SPoint Position;
};
//! Under the hull "car_body-node": the seats and the wake dummies at the stern.
inline constexpr SBoatNode kBoatHullNodes[] = {
	{"player_sitting_position_00-node", {40, 60, 90}},
	{"player_sitting_position_01-node", {-40, 60, 90}},
	{"dummy_p_water_boat_00-node", {70, 300, 0}},
	{"dummy_p_water_boat_01-node", {-70, 300, 0}},
};
//! Beside the hull: the contact nodes, which only their y matters to.
inline constexpr SBoatNode kBoatContactNodes[] = {{"wheel_front-node", {0, -200, 0}}, {"wheel_back-node", {0, 200, 0}}};
inline constexpr SPoint kBoatPropellerSize = {60, 10, 60};
inline constexpr SPoint kBoatPropellerCentre = {0, 305, -40};
//! The water-clipping mesh: the hull's inside, a little under its rim.
inline constexpr SPoint kBoatWaterClipSize = {200, 560, 10};
inline constexpr SPoint kBoatWaterClipCentre = {0, 0, 60};
inline constexpr const char* kBoatWakeModel = "p_water_boat_00.bdae";
inline constexpr std::uint8_t kBoatWakeColour[3] = {255, 255, 255};
inline constexpr std::int32_t kBoatWakeClipMs = 1000;
inline constexpr std::int32_t kBoatWakeSize = 120;
//! The water loop under the boat: a one-second hiss.
inline constexpr SSound kBoatWaterSound = {1639, "sfx_1639.wav", 1000, ESF_PCM16};

// ---- engine layers: the layers and start sounds of the engine presets the pack's vehicles name ----
//! One engine sample: its id, its pitch at its recorded rpm, and whether it loops (the layers) or
//! plays once (the start sounds). Each its own frequency, so the layers can be told apart by ear
//! and by a filter; even frequencies make whole cycles of the half-second loops.
struct SEngineTone
{
	SSound Sound;
	std::uint32_t Hertz;
	bool Loop;
};
inline constexpr std::uint32_t kEngineLayerMs = 500;
inline constexpr std::uint32_t kEngineStartMs = 400;
inline constexpr std::int32_t kEngineToneAmplitude = 9000;
inline constexpr SEngineTone kEngineTones[] = {
	// preset 1: the sedan and the taxi
	{{1693, "sfx_1693.wav", kEngineLayerMs, ESF_PCM16}, 180, true},
	{{1696, "sfx_1696.wav", kEngineLayerMs, ESF_PCM16}, 236, true},
	{{1697, "sfx_1697.wav", kEngineLayerMs, ESF_PCM16}, 292, true},
	{{1699, "sfx_1699.wav", kEngineLayerMs, ESF_PCM16}, 348, true},
	{{1701, "sfx_1701.wav", kEngineLayerMs, ESF_PCM16}, 404, true},
	{{1702, "sfx_1702.wav", kEngineLayerMs, ESF_PCM16}, 460, true},
	{{1703, "sfx_1703.wav", kEngineLayerMs, ESF_PCM16}, 516, true},
	{{1704, "sfx_1704.wav", kEngineLayerMs, ESF_PCM16}, 572, true},
	{{1705, "sfx_1705.wav", kEngineStartMs, ESF_PCM16}, 1200, false},
	// preset 2: the police car
	{{1706, "sfx_1706.wav", kEngineLayerMs, ESF_PCM16}, 200, true},
	{{1707, "sfx_1707.wav", kEngineLayerMs, ESF_PCM16}, 250, true},
	{{1708, "sfx_1708.wav", kEngineLayerMs, ESF_PCM16}, 300, true},
	{{1709, "sfx_1709.wav", kEngineLayerMs, ESF_PCM16}, 350, true},
	{{1710, "sfx_1710.wav", kEngineLayerMs, ESF_PCM16}, 400, true},
	{{1711, "sfx_1711.wav", kEngineLayerMs, ESF_PCM16}, 450, true},
	{{1712, "sfx_1712.wav", kEngineLayerMs, ESF_PCM16}, 500, true},
	{{1713, "sfx_1713.wav", kEngineLayerMs, ESF_PCM16}, 550, true},
	{{1714, "sfx_1714.wav", kEngineLayerMs, ESF_PCM16}, 600, true},
	{{1715, "sfx_1715.wav", kEngineLayerMs, ESF_PCM16}, 650, true},
	{{1716, "sfx_1716.wav", kEngineLayerMs, ESF_PCM16}, 700, true},
	{{1717, "sfx_1717.wav", kEngineStartMs, ESF_PCM16}, 1300, false},
	// preset 5: the motorbike
	{{1614, "sfx_1614.wav", kEngineLayerMs, ESF_PCM16}, 310, true},
	{{1615, "sfx_1615.wav", kEngineLayerMs, ESF_PCM16}, 420, true},
	{{1616, "sfx_1616.wav", kEngineStartMs, ESF_PCM16}, 1400, false},
	// preset 8: the boat
	{{1631, "sfx_1631.wav", kEngineLayerMs, ESF_PCM16}, 140, true},
	{{1632, "sfx_1632.wav", kEngineLayerMs, ESF_PCM16}, 190, true},
	{{1633, "sfx_1633.wav", kEngineLayerMs, ESF_PCM16}, 240, true},
	{{1634, "sfx_1634.wav", kEngineStartMs, ESF_PCM16}, 1100, false}};
// vehicle damage
//! Falling into water (196, 197), the explosion (286), the fire loop (288) and the base crash
//! sounds: heavy (289-291), medium (292-294) and light (295-297). Each its own pitch.
inline constexpr SSound kVehicleDamageSounds[] = {
	{196, "sfx_0196.wav", 400, ESF_PCM16}, {197, "sfx_0197.wav", 400, ESF_PCM16}, {286, "sfx_0286.wav", 900, ESF_PCM16},
	{288, "sfx_0288.wav", 1000, ESF_PCM16}, {289, "sfx_0289.wav", 500, ESF_PCM16}, {290, "sfx_0290.wav", 500, ESF_PCM16},
	{291, "sfx_0291.wav", 500, ESF_PCM16}, {292, "sfx_0292.wav", 350, ESF_PCM16}, {293, "sfx_0293.wav", 350, ESF_PCM16},
	{294, "sfx_0294.wav", 350, ESF_PCM16}, {295, "sfx_0295.wav", 200, ESF_PCM16}, {296, "sfx_0296.wav", 200, ESF_PCM16},
	{297, "sfx_0297.wav", 200, ESF_PCM16}};
inline constexpr std::int32_t kVehicleFireLoopSound = 288;
inline constexpr std::int32_t kVehicleExplosionSound = 286;

// engine sound
//! The signal loop (115) and the computer drivers' engine pairs, low and high: 125/126 (choice 0,
//! the sedan and the taxi), 163/164 (choice 1, the police car), 129/130 (8) and 153/154 (11). One-second
//! loops of whole periods, each at its own pitch (kEngineSoundHertz, the same order).
inline constexpr SSound kEngineSounds[] = {
	{115, "sfx_0115.wav", 1000, ESF_PCM16}, {125, "sfx_0125.wav", 1000, ESF_PCM16}, {126, "sfx_0126.wav", 1000, ESF_PCM16},
	{129, "sfx_0129.wav", 1000, ESF_PCM16}, {130, "sfx_0130.wav", 1000, ESF_PCM16}, {153, "sfx_0153.wav", 1000, ESF_PCM16},
	{154, "sfx_0154.wav", 1000, ESF_PCM16}, {163, "sfx_0163.wav", 1000, ESF_PCM16}, {164, "sfx_0164.wav", 1000, ESF_PCM16}};
inline constexpr std::uint32_t kEngineSoundHertz[] = {660, 90, 180, 100, 200, 110, 220, 120, 240};
static_assert(sizeof(kEngineSounds) / sizeof(kEngineSounds[0]) == sizeof(kEngineSoundHertz) / sizeof(kEngineSoundHertz[0]),
			  "one pitch a sound");
// doors
//! A door opening (285, a rising click) and shutting (284, a low thud): short tones of their own pitch.
inline constexpr SSound kDoorSounds[] = {{284, "sfx_0284.wav", 150, ESF_PCM16}, {285, "sfx_0285.wav", 200, ESF_PCM16}};
inline constexpr std::uint32_t kDoorSoundHertz[] = {110, 660};
// script banks
//! The story bank and the AI bank, written from story/story.txt and story/ai.txt: the story slots
//! 0-112 (1 the chapter's start-up, which starts the first mission; 10 and 20 the two missions),
//! the AI routines 0-5.
inline constexpr const char* kStoryBankFile = "allscripts_pyarray.bin";
inline constexpr const char* kAiBankFile = "AIScripts_pyarray.bin";
inline constexpr std::int32_t kStoryScriptCount = 113;
inline constexpr std::int32_t kAiScriptCount = 6;
inline constexpr std::int32_t kStoryScriptChapterStartup = 1;
inline constexpr std::int32_t kStoryScriptFirstMission = 10;
inline constexpr std::int32_t kStoryScriptSecondMission = 20;
//! The failure screen's one-time reactions: each shows its ch1 text as the mission message (the
//! objective text, 3000 ms) and ends.
inline constexpr std::int32_t kStoryScriptFirstArrest = 110;
inline constexpr std::int32_t kStoryScriptFirstDeath = 111;
inline constexpr std::int32_t kStoryScriptFirstFailure = 112;
inline constexpr std::int32_t kFirstArrestText = 20510;
inline constexpr std::int32_t kFirstDeathText = 20511;
inline constexpr std::int32_t kFirstFailureText = 20512;
// missions: the first mission's objects and sounds. The van "DeliveryVan" (35) waits 300 south
// of the start in Square Street's westbound lane; the start points are proximity objects over the
// ring, "Foot" (57) reached on foot and "Drive" (44) in a vehicle; the garage is 6,000 west along
// the street, where the first mission ends and the second starts beside "PlayerCar" (36). The
// points' wanted bounds stay -1 (valueC the minimum, valueB the maximum).
inline constexpr int kVanIndex = 35;
inline constexpr const char* kVanName = "DeliveryVan";
inline constexpr const char* kVanModel = "./car_van.bdae";
inline constexpr std::uint8_t kVanColour[3] = {255, 255, 255};
inline constexpr SPoint kVanPosition = {64400, 16900, 0};
inline constexpr std::int32_t kVanHeading = 270;
//! The numbers of the van and of the sedan in the vehicles-driven statistic (36): their bits are
//! set as the player takes the wheel, and "Fleet" needs both (bits 0x5AA3 are set from the start).
inline constexpr std::int32_t kVanDrivenNumber = 3;
inline constexpr std::int32_t kCarSedanDrivenNumber = 4;
inline constexpr int kPlayerCarIndex = 36;
inline constexpr const char* kPlayerCarName = "PlayerCar";
inline constexpr SPoint kPlayerCarPosition = {58400, 16500, 0};
inline constexpr std::int32_t kPlayerCarHeading = 90;
inline constexpr STemplate kDriveTemplate = {44, "Drive", kTypeProximity, "./sfx_highlight_00.bdae", 0, 0};
inline constexpr STemplate kFootTemplate = {57, "Foot", kTypeProximity, "./sfx_highlight_00.bdae", 0, 0};
inline constexpr SPlacedObject kFootStartM1 = {"Foot_Start_M1", &kFootTemplate, kPlayerStart, 0, 0, 0, 400};
inline constexpr SPlacedObject kDriveVan = {"Drive_Van", &kDriveTemplate, kVanPosition, 0, 0, 0, 500};
inline constexpr SPoint kGaragePosition = {58400, 16900, 0};
inline constexpr SPlacedObject kDriveGarageM1 = {"Drive_Garage_M1", &kDriveTemplate, kGaragePosition, 0, 0, 0, 600};
inline constexpr SPlacedObject kDriveStartM2 = {"Drive_Start_M2", &kDriveTemplate, kGaragePosition, 0, 0, 0, 600};
inline constexpr SPlacedObject kMissionPoints[] = {kFootStartM1, kDriveVan, kDriveGarageM1, kDriveStartM2};
//! The templates the missions add to "metatypes.gmap".
inline constexpr int kMissionTemplateIndices[] = {kVanIndex, kPlayerCarIndex, kDriveTemplate.Index, kFootTemplate.Index};
//! The mission sounds: 17 the start jingle, 15 the completion jingle, 101 a mission message.
inline constexpr std::int32_t kMissionStartJingle = 17;
inline constexpr std::int32_t kMissionCompleteJingle = 15;
inline constexpr std::int32_t kMissionMessageSound = 101;
inline constexpr SSound kMissionSounds[] = {{kMissionCompleteJingle, "m_0015.wav", 2000, ESF_PCM16},
											{kMissionStartJingle, "m_0017.wav", 1500, ESF_PCM16},
											{kMissionMessageSound, "int_0101.wav", 200, ESF_PCM16}};
//! Mission 0's reward and the first mask's bit of its completion (chapter 1, mission 1, part 1).
inline constexpr std::int32_t kFirstMissionReward = 500;
inline constexpr std::int32_t kFirstMissionMaskBit = 0x1;
//! The first mission's objective texts: get in the van, drive to the garage.
inline constexpr std::int32_t kVanObjectiveText = 20483;
inline constexpr std::int32_t kGarageObjectiveText = 20485;
// race: the second mission's street race (RacePart.cpp). "RaceCar" (37) is the sedan in orange
// with the driver list {38}; two wait without drivers in the lane beside "PlayerCar" and behind it,
// so the opponent command spawns a "RaceDriver" (38) into each. "RacePath" runs east along Square
// Street between the lanes, from 600 ahead of PlayerCar (beyond the rings' radius, so a player
// who does not drive passes nothing) to 600 before the start P1, close enough to both lanes for
// the rings to take a car driving straight in either; the checkpoint marker and the finish marker
// are "CheckpointRace" (221) rings over its second and last points.
inline constexpr int kRaceCarIndex = 37;
inline constexpr const char* kRaceCarName = "RaceCar";
inline constexpr const char* kRaceCarModel = "./car_race.bdae";
inline constexpr std::uint8_t kRaceCarColour[3] = {255, 130, 0};
inline constexpr std::int32_t kBehaviourRaceDriver = 11;
inline constexpr SCharacterTemplate kRaceDriverTemplate = {38, "RaceDriver", kPedMaleModel, kSetPedestrian,
	kBehaviourRaceDriver, kFactionCivilians, kSoundRowPedMale};
inline constexpr STemplate kCheckpointRaceTemplate = {221, "CheckpointRace", kTypeProximity, "./sfx_highlight_00.bdae", 0, 0};
inline constexpr const char* kRacePathName = "RacePath";
inline constexpr SPoint kRacePath[] = {{59000, 16800, 0}, {60800, 16800, 0}, {62400, 16800, 0}, {63800, 16800, 0}};
inline constexpr std::int32_t kRaceMarkerRadius = 500;
inline constexpr SPlacedObject kCheckpointRaceMarker = {"CheckpointRace_dummy", &kCheckpointRaceTemplate, kRacePath[1], 0, 0,
	0, kRaceMarkerRadius};
inline constexpr SPlacedObject kCheckpointRaceEndMarker = {"CheckpointRaceEnd_dummy", &kCheckpointRaceTemplate, kRacePath[3],
	0, 0, 0, kRaceMarkerRadius};
struct SRaceCar
{
	const char* Name;
	SPoint Position;
};
inline constexpr SRaceCar kRaceCars[] = {{"RaceCar1", {57800, 16900, 0}}, {"RaceCar2", {57200, 16900, 0}}};
inline constexpr std::int32_t kRaceCarHeading = 90;
//! The templates the race adds to "metatypes.gmap".
inline constexpr int kRaceTemplateIndices[] = {kRaceCarIndex, kRaceDriverTemplate.Index, kCheckpointRaceTemplate.Index};
//! The opponents' speed limits in km/h, RaceCar1's first.
inline constexpr std::int32_t kRaceSpeedLimits[] = {40, 35};
//! The race's and the failure screen's sounds: 102 a countdown second, 103 a checkpoint passed,
//! 104 the start, 105 an achievement's pop-up (96, the interface click, is the start-up's).
inline constexpr SSound kRaceSounds[] = {{102, "int_0102.wav", 150, ESF_PCM16}, {103, "int_0103.wav", 200, ESF_PCM16},
										 {104, "int_0104.wav", 500, ESF_PCM16}, {105, "int_0105.wav", 600, ESF_PCM16}};
//! Mission 1's reward and its completion's bit of the first mask (chapter 1, mission 2, part 1).
inline constexpr std::int32_t kSecondMissionReward = 1000;
inline constexpr std::int32_t kSecondMissionMaskBit = 0x20;
//! The race's texts: the start text on the race timer, the objective during the countdown.
inline constexpr std::int32_t kRaceStartText = 12603;
inline constexpr std::int32_t kRaceReadyText = 12604;
//! The checkpoint restart's question (the "Minisave" dialog).
inline constexpr std::int32_t kMinisaveQuestionText = 12455;
// props
//! The props scripts hang on characters ("./Props.pyarray", entry i is prop index i): a phone for
//! the right hand and a cap for the head of the figures' skeleton, each a small box centred on
//! its node, unlit in one colour, in a container of its own.
inline constexpr const char* kPropsFile = "Props.pyarray";
struct SScriptProp
{
	const char* File;          // the container, named in the record with a leading "./"
	const char* Node;          // the node of the container that is hung
	const char* CharacterNode; // the skeleton's node it hangs under
	SPoint Size;
	SColour Colour;
};
inline constexpr SScriptProp kScriptProps[] = {
	{"prop_phone.bdae", "prop_phone-node", "Bip01_R_Hand-node", {5, 10, 2}, {25, 25, 30}},
	{"prop_cap.bdae", "prop_cap-node", "Bip01_Head-node", {22, 24, 9}, {200, 40, 40}},
};
inline constexpr std::int32_t kPropPhone = 0;
inline constexpr std::int32_t kPropCap = 1;

// --- particles: the effect containers' emitters and the fountain spray ------------------------
//! One billboard emitter (camera-facing, shape code 3) on an alpha-blended, unlit, untextured
//! material of its colour, on a node of its own (named as the emitter, the file's
//! name and "_ps" for the effects) at Position under the container's root. Domain
//! types: 0 box (sizes x, y, z), 1 sphere (radius), 2 cylinder (radius, height). Direction 0 is
//! random, 1 along (0, 0, 1) within DirectionVariation. Gravity, when not 0, is a gravity force
//! node along z of that pull (units per second squared) the emitter names.
struct SPackEmitter
{
	const char* File;
	const char* Node;
	std::int32_t Domain;
	float Sizes[3];
	std::int32_t Max;
	float Rate, Life, LifeVariation;
	float Size, SizeVariation, Grow, Fade;
	float Speed, SpeedVariation;
	std::int32_t Direction;
	float DirectionVariation;
	std::uint8_t Colour[4];
	float Gravity;
	SPoint Position;
};
inline constexpr SPackEmitter kPackEmitters[] = {
	{"p_fire_00.bdae", "p_fire_00_ps", 2, {20, 10, 0}, 40, 40, 0.8f, 0.2f, 40, 0.25f, 0.2f, 0.3f, 60, 0.3f, 1, 0.2f,
	 {255, 140, 30, 200}, 0, {0, 0, 0}},
	{"p_smoke_00.bdae", "p_smoke_00_ps", 1, {20, 0, 0}, 30, 15, 2.0f, 0.5f, 80, 0.3f, 1.0f, 0.8f, 40, 0.3f, 1, 0.3f,
	 {110, 110, 110, 160}, 0, {0, 0, 0}},
	{"p_smoke_01.bdae", "p_smoke_01_ps", 1, {20, 0, 0}, 30, 15, 2.0f, 0.5f, 80, 0.3f, 1.0f, 0.8f, 40, 0.3f, 1, 0.3f,
	 {50, 50, 50, 160}, 0, {0, 0, 0}},
	{"p_explosion_00.bdae", "p_explosion_00_ps", 1, {50, 0, 0}, 60, 600, 0.6f, 0.1f, 120, 0.2f, 0.1f, 0.2f, 300, 0.5f, 0, 0,
	 {255, 160, 0, 255}, 0, {0, 0, 0}},
	{"p_explosion_01.bdae", "p_explosion_01_ps", 1, {50, 0, 0}, 60, 600, 0.6f, 0.1f, 120, 0.2f, 0.1f, 0.2f, 300, 0.5f, 0, 0,
	 {255, 160, 0, 255}, 0, {0, 0, 0}},
	{"p_explosion_02.bdae", "p_explosion_02_ps", 1, {50, 0, 0}, 60, 600, 0.6f, 0.1f, 120, 0.2f, 0.1f, 0.2f, 300, 0.5f, 0, 0,
	 {255, 160, 0, 255}, 0, {0, 0, 0}},
	{"p_blood_00.bdae", "p_blood_00_ps", 0, {10, 10, 10}, 20, 200, 0.4f, 0.1f, 12, 0.2f, 0, 0.1f, 150, 0.3f, 1, 0.6f,
	 {150, 0, 0, 255}, -980, {0, 0, 0}},
	{"p_water_00.bdae", "p_water_00_ps", 2, {30, 5, 0}, 40, 60, 0.7f, 0.2f, 20, 0.2f, 0, 0.2f, 120, 0.3f, 1, 0.5f,
	 {230, 240, 255, 200}, -980, {0, 0, 0}},
	{"p_water_boat_00.bdae", "p_water_boat_00_ps", 2, {30, 5, 0}, 40, 60, 0.7f, 0.2f, 40, 0.2f, 0, 0.2f, 120, 0.3f, 1, 0.5f,
	 {230, 240, 255, 200}, -980, {0, 0, 0}},
	// The town's fountain: a spray about 400 wide rising about 150 above the rim and falling back.
	{"rezar_water.bdae", "fountain_spray", 2, {60, 10, 0}, 200, 150, 1.2f, 0.1f, 60, 0.2f, 0.1f, 0.3f, 400, 0.1f, 1,
	 0.25f, {235, 245, 255, 240}, -600, {63400, 19300, 150}},
};
inline constexpr const char* kFountainSprayNode = "fountain_spray";
// achievements
//! "./Achievements.gmap": the texts of the menu group its achievements and listed statistics name
//! (titles and descriptions from 4300, statistic names from 4310), for the text tables.
struct SAchievementText
{
	std::int32_t Id;
	const char* English;
	const char* French;
};
inline constexpr const char* kAchievementsFile = "Achievements.gmap";
inline constexpr SAchievementText kAchievementTexts[] = {
	{4300, "First Job", "Premier boulot"},
	{4301, "Complete your first mission.", "Terminez votre premi\xC3\xA8re mission."},
	{4302, "Chapter One", "Chapitre un"},
	{4303, "Complete two missions.", "Terminez deux missions."},
	{4304, "Speeder", "Bolide"},
	{4305, "Drive at 250 km/h.", "Roulez \xC3\xA0 250 km/h."},
	{4306, "Collector", "Collectionneur"},
	{4307, "Find the first four hidden packages.", "Trouvez les quatre premiers colis cach\xC3\xA9s."},
	{4308, "Fleet", "Flotte"},
	{4309, "Drive the delivery van and a sedan.", "Conduisez la camionnette et une berline."},
	{4310, "Completion", "Progression"},
	{4311, "People taken down", "Adversaires mis au tapis"},
	{4312, "Times wasted", "Morts"},
	{4313, "Money earned", "Argent gagn\xC3\xA9"},
	{4314, "Money spent", "Argent d\xC3\xA9pens\xC3\xA9"},
	{4315, "Vehicles destroyed", "V\xC3\xA9hicules d\xC3\xA9truits"},
	{4316, "Top speed (km/h)", "Vitesse maximale (km/h)"},
	{4317, "Vehicles taken", "V\xC3\xA9hicules pris"},
	{4318, "Missions completed", "Missions termin\xC3\xA9" "es"},
};

// staging: the first mission's opening cut-scene and the side missions' objects (StagingPart.cpp).
// The contact "Contact_01" (27, the clerk figure) stands by the van and speaks the lines 20500 and
// 20501 while "Cam_Intro" looks at him; their voices are 1790 and 1791 ("./dialogSounds.array").
// The cab "Cab_01" (242, over the taxi's model) waits in Square Street's westbound lane by the
// garage and offers the PassengerRun; the CheckpointRun of "Taxi_01" goes through "Checkpoint_01"
// to "_04" (43) at the four corner junctions. The markers 43 and 47 are rings, hidden until shown.
inline constexpr SCharacterTemplate kContactTemplate = {27, "Contact", "./char_clerk.bdae", kSetPedestrian, kBehaviourStand,
	kFactionCivilians, kSoundRowPedMale};
inline constexpr const char* kContactObjectName = "Contact_01";
//! The first tutorial, which script 10 opens after the cut-scene: its ch1 texts.
inline constexpr std::int32_t kFirstTutorialTitle = 20520;
inline constexpr std::int32_t kFirstTutorialBody = 20521;
inline constexpr SPoint kContactPosition = {64700, 17200, 0};
inline constexpr std::int32_t kContactHeading = 270;
//! The contact's talk animations: each line talks on a talk slot over one animation, idle (id 0,
//! in every set), and rests on the talk's rest (91) once it ends.
inline constexpr std::int32_t kContactTalkAnimation = 0;
inline constexpr std::int32_t kContactRestAnimation = 91;
//! The contact's two lines (ch1 group), each shown 2500 ms, and their voices.
inline constexpr std::int32_t kContactLineTexts[2] = {20500, 20501};
inline constexpr std::int32_t kContactLineDisplayMs = 2500;
inline constexpr SSound kContactVoices[2] = {{1790, "cin_contact_01.wav", 1200, ESF_PCM16},
											 {1791, "cin_contact_02.wav", 800, ESF_PCM16}};
inline constexpr const char* kDialogSoundsFile = "dialogSounds.array";
//! The cut-scene's fades: out over 300 ms before the camera comes back, in over 500 ms after.
inline constexpr std::int32_t kIntroFadeOutMs = 300;
inline constexpr std::int32_t kIntroFadeInMs = 500;
//! The PassengerRun's cab. Square Street's westbound lane holds RaceCar1 and RaceCar2 at 57800 and
//! 57200, so the cab waits 700 further west, clear of both and of the junction with A0.
inline constexpr int kCabIndex = 242;
inline constexpr const char* kCabName = "Cab";
inline constexpr const char* kCabObjectName = "Cab_01";
inline constexpr SPoint kCabPosition = {56500, 16900, 0};
inline constexpr std::int32_t kCabHeading = 270;
//! The walkway beside the cab, where the chapter's end leaves the player.
inline constexpr SPoint kBesideCab = {56500, 17200, 0};
inline constexpr STemplate kCheckpointTemplate = {43, "Checkpoint", kTypeProximity, "./sfx_highlight_00.bdae", 0, 0};
inline constexpr STemplate kPassengerPickupTemplate = {47, "PassengerPickup", kTypeProximity, "./sfx_highlight_00.bdae",
	0, 0};
inline constexpr std::int32_t kCheckpointRadius = 300;
inline constexpr SPlacedObject kCheckpoints[4] = {
	{"Checkpoint_01", &kCheckpointTemplate, {55600, 11500, 0}, 0, 0, 0, kCheckpointRadius},
	{"Checkpoint_02", &kCheckpointTemplate, {71200, 11500, 0}, 0, 0, 0, kCheckpointRadius},
	{"Checkpoint_03", &kCheckpointTemplate, {71200, 27100, 0}, 0, 0, 0, kCheckpointRadius},
	{"Checkpoint_04", &kCheckpointTemplate, {55600, 27100, 0}, 0, 0, 0, kCheckpointRadius},
};
//! The templates the staging adds to "metatypes.gmap".
inline constexpr int kStagingTemplateIndices[] = {kContactTemplate.Index, kCheckpointTemplate.Index,
	kPassengerPickupTemplate.Index, kCabIndex};
//! The side missions' and their confirmation's sounds: 283 the offer, 93 the "no" (96, the "yes",
//! is the start-up's click; 286, the explosion, the vehicle damage's).
inline constexpr SSound kSideMissionSounds[] = {{93, "int_0093.wav", 250, ESF_PCM16}, {283, "int_0283.wav", 400, ESF_PCM16}};
//! The story scripts of a side mission's stop: 79 holds the player's input while the job vehicle
//! stops, 78 gives it back.
inline constexpr std::int32_t kStoryScriptSideMissionDepart = 78;
inline constexpr std::int32_t kStoryScriptSideMissionStop = 79;
//! The chapter's end ("samples/chapter1-done/Kestrane2.sav") as the race's win leaves it: both
//! missions done (mask bits 0x1 and 0x20, statistic 45 = 2, the completion statistic 0 = 7), "First
//! Job" and "Chapter One" unlocked, script variable 1 set by the race, money 1500, no script
//! running, the player beside the cab.
inline constexpr std::int32_t kChapterOneMoney = 1500;
inline constexpr std::int32_t kChapterOneCompletion = 7;

// Glyph lists and the all-languages font (GlyphListsPart.cpp): one list per (group, style) row of
// the menus' table in English and French, "./<group>.<language>.<style>.glyph", each the
// characters its style shows in that language; "./fontall.ttf", DejaVu Sans, for playlist names.
struct SGlyphListStyle
{
	const char* Group;
	const char* Style;
	//! The field the menus set the list into.
	const char* Field;
};
inline constexpr int kGlyphListRows = 14;
inline constexpr SGlyphListStyle kGlyphListStyles[kGlyphListRows] = {
	{"init", "default", "Texts.txtLoadingPerc"},
	{"menu", "button", "widgetMainMenu.btnMain0.text"},
	{"menu", "labelmedium", "widgetMission.txtMessage"},
	{"menu", "labelsmall", "widgetMission.txtLocationTitle"},
	{"menu", "labeltiny", "widgetMapLegend.group.txt0"},
	{"menu", "title", "widgetIGMenu.txtTitle.text"},
	{"global", "carname", "Texts.txtCarName"},
	{"global", "dialog", "Texts.txtCutsceneDialog"},
	{"global", "labelbig", "Texts.txtMissionCompleted"},
	{"global", "labelmedium", "Texts.txtFailureCause"},
	{"global", "labelsmall", "Texts.txtTimer"},
	{"global", "labeltiny", "Texts.txtCopyright"},
	{"global", "tutorialcontent", "widgetTutorial.group.btnScroll.txtContent"},
	{"global", "tutorialtitle", "widgetTutorial.group.txtTitle"},
};
inline constexpr const char* kGlyphListLanguages[2] = {"english", "french"};
//! The reading buffer every list stays under.
inline constexpr int kGlyphListMaxBytes = 1024;
//! The loading percentage shows digits and the sign only; every other style the printable ASCII
//! characters, and in French also these.
inline constexpr const char* kGlyphListPercentChars = "0123456789% ";
inline constexpr const char* kGlyphListFrenchExtra = "\u00e0\u00e2\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ee\u00ef\u00f4\u0153\u00f9\u00fb\u00fc\u00ff\u00ab\u00bb\u2019\u20ac";
inline constexpr const char* kAllFontFile = "./fontall.ttf";
inline constexpr const char* kAllFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kAllFontPackage = "fonts-dejavu-core";

// The HUD's screen tint: the effect "Multiply" in "AlphaTest.bdae" (beside "AlphaTest") and the
// image whose column the band samples. The profiles' switch 6 lets it draw (on in all but the
// oldest profile).
inline constexpr const char* kTintEffectName = "Multiply";
inline constexpr const char* kTintImageFile = "effect.tga";
inline constexpr int kTintImageWidth = 128;
inline constexpr int kTintImageHeight = 64;
//! Opaque white in these columns (both included), kTintOtherColour elsewhere.
inline constexpr int kTintWhiteFirst = 64;
inline constexpr int kTintWhiteLast = 96;
inline constexpr std::uint8_t kTintOtherColour[3] = {0, 0, 255};
inline constexpr int kTintProfileSwitch = 6;

// The menus' records (MenuRecordsPart.cpp): the cars the rental menus offer and the jump-to groups
// of the game-settings page.
inline constexpr const char* kCarRentalsFile = "CarRentals.gmap";
//! A rental: its icon label (the shop row's icon shows it, with "_sel" while the row can be bought),
//! the text of its name (menu group), its price and the vehicle template it builds.
struct SCarRental
{
	const char* Icon;
	std::int32_t NameId;
	std::int32_t Price;
	int Template;
};
//! Five rentals: four on the first page, one on the second.
inline constexpr SCarRental kCarRentals[] = {
	{"rental_bike", 4330, 300, kBikeIndex},
	{"rental_sedan", 4331, 500, kCarSedanIndex},
	{"rental_taxi", 4332, 750, kCarTaxiIndex},
	{"rental_race", 4333, 1000, kRaceCarIndex},
	{"rental_police", 4334, 1500, kCarPoliceIndex},
};
inline constexpr const char* kChapterScriptsFile = "ChapterScripts.pyarray";
//! The jump-to groups: chapters 1 to 5, the races, the side missions. The town has one chapter, its
//! race is the second mission, and the side missions' own story script is the stop's departure.
inline constexpr int kJumpToGroupCount = 7;
inline constexpr std::int32_t kJumpToGroupSizes[kJumpToGroupCount] = {2, 0, 0, 0, 0, 1, 1};
inline constexpr std::int32_t kJumpToScripts[] = {kStoryScriptFirstMission, kStoryScriptSecondMission,
	kStoryScriptSecondMission, kStoryScriptSideMissionDepart};

// The screens over play (ScreensPart.cpp): the pause map's loop, the failure screen's jingles and
// the repair's done sound, by integer synthesis. They are 16-bit PCM: the audio engine's mixer
// plays no 8-bit voice, and these are heard in a run's sound.
inline constexpr std::int32_t kPauseLoopSoundId = 12;
inline constexpr std::int32_t kDeathJingleSoundId = 14; // death and arrest
inline constexpr std::int32_t kFailureJingleSoundId = 16;
inline constexpr std::int32_t kRepairDoneSoundId = 98;
inline constexpr SSound kScreenSounds[] = {{kPauseLoopSoundId, "int_0012.wav", 2000, ESF_PCM16},
										   {kDeathJingleSoundId, "int_0014.wav", 1000, ESF_PCM16},
										   {kFailureJingleSoundId, "int_0016.wav", 900, ESF_PCM16},
										   {kRepairDoneSoundId, "int_0098.wav", 400, ESF_PCM16}};
//! The loop: a triangle tone at a quarter of full scale, whole periods so it joins itself.
inline constexpr std::uint32_t kPauseLoopHz = 220;
inline constexpr std::int32_t kPauseLoopAmplitude = 8192;
//! The death jingle falls linearly from the first pitch to the second.
inline constexpr std::uint32_t kDeathJingleFromHz = 880;
inline constexpr std::uint32_t kDeathJingleToHz = 220;
//! The failure jingle's three notes, 300 ms each.
inline constexpr std::uint32_t kFailureJingleHz[] = {660, 550, 440};
//! The repair done: 200 ms of each pitch.
inline constexpr std::uint32_t kRepairDoneHz[] = {440, 880};
inline constexpr std::int32_t kScreenJingleAmplitude = 9000;

} // namespace sample_town

#endif
