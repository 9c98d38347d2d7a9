// The twelve engine presets: one table of rpm ranges and layers, one builder that fills a fresh
// description from a row and hands it to the vehicle's engine-sound model.
#include "Game/Vehicles/Vehicle.h"

#include "IO/Audio/CarSounds.h"
#include "lumora/os/Printer.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclesoundpresets
{
//! Sound id, pitch reference, fade-in and fade-out rpm of one layer.
struct SLayer
{
	std::int32_t soundId;
	std::int32_t recordedRpm;
	std::int32_t startRpm;
	// Not always above startRpm: the last on-load layer of preset 0 starts at 7657 and ends at
	// 4000, the top of its range. Code that reads a layer must not assume rising values.
	std::int32_t endRpm;
};

// An extra sound over one stretch of the range. Where it is present the three rpm points rise, as
// in preset 10 with 2985, 4514 and 5000.
struct SBand
{
	std::int32_t soundId; //!< 0 without the band sound
	std::uint8_t pitchFollowsRpm;
	std::int32_t pitchRpm;
	float volume;
	std::int32_t startRpm;
	std::int32_t fullRpm;
	std::int32_t endRpm;
};

// One engine. The row is found by its number and not by its place in the table: number 9 does not
// exist, so preset 10 sits at index 9.
struct SPreset
{
	std::int32_t number;
	std::int32_t maxRpm;
	// The rpm the model starts from. It equals idleRpm in every row but preset 4, which starts at
	// 15000 and idles at 1000.
	std::int32_t startRpm;
	std::int32_t idleRpm;
	// Added to idleRpm in proportion to speed by updateEngineSound. Idle plus span gives maxRpm in
	// every row except preset 8, where 500 + 3000 passes 3000.
	std::int32_t rpmSpan;
	std::int32_t loadFlag;
	std::int32_t triggerSound; //!< 0 without one
	SBand band;
	// Must match the number of layers written in the row and stay within kMaxLayers: the unused
	// entries are zeros, and only the count tells them from real layers.
	int onLoadCount;
	SLayer onLoad[CarSoundsDesc::kMaxLayers];
	int offLoadCount;
	SLayer offLoad[CarSoundsDesc::kMaxLayers];
};

// A sound id of 0 makes setupEnginePreset skip the whole band, so the other zeros are never
// copied.
constexpr SBand kNoBand = {0, 0, 0, 0.0f, 0, 0, 0};

// Some fade-in points lie above the top of the range: the clamped engine speed never reaches them.
// Preset 10's last off-load layer shares the pitch of the same sound's on-load layer.
constexpr SPreset kPresets[] = {
	{0, 4000, 1000, 1000, 3000, 0, 1652, kNoBand,
	 6, {{1648, 2000, 0, 2803}, {1651, 3000, 2183, 4135}, {1649, 4500, 3486, 5700}, {1650, 6500, 4960, 6985},
		 {1647, 8018, 6428, 7817}, {1642, 8725, 7657, 4000}},
	 6, {{1641, 1000, 0, 1908}, {1646, 3000, 1309, 3456}, {1644, 4500, 2966, 4269}, {1645, 6500, 3847, 5859},
		 {1643, 8000, 5119, 7755}, {1642, 8725, 7321, 4000}}},
	{1, 5000, 1000, 1000, 4000, 0, 1705, kNoBand,
	 4, {{1701, 1070, 0, 2226}, {1704, 2000, 1566, 3352}, {1702, 3000, 2777, 4813}, {1703, 4500, 4080, 5000}},
	 4, {{1693, 900, 0, 1633}, {1699, 2400, 1144, 2954}, {1696, 3000, 2385, 4116}, {1697, 4500, 3407, 5000}}},
	{2, 5000, 1000, 1000, 4000, 0, 1717, kNoBand,
	 6, {{1713, 2000, 0, 2662}, {1716, 3000, 2060, 3787}, {1714, 3944, 3132, 4981}, {1715, 5000, 4311, 6703},
		 {1712, 6500, 5775, 7343}, {1707, 6580, 7153, 5000}},
	 6, {{1706, 800, 0, 1600}, {1711, 1455, 852, 2600}, {1709, 3000, 2000, 4400}, {1710, 5000, 3400, 6172},
		 {1708, 6500, 5363, 7276}, {1707, 6580, 7026, 5000}}},
	{3, 5000, 1000, 1000, 4000, 0, 1733, kNoBand,
	 7, {{1727, 1500, 0, 2264}, {1732, 2314, 1686, 3263}, {1729, 3360, 2684, 4321}, {1730, 5168, 3701, 5248},
		 {1731, 5868, 4845, 6233}, {1726, 6208, 5770, 7200}, {1728, 6210, 7000, 5000}},
	 7, {{1718, 780, 0, 1759}, {1720, 3000, 1266, 3119}, {1725, 3876, 2471, 4031}, {1721, 4644, 3627, 4991},
		 {1722, 5376, 4575, 6073}, {1724, 6024, 5541, 7095}, {1728, 6210, 6795, 5000}}},
	{4, 15000, 15000, 1000, 14000, 0, 1630, kNoBand,
	 6, {{1626, 3000, 0, 3843}, {1629, 4000, 2954, 5303}, {1627, 5500, 4477, 7789}, {1628, 8500, 6569, 10394},
		 {1625, 11500, 9073, 13073}, {1618, 11500, 12908, 15000}},
	 7, {{1617, 1250, 0, 2098}, {1620, 3000, 1541, 3936}, {1624, 4000, 3221, 5532}, {1621, 5500, 4743, 7732},
		 {1622, 8500, 6674, 9802}, {1619, 11500, 8395, 12844}, {1618, 11500, 12541, 15000}}},
	{5, 13500, 3000, 3000, 10500, 1, 1616, kNoBand,
	 2, {{1614, 3000, 0, 12000}, {1615, 8000, 3300, 13500}},
	 2, {{1614, 3000, 0, 12000}, {1615, 8000, 3300, 13500}}},
	{6, 2000, 400, 400, 1600, 0, 0, kNoBand,
	 3, {{1635, 700, 0, 1000}, {1636, 1500, 400, 1980}, {1637, 1650, 1600, 2000}},
	 3, {{1635, 700, 400, 1000}, {1636, 1500, 400, 1980}, {1637, 1650, 1600, 2000}}},
	{7, 2000, 400, 400, 1600, 0, 0, kNoBand,
	 2, {{1635, 700, 0, 1000}, {1640, 1200, 400, 2000}},
	 2, {{1635, 700, 0, 1000}, {1640, 1200, 400, 2000}}},
	// The span asks for more than the top of the range at top speed; the model clamps it.
	{8, 3000, 500, 500, 3000, 0, 1634, kNoBand,
	 3, {{1632, 700, 0, 1200}, {1633, 1200, 800, 2200}, {1631, 1500, 1500, 3000}},
	 3, {{1632, 700, 0, 1200}, {1633, 1200, 800, 2200}, {1631, 1500, 1500, 3000}}},
	{10, 5000, 1000, 1000, 4000, 0, 1692, {1685, 0, 0, 50.0f, 2985, 4514, 5000},
	 6, {{1679, 2000, 0, 2380}, {1691, 3000, 1869, 3725}, {1689, 4500, 3287, 5326}, {1690, 6500, 4626, 6914},
		 {1687, 8000, 6165, 7939}, {1680, 7522, 7810, 5000}},
	 7, {{1679, 1000, 0, 1694}, {1682, 2335, 1260, 2979}, {1686, 3000, 2612, 3768}, {1683, 4500, 3382, 5138},
		 {1684, 6500, 4516, 6738}, {1681, 7522, 6049, 7774}, {1680, 7522, 7560, 5000}}},
	{11, 5000, 1000, 1000, 4000, 0, 1662, {1664, 1, 2800, 25.0f, 1000, 2000, 3800},
	 4, {{1661, 1725, 0, 2150}, {1659, 2480, 1500, 3400}, {1660, 4121, 2650, 5000}, {1658, 7000, 4250, 5000}},
	 5, {{1653, 1000, 0, 1500}, {1657, 1736, 1000, 2400}, {1655, 2500, 1850, 3300}, {1656, 3213, 2800, 4500},
		 {1654, 7000, 4000, 5000}}},
	{12, 10000, 1000, 1000, 9000, 0, 1678, {1667, 0, 0, 50.0f, 2000, 7000, 10000},
	 5, {{1677, 1675, 0, 2800}, {1675, 3000, 2000, 4800}, {1676, 5000, 3500, 7000}, {1673, 7835, 5900, 8750},
		 {1674, 8960, 8700, 10000}},
	 6, {{1665, 1000, 0, 1600}, {1672, 1480, 1100, 2600}, {1670, 2985, 2100, 4300}, {1671, 5000, 3600, 6100},
		 {1666, 7200, 5200, 8750}, {1669, 8960, 8700, 10000}}},
};

constexpr float kLayerVolume = 100.0f;
constexpr float kTriggerVolume = 100.0f;
constexpr float kFilterCutoff = 0.1f;

// Searches by number because the numbers have a gap. Asking for 9 or 13 answers null, which the
// caller turns into a warning and no engine sound.
const SPreset* findPreset(int number)
{
	for (const SPreset& preset : kPresets)
		if (preset.number == number)
			return &preset;
	return nullptr;
}

// Clears all the slots and not just the used ones, so that fillLayers may write only as many as
// the preset has.
void zeroLayers(CarSoundsDesc::SLayerSet& set)
{
	set.layerCount = 0;
	set.volume = 0.0f;
	for (int i = 0; i < CarSoundsDesc::kMaxLayers; ++i)
		set.soundIds[i] = set.recordedRpm[i] = set.startRpm[i] = set.endRpm[i] = 0;
}

void zeroOneSound(CarSoundsDesc::SOneSound& sound)
{
	sound.enabled = 0;
	sound.soundId = 0;
	sound.volume = 0.0f;
}

//! Every field 0: a builder sets only what its preset has.
void zeroDescription(CarSoundsDesc& desc)
{
	desc.maxRpm = desc.initialRpm = desc.initialThrottle = desc.initialGear = 0;
	desc.excludedGearA = desc.excludedGearB = 0;
	zeroLayers(desc.onLoad);
	zeroLayers(desc.offLoad);
	// Value initialisation still applies any default the struct gives its members, so the sound id
	// is set to 0 by hand. The speed sounds below are treated the same way.
	desc.band = CarSoundsDesc::SBandSound{};
	desc.band.soundId = 0;
	zeroOneSound(desc.trigger);
	zeroOneSound(desc.gearSound);
	desc.speedSounds = CarSoundsDesc::SSpeedSounds{};
	desc.speedSounds.soundA = 0;
	desc.speedSounds.soundB = 0;
	desc.filterEnabled = 0;
	desc.filterCutoff = 0.0f;
}

// Spreads the table's layer records over the parallel arrays of the description; index i means the
// same layer in each array. For preset 5, index 0 gets sound 1614 from 0 to 12000 rpm and index 1
// gets 1615 from 3300 to 13500. The count must not exceed kMaxLayers, and the set must have been
// zeroed first.
void fillLayers(CarSoundsDesc::SLayerSet& set, int count, const SLayer (&layers)[CarSoundsDesc::kMaxLayers])
{
	set.layerCount = count;
	set.volume = kLayerVolume;
	for (int i = 0; i < count; ++i)
	{
		set.soundIds[i] = layers[i].soundId;
		set.recordedRpm[i] = layers[i].recordedRpm;
		set.startRpm[i] = layers[i].startRpm;
		set.endRpm[i] = layers[i].endRpm;
	}
}
} // namespace vehiclesoundpresets

// Copies the row's rpm values into the vehicle, where updateEngineSound reads them, then builds a
// description of the same engine for the model. An unknown preset changes nothing. Without a model
// the answer is also false, but by then the vehicle already carries the preset's values.
bool Vehicle::setupEnginePreset(int preset)
{
	using namespace vehiclesoundpresets;
	const SPreset* row = findPreset(preset);
	if (row == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: engine preset %d has no builder; no engine sound",
								  getName() != nullptr ? getName() : "", preset);
		return false;
	}
	maxRpm = row->maxRpm;
	// Holds the preset's value only until the first engine update, when sendEngineSound overwrites
	// it with the current rpm.
	startRpm = row->startRpm;
	idleRpm = row->idleRpm;
	rpmSpan = row->rpmSpan;
	loadFlag = row->loadFlag;
	// Matches the current gear, so the first engine update does not take it for a gear change and
	// read as off-load.
	gearShown = static_cast<float>(gear);

	CarSoundsDesc desc;
	zeroDescription(desc);
	desc.maxRpm = maxRpm;
	desc.initialRpm = startRpm;
	desc.initialThrottle = 0;
	desc.initialGear = gear;
	// A change to or from reverse or first gear is no shift.
	desc.excludedGearA = -1;
	desc.excludedGearB = 1;
	fillLayers(desc.onLoad, row->onLoadCount, row->onLoad);
	fillLayers(desc.offLoad, row->offLoadCount, row->offLoad);
	// Only presets 10, 11 and 12 have a band; for the others the zeros from zeroDescription leave
	// it disabled.
	if (row->band.soundId != 0)
	{
		desc.band.enabled = 1;
		desc.band.silentWithThrottle = 1;
		desc.band.pitchFollowsRpm = row->band.pitchFollowsRpm;
		desc.band.soundId = row->band.soundId;
		desc.band.volume = row->band.volume;
		desc.band.pitchRpm = row->band.pitchRpm;
		desc.band.fullRpm = row->band.fullRpm;
		desc.band.startRpm = row->band.startRpm;
		desc.band.endRpm = row->band.endRpm;
	}
	// Presets 6 and 7 have no trigger sound. For the rest, the trigger input that goes with it is
	// engineStarting, sent by updateEngineSound.
	if (row->triggerSound != 0)
	{
		desc.trigger.enabled = 1;
		desc.trigger.soundId = row->triggerSound;
		desc.trigger.volume = kTriggerVolume;
	}
	desc.filterEnabled = 1;
	desc.filterCutoff = kFilterCutoff;
	// Checked last, so the vehicle's rpm fields are valid even when there is no model to play
	// them.
	if (carSounds == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: no engine-sound model for preset %d",
								  getName() != nullptr ? getName() : "", preset);
		return false;
	}
	carSounds->init(desc);
	return true;
}
