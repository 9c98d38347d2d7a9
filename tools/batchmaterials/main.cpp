// Completes a saved batch container with the "materials.bdae" member its batches read their
// materials from: one material "batch<i>" per batch, found by the batch's position, each with
// the effect named for it (the last effect named serves the batches past the list).
//
//   batchmaterials <container> [<effect id>...]
//
// The container is rewritten in place; nothing is written when it cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/ContainerWriterBatch.h"

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: %s <container> [<effect id>...]\n", argv[0]);
		return 2;
	}
	std::ifstream in(argv[1], std::ios::binary);
	if (!in)
	{
		std::fprintf(stderr, "cannot read %s\n", argv[1]);
		return 1;
	}
	const std::string container((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	in.close();
	const std::vector<std::string> effects(argv + 2, argv + argc);
	std::string completed, error;
	if (!batch_materials::addMaterials(container, effects, completed, error))
	{
		std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
		return 1;
	}
	std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
	if (!out.write(completed.data(), std::streamsize(completed.size())))
	{
		std::fprintf(stderr, "cannot write %s\n", argv[1]);
		return 1;
	}
	return 0;
}
