// The weapons area: the weapon and projectile templates, the gun models, the weapon pickups with
// their places, the firing range's target, the explosion models and the weapon sounds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CSoundTable.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ProjectileRecordWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"
#include "fixtures/WeaponTemplateWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace weaponspart
{
namespace st = sample_town;
namespace low = level_object_writer;
namespace cw = collectible_record_writer;
namespace ww = weapon_template_writer;
namespace prw = projectile_record_writer;

// Turns the weapon tables of sample_town into serialized records, model files and sounds. Small
// helpers copy a table row into the record writer's struct; weaponMetatypes and weaponTownRecords
// join that with a head from placedHead and return the bytes for their caller to store.
// addWeaponsPart instead hands its models to the pack collector and its sounds to the sound table.
// The pickup helpers serve both the templates and the placed pickups, and no state is kept between
// calls.
constexpr const char* kWeaponsPartName = "weapons";
constexpr const char* kExplosionNode = "explosion-node";

ColladaWriter::SNode dummy(const char* name, float x, float z)
{
	ColladaWriter::SNode node;
	node.Uid = node.Name = name;
	node.Position[0] = x;
	node.Position[2] = z;
	return node;
}

//! The gun: its box along +x round the grip, the muzzle's dummy (and the rocket's) at the barrel's
//! end, and the glow dummy above it for the pickups lying over the same model.
std::string gunModel(const st::SGunModel& gun)
{
	// The cast comes before the halving, so an odd whole width keeps its half: 5 gives 2.5 on
	// either side. Grip is the length behind the origin, so a grip of 4 and a length of 20 span x
	// from -4 to 20.
	const float w = static_cast<float>(gun.Width) / 2.0f, h = static_cast<float>(gun.Height) / 2.0f;
	const float lo[3] = {-static_cast<float>(gun.Grip), -w, -h};
	const float hi[3] = {static_cast<float>(gun.Length), w, h};
	const float muzzle = static_cast<float>(gun.Length);
	std::vector<ColladaWriter::SNode> dummies = {dummy(st::kFlashDummyNode, muzzle, 0.0f)};
	if (gun.RocketDummy)
		dummies.push_back(dummy(st::kRocketDummyNode, muzzle, 0.0f));
	// The glow sits over the origin at x 0, not over the muzzle, and every gun gets it, while the
	// rocket's dummy depends on the gun's own flag.
	dummies.push_back(dummy(st::kCollectibleGlowDummy, 0.0f, static_cast<float>(st::kPickupGlowHeight)));
	return heldModel(st::kGunNode, boxMesh(lo, hi, gun.Colour), "hold", st::kGunClipMs, dummies);
}

// The block is centred in x and y but stands on z 0: a size of 100, 60, 80 spans x -50 to 50, y
// -30 to 30 and z 0 to 80.
std::string explosionModel(const char* file)
{
	const float h = static_cast<float>(st::kExplosionBlockSize.X) / 2.0f;
	const float lo[3] = {-h, -static_cast<float>(st::kExplosionBlockSize.Y) / 2.0f, 0.0f};
	const float hi[3] = {h, static_cast<float>(st::kExplosionBlockSize.Y) / 2.0f,
						 static_cast<float>(st::kExplosionBlockSize.Z)};
	return heldModel(kExplosionNode, boxMesh(lo, hi, st::kExplosionColour), "explode", st::kExplosionClipMs, {}, file);
}

// Copies field by field, so a value added to the template row reaches the record only once it is
// copied here too.
ww::SWeapon weaponValues(const st::SWeaponTemplate& t)
{
	ww::SWeapon w;
	w.AmmoType = t.AmmoType;
	w.AttackAngle = t.AttackAngle;
	w.ClipSize = t.ClipSize;
	w.SpreadAngle = t.SpreadAngle;
	w.CoverAnimSet = t.CoverSet;
	w.Damage = t.Damage;
	w.ProjectileLifetime = t.ProjectileLifetime;
	w.StanceAnimSet = t.StanceSet;
	w.MuzzleFlash = t.MuzzleFlash;
	w.FixedRate = t.FixedRate;
	w.Dual = t.Dual;
	w.TwoHanded = t.TwoHanded;
	w.StandardAnimSet = t.StandardSet;
	w.Pellets = t.Pellets;
	w.Range = t.Range;
	w.FireRate = t.FireRate;
	w.ThrowInterval = t.ThrowInterval;
	w.Type = t.Type;
	return w;
}

prw::SProjectile projectileValues(const st::SProjectileTemplate& t)
{
	prw::SProjectile p;
	p.EffectScale = t.EffectScale;
	p.BlastDamage = t.BlastDamage;
	p.BlastRadius = t.BlastRadius;
	p.CollisionRadius = t.CollisionRadius;
	p.Speed = t.Speed;
	return p;
}

cw::SPickup pickupTail(std::int32_t kind, std::int32_t value, std::int32_t rechargeMs)
{
	cw::SPickup out;
	out.NavGroup = st::kNoNavGroup;
	out.NavTriangle = st::kNoNavTriangle;
	out.Kind = kind;
	out.Value = value;
	out.RechargeMs = rechargeMs;
	return out;
}

// Returns a pointer into the table, the first match if an index repeats, or null. Both callers
// skip a row whose metatype has no template, without reporting it.
const st::SPickupTemplate* pickupTemplateOf(int metatype)
{
	for (const st::SPickupTemplate& t : st::kWeaponPickupTemplates)
		if (t.Template.Index == metatype)
			return &t;
	return nullptr;
}

//! Shots are noise bursts falling off fast, handling sounds two clicks, explosions long rumbles and
//! the flame's loop steady noise; every sound its own seed, so none sounds like another.
std::string weaponSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	// The cast makes the product wrap instead of overflowing a signed int. The multiplier is odd,
	// so different ids still give different seeds.
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 7919u);
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	bool explosion = false;
	for (std::int32_t id : st::kExplosionSounds)
		explosion = explosion || id == sound.Id;
	// The order of the tests matters: the loop and the explosions are picked by id before the
	// length is looked at, or a long explosion would become two clicks.
	if (sound.Id == st::kWeaponLoopSound)
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 3000, 6000, 0}, st::kSoundRate, noise);
	else if (explosion)
	{
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 800, 14000, frames / 2}, st::kSoundRate, noise);
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames, 50, 6000, frames / 2}, st::kSoundRate, noise);
	}
	else if (sound.Ms >= 250)
	{
		// The pitch runs from 900 to 1500 by id: id 500 leaves 4, giving 1060 and a second click
		// at 795.
		const std::uint32_t pitch = 900 + 40 * static_cast<std::uint32_t>(sound.Id % 16);
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames / 4, pitch, 7000, 20}, st::kSoundRate, noise);
		ts::addTone(samples, {ts::EW_SQUARE, frames / 2, frames / 4, pitch * 3 / 4, 7000, 20}, st::kSoundRate, noise);
	}
	else
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 4000 + 100 * static_cast<std::uint32_t>(sound.Id % 8), 12000,
							  frames / 2},
					st::kSoundRate, noise);
	// Brings the sound to its exact length. With 8000 frames the clicks fill 0 to 2000 and 4000 to
	// 6000, and the last quarter is silence.
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

// Drops one leading "./", so "./a/b" becomes "a/b". The result points into the argument and lives
// only as long as it does; an empty name fails the first test and comes back unchanged.
const char* packName(const char* name)
{
	return name[0] == '.' && name[1] == '/' ? name + 2 : name;
}
} // namespace weaponspart

// Keyed by metatype index, so the three tables share one range of numbers: a later row with the
// same index would replace the earlier record.
std::map<int, std::string> weaponMetatypes()
{
	using namespace weaponspart;
	std::map<int, std::string> records;
	for (const st::SWeaponTemplate& t : st::kWeaponTemplates)
		records[t.Index] = ww::weapon(placedHead(st::kTypeWeapon, t.Name, t.Model, {0, 0, 0}, 0,
												 st::kFlagEnabled | st::kFlagShown |
													 (t.Index == st::kPistolMetatype ? st::kFlagDropsAsPickup : 0)),
									  weaponValues(t));
	for (const st::SProjectileTemplate& t : st::kProjectileTemplates)
		records[t.Index] = prw::projectile(placedHead(t.Type, t.Name, t.Model, {0, 0, 0}, 0, st::kFlagEnabled | st::kFlagShown),
										  projectileValues(t));
	// Driven by the values table, so a pickup template without a values row gets no record.
	for (const st::SPickupValues& v : st::kWeaponPickupValues)
		if (const st::SPickupTemplate* t = pickupTemplateOf(v.Metatype))
			records[v.Metatype] = cw::collectible(placedHead(t->Template, t->Template.Name, {0, 0, 0}, 0, 1, t->Template.Flags),
												  pickupTail(v.Kind, v.Value, v.RechargeMs));
	return records;
}

// Placed pickups take their model and type from the template but their own name, position and
// values, and the common pickup flags instead of the template's. The character comes last.
std::vector<std::string> weaponTownRecords()
{
	using namespace weaponspart;
	std::vector<std::string> records;
	for (const st::SPlacedPickup& p : st::kWeaponPickups)
		if (const st::SPickupTemplate* t = pickupTemplateOf(p.Metatype))
			records.push_back(cw::collectible(placedHead(t->Template, p.Name, p.Position, 0, 1, st::kPickupFlags),
											  pickupTail(p.Kind, p.Value, p.RechargeMs)));
	const st::SPlacedCharacter& thug = st::kThug02;
	low::SCharacter tail;
	tail.AnimationSet = thug.Template->AnimationSet;
	tail.Behaviour = thug.Template->Behaviour;
	tail.Faction = thug.Template->Faction;
	tail.SoundRow = thug.Template->SoundRow;
	// Health and weapon are set for this one character and do not come from its template.
	tail.Health = st::kThug02Health;
	tail.Weapon = st::kBareHands;
	records.push_back(low::character(
		placedHead(st::kTypeCharacter, thug.Name, thug.Template->Model, thug.Position, thug.Heading,
				   st::kFlagEnabled | st::kFlagShown | st::kFlagDamageable), // combat: a target to hit
		tail));
	return records;
}

bool addWeaponsPart(SPackParts& parts)
{
	using namespace weaponspart;
	CPackCollector& pack = parts.Pack;
	bool ok = true;
	// The call stands before "&& ok" in all three loops, so one failure doesn't keep the later
	// files and sounds from being added, yet the result stays false.
	for (const st::SGunModel& gun : st::kGunModels)
		ok = pack.addPackFile(packName(gun.File), gunModel(gun), kWeaponsPartName) && ok;
	for (const char* file : st::kExplosionModels)
		ok = pack.addPackFile(file, explosionModel(file), kWeaponsPartName) && ok;
	for (const st::SSound& sound : st::kWeaponSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, weaponSound(sound), kWeaponsPartName) && ok;
	return ok;
}
