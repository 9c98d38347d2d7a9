// Writes the seed corpus of fuzz_aurix_native: containers made with the tests' "ArxN" writer that
// between them reach every chunk, both sample formats, cues, random and interleaved groups, every
// sync type and the sync-playlist rule. Run it with the seed folder as its argument.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fixtures/ArxnWriter.h"

namespace
{

using Element = ArxnWriter::Element;
using Group = ArxnWriter::Group;
using Rule = ArxnWriter::Rule;

//! `frames` frames of `channels` IMA ADPCM blocks of `blockAlign` bytes, codes from a counter.
std::string imaBlocks(int blocks, int channels, int blockAlign)
{
	std::string out;
	for (int b = 0; b < blocks; ++b)
	{
		for (int c = 0; c < channels; ++c)
			out += std::string("\x10\x00", 2) + (char)(20 + b) + '\0';
		for (int i = 4 * channels; i < blockAlign; ++i)
			out += (char)((i * 37 + b) & 0xFF);
	}
	return out;
}

//! Three states over three segments, each state a playlist of its own, every pair with a rule.
ArxnWriter threeStates(bool ima, int mode, const Rule& rule, bool random)
{
	ArxnWriter w;
	const int channels = ima ? 1 : 2;
	if (ima)
		w.setFormat(17, 1, 22050, 64);
	else
		w.setFormat(1, (std::uint16_t)channels, 32000, (std::uint16_t)(2 * channels));
	for (int k = 0; k < 3; ++k)
	{
		if (ima)
			w.addSegment(imaBlocks(3, 1, 64), 3 * 121);
		else
			w.addSegment(ArxnWriter::constantPcm(300, channels, (std::int16_t)(1000 * (k + 1))), 300);
		w.addCue(k, 50);
		w.addCue(k, 200);
		w.addCue(k, 250);
	}
	for (int p = 0; p < 3; ++p)
	{
		w.addPlaylist(mode, p + 1);
		Group g;
		g.playlist = p;
		g.random = random && p == 1;
		g.depth = p == 1 ? 1 : 0;
		g.cycles = 2;
		w.addGroup(g);
		g.random = 0;
		w.addGroup(g);
		for (int k = 0; k < 3; ++k)
		{
			Element e;
			e.playlist = p;
			e.group = k % 2;
			e.segment = (k + p) % 3;
			e.fromStart = k == 1;
			e.playToEnd = k == 2;
			e.playCount = k == 0 ? 2 : 1;
			e.weight = k + 1;
			w.addElement(e);
		}
		w.addState(p, "state" + std::to_string(p));
	}
	const int r = w.addRule(rule);
	for (int a = 0; a < 3; ++a)
		for (int b = 0; b < 3; ++b)
			w.setTransition(a, b, (a + b) % 3 ? r : -1, a == b);
	return w;
}

bool save(const std::string& folder, const std::string& name, const std::string& bytes)
{
	const std::string path = folder + "/" + name + ".arxn";
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
		return false;
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
		return 2;
	}
	const std::string folder = argv[1];
	Rule atOnce, nextCue, nextSyncCue, atExit, synced;
	atOnce.fadeOutLength = 0.01f;
	atOnce.fadeInLength = 0.005f;
	atOnce.fadeInEnd = 0.01f;
	nextCue.syncType = 4;
	nextCue.fadeOutLength = 0.02f;
	nextCue.fadeOutDelay = 0.001f;
	nextSyncCue.syncType = 5;
	nextSyncCue.playToEnd = 1;
	nextSyncCue.fadeOutLength = 0.02f;
	atExit.syncType = 6;
	atExit.fromStart = 1;
	atExit.fadeInLength = 0.01f;
	atExit.fadeInEnd = 0.02f;
	synced.syncPlaylist = 1;
	synced.fadeOutLength = 0.01f;

	struct Seed
	{
		const char* name;
		ArxnWriter writer;
	};
	Seed seeds[] = {
		{"pcm_at_once", threeStates(false, 0, atOnce, false)},
		{"pcm_next_cue_random", threeStates(false, 0, nextCue, true)},
		{"pcm_sync_cue_interleaved", threeStates(false, 1, nextSyncCue, true)},
		{"ima_exit_cue", threeStates(true, 0, atExit, false)},
		{"ima_synced_playlists", threeStates(true, 1, synced, true)},
		{"pcm_odd_strides", threeStates(false, 0, atOnce, true)},
	};
	seeds[5].writer.setStride("Grpe", 20);
	seeds[5].writer.setStride("Rule", 40);
	seeds[5].writer.setOrder({"Segm", "Cues", "Plst", "Grps", "Grpe", "Rule", "Stat", "Trsn", "Afmt"});
	seeds[5].writer.addChunk("Junk", "unknown");
	int failures = 0;
	for (Seed& seed : seeds)
		failures += !save(folder, seed.name, seed.writer.bytes());
	return failures ? 1 : 0;
}
