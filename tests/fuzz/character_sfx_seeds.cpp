// Writes the seeds of fuzz_character_sfx: sound-effect files of the tests' writer (cue tables and
// a row, two rows with shared lists, no rows at all, and one cut inside its shared lists).
// Usage: character_sfx_seeds FOLDER
#include "SeedFiles.h"

#include "fixtures/CharacterSoundFXWriter.h"

int main(int argc, char** argv)
{
	CharacterSoundFXWriter::Lists voices, shared;
	for (int i = 0; i <= 20; ++i)
		voices[i] = {400 + i, 420 + i % 3};
	for (int i = 21; i <= 37; ++i)
		shared[i] = {400 + i};
	const std::string full = CharacterSoundFXWriter()
		.cueTable({0, 15}, 25)
		.cueTable({0, 10}, 37)
		.row("PlayerVelko", voices)
		.row("PedMale", {{5, {401}}})
		.shared(shared)
		.bytes();
	const SeedFileList seeds = {
		{"cues-and-rows.gmap", full},
		{"one-row.gmap", CharacterSoundFXWriter().row("Cop", voices).bytes()},
		{"shared-only.gmap", CharacterSoundFXWriter().shared(shared).bytes()},
		{"cut.gmap", full.substr(0, full.size() - 9)},
	};
	return writeSeedFiles(argc, argv, "character_sfx_seeds", seeds);
}
