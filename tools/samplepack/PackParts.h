#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKPARTS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKPARTS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SampleTown.h"

class CPackCollector;
class CPackRandom;
class CSoundTable;

//! What every pack part is given: the collector its files go into, the registries of the shared
//! files it fills, and the pack's random generator.
struct SPackParts
{
	CPackCollector& Pack;
	CSoundTable& Sounds;
	CPackRandom& Random;
};

// One function per area, each in its own source file, called in building order by buildPack.
// Each answers false when one of its files was refused.

//! Start-up and engine: the logo movie, the performance profiles, the start-up's and the radio's
//! sounds, the radio files and the built-in effects.
bool addStartupPart(SPackParts& parts);

//! The city: the navigation mesh of the streets, blocks, buildings, pier and sea, and the city
//! container "rezar.bdae" compiled from the town's city scene.
bool addCityPart(SPackParts& parts);

//! Engine extensions: the effect containers the game's collada factories swap in ("AlphaTest",
//! "CarEnvMap" with its sky gradient) and the collectibles' glow effects with their textures.
bool addEffectsPart(SPackParts& parts);
//! The HUD's screen tint: "effect.tga", the image its band samples ("Multiply" is in "AlphaTest.bdae").
bool addTintEffectPart(SPackParts& parts);
//! The low-detail town of the far layer: "rezar_lod.bdae" and its texture "lod_town.tga".
bool addLodTownPart(SPackParts& parts);
//! The sky: the sky box scene with its far city texture, the sun and moon discs and glows, and
//! the sun scene whose clips and lights drive the day.
bool addSkyPart(SPackParts& parts);

//! The streamed atlas pages of the city: "atlas0_town.tga" and its night page "night0_town.tga".
bool addAtlasPart(SPackParts& parts);

//! The factions: "Factions.array", the relations of the town's factions.
bool addFactionsPart(SPackParts& parts);
//! The character sound effects: "CharacterSoundFX.gmap" with its footstep cue tables, voice rows
//! and shared lists, and the short sounds 400-449 they name.
bool addCharacterSoundsPart(SPackParts& parts);
//! The character animation tables: "anim_ingame.cst.desc.gmap" and "AnimationSets.gmap".
bool addAnimationPart(SPackParts& parts);
//! The level's own files: "cityparts.array" with its two layer records, the harbour water
//! "rezar_water.bdae" and the ocean "ocean.bdae".
bool addLevelPart(SPackParts& parts);
//! The world objects: "metatypes.gmap", the layers' object files, "Highlights.array" and the
//! models of the props and highlights.
bool addObjectsPart(SPackParts& parts);

//! The weapons' effects: the flash quad "sfx_muzzle_flash.bdae" and the skid marks' "trail.tga".
bool addWeaponEffectsPart(SPackParts& parts);
//! The lock-on marker "sfx_lock.bdae" (LockPart.cpp).
bool addLockPart(SPackParts& parts);
//! The environment zones' ambient loops (ids 550-553).
bool addZonesPart(SPackParts& parts);
//! The zone records of a layer's object file (0 the town's, 1 the harbour's).
std::vector<std::string> zoneRecords(int layer);
//! The characters: the figures' containers and textures, "anim_ingame.bdae" and "anim_alligator.bdae"
//! with the same skeleton and clips, and the fire quad "p_fire_00.bdae".
bool addCharactersPart(SPackParts& parts);
//! The character templates of "metatypes.gmap" by index (with the home marker), and the placed
//! characters' records of "objects_town.bin" (CharactersPart.cpp; the world objects write them).
std::map<int, std::string> characterMetatypes();
std::vector<std::string> townCharacters();
//! The spawning records of "objects_town.bin": the spawn points and groups (SpawnPart.cpp).
std::vector<std::string> spawnRecords();
// The player's area: the respawn point's template by index, and the records of "Velko_00" and
// "Hospital_00" for "objects_town.bin" (PlayerPart.cpp).
std::map<int, std::string> playerMetatypes();
std::vector<std::string> playerRecords();
//! The tram: its model "metro_tram.bdae", the track file "MetroPath.pyarray" and its looping sound.
bool addTramPart(SPackParts& parts);
//! The record of the tram's path "Path_Tram", for the town's object file.
std::string tramPathRecord();
//! The placed cameras' records of "objects_town.bin" (CamerasPart.cpp; the world objects write them).
std::vector<std::string> townCameras();
//! The behaviours: "Behaviors_pyarray.bin" with the town's behaviour table.
bool addBehaviorsPart(SPackParts& parts);
//! A box of that size standing on its origin, unlit in one colour, with the props' looping clip.
std::string boxModel(const sample_town::SPoint& size, const std::uint8_t (&rgb)[3]);

// Pickups and paired triggers (CollectiblesPart.cpp).
//! The collectible models with their glow dummies, the tram stops' marker and the pickup sounds.
bool addCollectiblesPart(SPackParts& parts);
//! The collectible and tram-stop templates of "metatypes.gmap" by index.
std::map<int, std::string> pickupMetatypes();
//! The placed pickups and paired triggers of a layer's object file (0 the town's, 1 the harbour's).
std::vector<std::string> pickupRecords(int layer);

// Weapons (WeaponsPart.cpp).
//! The gun models, the explosion models and the weapon and projectile sounds.
bool addWeaponsPart(SPackParts& parts);
//! The weapon, projectile and weapon-pickup templates of "metatypes.gmap" by index.
std::map<int, std::string> weaponMetatypes();
//! The placed weapon pickups and the firing range's target, for "objects_town.bin".
std::vector<std::string> weaponTownRecords();

//! The crimes: "Mayhem.gmap", the points of each crime kind at each wanted level.
bool addCrimesPart(SPackParts& parts);

// Vehicles (VehiclesPart.cpp).
//! The sedan's model, its door clip files and the effect models of its lights and smoke.
bool addVehiclesPart(SPackParts& parts);
// lights and paint
//! The car bodies' reflections by day and night, "car_body_reflection.tga" and
//! "car_body_reflection_night.tga" (CarPaintPart.cpp).
bool addCarPaintPart(SPackParts& parts);
//! The vehicle templates of "metatypes.gmap" by index.
std::map<int, std::string> vehicleMetatypes();
//! The placed vehicles' records of "objects_town.bin".
std::vector<std::string> vehicleRecords();
// the boat (BoatPart.cpp)
//! The boat's model, its wake effect and its water sound.
bool addBoatPart(SPackParts& parts);
//! The boat template of "metatypes.gmap" by index.
std::map<int, std::string> boatMetatypes();
//! The placed boat's record of "objects_harbour.bin".
std::vector<std::string> boatHarbourRecords();
// motorbike: the scooter's model and explosion clip, its template by index and the placed
// "Bike_01" for "objects_town.bin" (BikePart.cpp).
bool addBikePart(SPackParts& parts);
std::map<int, std::string> bikeMetatypes();
std::vector<std::string> bikeRecords();
// engine sound (EngineSoundsPart.cpp)
//! The signal loop and the computer drivers' engine pairs.
bool addEngineSoundsPart(SPackParts& parts);

// doors (DoorSoundsPart.cpp).
//! The door sounds 284 (shut) and 285 (open) in "Res.array".
bool addDoorSoundsPart(SPackParts& parts);
// vehicle damage (VehicleDamagePart.cpp).
//! The sounds of vehicles falling into water, exploding, burning and crashing.
bool addVehicleDamagePart(SPackParts& parts);

// combat (CombatPart.cpp).
//! The blood spray, the splash and the blood puddle, and the melee swings and hits.
bool addCombatPart(SPackParts& parts);
//! The fists' range target, for "objects_town.bin".
std::vector<std::string> combatTownRecords();

// engine layers (EngineLayersPart.cpp).
//! The engine presets' layer loops and start sounds in "Res.array".
bool addEngineLayersPart(SPackParts& parts);

// sprite sheets (SpriteSheetsPart.cpp).
//! The splash sheets and their RLE8 pictures, and the script HUD's sheet with its PNG.
bool addSpriteSheetsPart(SPackParts& parts);
// HUD (HudSheetPart.cpp).
//! The touch HUD's sheet "huds.bsprite" with its PNG and the RLE8 map images of the minimap.
bool addHudSheetPart(SPackParts& parts);
// script banks (ScriptBanksPart.cpp).
//! The story bank "allscripts_pyarray.bin" and the AI bank "AIScripts_pyarray.bin", from story/*.txt.
bool addScriptBanksPart(SPackParts& parts);
// menus (MenuMoviePart.cpp).
//! The menu movie "newmenu.fua", "font_latin.ttf", "1x1.bmp", "ChapterTextures.array" with the
//! chapter pictures, and the menus' sounds 94, 97, 99 and 100.
bool addMenuMoviePart(SPackParts& parts);
//! The menus' records: "CarRentals.gmap" (five rentals over the pack's vehicle templates) and
//! "ChapterScripts.pyarray" (the seven jump-to groups).
bool addMenuRecordsPart(SPackParts& parts);
// language (GlyphListsPart.cpp).
//! The 28 glyph lists "<group>.<english|french>.<style>.glyph" and "fontall.ttf".
bool addGlyphListsPart(SPackParts& parts);
// texts: the string manager's tables, every group in English and French (TextsPart.cpp).
bool addTextsPart(SPackParts& parts);
//! The sample preferences "samples/french/Kestrane2.preferences" beside the pack, and its bytes.
bool addPreferencesSamplePart(SPackParts& parts);
std::string frenchPreferencesSample();
// helicopter (HeliPart.cpp).
//! The helicopter's model, its explosion clip and the rotor sounds.
bool addHeliPart(SPackParts& parts);
//! The helicopter template of "metatypes.gmap" by index.
std::map<int, std::string> heliMetatypes();
//! The placed helicopter's record of "objects_town.bin".
std::vector<std::string> heliRecords();

// missions (MissionsPart.cpp).
//! "Missions.gmap" with the chapter's two missions, "UnlockedScripts_pyarray.bin" and
//! "ScriptChapterStartup.array" (script 1 each); "dialogSounds.array" is the staging's.
bool addMissionsPart(SPackParts& parts);
//! The missions' templates of "metatypes.gmap" by index: the van, the player's car, the start
//! points reached in a vehicle and on foot (MissionObjectsPart.cpp).
std::map<int, std::string> missionMetatypes();
//! The missions' records of "objects_town.bin": the start points and the two cars.
std::vector<std::string> missionTownRecords();
//! "car_van.bdae" and the mission sounds 15, 17 and 101.
bool addMissionObjectsPart(SPackParts& parts);
// race (RacePart.cpp).
//! The race's templates of "metatypes.gmap" by index: "RaceCar", "RaceDriver", "CheckpointRace".
std::map<int, std::string> raceMetatypes();
//! The race's records of "objects_town.bin": "RacePath", its two markers and the two race cars.
std::vector<std::string> raceTownRecords();
//! "car_race.bdae" and the sounds 102-105.
bool addRacePart(SPackParts& parts);
//! A car over the sedan's nodes in that colour, and the sedan's record values (VehiclesPart.cpp).
namespace level_object_writer
{
struct SVehicle;
}
std::string sedanCarModel(const std::uint8_t (&colour)[3]);
//! The width of the skid marks a vehicle's driver gives the trails (its template's skid-mark
//! setting): the trails' own 25 units, wide enough to see from the street.
inline constexpr std::int32_t kSkidMarkWidth = 25;
level_object_writer::SVehicle sedanCarValues();

// achievements (AchievementsPart.cpp).
//! "Achievements.gmap": four achievements over five conditions and the 54 statistics.
bool addAchievementsPart(SPackParts& parts);
//! The save game's sample documents (SavesPart.cpp): "samples/mission1-done/Kestrane2.sav", the
//! same save cut inside its third statistic, "samples/damaged/Kestrane2.sav", and the chapter's
//! end "samples/chapter1-done/Kestrane2.sav".
bool addSavesPart(SPackParts& parts);

// promotion (PromotionPart.cpp).
//! The promotion's files beside the pack: "html/core/..." (the redirect page, a style sheet, a
//! logo and the games' files under RES), "response_EN.txt" to "response_JP.txt", and the test
//! server's folder-mode answers under "online/" (the update answer "online/redir/iphone150.php",
//! its resource, the games' files under "online/ZEBOPackages/RES/" and the home page).
bool addPromotionPart(SPackParts& parts);
// online hub (OnlineHubPart.cpp).
//! Beside the pack: the hub's pictures, "oconf.bar", "online/addressbook.txt" and the loopback
//! server's pages "online/tandry/...".
bool addOnlineHubPart(SPackParts& parts);

//! Every part in building order, then the shared files their registries make ("Res.array" and
//! the filler sound); false when a file was refused.
bool buildPack(CPackCollector& pack);

// staging (StagingPart.cpp).
//! The contact's voices 1790 and 1791 with "dialogSounds.array", and the side missions' sounds 93
//! and 283.
bool addStagingPart(SPackParts& parts);
//! The contact "Contact" (27), the cab "Cab" (242) and the markers "Checkpoint" (43) and
//! "PassengerPickup" (47) of "metatypes.gmap" by index.
std::map<int, std::string> stagingMetatypes();
//! "Contact_01", "Cab_01" and "Checkpoint_01" to "_04" for "objects_town.bin".
std::vector<std::string> stagingTownRecords();

// screens over play
//! The pause map's loop 12, the failure screen's jingles 14 and 16 and the repair's done sound 98
//! (ScreensPart.cpp).
bool addScreensPart(SPackParts& parts);

// props
//! The props scripts hang on characters: "Props.pyarray" and its containers "prop_phone.bdae"
//! and "prop_cap.bdae" (PropsPart.cpp).
bool addPropsPart(SPackParts& parts);

#endif
