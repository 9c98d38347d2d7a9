// The character animation area: one description per clip, the scripted slot's rest, and the
// animation sets that map the 171 animation ids onto them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/AnimationTableWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace animationpart
{
namespace st = sample_town;
namespace at = animation_tables;

constexpr const char* kAnimationPartName = "animation";
constexpr int kIdCount = 171;
constexpr int kScriptedSlot = 103;
constexpr std::int32_t kFollowRootMotion = 7;
constexpr std::int32_t kPlaceAtEnd = 8;

//! The ids the game's code asks for, each on the clip nearest to what it means.
struct SIdGroup
{
	int Clip;
	std::initializer_list<int> Ids;
};
const SIdGroup kNamedIds[] = {
	{st::kClipWalk, {5, 164}},
	{st::kClipRun, {3, 123, 132}},
	{st::kClipSprint, {131}},
	{st::kClipPunch, {13, 14, 15, 110, 111, 112, 113, 114, 115}},
	{st::kClipHit, {38, 39, 104, 105, 107, 108}},
	{st::kClipFall, {89}},
	{st::kClipLand, {26, 27, 28, 29, 30, 73, 74, 94, 95, 96}},
	{st::kClipDie, {72, 106, 109}}, // combat: 72 is the collapse
	{st::kClipJump, {92, 93, 147}}, // combat: the jumps off a ledge while walking and running
	{st::kClipAimPistol, {1, 85, 87}},
	{st::kRidingAimDescription, {2}},
	{st::kClipShootPistol, {79, 80, 121, 127}},
	// vehicle use: 148 is the climb onto the seat, 145 and 146 the climb out; 142-144 are seated
	// loops, 157 the passenger's pose and 159 the driver's (on the bike's seated clip)
	{st::kClipEnterCarLeft, {24, 25, 148, 149, 150, 160, 161}},
	{st::kClipExitCarLeft, {31, 32, 145, 146, 151, 152}},
	{st::kClipDrive, {142, 143, 144, 157}},
	{st::kClipRideBike, {156, 159}},
	{st::kClipSwim, {133, 134}},
};

std::vector<at::SDescription> descriptions()
{
	std::vector<at::SDescription> out;
	for (int clip = 0; clip < st::kClipCount; ++clip)
	{
		at::SDescription d;
		d.Clip = clip;
		d.Kind = 1;
		d.Loop = clip == st::kClipIdle || clip == st::kClipWalk || clip == st::kClipRun || clip == st::kClipSprint ||
				 clip == st::kClipDrive || clip == st::kClipRideBike || clip == st::kClipSwim;
		if (clip <= st::kClipSprint)
			d.Kind = 2; // the upper layer plays over the locomotion
		if (clip == st::kClipWave || clip == st::kClipShootPistol)
			d.Kind = 3;
		if (clip >= st::kClipAimPistol && clip < st::kClipAimPistol + st::kAimGroupSize)
			d.Kind = 5;
		if (clip == st::kClipWalk || clip == st::kClipRun || clip == st::kClipSprint)
			d.RootMotionMode = kFollowRootMotion;
		if (clip == st::kClipEnterCarLeft || clip == st::kClipExitCarLeft)
			d.RootMotionMode = kPlaceAtEnd;
		if (clip == st::kClipWalk)
			d.SoundCue = st::kCueTableWalk;
		if (clip == st::kClipRun)
			d.SoundCue = st::kCueTableRun;
		out.push_back(d);
	}
	// The slot's rest: idle, but a description no id shares and one that ends.
	at::SDescription rest = out[st::kClipIdle];
	rest.Loop = false;
	out.push_back(rest);
	at::SDescription ridingAim = out[st::kRidingAimClip];
	ridingAim.Kind = 4;
	out.push_back(ridingAim);
	return out;
}

at::SSet set(std::initializer_list<int> clips)
{
	at::SSet s;
	for (const SIdGroup& group : kNamedIds)
		for (int clip : clips)
			if (group.Clip == clip)
				for (int id : group.Ids)
					s.Entries.push_back({id, clip});
	return s;
}

//! Every id: the named ones on their clips, the scripted slot on its rest, the others on idle.
at::SSet fullSet()
{
	at::SSet s;
	for (int id = 0; id < kIdCount; ++id)
		s.Entries.push_back({id, st::kClipIdle});
	for (const SIdGroup& group : kNamedIds)
		for (int id : group.Ids)
			s.Entries[static_cast<std::size_t>(id)].second = group.Clip;
	s.Entries[static_cast<std::size_t>(kScriptedSlot)].second = st::kSlotRestDescription;
	return s;
}

std::vector<at::SSet> sets()
{
	std::vector<at::SSet> out(st::kSetCount);
	out[st::kSetPedestrian] = fullSet();
	out[st::kSetCop] = fullSet();
	out[st::kSetPlayer] = fullSet();
	// Bare hands: a stance walks where it would run; the standard hands punch where a gun aims.
	out[st::kSetBareHandsStance].Entries = {{3, st::kClipWalk}, {123, st::kClipWalk}, {83, st::kClipIdle}};
	out[st::kSetBareHandsStandard] = set({st::kClipRun, st::kClipPunch});
	out[st::kSetBareHandsStandard].Entries.push_back({1, st::kClipPunch});
	out[st::kSetBareHandsStandard].Entries.push_back({127, st::kClipPunch});
	out[st::kSetVehicleDriver] = set({st::kClipEnterCarLeft, st::kClipExitCarLeft, st::kClipDrive, st::kClipRideBike,
									  st::kClipJump});
	// Cover: its poses stand still, the shot out of cover aims.
	out[st::kSetCover].Entries = {{84, st::kClipIdle},	{86, st::kClipIdle},	   {128, st::kClipIdle},
								  {166, st::kClipIdle}, {168, st::kClipIdle},	   {85, st::kClipAimPistol},
								  {87, st::kClipAimPistol}, {121, st::kClipShootPistol}};
	// weapons: a firearm aims (1 on foot, 2 from a saddle) and shoots (121, 127) on the pistol's clips.
	out[st::kSetGunStandard] = set({st::kClipAimPistol, st::kRidingAimDescription, st::kClipShootPistol});
	// Laid over every character: the scripted turn starts on idle, the scripted slot on its rest.
	out[st::kSetOverlay].Entries = {{kScriptedSlot, st::kSlotRestDescription}, {141, st::kClipIdle}};
	return out;
}

} // namespace animationpart

bool addAnimationPart(SPackParts& parts)
{
	using namespace animationpart;
	bool ok = parts.Pack.addPackFile(st::kAnimationDescriptionFile, at::descriptionFile(descriptions()), kAnimationPartName);
	return parts.Pack.addPackFile(st::kAnimationSetFile, at::setFile(sets()), kAnimationPartName) && ok;
}
