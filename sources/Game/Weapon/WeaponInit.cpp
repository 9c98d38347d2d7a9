/*
 * Fills a weapon from its data record: the base object first, then the copied and limited values,
 * then those derived from them, and last the flash, the left gun and the held projectile. Bad
 * values are logged rather than rejected, but a weapon without positive pellets, fire rate and
 * clip size gets usable 0, which gateOpen refuses. Models that cannot be built are reported
 * through reportUnbuilt, which the muzzle flash code uses too.
 */
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponRecord.h"
#include "Game/World/ObjectRecords.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace weaponinit
{
constexpr float kDegreesToRadians = 0.017453292f;

//! Logs a model the weapon could not build once per file name.
void reportMissing(const std::string& file, int metatype, const char* what)
{
	char warning[256];
	std::snprintf(warning, sizeof warning, "weapon metatype %d: the %s %s could not be built; it is left out", metatype,
				  what, file.c_str());
	Weapon::reportUnbuilt(file, "weapon", "the weapon shows no such model", warning);
}

} // namespace weaponinit

// Each file name is reported once in the program's run, whichever reader meets it first. The
// insert comes first in the condition so that a repeat stops there; the warning is logged only if
// CMissingDataFile::report returns false.
void Weapon::reportUnbuilt(const std::string& file, const char* reader, const char* next, const std::string& warning)
{
	static std::set<std::string> reported;
	if (reported.insert(file).second && !lumora::io::CMissingDataFile::report(file.c_str(), reader, next))
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s", warning.c_str());
}

namespace weaponinit
{
//! Not looping, parked at its end, so the model rests in its last pose.
void parkTimeline(lumora::scene::ISceneNode* node)
{
	if (node == nullptr || node->getAnimators().empty())
		return;
	lumora::scene::ITimelineController* timeline = node->getAnimators().front()->getTimelineCtrl();
	if (timeline == nullptr)
		return;
	timeline->setLoop(false);
	timeline->jumpTo(timeline->getCurrentClipEnd());
}
} // namespace weaponinit

void Weapon::initFromRecord(SLevelObjectRecord& head, const SWeaponRecord& record)
{
	// The base takes head by mutable reference, so the model name is copied beforehand for the
	// uses further down.
	const std::string modelFile = head.model;
	// Weapons keep no name, and sit in no list: a holder or an inventory owns them.
	LevelObject::initFromRecord(head, false);
	const int metatypeId = getMetatypeByte();
	if (!modelFile.empty() && sceneNode == nullptr)
		weaponinit::reportMissing(modelFile, metatypeId, "gun model");
	// The gun is shown only once a hand holds it.
	if (sceneNode != nullptr && sceneNode->getParent() != nullptr)
		sceneNode->remove();

	ammoType = record.ammoType;
	attackAngle = record.attackAngle;
	clipSize = record.clipSize;
	coverAnimSet = record.coverAnimSet;
	recordValue7 = record.recordValue7;
	// A negative number cast to unsigned would become a huge lifetime, -1 turning into 4294967295,
	// so it counts as 0. throwInterval below gets the same treatment.
	projectileLifetime = static_cast<std::uint32_t>(record.projectileLifetime < 0 ? 0 : record.projectileLifetime);
	stanceAnimSet = record.stanceAnimSet;
	fixedRate = record.fixedRate ? 1 : 0;
	standardAnimSet = record.standardAnimSet;
	pellets = record.pellets;
	// The cap must come before damagePerPellet is computed, so that the record's damage is shared
	// among the pellets really fired.
	if (pellets > kMaxPellets)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapon metatype %d: %d pellets a shot; %d are fired", metatypeId,
								  pellets, kMaxPellets);
		pellets = kMaxPellets;
	}
	range = record.range;
	fireRate = record.fireRate;
	throwInterval = static_cast<std::uint32_t>(record.throwInterval < 0 ? 0 : record.throwInterval);
	type = record.type;
	roundsInClip = clipSize;
	// Takes the sine of half the spread angle: 60 degrees gives sin 30, or 0.5. Weapon::shoot uses
	// it as the largest sideways shift per axis, before the holder's accuracy.
	spreadSine = std::sin(static_cast<float>(record.spreadAngle) * weaponinit::kDegreesToRadians * 0.5f);
	// Integer division drops the remainder: 50 damage over 8 pellets gives 6 each, 48 in all. The
	// test avoids dividing by zero.
	damagePerPellet = pellets > 0 ? record.damage / pellets : 0;
	weaponFlags = (record.dual ? kFlagDual : 0u) | (record.twoHanded ? kFlagTwoHanded : 0u);
	usable = pellets > 0 && fireRate > 0 && clipSize > 0 ? 1 : 0;
	if (usable == 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING,
								  "weapon metatype %d: pellets %d, fire rate %d, clip size %d: each must be above 0; it "
								  "fires nothing",
								  metatypeId, pellets, fireRate, clipSize);
	// The type is only reported, and the weapon keeps it.
	if (type < 1 || type > 15)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapon metatype %d: type %d is outside 1-15", metatypeId, type);

	if (sceneNode != nullptr)
	{
		// The flash of type 4 belongs on the vehicle, so showMuzzleFlash builds it later.
		if (type != 4)
			loadMuzzleFlash(record.muzzleFlashModel.c_str(), sceneNode, flashNode, flashTimeline);
		if (record.dual)
			buildLeftGun(modelFile.c_str(), record.muzzleFlashModel.c_str());
		weaponinit::parkTimeline(sceneNode);
	}
	ownerList = nullptr;

	// Weapon::shoot launches only what the held pointers refer to, so these three types are given
	// their projectile during setup.
	if (type == 11)
		attachRocket(nullptr);
	else if (type == 12)
		attachGrenade(nullptr);
	else if (type == 13)
		attachMolotov(nullptr);
}

// Builds the second gun from the same model file as the first, with a flash of its own. If the
// model cannot be built, leftGunNode stays null and no left flash is loaded.
void Weapon::buildLeftGun(const char* modelFile, const char* flashFile)
{
	lumora::IDevice* d = device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	leftGunNode = lumora::collada::CColladaDatabase::constructScene(driver, modelFile,
																	&lumora::collada::CColladaDatabase::DefaultFactory);
	if (leftGunNode == nullptr)
	{
		// The suffix gives the left gun its own entry in reportUnbuilt's set, separate from the
		// plain file name.
		weaponinit::reportMissing(std::string(modelFile) + " (left)", getMetatypeByte(), "left gun");
		return;
	}
	if ((flags & kFlagShown) != 0 && sceneNode != nullptr)
		sceneNode->setVisible(true);
	leftGunNode->updateAbsolutePosition(false);
	loadMuzzleFlash(flashFile, leftGunNode, leftFlashNode, leftFlashTimeline);
	weaponinit::parkTimeline(leftGunNode);
}
