#include "CPackCollector.h"
#include "CPackRandom.h"
#include "CSoundTable.h"
#include "PackParts.h"

bool buildPack(CPackCollector& pack)
{
	CSoundTable sounds;
	CPackRandom random;
	SPackParts parts{pack, sounds, random};
	bool ok = addStartupPart(parts);
	ok = addCityPart(parts) && ok;
	ok = addEffectsPart(parts) && ok;
	ok = addTintEffectPart(parts) && ok;
	ok = addLodTownPart(parts) && ok;
	ok = addSkyPart(parts) && ok;
	ok = addAtlasPart(parts) && ok;
	ok = addFactionsPart(parts) && ok;
	ok = addCharacterSoundsPart(parts) && ok;
	ok = addAnimationPart(parts) && ok;
	ok = addLevelPart(parts) && ok;
	ok = addWeaponEffectsPart(parts) && ok;
	ok = addLockPart(parts) && ok; // lock-on marker
	ok = addObjectsPart(parts) && ok;
	ok = addZonesPart(parts) && ok;
	ok = addCharactersPart(parts) && ok;
	ok = addTramPart(parts) && ok;
	ok = addBehaviorsPart(parts) && ok;
	ok = addCrimesPart(parts) && ok;
	ok = addCollectiblesPart(parts) && ok; // pickups and paired triggers
	ok = addWeaponsPart(parts) && ok; // weapons
	ok = addVehiclesPart(parts) && ok; // vehicles
	ok = addBoatPart(parts) && ok; // the boat
	ok = addBikePart(parts) && ok; // motorbike
	ok = addEngineSoundsPart(parts) && ok; // engine sound
	ok = addDoorSoundsPart(parts) && ok; // doors
	ok = addVehicleDamagePart(parts) && ok; // vehicle damage
	ok = addCarPaintPart(parts) && ok; // lights and paint
	ok = addCombatPart(parts) && ok; // combat
	ok = addEngineLayersPart(parts) && ok; // engine layers
	ok = addSpriteSheetsPart(parts) && ok; // sprite sheets
	ok = addHudSheetPart(parts) && ok; // HUD
	ok = addScriptBanksPart(parts) && ok; // script banks
	ok = addTextsPart(parts) && ok; // texts
	ok = addMenuMoviePart(parts) && ok; // menus
	ok = addMenuRecordsPart(parts) && ok; // menus: the rentals and the jump-to groups
	ok = addGlyphListsPart(parts) && ok; // language: glyph lists and the all-languages font
	ok = addPreferencesSamplePart(parts) && ok; // texts: the sample preferences
	ok = addPropsPart(parts) && ok; // props
	ok = addHeliPart(parts) && ok; // helicopter
	ok = addMissionsPart(parts) && ok; // missions
	ok = addStagingPart(parts) && ok; // staging: the cut-scene's voices and the side missions' sounds
	ok = addRacePart(parts) && ok; // race
	ok = addAchievementsPart(parts) && ok; // achievements
	ok = addSavesPart(parts) && ok; // save game: the sample documents
	ok = addPromotionPart(parts) && ok; // promotion: the bundle's pages and the server's answers
	ok = addOnlineHubPart(parts) && ok; // online hub: its pictures, address book and pages
	ok = addScreensPart(parts) && ok; // screens over play: the pause loop and the failure jingles
	// The registries are written last, once every part has registered its entries.
	ok = sounds.addTo(pack) && ok;
	return ok && pack.ok();
}
