// Writes the seeds of fuzz_level_objects and fuzz_metatypes: object files and metatype tables of
// the record writer, whole, cut inside a record and with a size past the end; an environment zone
// among them, and one cut inside its strings; characters (type 8) with their records in and out
// of their tables' ranges, alone and cut inside the record; allies and enemies side by side with
// money, and characters cut at every field of their record.
// of their tables' ranges, alone and cut inside the record; collectibles (type 24) and paired
// triggers (type 22), with values, kinds and radii outside their ranges and names too short to pair; the player (type 11) likewise; placed
// cameras (type 10), whole, with a float that is no number and cut; weapons (type 7), sound, with
// values the game refuses, and cut.
// Usage: level_objects_seeds FOLDER
#include <limits>
#include <string>

#include "SeedFiles.h"
#include "fixtures/CameraObjectWriter.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ProjectileRecordWriter.h"
#include "fixtures/SpawnRecordWriter.h"
#include "fixtures/WeaponTemplateWriter.h"

int main(int argc, char** argv)
{
	namespace low = level_object_writer;
	low::SHead crate;
	crate.Name = "Crate_01";
	crate.Position[0] = 64600.0f;
	low::SHead kiosk;
	kiosk.Type = 9;
	kiosk.Name = "Kiosk_01";
	kiosk.ListKind = 1;
	low::SHead path;
	path.Type = 23;
	path.Name = "Path_01";
	low::SHead placed;
	placed.Type = 14;
	placed.Name = "Home_01";
	low::SHead cover;
	cover.Type = 26;
	cover.Name = "CoverCrate_01";
	low::SHead zone;
	zone.Type = 29;
	zone.Name = "Zone_Square";
	zone.ListKind = 3;
	low::SEnvZone zoneTail;
	zoneTail.Light = "square";
	zoneTail.Min[0] = 61400;
	zoneTail.Max[0] = 65400;
	zoneTail.DaySound = "amb_square_day.wav";
	zoneTail.NightSound = "amb_square_night.wav";
	const std::string objects = low::entries({low::prop(crate), low::trigger(kiosk, {}), low::path(path, {0, 0, 0, 3, 4, 12}),
											  low::placed(placed, 1, 2), low::prop(cover), low::envZone(zone, zoneTail)});
	low::SHead walker;
	walker.Type = 8;
	walker.Name = "PedM_01";
	walker.Model = "./char_ped_m01.bdae";
	walker.Position[0] = 63000.0f;
	walker.Position[1] = 14600.0f;
	walker.Rotation[2] = 180.0f;
	low::SCharacter pedestrian;
	pedestrian.AnimationSet = 0;
	pedestrian.Behaviour = 1;
	pedestrian.Faction = 1;
	pedestrian.SoundRow = 1;
	// Every table index out of its range: the character takes the defaults.
	low::SCharacter outOfRange;
	outOfRange.AnimationSet = 999;
	outOfRange.Behaviour = -7;
	outOfRange.Faction = 11;
	outOfRange.SoundRow = 40;
	outOfRange.Weapon = 16;
	outOfRange.Health = -1;
	low::SHead stray = walker;
	stray.Name = "Stray_01";
	stray.Model = "./char_missing.bdae";
	const std::string walkerRecord = low::character(walker, pedestrian);
	const std::string characters = low::entries({walkerRecord, low::character(stray, outOfRange), low::prop(cover)});
	SeedFileList seeds;
	seeds.emplace_back("characters.bin", characters);
	seeds.emplace_back("character_cut.bin", low::entries({walkerRecord.substr(0, walkerRecord.size() - 30)}));
	// A gang member beside two allied pedestrians, one with money and one with a weapon index below
	// the inventory: the alert and the loot run.
	low::SHead thug = walker;
	thug.Name = "PedM_03";
	thug.Position[0] = 63500.0f;
	low::SCharacter gang = pedestrian;
	gang.Faction = 3;
	low::SHead rich = walker;
	rich.Name = "PedM_02";
	rich.Position[0] = 63200.0f;
	low::SCharacter wallet = pedestrian;
	wallet.Money = 250;
	wallet.Weapon = -4;
	wallet.Behaviour = 4000;
	seeds.emplace_back("allies.bin", low::entries({walkerRecord, low::character(rich, wallet), low::character(thug, gang)}));
	for (std::size_t keep : {std::size_t(4), std::size_t(40), std::size_t(90)})
	{
		const std::string whole = low::character(rich, wallet);
		if (keep < whole.size())
			seeds.emplace_back("character_cut_" + std::to_string(keep) + ".bin",
							   low::entries({walkerRecord, whole.substr(0, whole.size() - keep)}));
	}
	seeds.emplace_back("objects.bin", objects);
	seeds.emplace_back("cut.bin", objects.substr(0, objects.size() - 7));
	seeds.emplace_back("empty.bin", low::entries({}));
	const std::string zoneRecord = low::envZone(zone, zoneTail);
	seeds.emplace_back("zone_cut.bin", low::entries({zoneRecord.substr(0, zoneRecord.size() - 20)}));
	seeds.emplace_back("metatypes.gmap", low::metatypeTable({{210, low::prop(crate)}, {212, low::trigger(kiosk, {})}}, 256));
	low::SHead pedM = walker;
	pedM.Name = "PedM";
	seeds.emplace_back("character_metatypes.gmap",
					   low::metatypeTable({{2, low::character(pedM, pedestrian)}, {210, low::prop(crate)}}, 256));
	// Spawning: points and a group of the pedestrian template, one point's count past its record,
	// one group cut inside its box.
	namespace srw = spawn_record_writer;
	low::SHead spawnPoint;
	spawnPoint.Type = 12;
	spawnPoint.Name = "PedM_Spawn_01";
	spawnPoint.Position[0] = 60300.0f;
	srw::SPoint spawnTail;
	spawnTail.Metatypes = {2, 101, 300};
	low::SHead spawnGroup = spawnPoint;
	spawnGroup.Type = 13;
	spawnGroup.Name = "PedM_Group_01";
	srw::SGroup box;
	box.Lower[0] = 55000;
	box.Upper[0] = 71800;
	srw::SPoint pastEnd = spawnTail;
	pastEnd.CountOverride = 1000;
	const std::string groupRecord = srw::group(spawnGroup, spawnTail, box);
	seeds.emplace_back("spawn.bin", low::entries({srw::point(spawnPoint, spawnTail), groupRecord,
												  srw::point(spawnPoint, pastEnd),
												  groupRecord.substr(0, groupRecord.size() - 10)}));
	// Pickups and paired triggers.
	namespace cw = collectible_record_writer;
	low::SHead pickupHead;
	pickupHead.Type = 24;
	pickupHead.ListKind = 1;
	pickupHead.Flags = 0x1;
	const auto pickupRecord = [&](const char* name, std::int32_t kind, std::int32_t value, std::int32_t recharge) {
		low::SHead h = pickupHead;
		h.Name = name;
		cw::SPickup tail;
		tail.Kind = kind;
		tail.Value = value;
		tail.RechargeMs = recharge;
		return cw::collectible(h, tail);
	};
	const std::string money = pickupRecord("Money_01", 0, 100, 30000);
	const std::string pickups = low::entries({money, pickupRecord("Badge_01", 4, 1, 30000), pickupRecord("Secret_01", 3, 1, 0),
											  pickupRecord("Reducer_01", 5, 70000, 60000), pickupRecord("Odd_01", 99, -70000, -1)});
	low::SHead stop;
	stop.Type = 22;
	stop.ListKind = 1;
	stop.Flags = 0x1;
	const auto stopRecord = [&](const char* name, std::int32_t radius) {
		low::SHead h = stop;
		h.Name = name;
		low::STrigger tail;
		tail.Radius = radius;
		return low::trigger(h, tail);
	};
	const std::string stops = low::entries({stopRecord("Tram_Stop_a01", 150), stopRecord("Tram_Stop_b01", 150),
											stopRecord("ab", 150), stopRecord("ac", 0), stopRecord("x", -5)});
	seeds.emplace_back("pickups.bin", pickups);
	seeds.emplace_back("pickup_cut.bin", low::entries({money.substr(0, money.size() - 6)}));
	seeds.emplace_back("stops.bin", stops);
	// The player's area: the player (type 11) with its record in and out of its tables' ranges,
	// and cut inside the record.
	low::SHead velko = walker;
	velko.Type = 11;
	velko.Name = "Velko_00";
	velko.Model = "./char_main_velko.bdae";
	low::SPlayer playerTail;
	playerTail.AnimationSet = 2;
	playerTail.SoundRow = 0;
	low::SPlayer playerOutOfRange;
	playerOutOfRange.AnimationSet = 999;
	playerOutOfRange.Behaviour = -3;
	playerOutOfRange.SoundRow = 77;
	playerOutOfRange.FarRangeFactor = -1.0f;
	const std::string playerRecord = low::player(velko, playerTail);
	seeds.emplace_back("players.bin", low::entries({playerRecord, low::player(velko, playerOutOfRange)}));
	seeds.emplace_back("player_cut.bin", low::entries({playerRecord.substr(0, playerRecord.size() - 6)}));
	// cameras: a placed camera, one with a float that is no number, and one cut inside its look-at point
	low::SHead fountain;
	fountain.Type = 10;
	fountain.Name = "Cam_Fountain";
	fountain.ListKind = 2;
	fountain.Position[0] = 61000.0f;
	fountain.Position[1] = 16500.0f;
	fountain.Position[2] = 900.0f;
	low::SCameraObject look;
	look.LookAt[0] = 63400;
	look.LookAt[1] = 19300;
	look.LookAt[2] = 100;
	low::SCameraObject broken = look;
	broken.UnusedValues[1] = std::numeric_limits<float>::quiet_NaN();
	const std::string cameraRecord = low::cameraObject(fountain, look);
	seeds.emplace_back("cameras.bin", low::entries({cameraRecord, low::cameraObject(fountain, broken), low::prop(crate)}));
	seeds.emplace_back("camera_cut.bin", low::entries({cameraRecord.substr(0, cameraRecord.size() - 6)}));
	// weapons: weapon templates (type 7), a sound pistol beside one with no pellets, fire rate or
	// clip, an ammunition type and weapon type out of range and a missing flash, and one cut.
	namespace ww = weapon_template_writer;
	low::SHead gunHead;
	gunHead.Type = 7;
	gunHead.Name = "Weapon_Pistol";
	gunHead.Model = "./gun_pistol.bdae";
	ww::SWeapon pistol;
	pistol.AmmoType = 0;
	pistol.ClipSize = 12;
	pistol.Damage = 25;
	pistol.Range = 2500;
	pistol.FireRate = 4;
	pistol.MuzzleFlash = "./sfx_muzzle_flash.bdae";
	pistol.Type = 3;
	ww::SWeapon faulty = pistol;
	faulty.Pellets = 0;
	faulty.FireRate = -1;
	faulty.ClipSize = 0;
	faulty.AmmoType = 11;
	faulty.Type = 16;
	faulty.MuzzleFlash = "./missing.bdae";
	const std::string pistolRecord = ww::weapon(gunHead, pistol);
	const std::string faultyRecord = ww::weapon(gunHead, faulty);
	seeds.emplace_back("weapon_metatypes.gmap", low::metatypeTable({{12, pistolRecord}, {26, faultyRecord}}, 256));
	seeds.emplace_back("weapons.bin", low::entries({pistolRecord, faultyRecord, low::prop(crate)}));
	seeds.emplace_back("weapon_cut.bin", low::entries({pistolRecord.substr(0, pistolRecord.size() - 9)}));
	// projectiles: a rocket, a grenade and a molotov as objects and as templates, one that cannot
	// fly, and one cut inside its tail
	namespace prw = projectile_record_writer;
	low::SHead rocketHead;
	rocketHead.Type = 18;
	rocketHead.Name = "Rocket";
	low::SHead grenadeHead = rocketHead;
	grenadeHead.Type = 19;
	grenadeHead.Name = "Grenade";
	low::SHead molotovHead = rocketHead;
	molotovHead.Type = 20;
	molotovHead.Name = "Molotov";
	prw::SProjectile still;
	still.Speed = 0;
	still.CollisionRadius = -5;
	const std::string grenadeRecord = prw::projectile(grenadeHead, prw::SProjectile());
	seeds.emplace_back("projectiles.bin", low::entries({prw::projectile(rocketHead, prw::SProjectile()), grenadeRecord,
														 prw::projectile(molotovHead, still)}));
	seeds.emplace_back("projectile_cut.bin", low::entries({grenadeRecord.substr(0, grenadeRecord.size() - 6)}));
	seeds.emplace_back("projectile_metatypes.gmap",
					   low::metatypeTable({{185, prw::projectile(rocketHead, prw::SProjectile())}, {123, grenadeRecord},
										   {158, prw::projectile(molotovHead, still)}},
										  256));
	return writeSeedFiles(argc, argv, "level_objects_seeds", seeds);
}
