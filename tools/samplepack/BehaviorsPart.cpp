// The behaviours: the town's table of behaviours with the two transitions the run shows.
#include <iterator>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/BehaviorWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace behaviorspart
{
constexpr const char* kBehaviorsPartName = "behaviours";
} // namespace behaviorspart

bool addBehaviorsPart(SPackParts& parts)
{
	namespace st = sample_town;
	namespace bw = behavior_writer;
	std::vector<bw::SBehavior> table(std::size(st::kBehaviourNames));
	for (std::size_t i = 0; i < table.size(); ++i)
		table[i].Name = st::kBehaviourNames[i];
	// Each transition holds while its property does: the machine leaves the target once it fails.
	bw::SBehavior& pedestrian = table[st::kBehaviourPedestrian];
	pedestrian.UpdateScript = st::kAiScriptPedestrian;
	pedestrian.Transitions = {{st::kBehaviourAlarmed, bw::property(st::kPropertyProvoked), -1, 0},
		{st::kBehaviourTraffic, bw::property(st::kPropertyDriving), -1, 0}};
	// At the wheel: the arrived state first, the driving state when it fails.
	table[st::kBehaviourTraffic].Transitions = {
		{st::kBehaviourTrafficArrived, bw::property(st::kPropertyArrived), -1, 0}, {st::kBehaviourTrafficDrive, {}, -1, 0}};
	table[st::kBehaviourTrafficDrive].UpdateScript = st::kAiScriptDriveLanes;
	bw::SBehavior& arrived = table[st::kBehaviourTrafficArrived];
	arrived.Parent = st::kBehaviourTrafficDrive;
	arrived.UpdateScript = st::kAiScriptDropWaypoint;
	bw::SBehavior& cop = table[st::kBehaviourCop];
	cop.UpdateScript = st::kAiScriptCop;
	cop.Transitions = {{st::kBehaviourChase, bw::property(st::kPropertyWanted), -1, 0}};
	// The behaviours whose routines drive, chase, act for the player and fall, each update.
	const struct
	{
		std::int32_t Behaviour;
		std::int32_t Script;
	} routines[] = {{st::kBehaviourRaceDriver, st::kAiScriptDrivePath}, {st::kBehaviourChase, st::kAiScriptChasePlayer},
		{st::kBehaviourAggressiveNoPath, st::kAiScriptChasePlayer}, {st::kBehaviourPlayer, st::kAiScriptPlayer},
		{st::kBehaviourDie, st::kAiScriptFall}};
	for (const auto& routine : routines)
		table[static_cast<std::size_t>(routine.Behaviour)].UpdateScript = routine.Script;
	// The player's jumps and landings: a state below "Player" while its property holds, its clip
	// played as it is entered.
	const struct
	{
		std::int32_t Behaviour;
		std::int32_t Property;
		std::int32_t Script;
	} moments[] = {{st::kBehaviourWalkingOff, st::kPropertyWalkingOff, st::kAiScriptWalkingJump},
		{st::kBehaviourRunningOff, st::kPropertyRunningOff, st::kAiScriptRunningJump},
		{st::kBehaviourHardLanding, st::kPropertyHardLanding, st::kAiScriptHardLanding},
		{st::kBehaviourFatalLanding, st::kPropertyFatalLanding, st::kAiScriptFatalLanding}};
	bw::SBehavior& player = table[st::kBehaviourPlayer];
	for (const auto& moment : moments)
	{
		player.Transitions.push_back({moment.Behaviour, bw::property(moment.Property), -1, 0});
		table[static_cast<std::size_t>(moment.Behaviour)].EnterScript = moment.Script;
	}
	return parts.Pack.addPackFile(st::kBehaviorsFile, bw::file(table), behaviorspart::kBehaviorsPartName);
}
